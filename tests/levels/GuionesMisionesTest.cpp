// The tables of missions 2 and 3 and of the how-to-play against what each
// mission is: labels and their events, spawns by kind, followers, gifts,
// models, pick-ups and the rules every row keeps; and the statistics that
// the third mission's filler waves keep to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Agregador.h"
#include "Audio.h"
#include "Carroza.h"
#include "CartelComoJugar.h"
#include "CocheSimple.h"
#include "DisparosEnemigos.h"
#include "Enemigo.h"
#include "GuionComoJugar.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "Juego.h"
#include "TipoElemento.h"

namespace {

namespace T = TipoElemento;
namespace M = TipoMovimiento;
namespace D = MovDisparo;
namespace A = AccionGuion;
namespace R = TipoAgregador;
namespace C = ModeloCoche;
namespace F = ModeloCarroza;

// Pointers to g's rows with the given action, in table order; they point into g.filas and live as
// long as the table.
std::vector<const FilaGuion*> filas(const Guion& g, int accion) {
    std::vector<const FilaGuion*> v;
    for (int i = 0; i < g.numFilas; i++)
        if (g.filas[i].accion == accion) v.push_back(&g.filas[i]);
    return v;
}

// The same for one row's steps of a given tipo, in the order they appear in f.pasos.
std::vector<const PasoGuion*> pasos(const FilaGuion& f, int tipo) {
    std::vector<const PasoGuion*> v;
    for (const PasoGuion& p : f.pasos)
        if (p.tipo == tipo) v.push_back(&p);
    return v;
}

// A car or float model and whether it comes up from below.
struct Modelo {
    // ciclo is the row's label and modelo a car or float model code; desdeAbajo is filled from
    // y.base being altoJuego.
    int ciclo, modelo;
    bool desdeAbajo;
    // Field-by-field equality, needed for EXPECT_EQ on vectors of Modelo.
    bool operator==(const Modelo& o) const {
        return ciclo == o.ciclo && modelo == o.modelo && desdeAbajo == o.desdeAbajo;
    }
};
// Lets gtest print a mismatched Modelo as {cycle, model}, with ", abajo" for ones from below,
// instead of raw bytes.
void PrintTo(const Modelo& m, std::ostream* os) {
    *os << "{" << m.ciclo << ", " << m.modelo << (m.desdeAbajo ? ", abajo}" : "}");
}

// An event that spawns nothing: (cycle, action, value, map-stopped flag).
struct Evento {
    // parado is -1 in almost every row; the Nivel2 table expects 1 and 0 only on the velocidadMapa
    // rows at 2270 and 3110.
    int ciclo, accion, valor, parado;
    bool operator==(const Evento& o) const {
        return ciclo == o.ciclo && accion == o.accion && valor == o.valor && parado == o.parado;
    }
};
void PrintTo(const Evento& e, std::ostream* os) {
    *os << "{" << e.ciclo << ", " << e.accion << ", " << e.valor << ", " << e.parado << "}";
}

// One mission's expected table: the test builds the same fields from the Guion and compares each.
// etiquetas counts distinct cycles, primera and ultima are the lowest and highest,
// etiquetasConAparicion counts cycles holding spawn or pick-up rows, and filasAparicion counts
// aparecer rows alone.
struct Mision {
    const char* nombre;
    const Guion* guion;
    int nivel, etiquetas, primera, ultima, etiquetasConAparicion, filasAparicion;
    // Every event row in table order, so rows sharing a cycle must also keep their order.
    std::vector<Evento> eventos;
    // porTipo maps a spawned kind to its row count, seguidores maps a follower kind to its total
    // followers, and regalos and agregadores map a cycle to its gift or pick-up; cycle keys hold
    // one entry per cycle.
    std::map<int, int> porTipo, seguidores, regalos, agregadores;
    // Car and float rows in table order, each with its cycle and model.
    std::vector<Modelo> modelos;
    std::set<int> movimientos;  // kinds of movement the mission uses
    // The cycle of each chasing step, repeated if one row chases more than once.
    std::vector<int> persiguen;
    std::set<int> apuntanYAceleran;  // the kinds that aim and accelerate
    // The kinds that fire, and the bullet kinds and fire patterns seen across all rows.
    std::set<int> conDisparos, balas, patrones;
    int relleno;  // waves that fill between the set pieces
};

void PrintTo(const Mision& m, std::ostream* os) { *os << m.nombre; }

// Fields follow Mision's order. The label counts check out: Nivel2 has 96 spawn labels plus 12
// distinct event cycles for its 108, and Nivel3 has 134 plus 8 for 142. Nivel2 has no filler
// waves; Nivel3 has 97.
const Mision misiones[] = {
    {"Nivel2",
     &guionNivel2,
     Nivel::nivel2,
     108,
     120,
     4150,
     96,
     110,
     {{170, A::abrirConversacion, 1, -1},
      {360, A::cerrarConversacion, 0, -1},
      {1830, A::abrirConversacion, 2, -1},
      {2030, A::cerrarConversacion, 0, -1},
      {2100, A::puntoControl, 0, -1},
      {2120, A::entraBarco, 0, -1},
      {2120, A::musicaSecundaria, Musica::barco, -1},
      {2260, A::velocidadMapa, 1, -1},
      {2260, A::velocidadBarco, 2, -1},
      {2270, A::velocidadBarco, 0, -1},
      {2270, A::velocidadMapa, 0, 1},
      {2270, A::rampaBarco, 1, -1},
      {3070, A::rampaBarco, 0, -1},
      {3070, A::finMusicaSecundaria, 0, -1},
      {3100, A::velocidadMapa, 1, -1},
      {3100, A::velocidadBarco, 2, -1},
      {3110, A::velocidadBarco, 3, -1},
      {3110, A::velocidadMapa, 2, 0},
      {4150, A::inicioJefe, 0, -1}},
     {{T::konsha, 17},
      {T::helicoptero, 15},
      {T::cocheSimple, 13},
      {T::abispa, 9},
      {T::mediana1, 8},
      {T::gaviota2, 8},
      {T::tanque, 7},
      {T::gaviota1, 6},
      {T::rascasio, 5},
      {T::barrera3, 5},
      {T::zepelin, 4},
      {T::purpito, 4},
      {T::barkito, 4},
      {T::cpolicia, 3},
      {T::navepeq, 2}},
     {{T::gaviota2, 30}, {T::gaviota1, 24}, {T::navepeq, 8}},
     {{580, R::agPoder}, {1690, R::agDisparo}, {2690, R::agPoder}, {3620, R::agVida}},
     {{230, R::agPoder}, {390, R::agDisparo}, {990, R::agPoder}, {1500, R::agPoder}, {2410, R::agDisparo}},
     {{120, C::cpicasso_vi, false},
      {190, C::cautobus, false},
      {380, C::cmercedes_gr, true},
      {480, C::cseicento_gr, true},
      {1100, C::csmart_ve, true},
      {1210, C::csmart_ve, true},
      {1620, C::cseicento_gr, true},
      {1960, C::csmart_am, true},
      {2660, C::cseicento_gr, true},
      {2920, C::cpicasso_gr, false},
      {3340, C::cseicento_gr, true},
      {3460, C::ckadett_vd, false},
      {3740, C::cautobus, false}},
     {M::recto, M::parar, M::rectoApuntando, M::acelerar, M::perseguir},
     {500},
     {T::helicoptero},
     {T::abispa, T::mediana1, T::rascasio, T::zepelin, T::konsha, T::purpito, T::tanque, T::barkito},
     {T::balaenemigo1, T::balaenemigo2, T::balaenemigo3, T::balaRotatoria},
     {D::direccionTorreta, D::apuntado, D::dobleVertical, D::abanico5, D::diagonales, D::abanico3, D::barrido,
      D::abanico3Estrecho},
     0},
    {"Nivel3",
     &guionNivel3,
     Nivel::nivel3,
     142,
     100,
     4550,
     134,
     174,
     {{160, A::abrirConversacion, 1, -1},
      {360, A::cerrarConversacion, 0, -1},
      {2010, A::abrirConversacion, 2, -1},
      {2080, A::puntoControl, 0, -1},
      {2200, A::cerrarConversacion, 0, -1},
      {2380, A::musicaSecundaria, Musica::carnaval, -1},
      {3230, A::finMusicaSecundaria, 0, -1},
      {4550, A::inicioJefe, 0, -1}},
     {{T::cocheSimple, 68},
      {T::cpolicia, 15},
      {T::taxi, 7},
      {T::tanque, 7},
      {T::barrera0, 5},
      {T::barrera2, 6},
      {T::barrera3, 6},
      {T::carroza, 4},
      {T::gaviota1, 3},
      {T::gaviota2, 8},
      {T::navepeq, 8},
      {T::mediana2, 6},
      {T::mediana1, 7},
      {T::navegrande, 4},
      {T::zepelin, 5},
      {T::helicoptero, 15}},
     {{T::navepeq, 32}, {T::gaviota2, 28}, {T::gaviota1, 8}},
     {{500, R::agPoder}, {1770, R::agDisparo}, {2820, R::agVida}},
     {{1160, R::agPoder}, {1930, R::agPoder}, {2140, R::agDisparo}, {2970, R::agPoder}, {3560, R::agDisparo}},
     {{100, C::cmercedes_rj, false},  {110, C::cpicasso_gr, false},  {140, C::cpicasso_vi, false},
      {350, C::cautobus, false},      {390, C::cseicento_gr, false}, {480, C::csmart_am, false},
      {490, C::csmart_ve, false},     {560, C::cpicasso_vi, true},   {560, C::cautobus, true},
      {800, C::cseicento_gr, true},   {810, C::csmart_am, true},     {920, C::cpicasso_gr, true},
      {930, C::csmart_ve, true},      {950, C::ckadett_rj, false},   {1030, C::cmercedes_cr, true},
      {1040, C::ckadett_az, false},   {1050, C::cpicasso_vi, false}, {1060, C::cseicento_gr, false},
      {1150, C::cmercedes_cr, false}, {1150, C::cmercedes_gr, false}, {1180, C::ckadett_vd, false},
      {1200, C::cpicasso_gr, false},  {1210, C::cautobus, false},    {1400, C::cmercedes_cr, false},
      {1430, C::ckadett_vd, false},   {1430, C::cseicento_gr, false}, {1450, C::ckadett_vd, true},
      {1920, C::cseicento_gr, false}, {1920, C::cpicasso_vi, false}, {1940, C::ckadett_az, true},
      {2030, C::cautobus, false},     {2030, C::cmercedes_rj, false}, {2060, C::cpicasso_gr, true},
      {2110, C::cpicasso_az, true},   {2160, C::cseicento_gr, true}, {2190, C::cautobus, false},
      {2190, C::cmercedes_gr, false}, {2220, C::cpicasso_az, false}, {2220, C::ckadett_vd, false},
      {2260, C::cmercedes_cr, false}, {2300, C::csmart_am, false},   {2300, C::cautobus, false},
      {2330, C::cautobus, true},      {2350, C::csmart_ve, false},   {2350, C::cpicasso_az, false},
      {2480, F::c_barco, false},      {2540, C::csmart_am, false},   {2560, C::cseicento_gr, false},
      {2650, F::c_demonio, false},    {2820, F::c_mar, false},       {2950, C::cpicasso_vi, false},
      {3000, F::c_castillo, false},   {3070, C::ckadett_rj, false},  {3090, C::cautobus, false},
      {3500, C::cmercedes_cr, false}, {3550, C::csmart_am, false},   {3550, C::cautobus, false},
      {3600, C::cautobus, true},      {3630, C::csmart_ve, false},   {3630, C::cpicasso_az, false},
      {3740, C::cmercedes_cr, false}, {3740, C::cseicento_gr, false}, {3800, C::cautobus, true},
      {3850, C::cpicasso_vi, true},   {3900, C::cseicento_gr, false}, {3900, C::csmart_am, true},
      {3980, C::csmart_ve, true},     {3990, C::cseicento_gr, true}, {4030, C::cseicento_gr, true},
      {4060, C::csmart_am, true},     {4250, C::cpicasso_az, false}, {4250, C::cpicasso_gr, true}},
     {M::recto, M::parar, M::rectoApuntando, M::acelerar, M::perseguir},
     {2690},
     {T::helicoptero},
     {T::mediana1, T::mediana2, T::navegrande, T::zepelin, T::tanque, T::carroza},
     {T::balaenemigo1, T::balaenemigo2, T::balaenemigo3, T::balaRotatoria},
     {D::direccionTorreta, D::apuntado, D::dobleVertical, D::abanico5, D::estrella6, D::diagonales, D::abanico3,
      D::barrido, D::abanico3Estrecho},
     97},
};

// Runs the table test once for each entry of misiones.
class MisionTest : public ::testing::TestWithParam<Mision> {};

TEST_P(MisionTest, TheTableIsTheMissions) {
    const Mision& m = GetParam();
    const Guion& g = *m.guion;
    EXPECT_EQ(g.nivel, m.nivel);

    // Labels in ascending order; those with spawns and those with the other
    // events, never both.
    std::set<int> etiquetas, conAparicion, conEventos;
    for (int i = 0; i < g.numFilas; i++) {
        const FilaGuion& f = g.filas[i];
        etiquetas.insert(f.ciclo);
        // Pick-up rows count as spawns here; every other action is an event.
        const bool aparece = f.accion == A::aparecer || f.accion == A::agregador;
        (aparece ? conAparicion : conEventos).insert(f.ciclo);
        if (i > 0) {
            EXPECT_LE(g.filas[i - 1].ciclo, f.ciclo) << "row " << i;
        }
    }
    EXPECT_EQ(int(etiquetas.size()), m.etiquetas);
    EXPECT_EQ(*etiquetas.begin(), m.primera);
    EXPECT_EQ(*etiquetas.rbegin(), m.ultima);
    EXPECT_EQ(int(conAparicion.size()), m.etiquetasConAparicion);
    // etiquetas is the union of both sets, so their sizes add up to it only when no cycle holds
    // both a spawn and an event; Nivel2's 96 + 12 = 108 is an example.
    EXPECT_EQ(int(conAparicion.size() + conEventos.size()), m.etiquetas);

    std::vector<Evento> eventos;
    for (int i = 0; i < g.numFilas; i++) {
        const FilaGuion& f = g.filas[i];
        // parado is recorded too, so a map-stop flag in the wrong place fails even when the action
        // and value match.
        if (f.accion != A::aparecer && f.accion != A::agregador) eventos.push_back({f.ciclo, f.accion, f.valor, f.parado});
    }
    // Compared in order: at 2270 in Nivel2 the barco speed must come before the map speed, and
    // then the ramp.
    EXPECT_EQ(eventos, m.eventos);

    const std::vector<const FilaGuion*> spawns = filas(g, A::aparecer);
    EXPECT_EQ(int(spawns.size()), m.filasAparicion);
    std::map<int, int> porTipo, seguidores, regalos, agregadores;
    std::vector<Modelo> modelos;
    std::vector<int> persiguen;
    std::set<int> movimientos, apuntanYAceleran, conDisparos, balas, patrones;
    int relleno = 0;
    // Every failure inside the loop is tagged with the row's cycle.
    for (const FilaGuion* f : spawns) {
        SCOPED_TRACE(f->ciclo);
        porTipo[f->codigo]++;
        relleno += f->relleno;
        if (f->regalo >= 0) regalos[f->ciclo] = f->regalo;
        const bool conModelo = f->codigo == T::cocheSimple || f->codigo == T::carroza;
        // Only cars and floats carry a model of 0 or more; every other kind must have a negative
        // one.
        EXPECT_EQ(f->modelo >= 0, conModelo);
        // desdeAbajo is derived from the y base alone, not from the speed.
        if (conModelo) modelos.push_back({f->ciclo, f->modelo, f->y.base == BaseColocacion::altoJuego});

        // Formations only behind the small flyers, from their pools.
        const bool pequeno = f->codigo == T::gaviota1 || f->codigo == T::gaviota2 || f->codigo == T::navepeq;
        // The check runs one way only: a formation implies a small leader, but a small flyer may
        // come alone; followers come from the three small-flyer pools.
        if (f->formacion.cantidad > 0) {
            EXPECT_TRUE(pequeno);
            const int s = f->formacion.codigo;
            EXPECT_TRUE(s == T::gaviota1 || s == T::gaviota2 || s == T::navepeq);
            // Keyed by the follower kind, so a gaviota1 leader with gaviota2 followers counts
            // under gaviota2.
            seguidores[s] += f->formacion.cantidad;
        }

        // Every movement frame is -1; the tables stay within their bounds.
        const std::vector<const PasoGuion*> movs = pasos(*f, PasoGuion::movimiento);
        EXPECT_LE(movs.size(), 9u);
        for (const PasoGuion* p : movs) {
            EXPECT_EQ(p->e, -1);
            movimientos.insert(p->a);
            if (p->a == M::perseguir) persiguen.push_back(f->ciclo);
            // Records kinds, not cycles, so one aiming or accelerating row is enough to put its
            // kind in the set.
            if (p->a == M::rectoApuntando || p->a == M::acelerar) apuntanYAceleran.insert(f->codigo);
        }
        int disparos = 0;
        for (const PasoGuion* p : pasos(*f, PasoGuion::disparo)) {
            disparos += p->d;
            conDisparos.insert(f->codigo);
            balas.insert(p->b);
            patrones.insert(p->c);
            // Turret fire only from turrets.
            if (p->c == D::direccionTorreta) {
                EXPECT_TRUE(f->codigo == T::tanque || f->codigo == T::barkito);
            }
        }
        // No row fires more than 16 shots summed over its steps.
        EXPECT_LE(disparos, 16);
        if (f->codigo == T::tanque || f->codigo == T::barkito) {
            EXPECT_GT(disparos, 0);
        }
    }
    // Pick-up values by cycle; two pick-ups at the same cycle would collapse into one entry.
    for (const FilaGuion* f : filas(g, A::agregador)) agregadores[f->ciclo] = f->valor;
    EXPECT_EQ(porTipo, m.porTipo);
    EXPECT_EQ(seguidores, m.seguidores);
    EXPECT_EQ(regalos, m.regalos);
    EXPECT_EQ(agregadores, m.agregadores);
    EXPECT_EQ(modelos, m.modelos);
    EXPECT_EQ(movimientos, m.movimientos);
    EXPECT_EQ(persiguen, m.persiguen);
    EXPECT_EQ(apuntanYAceleran, m.apuntanYAceleran);
    EXPECT_EQ(conDisparos, m.conDisparos);
    EXPECT_EQ(balas, m.balas);
    EXPECT_EQ(patrones, m.patrones);
    EXPECT_EQ(relleno, m.relleno);
}

// The name generator turns each Mision's nombre into the test's suffix, so failures read as
// .../Nivel2 or .../Nivel3; a name must stay a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Misiones, MisionTest, ::testing::ValuesIn(misiones),
                         [](const ::testing::TestParamInfo<Mision>& i) { return std::string(i.param.nombre); });

