// Enemy shots: the directions, the 31 firing patterns, the delayed queue,
// the move pass, and the two collision questions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "DisparosEnemigos.h"
#include "Jugador.h"
#include "MundoEnemigos.h"
#include "TipoElemento.h"

using enemigos::MundoEnemigos;

namespace {

// Directions are steps of pi / 8, 22.5 degrees each.
const double pi = 3.14159265358979323846;

// Sine and cosine of direction k, counter-clockwise from right.
float senoDe(int k) { return float(std::sin(k * pi / 8)); }
float cosenoDe(int k) { return float(std::cos(k * pi / 8)); }

// Per kind, how many sprites its pool holds and how far its shots move in one pass: bullets 8,
// bubbles 5.
struct Reserva {
    int tipo, sprites;
    float velocidad;
};
// Forty of each bullet kind, thirty rotating shots, five of each bubble.
const Reserva reservas[] = {
    {TipoElemento::balaenemigo1, 40, 8}, {TipoElemento::balaenemigo2, 40, 8}, {TipoElemento::balaenemigo3, 40, 8},
    {TipoElemento::balaRotatoria, 30, 8}, {TipoElemento::pompaGr, 5, 5},      {TipoElemento::pompaPeq, 5, 5},
};

class DisparosTest : public MundoEnemigos {
protected:
    void SetUp() override {
        MundoEnemigos::SetUp();
        heroe = std::make_unique<Jugador>(8);
        heroe->cargarSprites(nullptr);
        heroe->setX(230);
        heroe->setY(380);
        disparos = std::make_unique<DisparosEnemigos>(heroe.get());
    }

    // Any kind not listed maps to the small bubbles.
    Elemento** pool(int tipo) {
        switch (tipo) {
            case TipoElemento::balaenemigo1: return disparos->balasEnemigo1;
            case TipoElemento::balaenemigo2: return disparos->balasEnemigo2;
            case TipoElemento::balaenemigo3: return disparos->balasEnemigo3;
            case TipoElemento::balaRotatoria: return disparos->balasRotatorias;
            case TipoElemento::pompaGr: return disparos->pompasGr;
            default: return disparos->pompasPeq;
        }
    }
    // An unknown kind falls back to the first row.
    static const Reserva& reserva(int tipo) {
        for (const Reserva& r : reservas)
            if (r.tipo == tipo) return r;
        return reservas[0];
    }
    // The active shots of a kind, in the order they were fired (highest index first).
    std::vector<Elemento*> activos(int tipo) {
        std::vector<Elemento*> v;
        // Highest index first, the order shots are fired in, since the free search takes the
        // highest free sprite.
        for (int i = reserva(tipo).sprites - 1; i >= 0; i--)
            if (pool(tipo)[i]->getActivo()) v.push_back(pool(tipo)[i]);
        return v;
    }
    int totalActivos() {
        int n = 0;
        for (const Reserva& r : reservas) n += int(activos(r.tipo).size());
        return n;
    }
    // Every active shot of every kind, for telling new ones from old.
    std::set<Elemento*> conjuntoActivos() {
        std::set<Elemento*> s;
        for (const Reserva& r : reservas)
            for (Elemento* e : activos(r.tipo)) s.insert(e);
        return s;
    }
    // The shots that became active during `f`.
    template <class F>
    std::vector<Elemento*> nuevos(F f) {
        // A shot already active before f is never counted, even if f frees it and fires it again.
        const std::set<Elemento*> antes = conjuntoActivos();
        f();
        std::vector<Elemento*> v;
        for (const Reserva& r : reservas)
            for (Elemento* e : activos(r.tipo))
                if (!antes.count(e)) v.push_back(e);
        return v;
    }
    // One move pass, drawn on a fresh canvas.
    void pasada() { disparos->moverDisparo(lienzo()); }

