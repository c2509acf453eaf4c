// The first mission's table against what the mission is: its labels, its
// spawns by kind, the followers it asks for, its gifts and pick-ups, and the
// rules every row keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "Agregador.h"
#include "DisparosEnemigos.h"
#include "Enemigo.h"
#include "GuionNivel1.h"
#include "Juego.h"
#include "TipoElemento.h"

namespace {

namespace T = TipoElemento;
namespace M = TipoMovimiento;
namespace D = MovDisparo;

std::vector<const FilaGuion*> filas(int accion) {
    std::vector<const FilaGuion*> v;
    for (int i = 0; i < guionNivel1.numFilas; i++)
        if (guionNivel1.filas[i].accion == accion) v.push_back(&guionNivel1.filas[i]);
    return v;
}

int movimientos(const FilaGuion& f) {
    return int(std::count_if(std::begin(f.pasos), std::end(f.pasos),
                             [](const PasoGuion& p) { return p.tipo == PasoGuion::movimiento; }));
}

TEST(GuionNivel1Test, TheMissionsLabelsRowsFollowersGiftsAndPickUps) {
    const Guion& g = guionNivel1;
    EXPECT_EQ(g.nivel, Nivel::nivel1);

    // Labels: 104 from 110 to 4780, in ascending order.
    std::set<int> labels;
    for (int i = 0; i < g.numFilas; i++) {
        labels.insert(g.filas[i].ciclo);
        if (i > 0) {
            EXPECT_LE(g.filas[i - 1].ciclo, g.filas[i].ciclo) << "row " << i;
        }
    }
    EXPECT_EQ(labels.size(), 104u);
    EXPECT_EQ(*labels.begin(), 110);
    EXPECT_EQ(*labels.rbegin(), 4780);

    // The events that spawn nothing, alone at their labels.
    struct Evento {
        int ciclo, accion, valor;
    };
    const Evento eventos[] = {{150, AccionGuion::abrirConversacion, 1},  {350, AccionGuion::cerrarConversacion, 0},
                              {1520, AccionGuion::abrirConversacion, 2}, {1710, AccionGuion::cerrarConversacion, 0},
                              {2080, AccionGuion::puntoControl, 0},      {4780, AccionGuion::inicioJefe, 0}};
    int otros = 0;
    for (int i = 0; i < g.numFilas; i++)
        if (g.filas[i].accion != AccionGuion::aparecer && g.filas[i].accion != AccionGuion::agregador) otros++;
    EXPECT_EQ(otros, 6);
    for (const Evento& e : eventos) {
        int vistos = 0;
        for (int i = 0; i < g.numFilas; i++) {
            if (g.filas[i].ciclo != e.ciclo) continue;
            vistos++;
            EXPECT_EQ(g.filas[i].accion, e.accion) << e.ciclo;
            EXPECT_EQ(g.filas[i].valor, e.valor) << e.ciclo;
        }
        EXPECT_EQ(vistos, 1) << e.ciclo;
    }

    // Spawn rows by kind, and the followers their formations ask for.
    const std::vector<const FilaGuion*> spawns = filas(AccionGuion::aparecer);
    std::map<int, int> porTipo, seguidores;
    for (const FilaGuion* f : spawns) {
        porTipo[f->codigo]++;
        seguidores[f->formacion.codigo] += f->formacion.cantidad;
    }
    const std::map<int, int> tipos = {{T::gaviota1, 26}, {T::gaviota2, 9},  {T::navepeq, 4}, {T::mediana1, 11},
                                      {T::mediana2, 11}, {T::navegrande, 3}, {T::zepelin, 3}, {T::cangrebot, 8},
                                      {T::lancha, 9},    {T::caseta, 7},    {T::mina, 14}};
    EXPECT_EQ(porTipo, tipos);
    EXPECT_EQ(seguidores[T::gaviota1], 82);
    EXPECT_EQ(seguidores[T::gaviota2], 40);
    EXPECT_EQ(seguidores[T::navepeq], 15);

    // Gifts on four big flyers only.
    std::map<int, int> regalos;
    for (const FilaGuion* f : spawns)
        if (f->regalo >= 0) regalos[f->ciclo] = f->regalo;
    const std::map<int, int> esperados = {{670, TipoAgregador::agPoder},
                                          {1150, TipoAgregador::agDisparo},
                                          {2000, TipoAgregador::agPoder},
                                          {3740, TipoAgregador::agVida}};
    EXPECT_EQ(regalos, esperados);

    // Eight pick-ups.
    std::map<int, int> agregadores;
    for (const FilaGuion* f : filas(AccionGuion::agregador)) agregadores[f->ciclo] = f->valor;
    const std::map<int, int> recogidas = {{230, TipoAgregador::agPoder},   {560, TipoAgregador::agDisparo},
                                          {1100, TipoAgregador::agPoder},  {1590, TipoAgregador::agPoder},
                                          {1950, TipoAgregador::agDisparo}, {2180, TipoAgregador::agPoder},
                                          {3485, TipoAgregador::agDisparo}, {4100, TipoAgregador::agPoder}};
    EXPECT_EQ(agregadores, recogidas);

    // Every movement frame is -1; chasing and aiming only where the mission
    // has them; the tables stay within their bounds.
    std::vector<int> persiguen, apuntan;
    std::set<int> balas, patrones, conDisparos;
    int lanchasQueDisparan = 0;
    for (const FilaGuion* f : spawns) {
        int disparos = 0;
        for (const PasoGuion& p : f->pasos) {
            if (p.tipo == PasoGuion::movimiento) {
                EXPECT_EQ(p.e, -1) << f->ciclo;
                EXPECT_TRUE(p.a == M::recto || p.a == M::parar || p.a == M::perseguir || p.a == M::rectoApuntando)
                    << f->ciclo;
                if (p.a == M::perseguir) persiguen.push_back(f->ciclo);
                if (p.a == M::rectoApuntando) apuntan.push_back(f->ciclo);
            }
            if (p.tipo == PasoGuion::disparo) {
                disparos += p.d;
                balas.insert(p.b);
                patrones.insert(p.c);
                conDisparos.insert(f->codigo);
            }
        }
        EXPECT_LE(movimientos(*f), 9) << f->ciclo;
        EXPECT_LE(disparos, 16) << f->ciclo;
        if (f->codigo == T::lancha && disparos > 0) lanchasQueDisparan++;
        // Formations only behind the small flyers, and all of them have one.
        const bool pequeno = f->codigo == T::gaviota1 || f->codigo == T::gaviota2 || f->codigo == T::navepeq;
        EXPECT_EQ(f->formacion.cantidad > 0, pequeno) << f->ciclo;
        if (pequeno) {
            EXPECT_EQ(disparos, 0) << f->ciclo;
        }
    }
    EXPECT_EQ(persiguen, (std::vector<int>{620, 2220, 4280}));
    EXPECT_EQ(apuntan, (std::vector<int>{1090, 1090, 3050}));
    EXPECT_EQ(balas, (std::set<int>{T::balaenemigo1, T::balaenemigo2}));
    EXPECT_EQ(patrones, (std::set<int>{D::apuntado, D::dobleVertical, D::abanico5, D::estrella6, D::diagonales,
                                       D::abanico3, D::barrido, D::rafaga, D::abanico3Estrecho, D::cruz}));
    EXPECT_EQ(conDisparos, (std::set<int>{T::mediana1, T::mediana2, T::navegrande, T::zepelin, T::cangrebot,
                                          T::lancha, T::caseta}));
    EXPECT_EQ(lanchasQueDisparan, 7);

    // Followers from another pool exactly where the mission mixes flocks.
    std::vector<int> mezclas;
    for (const FilaGuion* f : spawns)
        if (f->formacion.cantidad > 0 && f->formacion.codigo != f->codigo) mezclas.push_back(f->ciclo);
    EXPECT_EQ(mezclas, (std::vector<int>{180, 180, 1350, 1350, 1700, 3250, 3360, 3750, 3750, 4530, 4530}));

    // The 38 waves that fill between the set pieces.
    std::vector<int> relleno;
    for (const FilaGuion* f : spawns)
        if (f->relleno) relleno.push_back(f->ciclo);
    EXPECT_EQ(relleno, (std::vector<int>{730,  780,  900,  1200, 1200, 1550, 1550, 1565, 1565, 1700, 1720, 1840, 2100,
                                         2100, 2160, 2160, 2200, 2220, 2540, 2600, 2720, 2810, 2860, 2880, 2940, 3020,
                                         3100, 3150, 3250, 3360, 3630, 3840, 3990, 4200, 4220, 4230, 4580, 4580}));
}

// The seagull waves of the mine field: single leaders on the columns 86 or
// 430 falling 10 px per cycle, with one to four followers of their own kind
// 110 to 150 px apart (300 and 200 for the wide ones).
TEST(GuionNivel1Test, TheMineFieldWavesKeepTheirShape) {
    for (int i = 0; i < guionNivel1.numFilas; i++) {
        const FilaGuion& f = guionNivel1.filas[i];
        if (f.codigo != T::gaviota1 || f.ciclo < 2440 || f.ciclo > 3150 || f.accion != AccionGuion::aparecer) continue;
        SCOPED_TRACE(f.ciclo);
        EXPECT_EQ(f.x.base, BaseColocacion::columna);
        EXPECT_EQ(f.x.n, 6);
        EXPECT_TRUE(f.x.k == 1 || f.x.k == 5);
        EXPECT_EQ(f.x.mediaAncho, 0) << "not centred";
        EXPECT_EQ(f.y.alto, -1);
        EXPECT_EQ(f.pasos[0].tipo, PasoGuion::movimiento);
        EXPECT_EQ(f.pasos[0].c, 0);
        EXPECT_EQ(f.pasos[0].d, 10);
        EXPECT_EQ(f.formacion.codigo, T::gaviota1);
        EXPECT_GE(f.formacion.cantidad, 1);
        EXPECT_LE(f.formacion.cantidad, 4);
        const int paso = std::abs(f.formacion.pasoX);
        const int ancho = f.ciclo == 2880 ? -300 : f.ciclo == 2940 ? -200 : 0;
        if (ancho != 0) {
            EXPECT_EQ(f.formacion.pasoX, ancho);
        } else {
            EXPECT_TRUE(paso >= 110 && paso <= 150) << paso;
        }
        // The line runs into the play area, not away from it.
        EXPECT_EQ(f.formacion.pasoX > 0, f.x.k == 1);
    }
}

}  // namespace