// ---- The third mission's filler waves ----------------------------------------------

bool centradaEnColumna(const Colocacion& c, int n, int k) {
    // True when the placement is column k of n, centred (mediaAncho -1), with ancho and fijo both
    // 0; all six fields must match.
    return c.base == BaseColocacion::columna && c.n == n && c.k == k && c.mediaAncho == -1 && c.ancho == 0 &&
           c.fijo == 0;
}

// The filler waves, kind by kind; a car's table is one of the forms the
// avenue's traffic takes, and the traffic keeps to its columns.
TEST(GuionNivel3Test, TheFillerWavesKeepToTheMissionsStatistics) {
    // Filler rows grouped by kind, with each list of cycles in table order.
    const std::vector<const FilaGuion*> spawns = filas(guionNivel3, A::aparecer);
    std::map<int, std::vector<int>> relleno;
    for (const FilaGuion* f : spawns)
        if (f->relleno) relleno[f->codigo].push_back(f->ciclo);
    const std::map<int, std::vector<int>> esperadas = {
        {T::taxi, {1980, 3700}},
        {T::cpolicia, {520, 1100, 1100, 1230, 1230, 2680, 3330, 3350, 4130, 4200}},
        {T::tanque, {1690, 1690}},
        {T::barrera0, {380, 410, 440, 1790, 1820}},
        {T::gaviota2, {1720, 1720}},
        {T::navepeq, {750, 1260, 1280, 2560}},
        {T::mediana2, {3750, 3750}},
        {T::mediana1, {590, 590}},
        {T::helicoptero, {2670, 3100}},
    };
    int coches = 0;
    // Cars are only counted; any other filler kind must match its expected cycles, and a kind
    // missing from esperadas must have no filler rows.
    for (const auto& [codigo, ciclos] : relleno) {
        if (codigo == T::cocheSimple) {
            coches = int(ciclos.size());
            continue;
        }
        EXPECT_EQ(ciclos, esperadas.count(codigo) ? esperadas.at(codigo) : std::vector<int>{}) << codigo;
    }
    // 66 of the 68 cars are filler.
    EXPECT_EQ(coches, 66) << "all the cars but 140 and 1030";

    // Plain cars: 42 with one movement, straight down at 6, 8 or 10 from
    // above or up at 6 or 8 from below; 26 that weave or change lane first
    // in legs of 10 to 30 cycles, straight or 4 or 6 px sideways, and end
    // straight (22) or drifting 4 px sideways (3900 and 4250).
    int unaEntrada = 0, rectasAlFinal = 0, columnasDe7 = 0;
    std::vector<int> derivan;
    for (const FilaGuion* f : spawns) {
        if (f->codigo != T::cocheSimple) continue;
        SCOPED_TRACE(f->ciclo);
        // From below means base altoJuego with alto 0, starting at y 480; from above, alto -1
        // starts the car one height above the top.
        const bool desdeAbajo = f->y.base == BaseColocacion::altoJuego;
        if (desdeAbajo) {
            EXPECT_EQ(f->y.alto, 0) << "y = 480";
        } else {
            EXPECT_EQ(f->y.alto, -1) << "y = -h";
        }
        const std::vector<const PasoGuion*> movs = pasos(*f, PasoGuion::movimiento);
        // The ASSERT stops this test, so movs.back() is never read on an empty list.
        ASSERT_FALSE(movs.empty());
        // Every car step is plain straight movement, and no car fires.
        for (const PasoGuion* p : movs) EXPECT_EQ(p->a, M::recto);
        EXPECT_TRUE(pasos(*f, PasoGuion::disparo).empty());
        const PasoGuion& ultimo = *movs.back();
        // The last step's b is -1, where each earlier leg's b holds its 10 to 30 cycle length.
        EXPECT_EQ(ultimo.b, -1);
        // One-step cars only fall or rise: c is 0 and d is the speed, positive from above and
        // negative from below.
        if (movs.size() == 1) {
            unaEntrada++;
            EXPECT_EQ(ultimo.c, 0);
            if (desdeAbajo) {
                EXPECT_TRUE(ultimo.d == -6 || ultimo.d == -8) << ultimo.d;
            } else {
                EXPECT_TRUE(ultimo.d == 6 || ultimo.d == 8 || ultimo.d == 10) << ultimo.d;
            }
        } else {
            // i + 1 < size stops before the last step, which is checked separately.
            for (size_t i = 0; i + 1 < movs.size(); i++) {
                EXPECT_GE(movs[i]->b, 10);
                EXPECT_LE(movs[i]->b, 30);
                EXPECT_TRUE(movs[i]->c == 0 || std::abs(movs[i]->c) == 4 || std::abs(movs[i]->c) == 6) << movs[i]->c;
                // Down from above, up from below, while on the avenue.
                EXPECT_EQ(movs[i]->d > 0, !desdeAbajo);
            }
            // 42 one-step cars plus 26 weaving ones make the 68; the 26 split into 22 ending
            // straight and 4 drifting, two cars each at 3900 and 4250.
            if (ultimo.c == 0) {
                rectasAlFinal++;
            } else {
                EXPECT_EQ(std::abs(ultimo.c), 4);
                derivan.push_back(f->ciclo);
            }
        }
        // Columns 2 to 5 of 7, or the few others the traffic uses.
        if (centradaEnColumna(f->x, 7, 2) || centradaEnColumna(f->x, 7, 3) || centradaEnColumna(f->x, 7, 4) ||
            centradaEnColumna(f->x, 7, 5)) {
            columnasDe7++;
        } else {
            EXPECT_TRUE(centradaEnColumna(f->x, 9, 3) || centradaEnColumna(f->x, 9, 5) ||
                        centradaEnColumna(f->x, 9, 6) || centradaEnColumna(f->x, 9, 7) ||
                        centradaEnColumna(f->x, 8, 6) || centradaEnColumna(f->x, 5, 1));
        }
    }
    EXPECT_EQ(unaEntrada, 42);
    EXPECT_EQ(rectasAlFinal, 22);
    EXPECT_EQ(derivan, (std::vector<int>{3900, 3900, 4250, 4250}));
    EXPECT_EQ(columnasDe7, 59);

    // The other vehicles: only straight movement; police on columns of 7 or
    // 9 or from a side; five taxis on column 2 of 9; barriers on columns 1
    // and 7 of 8 or 2 to 7 of 9.
    int taxisEnParada = 0;
    for (const FilaGuion* f : spawns) {
        // Tags failures with kind@cycle, since kinds repeat across cycles.
        SCOPED_TRACE(std::to_string(f->codigo) + "@" + std::to_string(f->ciclo));
        if (f->codigo == T::cpolicia || f->codigo == T::taxi || f->codigo == T::tanque) {
            for (const PasoGuion* p : pasos(*f, PasoGuion::movimiento)) {
                EXPECT_EQ(p->a, M::recto);
            }
        }
        if (f->codigo == T::cpolicia) {
            // A side entry is base anchoJuego, or base cero with ancho -1.
            const bool lado = f->x.base == BaseColocacion::anchoJuego || (f->x.base == BaseColocacion::cero && f->x.ancho == -1);
            EXPECT_TRUE(lado || (f->x.base == BaseColocacion::columna && (f->x.n == 7 || f->x.n == 9)));
        }
        // Adds 1 for each taxi centred on column 2 of 9; five of the seven taxis are.
        if (f->codigo == T::taxi) taxisEnParada += centradaEnColumna(f->x, 9, 2);
        if (f->codigo == T::barrera0 || f->codigo == T::barrera2 || f->codigo == T::barrera3) {
            bool columna = centradaEnColumna(f->x, 8, 1) || centradaEnColumna(f->x, 8, 7);
            // ORs in columns 2 to 7 of 9 after the two columns of 8.
            for (int k = 2; k <= 7; k++) columna |= centradaEnColumna(f->x, 9, k);
            EXPECT_TRUE(columna);
            // Barriers have no movement steps at all.
            EXPECT_TRUE(pasos(*f, PasoGuion::movimiento).empty());
        }
    }
    EXPECT_EQ(taxisEnParada, 5);
}