    // The sine is stored negated because screen y grows downward: direction 4 has sine 1, stores
    // -1, and so rises by the speed each pass.
    static void esperaDireccion(Elemento* e, int k, float velocidad) {
        EXPECT_EQ(e->tipoCoordenadas, TipoCoordenadas::polares);
        EXPECT_NEAR(e->dPolarSeno, -senoDe(k), 1e-6) << "direction " << k;
        EXPECT_NEAR(e->dPolarCoseno, cosenoDe(k), 1e-6) << "direction " << k;
        EXPECT_EQ(e->dPolarDistancia, velocidad);
    }
    // Aimed from the call's origin at a point of whole pixels.
    static void esperaApuntado(Elemento* e, float ox, float oy, int tx, int ty, float velocidad) {
        // The unit vector from the origin to the target is what the shot stores as sine and
        // cosine.
        const double dx = tx - ox, dy = ty - oy, d = std::sqrt(dx * dx + dy * dy);
        EXPECT_EQ(e->tipoCoordenadas, TipoCoordenadas::polares);
        EXPECT_NEAR(e->dPolarSeno, dy / d, 1e-6);
        EXPECT_NEAR(e->dPolarCoseno, dx / d, 1e-6);
        EXPECT_EQ(e->dPolarDistancia, velocidad);
        // Half the width is an integer division: 13 wide gives 6.
        EXPECT_EQ(e->getX(), ox - float(e->getAncho() / 2));
        EXPECT_EQ(e->getY(), oy);
    }

