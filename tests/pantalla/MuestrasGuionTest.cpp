// Spot checks of the mission scripts through the real interpreter: a few
// rows of each mission, each run at its label on a fresh pool, placing the
// enemy described with the movements and shots described. A slip in a row's
// values (a step, a duration, a count, an interval) changes what is placed;
// the rows are picked to cover each kind of field. Then the fire of a few
// more rows per mission, what a player notices first: each burst's shot
// kind, pattern, length and spacing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "DisparosEnemigos.h"
#include "Enemigo.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "GuionNivel1.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "InterpreteGuion.h"
#include "Juego.h"
#include "MisionReal.h"

using namespace misionReal;

namespace {

namespace T = TipoElemento;
namespace M = TipoMovimiento;
namespace D = MovDisparo;

// A coordinate as described: valor + ancho·w + alto·h, or, centrado, the
// place whose centre is valor.
struct Eje {
    int valor;
    int ancho = 0, alto = 0;
    bool centrado = false;
    bool cumple(int pos, int tam, int w, int h) const {
        return centrado ? pos + tam / 2 == valor : pos == valor + ancho * w + alto * h;
    }
};
Eje en(int v) { return {v}; }
Eje centrado(int v) { return {v, 0, 0, true}; }
Eje menosAlto(int v = 0) { return {v, 0, -1}; }
Eje menosAncho(int v = 0) { return {v, -1, 0}; }

struct Movimiento {
    int tipo, duracion, dx, dy, frame;
};
struct Tiro {
    int ciclo, tipo, patron, cantidad, intervalo;
};

struct Muestra {
    const char* que;
    const Guion* guion;
    int ciclo, codigo;
    Eje x, y;
    std::vector<Movimiento> movimientos;
    std::vector<Tiro> tiros;
};

const Muestra muestras[] = {
    {"mission 1, crab robot of 1670", &guionNivel1, 1670, T::cangrebot, en(312), en(50), {},
     {{20, T::balaenemigo1, D::apuntado, 6, 70}}},
    {"mission 1, motor boat of 1400", &guionNivel1, 1400, T::lancha, en(130), menosAncho(),
     {{M::recto, 65, 0, 6, -1}, {M::recto, -1, -6, 0, -1}},
     {{40, T::balaenemigo1, D::apuntado, 2, 50}}},
    {"mission 1, hut of 850", &guionNivel1, 850, T::caseta, en(416), menosAlto(), {},
     {{20, T::balaenemigo1, D::apuntado, 1, 70}}},
    {"mission 2, small ship of 1750", &guionNivel2, 1750, T::navepeq, en(86), menosAlto(),
     {{M::recto, 30, 0, 8, -1}, {M::recto, 20, 8, 0, -1}, {M::recto, 20, 0, -8, -1}, {M::recto, 20, -8, 0, -1},
      {M::recto, 20, 0, 8, -1}, {M::recto, 30, 8, 0, -1}, {M::recto, -1, 8, -8, -1}},
     {}},
    {"mission 2, shell of 2310", &guionNivel2, 2310, T::konsha, en(0), en(130),
     {{M::recto, 60, 4, 0, -1}, {M::recto, 25, 0, -4, -1}, {M::recto, -1, 4, 0, -1}},
     {{30, T::balaenemigo3, D::apuntado, 2, 70}}},
    {"mission 3, zeppelin of 3400", &guionNivel3, 3400, T::zepelin, centrado(260), menosAlto(-30),
     {{M::recto, 30, 0, 6, -1}, {M::parar, 3, 4, 0, -1}, {M::recto, 30, 4, 0, -1}, {M::parar, 3, 4, 0, -1},
      {M::recto, 60, -4, 0, -1}, {M::parar, 3, 4, 0, -1}, {M::recto, 25, 4, 0, -1}, {M::parar, 180, 1, 1, -1},
      {M::recto, -1, 0, 6, -1}},
     {{80, T::balaenemigo2, D::dobleVertical, 5, 30},
      {240, T::balaenemigo1, D::abanico3Estrecho, 4, 40},
      {250, T::balaenemigo2, D::abanico3, 3, 30}}},
    {"mission 3, zeppelin of 1390", &guionNivel3, 1390, T::zepelin, centrado(260), menosAlto(),
     {{M::recto, 40, 0, 4, -1}, {M::parar, 100, 0, 4, -1}, {M::recto, -1, 0, 4, -1}},
     {{70, T::balaenemigo1, D::dobleVertical, 2, 30}, {120, T::balaRotatoria, D::barrido, 2, 40}}},
};

void PrintTo(const Muestra& m, std::ostream* os) { *os << m.que; }

// The enemy's shot table, one {cycle, kind, pattern} per shot.
std::vector<std::vector<int>> tablaDeTiros(Enemigo* e) {
    std::vector<std::vector<int>> t;
    for (int i = 0; i < e->numDisparos; i++) t.push_back({e->disparos[i].ciclo, e->disparos[i].tipo, e->disparos[i].mov});
    return t;
}

// The same table as the described bursts make it, burst after burst.
std::vector<std::vector<int>> tirosEsperados(const std::vector<Tiro>& rafagas) {
    std::vector<std::vector<int>> t;
    for (const Tiro& r : rafagas)
        for (int k = 0; k < r.cantidad; k++) t.push_back({r.ciclo + k * r.intervalo, r.tipo, r.patron});
    return t;
}

// The bursts of the first row of label `ciclo` for pool `codigo`.
struct MuestraTiros {
    const char* que;
    int ciclo, codigo;
    std::vector<Tiro> rafagas;
};

struct TirosMision {
    const char* nombre;
    const Guion* guion;
    std::vector<MuestraTiros> muestras;
};

const TirosMision tirosMisiones[] = {
    {"mission_1", &guionNivel1,
     {{"zeppelin of 1150", 1150, T::zepelin,
       {{80, T::balaenemigo2, D::rafaga, 5, 30},
        {240, T::balaenemigo1, D::abanico5, 4, 40},
        {250, T::balaenemigo2, D::abanico5, 3, 30}}},
      {"big ship of 670", 670, T::navegrande,
       {{50, T::balaenemigo2, D::barrido, 2, 40},
        {120, T::balaenemigo1, D::estrella6, 3, 20},
        {160, T::balaenemigo2, D::dobleVertical, 6, 10}}},
      {"jellyfish of 840", 840, T::mediana2,
       {{40, T::balaenemigo1, D::cruz, 4, 40}, {60, T::balaenemigo1, D::diagonales, 4, 40}}},
      {"zeppelin of 3740", 3740, T::zepelin,
       {{120, T::balaenemigo1, D::dobleVertical, 5, 10}, {130, T::balaenemigo2, D::abanico5, 6, 23}}},
      {"big ship of 4420", 4420, T::navegrande,
       {{50, T::balaenemigo2, D::abanico3Estrecho, 2, 40},
        {100, T::balaenemigo1, D::estrella6, 2, 40},
        {130, T::balaenemigo2, D::dobleVertical, 6, 10}}}}},
    {"mission_2", &guionNivel2,
     {{"scorpionfish of 580", 580, T::rascasio,
       {{80, T::balaenemigo2, D::dobleVertical, 5, 30}, {240, T::balaenemigo1, D::barrido, 3, 40}}},
      {"zeppelin of 940", 940, T::zepelin,
       {{50, T::balaenemigo1, D::dobleVertical, 5, 60}, {70, T::balaenemigo2, D::abanico5, 6, 80}}},
      {"scorpionfish of 1280", 1280, T::rascasio,
       {{50, T::balaenemigo1, D::abanico3Estrecho, 3, 70}, {70, T::balaRotatoria, D::abanico3, 6, 40}}},
      {"zeppelin of 2970", 2970, T::zepelin,
       {{30, T::balaenemigo3, D::apuntado, 3, 60}, {60, T::balaRotatoria, D::abanico3Estrecho, 6, 40}}}}},
    {"mission_3", &guionNivel3,
     {{"zeppelin of 2250", 2250, T::zepelin,
       {{80, T::balaenemigo2, D::dobleVertical, 5, 30},
        {240, T::balaenemigo1, D::abanico3, 4, 40},
        {250, T::balaenemigo2, D::abanico5, 3, 30}}},
      {"sea float of 2820", 2820, T::carroza,
       {{50, T::balaenemigo2, D::apuntado, 5, 40}, {30, T::balaRotatoria, D::estrella6, 8, 40}}},
      {"big ship of 4100", 4100, T::navegrande,
       {{100, T::balaenemigo1, D::barrido, 2, 20}, {160, T::balaenemigo2, D::dobleVertical, 3, 40}}},
      {"zeppelin of 4100", 4100, T::zepelin,
       {{120, T::balaenemigo1, D::dobleVertical, 2, 20}, {160, T::balaenemigo3, D::abanico3Estrecho, 6, 23}}}}},
};

void PrintTo(const TirosMision& m, std::ostream* os) { *os << m.nombre; }

class MuestrasGuionTest : public MisionRealTest, public ::testing::WithParamInterface<Muestra> {};

TEST_P(MuestrasGuionTest, TheRowPlacesWhatItDescribes) {
    const Muestra& m = GetParam();
    empezarMision(m.guion->nivel);
    p->iniciarPantalla();
    p->juego->setCiclos(m.ciclo);
    salidaDe([&] { InterpreteGuion::ejecutar(*p, *m.guion, m.ciclo); });
    // The first row of the label for that pool takes the pool's first slot.
    Enemigo* e = static_cast<Enemigo*>(InterpreteGuion::miembro(*p, m.codigo, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->getActivo());
    const int x = int(e->getX()), y = int(e->getY()), w = e->getAncho(), h = e->getAlto();
    EXPECT_TRUE(m.x.cumple(x, w, w, h)) << "x " << x << ", w " << w;
    EXPECT_TRUE(m.y.cumple(y, h, w, h)) << "y " << y << ", w " << w << ", h " << h;

    // The described movements in order. A flyer adds its own turning and
    // braking steps between them: a small flyer's steps fall within the
    // described durations (a braked stop lasts a few cycles longer), a big
    // flyer's come on top of them.
    bool grande = false;
    for (auto* pool : {p->generalNivel2A, p->generalNivel2B, p->generalNivel2C})
        for (int k = 0; k < Pantalla::numGeneralNivel2; k++) grande = grande || pool[k] == e;
    for (auto* pool : {p->generalNivel3A, p->generalNivel3B, p->generalNivel3C})
        for (int k = 0; k < Pantalla::numGeneralNivel3; k++) grande = grande || pool[k] == e;
    auto duracion = [e](int j) { return e->movimientos[j].ciclos - (j > 0 ? e->movimientos[j - 1].ciclos : 0); };
    int fin = 0, j = 0;
    for (size_t i = 0; i < m.movimientos.size(); i++) {
        const Movimiento& d = m.movimientos[i];
        const int alargue = d.tipo == M::parar && i > 0 ? GeneralNivel1::alargueParada : 0;
        fin = d.duracion == -1 ? Enemigo::sinFin : fin + d.duracion + alargue;
        auto es = [&](int k) {
            const MovimientoEnemigo& r = e->movimientos[k];
            const bool acaba = d.duracion == -1 ? r.ciclos == Enemigo::sinFin
                               : grande         ? duracion(k) == d.duracion
                                                : r.ciclos == fin;
            return r.tipo == d.tipo && acaba && r.x == d.dx && r.y == d.dy && (d.frame == -1 || r.nFrame == d.frame);
        };
        while (j < e->numMovimientos && !es(j)) j++;
        EXPECT_LT(j, e->numMovimientos) << "movement " << i << " not found";
        j++;
    }
    if (!m.movimientos.empty()) {
        EXPECT_EQ(e->movimientos[e->numMovimientos - 1].ciclos, Enemigo::sinFin);
    } else {
        EXPECT_EQ(e->numMovimientos, 0);
    }

    EXPECT_EQ(tablaDeTiros(e), tirosEsperados(m.tiros));
}

std::string nombreDeMuestra(const ::testing::TestParamInfo<Muestra>& i) {
    std::string n;
    for (const char* c = i.param.que; *c; c++) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Misiones, MuestrasGuionTest, ::testing::ValuesIn(muestras), nombreDeMuestra);

class TirosGuionTest : public MisionRealTest, public ::testing::WithParamInterface<TirosMision> {};

// The mission is started once; each row is run at its label on pools set
// back to empty.
TEST_P(TirosGuionTest, EachRowFiresTheBurstsItDescribes) {
    const TirosMision& m = GetParam();
    empezarMision(m.guion->nivel);
    for (const MuestraTiros& r : m.muestras) {
        SCOPED_TRACE(r.que);
        p->iniciarPantalla();
        p->juego->setCiclos(r.ciclo);
        salidaDe([&] { InterpreteGuion::ejecutar(*p, *m.guion, r.ciclo); });
        Enemigo* e = static_cast<Enemigo*>(InterpreteGuion::miembro(*p, r.codigo, 0));
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->getActivo());
        EXPECT_EQ(tablaDeTiros(e), tirosEsperados(r.rafagas));
    }
}

INSTANTIATE_TEST_SUITE_P(Misiones, TirosGuionTest, ::testing::ValuesIn(tirosMisiones),
                         [](const ::testing::TestParamInfo<TirosMision>& i) { return std::string(i.param.nombre); });

}  // namespace