// ---- The how-to-play ---------------------------------------------------------------

TEST(GuionComoJugarTest, TheSignsShotsSpawnsPowerCallAndWayBack) {
    // Here every row that is not aparecer counts as an event, including the placed pick-up.
    const Guion& g = guionComoJugar;
    EXPECT_EQ(g.nivel, Nivel::nivelComoJugar);
    std::set<int> etiquetas;
    std::vector<Evento> eventos;
    for (int i = 0; i < g.numFilas; i++) {
        const FilaGuion& f = g.filas[i];
        etiquetas.insert(f.ciclo);
        if (i > 0) {
            EXPECT_LE(g.filas[i - 1].ciclo, f.ciclo);
        }
        if (f.accion != A::aparecer) eventos.push_back({f.ciclo, f.accion, f.valor, f.parado});
    }
    // 22 distinct event cycles plus the spawn cycles 260 and 620 give the 24 labels.
    EXPECT_EQ(etiquetas.size(), 24u);
    namespace K = CartelComoJugar;
    const std::vector<Evento> esperados = {
        {150, A::cartel, K::cartel_cursores, -1},
        {270, A::disparoJugador, 0, -1},
        {274, A::disparoJugador, 0, -1},
        {282, A::disparoJugador, 0, -1},
        {286, A::disparoJugador, 0, -1},
        {290, A::disparoJugador, 0, -1},
        {294, A::disparoJugador, 0, -1},
        {298, A::disparoJugador, 0, -1},
        {320, A::cartel, K::cartel_disparo, -1},
        {360, A::cartel, K::caja_poder_escudo, -1},
        {460, A::cartel, K::cartel_seleccionarpoder, -1},
        {470, A::agregadorColocado, R::agPoder, -1},
        {540, A::cartel, K::cartel_agregadores, -1},
        {600, A::cartel, K::cartel_sobrepoderes, -1},
        {640, A::cartel, K::cartel_usarpoder, -1},
        {680, A::usarPoder, TipoPoder::bomba, -1},
        {720, A::llamadaComoJugar, 0, -1},
        {780, A::cartel, K::cartel_intercom, -1},
        {800, A::conversacionComoJugar, 0, -1},
        {860, A::cartel, K::cartel_final, -1},
        {890, A::cerrarPaneles, 0, -1},
        {950, A::volverAlMenu, 0, -1},
    };
    EXPECT_EQ(eventos, esperados);

    // The seagulls of 260 and 620, each with its followers.
    std::vector<std::pair<int, int>> spawns;
    int seguidores = 0;
    // Four spawn rows with ten followers in all, and every follower is gaviota1, even behind the
    // gaviota2 leaders at 620.
    for (const FilaGuion* f : filas(g, A::aparecer)) {
        spawns.push_back({f->ciclo, f->codigo});
        seguidores += f->formacion.cantidad;
        EXPECT_EQ(f->formacion.codigo, T::gaviota1);
        for (const PasoGuion* p : pasos(*f, PasoGuion::movimiento)) EXPECT_EQ(p->e, -1);
    }
    EXPECT_EQ(spawns, (std::vector<std::pair<int, int>>{
                          {260, T::gaviota1}, {260, T::gaviota1}, {620, T::gaviota2}, {620, T::gaviota2}}));
    EXPECT_EQ(seguidores, 10);

    // The placed pick-up enters at (100, -35), 4 px right and down a cycle.
    const FilaGuion& p = *filas(g, A::agregadorColocado).at(0);
    EXPECT_EQ(valorColocacion(p.x, 30, 30, 520, 480), 100);
    // -35 puts it above the top edge, so it enters from off-screen.
    EXPECT_EQ(valorColocacion(p.y, 30, 30, 520, 480), -35);
    // Its first step moves it 4 px sideways (c) and 4 px down (d) each cycle.
    EXPECT_EQ(p.pasos[0].c, 4);
    EXPECT_EQ(p.pasos[0].d, 4);
}

}  // namespace