    std::unique_ptr<Jugador> heroe;
    std::unique_ptr<DisparosEnemigos> disparos;
};

// The table is compared exactly and against true sines and cosines; the cosine tolerance is 1.1e-6
// because -0.382684 sits just over 1e-6 from cos(5 pi / 8). Outside 0..15 both give 0.
TEST_F(DisparosTest, DirectionTableHoldsTheGameValues) {
    const float senos[] = {0,  0.382683f,  0.707107f,  0.92388f,  1,  0.92388f,  0.707107f,  0.382683f,
                           0,  -0.382683f, -0.707107f, -0.92388f, -1, -0.92388f, -0.707107f, -0.382683f};
    const float cosenos[] = {1,  0.92388f,  0.707107f,  0.382683f,  0, -0.382684f, -0.707107f, -0.92388f,
                             -1, -0.92388f, -0.707107f, -0.382683f, 0, 0.382684f,  0.707107f,  0.92388f};
    for (int k = 0; k < 16; k++) {
        EXPECT_EQ(disparos->getSeno(k), senos[k]) << k;
        EXPECT_EQ(disparos->getCoseno(k), cosenos[k]) << k;
        EXPECT_NEAR(disparos->getSeno(k), senoDe(k), 1e-6) << k;
        EXPECT_NEAR(disparos->getCoseno(k), cosenoDe(k), 1.1e-6) << k;
    }
    EXPECT_EQ(disparos->getSeno(16), 0);
    EXPECT_EQ(disparos->getCoseno(-1), 0);
}

TEST_F(DisparosTest, EveryPatternFiresItsShots) {
    // Fired with kind balaenemigo2 from (200, 100), target x 300 and turret
    // direction 3. `objetivo`: 0 the listed directions, 1 the hero's centre,
    // 2 the point (300, 550), 3 a rafaga, 4 two shots straight down.
    struct Caso {
        int mov;
        std::vector<int> direcciones;
        int objetivo;
        std::vector<std::pair<int, int>> cola;  // (pattern, delay) queued
        int tipoEnCola;
    } casos[] = {
        {-1, {}, 0, {}, 0},
        {0, {0}, 0, {}, 0},
        {1, {1}, 0, {}, 0},
        {2, {2}, 0, {}, 0},
        {3, {3}, 0, {}, 0},
        {4, {4}, 0, {}, 0},
        {5, {5}, 0, {}, 0},
        {6, {6}, 0, {}, 0},
        {7, {7}, 0, {}, 0},
        {8, {8}, 0, {}, 0},
        {9, {9}, 0, {}, 0},
        {10, {10}, 0, {}, 0},
        {11, {11}, 0, {}, 0},
        {12, {12}, 0, {}, 0},
        {13, {13}, 0, {}, 0},
        {14, {14}, 0, {}, 0},
        {15, {15}, 0, {}, 0},
        {MovDisparo::direccionTorreta, {6}, 0, {}, 0},
        {MovDisparo::apuntado, {}, 1, {}, 0},
        {MovDisparo::dobleVertical, {}, 4, {}, 0},
        {MovDisparo::abanico5, {9, 11, 12, 13, 15}, 0, {}, 0},
        {MovDisparo::estrella6, {3, 0, 13, 5, 8, 11}, 0, {}, 0},
        {MovDisparo::diagonales, {2, 6, 10, 14}, 0, {}, 0},
        {MovDisparo::haciaDestino, {}, 2, {}, 0},
        {MovDisparo::cuatroRafagas, {}, 3, {{26, 10}, {26, 20}, {26, 30}}, 0},
        {MovDisparo::abanico3, {10, 12, 14}, 0, {}, 0},
        {MovDisparo::barrido,
         {12},
         0,
         {{10, 5}, {8, 10}, {6, 15}, {4, 20}, {2, 25}, {0, 30}, {14, 35}},
         TipoElemento::balaenemigo2},
        {MovDisparo::rafaga, {}, 3, {}, 0},
        {MovDisparo::abanico3Estrecho, {11, 12, 13}, 0, {}, 0},
        {MovDisparo::dosRafagas, {}, 3, {{26, 10}}, 0},
        {MovDisparo::cruz, {12, 0, 8, 4}, 0, {}, 0},
        {MovDisparo::circulo8, {12, 10, 8, 6, 4, 2, 0, 14}, 0, {}, 0},
        {31, {}, 0, {}, 0},
    };
    // The kind used for every case; the rafaga cases also fire the first kind.
    const int tipo = TipoElemento::balaenemigo2;
    for (const Caso& c : casos) {
        SCOPED_TRACE("pattern " + std::to_string(c.mov));
        // Each pattern starts with no shot active and nothing queued.
        disparos->iniciar();
        // Turret direction 3 gives direction 6 (twice n); haciaDestino aims at target x 300 with a
        // fixed y of 550.
        disparos->crearDisparo(tipo, c.mov, 200, 100, 300, 3);
        const std::vector<Elemento*> propios = activos(tipo);
        switch (c.objetivo) {
            case 0:
                // Patterns -1 and 31 are outside the list and fire nothing.
                ASSERT_EQ(propios.size(), c.direcciones.size());
                EXPECT_EQ(totalActivos(), int(c.direcciones.size()));
                for (size_t i = 0; i < propios.size(); i++) {
                    // Each shot is centred on x 200 at y 100, in firing order.
                    esperaDireccion(propios[i], c.direcciones[i], 8);
                    EXPECT_EQ(propios[i]->getX(), 200 - float(propios[i]->getAncho() / 2));
                    EXPECT_EQ(propios[i]->getY(), 100);
                }
                break;
            case 1:
                ASSERT_EQ(totalActivos(), 1);
                ASSERT_EQ(propios.size(), 1u);
                esperaApuntado(propios[0], 200, 100, int(heroe->getCentroX()), int(heroe->getCentroY()), 8);
                break;
            case 2:
                ASSERT_EQ(totalActivos(), 1);
                ASSERT_EQ(propios.size(), 1u);
                esperaApuntado(propios[0], 200, 100, 300, 550, 8);
                break;
            case 3: {
                // The kind given is not used: two of the first kind, three of the second.
                const std::vector<Elemento*> primeros = activos(TipoElemento::balaenemigo1);
                ASSERT_EQ(primeros.size(), 2u);
                ASSERT_EQ(propios.size(), 3u);
                EXPECT_EQ(totalActivos(), 5);
                const float hx = heroe->getX();
                // The five shots start at offsets (-30, 0), (-40, 20), (10, 0), (30, -30) and
                // (-20, -10) from the origin, aimed at the hero's x plus 70, 50, -50, -80 and -70
                // at y 550; the list interleaves the two kinds in firing order.
                esperaApuntado(primeros[0], 170, 100, int(hx + 70), 550, 8);
                esperaApuntado(propios[0], 160, 120, int(hx + 50), 550, 8);
                esperaApuntado(primeros[1], 210, 100, int(hx - 50), 550, 8);
                esperaApuntado(propios[1], 230, 70, int(hx - 80), 550, 8);
                esperaApuntado(propios[2], 180, 90, int(hx - 70), 550, 8);
                break;
            }
            // Two cartesian shots 28 pixels either side of x, falling 9 a pass rather than at the
            // kind's speed 8.
            case 4:
                ASSERT_EQ(propios.size(), 2u);
                EXPECT_EQ(totalActivos(), 2);
                for (size_t i = 0; i < 2; i++) {
                    Elemento* e = propios[i];
                    EXPECT_EQ(e->tipoCoordenadas, TipoCoordenadas::cartesianas);
                    EXPECT_EQ(e->dx, 0);
                    EXPECT_EQ(e->dy, 9);
                    EXPECT_EQ(e->getX(), (i == 0 ? 172 : 228) - float(e->getAncho() / 2));
                    EXPECT_EQ(e->getY(), 100);
                }
                break;
        }
        // cuatroRafagas queues pattern 26 at delays 10, 20 and 30, and dosRafagas once at 10;
        // barrido fires direction 12 now and queues the next seven directions every 5 passes with
        // the given kind, where the other records hold kind 0. destinoX and n are recorded as 0.
        ASSERT_EQ(disparos->retardados.size(), c.cola.size());
        for (size_t i = 0; i < c.cola.size(); i++) {
            const DisparoRetardado& r = disparos->retardados[i];
            EXPECT_EQ(r.tipo, c.tipoEnCola);
            EXPECT_EQ(r.mov, c.cola[i].first);
            EXPECT_EQ(r.ciclo, c.cola[i].second);
            EXPECT_EQ(r.x, 200);
            EXPECT_EQ(r.y, 100);
            EXPECT_EQ(r.destinoX, 0);
            EXPECT_EQ(r.n, 0);
        }
    }
}

// Directions 4 and 12 go up and down, 0 and 8 right and left, by the kind's own speed;
// dobleVertical moves 9 down whatever the kind.
TEST_F(DisparosTest, ShotsFlyAtTheSpeedOfTheirKind) {
    struct Caso {
        int tipo, mov;
        float pasoX, pasoY;
    } casos[] = {
        {TipoElemento::balaenemigo1, MovDisparo::direccion4, 0, -8},
        {TipoElemento::balaenemigo3, MovDisparo::direccion12, 0, 8},
        {TipoElemento::balaRotatoria, MovDisparo::direccion0, 8, 0},
        {TipoElemento::balaenemigo2, MovDisparo::direccion8, -8, 0},
        {TipoElemento::pompaGr, MovDisparo::direccion12, 0, 5},
        {TipoElemento::pompaPeq, MovDisparo::direccion4, 0, -5},
        {TipoElemento::balaenemigo1, MovDisparo::dobleVertical, 0, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " pattern " + std::to_string(c.mov));
        disparos->iniciar();
        disparos->crearDisparo(c.tipo, c.mov, 260, 240, 0, 0);
        const std::vector<Elemento*> v = activos(c.tipo);
        ASSERT_FALSE(v.empty());
        const float x0 = v[0]->getX(), y0 = v[0]->getY();
        for (int p = 1; p <= 5; p++) {
            pasada();
            EXPECT_NEAR(v[0]->getX(), x0 + p * c.pasoX, 1e-3) << p;
            EXPECT_NEAR(v[0]->getY(), y0 + p * c.pasoY, 1e-3) << p;
        }
    }
}

// dobleVertical fires only for the four bullet kinds, with centres 56 apart; the bubbles and a
// kind with no pool, as for circulo8, fire nothing.
TEST_F(DisparosTest, DoubleShotOnlyForTheFourBulletKinds) {
    for (const Reserva& r : reservas) {
        SCOPED_TRACE(r.tipo);
        disparos->iniciar();
        disparos->crearDisparo(r.tipo, MovDisparo::dobleVertical, 100, 50, 0, 0);
        const bool bala = r.tipo != TipoElemento::pompaGr && r.tipo != TipoElemento::pompaPeq;
        ASSERT_EQ(totalActivos(), bala ? 2 : 0);
        if (!bala) continue;
        const std::vector<Elemento*> v = activos(r.tipo);
        EXPECT_EQ(v[1]->getCentroX() - v[0]->getCentroX(), 56);
    }
    disparos->iniciar();
    disparos->crearDisparo(TipoElemento::gaviota1, MovDisparo::dobleVertical, 100, 50, 0, 0);
    disparos->crearDisparo(TipoElemento::gaviota1, MovDisparo::circulo8, 100, 50, 0, 0);
    EXPECT_EQ(totalActivos(), 0);
}

// Only n 0 to 7 fires, in direction 2n, and nothing is ever queued.
TEST_F(DisparosTest, TurretPatternFiresOnlyForTheEightTurretDirections) {
    for (int n = -2; n <= 16; n++) {
        SCOPED_TRACE(n);
        disparos->iniciar();
        disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::direccionTorreta, 100, 100, 0, n);
        EXPECT_TRUE(disparos->retardados.empty());
        const std::vector<Elemento*> v = activos(TipoElemento::balaenemigo1);
        if (n < 0 || n > 7) {
            EXPECT_EQ(totalActivos(), 0);
            continue;
        }
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(totalActivos(), 1);
        esperaDireccion(v[0], 2 * n, 8);
    }
}

TEST_F(DisparosTest, AimedShotFromTheTargetItselfFliesStraightDown) {
    // The origin is the hero's centre (truncated), so there is no direction to aim in.
    const float cx = float(int(heroe->getCentroX())), cy = float(int(heroe->getCentroY()));
    // Aimed from the very point it aims at, the distance is zero and the shot takes direction 12,
    // straight down.
    disparos->crearDisparo(TipoElemento::balaenemigo3, MovDisparo::apuntado, cx, cy, 0, 0);
    // Destination x 300.7 truncates to the origin's 300 and y is the fixed 550, so again there is
    // no direction: it falls at the bubble speed 5.
    disparos->crearDisparo(TipoElemento::pompaGr, MovDisparo::haciaDestino, 300, 550, 300.7f, 0);
    const std::vector<Elemento*> v = activos(TipoElemento::balaenemigo3);
    const std::vector<Elemento*> b = activos(TipoElemento::pompaGr);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    esperaDireccion(v[0], 12, 8);
    esperaDireccion(b[0], 12, 5);
    const float x0 = v[0]->getX(), y0 = v[0]->getY();
    for (int p = 1; p <= 10; p++) {
        pasada();
        ASSERT_TRUE(v[0]->getActivo());
        EXPECT_EQ(v[0]->getX(), x0);
        EXPECT_EQ(v[0]->getY(), y0 + 8 * p);
    }
    // The bubble was fired from the bottom edge and leaves at once.
    for (int p = 0; p < 30 && b[0]->getActivo(); p++) pasada();
    EXPECT_FALSE(b[0]->getActivo());
}

// Only sprites 0 to 2 are free: the fan's first three directions, 9, 11 and 12, take them from the
// top down, and 13 and 15 are dropped.
TEST_F(DisparosTest, PatternKeepsTheShotsThatFoundASprite) {
    Elemento** p = pool(TipoElemento::balaenemigo2);
    for (int i = 3; i < 40; i++) p[i]->setActivo(1);
    disparos->crearDisparo(TipoElemento::balaenemigo2, MovDisparo::abanico5, 100, 100, 0, 0);
    for (int i = 0; i < 3; i++) ASSERT_TRUE(p[i]->getActivo()) << i;
    esperaDireccion(p[2], 9, 8);
    esperaDireccion(p[1], 11, 8);
    esperaDireccion(p[0], 12, 8);
    // -1 both when a kind's pool is full and for kinds with no pool.
    EXPECT_EQ(disparos->elementoLibre(TipoElemento::balaenemigo2), -1);
    const int sinReserva[] = {-1, TipoElemento::gaviota1, TipoElemento::expBalaenemigo2, 59};
    for (int nada : sinReserva)
        EXPECT_EQ(disparos->elementoLibre(nada), -1) << nada;
}

TEST_F(DisparosTest, DelayedShotsFireOnTheirPass) {
    // Fired before the frame's move pass, as the fire pass does: a delay of
    // d fires in the d-th pass from then.
    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::cuatroRafagas, 200, 50, 0, 0);
    disparos->crearDisparo(TipoElemento::balaRotatoria, MovDisparo::barrido, 300, 200, 0, 0);
    // The directions queued by barrido, one due every 5 passes.
    const int barridos[] = {10, 8, 6, 4, 2, 0, 14};
    for (int p = 1; p <= 40; p++) {
        const std::vector<Elemento*> v = nuevos([&] { pasada(); });
        int rafagas = 0, barrido = 0;
        for (Elemento* e : v) {
            bool rotatoria = false;
            for (int i = 0; i < 30; i++) rotatoria |= pool(TipoElemento::balaRotatoria)[i] == e;
            if (rotatoria) {
                barrido++;
                // Queued with its origin: placed there, then moved by the same pass.
                esperaDireccion(e, barridos[p / 5 - 1], 8);
            } else {
                rafagas++;
            }
        }
        // Each queued rafaga fires 5 shots, at passes 10, 20 and 30.
        EXPECT_EQ(rafagas, p % 10 == 0 && p <= 30 ? 5 : 0) << "pass " << p;
        EXPECT_EQ(barrido, p % 5 == 0 && p <= 35 ? 1 : 0) << "pass " << p;
    }
    EXPECT_TRUE(disparos->retardados.empty());
}

TEST_F(DisparosTest, DelayedRecordsDueTogetherAllFire) {
    // Each dosRafagas fires 5 shots now and queues one rafaga at delay 10; the extra record is due
    // at 12.
    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::dosRafagas, 100, 50, 0, 0);
    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::dosRafagas, 400, 50, 0, 0);
    disparos->crearDisparoRetardado(TipoElemento::balaenemigo3, MovDisparo::direccion12, 250, 10, 0, 0, 12);
    ASSERT_EQ(totalActivos(), 10);
    for (int p = 1; p <= 9; p++) EXPECT_TRUE(nuevos([&] { pasada(); }).empty()) << p;
    // Pass 10 fires both records due then, 5 shots each.
    EXPECT_EQ(nuevos([&] { pasada(); }).size(), 10u);
    ASSERT_EQ(disparos->retardados.size(), 1u);  // the one not due keeps its place
    EXPECT_EQ(disparos->retardados[0].ciclo, 12);
    // Pass 11 fires nothing; pass 12 fires the last record.
    pasada();
    EXPECT_EQ(nuevos([&] { pasada(); }).size(), 1u);
    EXPECT_TRUE(disparos->retardados.empty());
}

TEST_F(DisparosTest, ResetDropsTheQueueAndStartsTheCountAgain) {
    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::barrido, 200, 50, 0, 0);
    for (int p = 0; p < 7; p++) pasada();
    // Clears shots and queue and sets the pass count to 0, so nothing queued before the reset
    // fires later.
    disparos->iniciar();
    EXPECT_EQ(disparos->ciclos, 0);
    EXPECT_TRUE(disparos->retardados.empty());
    EXPECT_EQ(totalActivos(), 0);
    for (int p = 0; p < 40; p++) pasada();
    EXPECT_EQ(totalActivos(), 0);
    EXPECT_EQ(disparos->ciclos, 40);

    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::dosRafagas, 200, 50, 0, 0);
    // Empties only the queue.
    disparos->vaciarDisparoRetardado();
    EXPECT_TRUE(disparos->retardados.empty());
}

TEST_F(DisparosTest, OnlyTheFirstBulletKindHoldsItsFrameForTenPasses) {
    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::direccion12, 100, 0, 0, 0);
    disparos->crearDisparo(TipoElemento::balaRotatoria, MovDisparo::direccion12, 300, 0, 0, 0);
    Elemento* lenta = activos(TipoElemento::balaenemigo1)[0];
    Elemento* rotatoria = activos(TipoElemento::balaRotatoria)[0];
    std::vector<int> frames, framesRotatoria;
    for (int p = 1; p <= 25; p++) {
        pasada();
        frames.push_back(lenta->getActualFrame());
        framesRotatoria.push_back(rotatoria->getActualFrame());
    }
    std::vector<int> esperado, esperadoRotatoria;
    for (int p = 1; p <= 25; p++) {
        // The first bullet kind changes picture every tenth pass, 0 then 1 then 0, while the
        // rotating shot steps each pass through four pictures.
        esperado.push_back(p / 10 % 2);
        esperadoRotatoria.push_back(p % 4);
    }
    EXPECT_EQ(frames, esperado);
    EXPECT_EQ(framesRotatoria, esperadoRotatoria);
}

TEST_F(DisparosTest, ShotLeavingTheScreenIsFreedWithoutBeingDrawn) {
    disparos->crearDisparo(TipoElemento::balaenemigo2, MovDisparo::direccion12, 260, 400, 0, 0);
    Elemento* e = activos(TipoElemento::balaenemigo2)[0];
    // Twelve above the lower limit: the first pass of 8 keeps it on, the second takes it past.
    e->setY(float(e->getLimiteInf() - 12));
    pasada();
    EXPECT_TRUE(e->getActivo());
    const int dibujos = e->contadorDibujo;
    pasada();
    EXPECT_FALSE(e->getActivo());
    // Freed before its draw, so the draw count stays the same and slot 39 is free again.
    EXPECT_EQ(e->contadorDibujo, dibujos);
    EXPECT_EQ(disparos->elementoLibre(TipoElemento::balaenemigo2), 39);
}

// Puts a fresh shot of kind `tipo`, sprite `i`, centred on (cx, cy).
Elemento* ponerEn(Elemento** pool, int i, float cx, float cy) {
    Elemento* e = pool[i];
    e->setX(cx - float(e->getAncho() / 2));
    e->setY(cy - float(e->getAlto() / 2));
    e->setActivo(1);
    return e;
}

// Every shot but one sits on the hero's centre; a ghost hero is touched by none and nothing is
// freed.
TEST_F(DisparosTest, ShotsTouchTheHeroOneAtATimeInTheirOrder) {
    const float cx = heroe->getCentroX(), cy = heroe->getCentroY();
    Elemento* rotatoria = ponerEn(pool(TipoElemento::balaRotatoria), 0, cx, cy);
    Elemento* tercera = ponerEn(pool(TipoElemento::balaenemigo3), 5, cx, cy);
    Elemento* segunda = ponerEn(pool(TipoElemento::balaenemigo2), 6, cx, cy);
    Elemento* primera = ponerEn(pool(TipoElemento::balaenemigo1), 30, cx, cy);
    Elemento* grande = ponerEn(pool(TipoElemento::pompaGr), 4, cx, cy);
    Elemento* lejos = ponerEn(pool(TipoElemento::balaenemigo1), 0, 20, 20);

    heroe->setFantasma(1);
    EXPECT_EQ(disparos->colisionConJugador(), 0);
    EXPECT_EQ(totalActivos(), 6);
    heroe->setFantasma(0);

    // Each call frees one touching shot and returns 1, checking the kinds in this order: first,
    // third, second bullets, rotating, big bubble.
    for (Elemento* e : {primera, tercera, segunda, rotatoria, grande}) {
        EXPECT_EQ(disparos->colisionConJugador(), 1);
        EXPECT_FALSE(e->getActivo());
    }
    EXPECT_EQ(disparos->colisionConJugador(), 0);
    EXPECT_TRUE(lejos->getActivo());
}

class Derribo : public DisparosTest {
protected:
    void SetUp() override {
        DisparosTest::SetUp();
        // A 12 x 12 black sheet with a yellow 10 x 10 square at (1, 1); balaEn centres it on a
        // point.
        lamina = ayudas::lamina(32, 12, 12, 0x000000, {1, 1, 10, 10}, 0xFFFF00);
        Frame f;
        f.loadSurface(lamina);
        bala.addFrame(f);
        bala.setActivo(1);
    }
    void TearDown() override { SDL_FreeSurface(lamina); }
    void balaEn(float cx, float cy) {
        bala.setX(cx - 6);
        bala.setY(cy - 6);
    }
    SDL_Surface* lamina = nullptr;
    Elemento bala;
};

// Both bullets sit on the hero shot, yet only the second kind, checked first, goes down; the hero
// shot is freed and one explosion from index 96 starts on the bullet's centre, with no pop.
TEST_F(Derribo, HeroShotBringsDownOnlyTheFirstShotItTouches) {
    Elemento* tercera = ponerEn(pool(TipoElemento::balaenemigo3), 5, 200, 200);
    Elemento* segunda = ponerEn(pool(TipoElemento::balaenemigo2), 5, 200, 200);
    balaEn(200, 200);
    disparos->colisionConDisparosJugador(&bala, explosion, audio);
    EXPECT_FALSE(segunda->getActivo());
    EXPECT_TRUE(tercera->getActivo());
    EXPECT_FALSE(bala.getActivo());
    // The highest free slot of its explosion pool.
    Elemento* x = explosion->explosiones[96];  // the highest of its pool
    EXPECT_TRUE(x->getActivo());
    EXPECT_EQ(x->getX(), segunda->getCentroX());
    EXPECT_EQ(x->getY(), segunda->getCentroY());
    EXPECT_EQ(vecesSonando(EfectoSonido::pop), 0);

    // An inactive hero shot brings down nothing.
    disparos->colisionConDisparosJugador(&bala, explosion, audio);
    EXPECT_TRUE(tercera->getActivo());
    bala.setActivo(1);
    disparos->colisionConDisparosJugador(&bala, explosion, audio);
    EXPECT_FALSE(tercera->getActivo());
    // The third kind's explosion comes from index 186.
    EXPECT_TRUE(explosion->explosiones[186]->getActivo());
}

// The first bullet kind and rotating shots are ignored: the hero shot stays active and no
// explosion starts.
TEST_F(Derribo, FirstBulletsAndRotatingShotsCannotBeBroughtDown) {
    Elemento* a = ponerEn(pool(TipoElemento::balaenemigo1), 0, 200, 200);
    Elemento* b = ponerEn(pool(TipoElemento::balaRotatoria), 0, 200, 200);
    balaEn(200, 200);
    disparos->colisionConDisparosJugador(&bala, explosion, audio);
    EXPECT_TRUE(a->getActivo());
    EXPECT_TRUE(b->getActivo());
    EXPECT_TRUE(bala.getActivo());
    for (Elemento* e : explosion->explosiones) EXPECT_FALSE(e->getActivo());
}

// A big bubble bursts with the explosion at index 117 and one pop, and fires small bubbles from
// its centre toward (450, 550) then (50, 550) at speed 5, as many as the free small sprites allow.
TEST_F(Derribo, BigBubbleSplitsIntoTwoSmallOnes) {
    struct Caso {
        int pequenasLibres;
        std::vector<int> destinos;
    } casos[] = {{5, {450, 50}}, {1, {450}}, {0, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pequenasLibres);
        disparos->iniciar();
        explosion->iniciar();
        callar();
        // Busy sprites are taken from index 4 down, leaving the lowest ones free.
        for (int i = 0; i < 5 - c.pequenasLibres; i++) ponerEn(pool(TipoElemento::pompaPeq), 4 - i, 20, 20);
        Elemento* grande = ponerEn(pool(TipoElemento::pompaGr), 2, 200.5f, 300);
        const float cx = grande->getCentroX(), cy = grande->getCentroY();
        bala.setActivo(1);
        balaEn(200, 300);
        const std::vector<Elemento*> v =
            nuevos([&] { disparos->colisionConDisparosJugador(&bala, explosion, audio); });
        EXPECT_FALSE(grande->getActivo());
        EXPECT_FALSE(bala.getActivo());
        ASSERT_EQ(v.size(), c.destinos.size());
        for (size_t i = 0; i < v.size(); i++) esperaApuntado(v[i], cx, cy, c.destinos[i], 550, 5);
        Elemento* x = explosion->explosiones[117];
        EXPECT_TRUE(x->getActivo());
        EXPECT_EQ(x->getX(), cx);
        EXPECT_EQ(x->getY(), cy);
        EXPECT_FALSE(explosion->explosiones[116]->getActivo());
        EXPECT_EQ(vecesSonando(EfectoSonido::pop), 1);
    }
}

// A small bubble bursts with the explosion at index 122 and a pop, firing nothing.
TEST_F(Derribo, SmallBubbleBurstsWithAPop) {
    Elemento* pequena = ponerEn(pool(TipoElemento::pompaPeq), 0, 100, 100);
    balaEn(100, 100);
    disparos->colisionConDisparosJugador(&bala, explosion, audio);
    EXPECT_FALSE(pequena->getActivo());
    EXPECT_EQ(totalActivos(), 0);
    EXPECT_TRUE(explosion->explosiones[122]->getActivo());
    EXPECT_EQ(vecesSonando(EfectoSonido::pop), 1);
}

TEST_F(DisparosTest, PicturesAreFreedOnceWhateverTheCalls) {
    disparos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::barrido, 100, 100, 0, 0);
    // unLoad also empties the queue and clears the pictures of every sprite.
    disparos->unLoad();
    EXPECT_TRUE(disparos->retardados.empty());
    for (const Reserva& r : reservas)
        for (int i = 0; i < r.sprites; i++)
            for (const Frame& f : pool(r.tipo)[i]->listaFrames) EXPECT_EQ(f.surface, nullptr);
    // A second unLoad, a pass and then destruction must still run after the pictures are gone.
    disparos->unLoad();
    pasada();
    disparos.reset();
}

}  // namespace
