// The enemy base: storing and playing the movement table, the shot table and
// its bound, the common death and the common draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "Enemigo.h"
#include "MundoEnemigos.h"
#include "TipoElemento.h"

using enemigos::MundoEnemigos;

namespace {

// One stored or fired shot as the triple (cycle, kind, movement), compared field by field so whole
// vectors of shots can be checked with a single EXPECT_EQ.
struct Disparo {
    int ciclo, tipo, mov;
    bool operator==(const Disparo& o) const { return ciclo == o.ciclo && tipo == o.tipo && mov == o.mov; }
};

// Prints a shot as {cycle, kind, movement}, so gtest can show both vectors when an EXPECT_EQ on
// shots fails.
std::ostream& operator<<(std::ostream& os, const Disparo& d) {
    return os << "{" << d.ciclo << ", " << d.tipo << ", " << d.mov << "}";
}

// Reads the first numDisparos entries of the table, which are the stored shots whether or not they
// have fired yet.
std::vector<Disparo> guardados(const Enemigo& e) {
    std::vector<Disparo> v;
    for (int i = 0; i < e.numDisparos; i++) v.push_back({e.disparos[i].ciclo, e.disparos[i].tipo, e.disparos[i].mov});
    return v;
}

// The shots an enemy fires over its first `ciclos` cycles, as the fire rule
// asks for them once per cycle.
std::vector<Disparo> disparados(Enemigo& e, int ciclos) {
    std::vector<Disparo> v;
    for (int c = 0; c < ciclos; c++) {
        e.avanzarMovimiento();
        // The cycle recorded is e.ciclos after the advance, so it is the cycle on which the check
        // succeeded.
        if (e.comprobarDisparo()) v.push_back({e.ciclos, e.getTipo_Disparo(), e.getMov_Disparo()});
    }
    return v;
}

// Each call stores `cantidad` shots spaced `intervalo` cycles apart from `ciclo`, for example 20,
// 80, 140, 200 and 260 for five shots every 60. With 48 already stored, only two of four fit
// before the table is full at 50.
TEST(EnemigoDisparos, ScheduleStoresEachShotUntilTheTableIsFull) {
    struct Caso {
        const char* nombre;
        int yaGuardados;
        int ciclo, tipo, mov, cantidad, intervalo;
        std::vector<int> ciclosNuevos;
    } casos[] = {
        {"five shots", 0, 20, 12, 16, 5, 60, {20, 80, 140, 200, 260}},
        {"none", 0, 20, 12, 16, 0, 60, {}},
        {"one", 3, 7, 41, 30, 1, 100, {7}},
        {"two of four fit", 48, 5, 13, 19, 4, 10, {5, 15}},
        {"full table", 50, 5, 13, 19, 1, 10, {}},
        {"more than the table", 0, 0, 23, 21, 60, 1, std::vector<int>()},
    };
    // Sixty shots one cycle apart from cycle 0 overflow the table, so only cycles 0 to 49 are
    // expected.
    for (int i = 0; i < 50; i++) casos[5].ciclosNuevos.push_back(i);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // On the heap, so that a write past the object is caught by the sanitizer.
        auto e = std::make_unique<Enemigo>(2);
        e->setTipoRegalo(TipoAgregador::agVida);
        // Filler shots at cycles 1000 and up, one each, occupy the table before the case's own
        // call.
        for (int i = 0; i < c.yaGuardados; i++) e->addDisparo(1000 + i, 12, 0, 1, 0);
        e->addDisparo(c.ciclo, c.tipo, c.mov, c.cantidad, c.intervalo);

        std::vector<Disparo> esperado;
        for (int i = 0; i < c.yaGuardados; i++) esperado.push_back({1000 + i, 12, 0});
        for (int ciclo : c.ciclosNuevos) esperado.push_back({ciclo, c.tipo, c.mov});
        EXPECT_EQ(guardados(*e), esperado);
        // After storing, disparoActual is expected to equal numDisparos - 1, which is -1 in the
        // case with no shots.
        EXPECT_EQ(e->disparoActual, e->numDisparos - 1);
        EXPECT_EQ(e->getTipoRegalo(), TipoAgregador::agVida);
    }
}

// Thirty further calls of four shots each ask for 120 more entries; every call is checked against
// the table's bound.
TEST(EnemigoDisparos, RearmingAnEnemyThatFiredNeverWritesPastTheTable) {
    // A tower that died with shots fired keeps its table; its scene goes on
    // adding four shots at every calling phase.
    auto e = std::make_unique<Enemigo>(8);
    e->addDisparo(40, 12, 17, 4, 90);
    // The cycle is set straight to 40 so the first stored shot is due, and the check consumes it.
    e->ciclos = 40;
    ASSERT_TRUE(e->comprobarDisparo());
    EXPECT_EQ(e->disparoActual, 0);
    for (int llamada = 0; llamada < 30; llamada++) {
        e->addDisparo(40, 12, 17, 4, 90);
        ASSERT_LE(e->numDisparos, Enemigo::maxDisparos);
        ASSERT_LT(e->disparoActual, Enemigo::maxDisparos);
    }
    EXPECT_EQ(e->numDisparos, Enemigo::maxDisparos);
    // The gift was never set here, so it is expected to stay ninguno.
    EXPECT_EQ(e->getTipoRegalo(), TipoAgregador::ninguno);
}

TEST(EnemigoDisparos, ShotFiresOnlyOnItsOwnCycleAndTheFirstOfATieWins) {
    Enemigo e(1);
    e.addDisparo(20, TipoElemento::balaenemigo1, 17, 1, 0);
    e.addDisparo(20, TipoElemento::balaenemigo2, 19, 1, 0);
    // Two shots share cycle 20, but only the first stored one fires. The third call stores cycles
    // 25 and 55, which is 25 plus 30.
    e.addDisparo(25, TipoElemento::balaenemigo3, 0, 2, 30);
    EXPECT_EQ(disparados(e, 100),
              (std::vector<Disparo>{{20, TipoElemento::balaenemigo1, 17}, {25, TipoElemento::balaenemigo3, 0},
                                    {55, TipoElemento::balaenemigo3, 0}}));

    // A cycle that passes unasked (the fire pause) loses its shot for good.
    Enemigo f(1);
    f.addDisparo(3, TipoElemento::balaenemigo1, 12, 1, 0);
    // These four advances pass cycle 3 without a check, so the shot due on cycle 3 never fires in
    // the next 50 cycles.
    for (int c = 0; c < 3; c++) f.avanzarMovimiento();
    f.avanzarMovimiento();
    EXPECT_TRUE(disparados(f, 50).empty());
    EXPECT_FALSE(f.comprobarDisparo());
    EXPECT_EQ(f.disparoActual, 0);  // unchanged by a check that finds nothing
}

// The active entry on each cycle, for the cycles listed.
std::vector<int> activas(Enemigo& e, const std::vector<int>& ciclos) {
    std::vector<int> v;
    for (int c : ciclos) {
        while (e.ciclos < c) e.avanzarMovimiento();
        v.push_back(e.movimientoActual);
    }
    return v;
}

// End cycles add up: an endless entry (-1) ends at 9999 and the next entry's 10 cycles end at
// 10009. Each entry stays active through its own end cycle, and the last one stays active
// afterwards. An entry of one cycle is passed over: with durations 3, 1, 4 the entry on cycle 4 is
// still 0, and cycle 5 jumps to entry 2.
TEST(EnemigoMovimientos, EndCyclesAndActiveEntryFollowTheWindows) {
    struct Caso {
        const char* nombre;
        std::vector<int> duraciones;
        std::vector<int> fines;
        std::vector<int> ciclos;
        std::vector<int> activa;
    } casos[] = {
        {"an endless entry between two",
         {20, -1, 10},
         {20, 9999, 10009},
         {1, 19, 20, 21, 9998, 9999, 10000, 10008, 10009, 10010},
         {0, 0, 0, 1, 1, 1, 2, 2, 2, 2}},
        {"a first entry of one cycle never plays", {1, 5}, {1, 6}, {1, 2, 5, 6, 7}, {-1, 1, 1, 1, 1}},
        {"an entry of one cycle in between", {3, 1, 4}, {3, 4, 8}, {1, 3, 4, 5, 8}, {0, 0, 0, 2, 2}},
        {"an empty table only counts", {}, {}, {1, 10}, {-1, -1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Enemigo e(1);
        for (int d : c.duraciones) e.addMovimiento(TipoMovimiento::recto, d, 1, 2, 3);
        std::vector<int> fines;
        for (int i = 0; i < e.getNumMovimientos(); i++) fines.push_back(e.getMovimiento_Ciclos(i));
        EXPECT_EQ(fines, c.fines);
        EXPECT_EQ(activas(e, c.ciclos), c.activa);
        // Each advance adds exactly one cycle, so the count lands on the last listed cycle.
        EXPECT_EQ(e.ciclos, c.ciclos.back());
    }
}

TEST(EnemigoMovimientos, TableHoldsFiftyEntries) {
    Enemigo e(1);
    // Fifty entries of two cycles each end at 100. The frame of entry 49 is 49 % 16 = 1. The 51st
    // call is expected to be dropped.
    for (int i = 0; i < 50; i++) e.addMovimiento(TipoMovimiento::recto, 2, i, -i, i % 16);
    e.addMovimiento(TipoMovimiento::parar, 5, 0, 0, 0);
    EXPECT_EQ(e.getNumMovimientos(), 50);
    EXPECT_TRUE(e.tablaMovimientosLlena());
    EXPECT_FALSE(e.guardarMovimiento(TipoMovimiento::recto, 200, 0, 0, 0));
    EXPECT_EQ(e.getMovimiento_Ciclos(49), 100);
    EXPECT_EQ(e.getMovimiento_Tipo(49), TipoMovimiento::recto);
    EXPECT_EQ(e.getMovimiento_X(49), 49);
    EXPECT_EQ(e.getMovimiento_Y(49), -49);
    EXPECT_EQ(e.getMovimiento_nFrame(49), 1);
    // Indices outside the table, 50 and -1, are expected to read as 0.
    EXPECT_EQ(e.getMovimiento_Tipo(50), 0);
    EXPECT_EQ(e.getMovimiento_Ciclos(-1), 0);
}

// A first entry of 10 cycles is followed by the entry under test, lasting 20 cycles with step (7,
// -9).
TEST(EnemigoMovimientos, BrakingAndAcceleratingDivideTheStepByItsAge) {
    struct Caso {
        int tipo;
        bool mueve;
        std::vector<std::pair<int, int>> pasos;  // cycles 1 to 6 of the entry
    } casos[] = {
        {TipoMovimiento::recto, true, {{7, -9}, {7, -9}, {7, -9}, {7, -9}, {7, -9}, {7, -9}}},
        {TipoMovimiento::rectoApuntando, true, {{7, -9}, {7, -9}, {7, -9}, {7, -9}, {7, -9}, {7, -9}}},
        {TipoMovimiento::frenar, true, {{3, -4}, {3, -4}, {3, -4}, {3, -4}, {2, -3}, {2, -3}}},
        {TipoMovimiento::acelerar, true, {{2, -3}, {2, -3}, {2, -3}, {2, -3}, {3, -4}, {3, -4}}},
        {TipoMovimiento::perseguir, false, {}},
        {TipoMovimiento::parar, false, {}},
        {TipoMovimiento::esperar, false, {}},
        {7, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Enemigo e(1);
        e.addMovimiento(TipoMovimiento::recto, 10, 1, 1, 0);
        e.addMovimiento(c.tipo, 20, 7, -9, 0);
        while (e.ciclos < 10) e.avanzarMovimiento();
        for (int s = 1; s <= 6; s++) {
            MovimientoEnemigo* m = e.avanzarMovimiento();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->tipo, c.tipo);
            // Starting at 99 shows whether a step was written at all.
            int px = 99, py = 99;
            EXPECT_EQ(e.pasoMovimiento(&px, &py), c.mueve) << "cycle " << s;
            if (c.mueve) {
                // Braking gives 7/2 = 3 and -9/2 = -4 under C++ truncation for cycles 1 to 4, then
                // 7/3 = 2 and -9/3 = -3. Accelerating gives the same values in reverse order.
                EXPECT_EQ(std::make_pair(px, py), c.pasos[s - 1]) << "cycle " << s;
            }
        }
    }
    // An enemy with an empty movement table reports no step.
    Enemigo quieto(1);
    int px = 0, py = 0;
    EXPECT_FALSE(quieto.pasoMovimiento(&px, &py));
}

TEST(EnemigoMovimientos, ResetEmptiesBothTablesAndTheGift) {
    Enemigo e(1);
    e.setActivo(1);
    e.addMovimiento(TipoMovimiento::recto, 10, 1, 1, 0);
    e.addDisparo(3, 12, 12, 3, 3);
    e.setTipoRegalo(TipoAgregador::agPoder);
    for (int c = 0; c < 3; c++) e.avanzarMovimiento();
    ASSERT_TRUE(e.comprobarDisparo());
    // iniciar is expected to clear the activity, the cycle count, both tables with their cursors,
    // and the gift.
    e.iniciar();
    EXPECT_FALSE(e.getActivo());
    EXPECT_EQ(e.ciclos, 0);
    EXPECT_EQ(e.getNumMovimientos(), 0);
    EXPECT_EQ(e.movimientoActual, -1);
    EXPECT_EQ(e.numDisparos, 0);
    EXPECT_EQ(e.disparoActual, -1);
    EXPECT_EQ(e.getTipoRegalo(), TipoAgregador::ninguno);
    // A fresh life fills its table from entry 0 and times it from cycle 0.
    e.addDisparo(2, 13, 19, 1, 0);
    EXPECT_EQ(guardados(e), (std::vector<Disparo>{{2, 13, 19}}));
    // After the reset the shot fires on cycle 2 again, counted from zero.
    EXPECT_EQ(disparados(e, 5), (std::vector<Disparo>{{2, 13, 19}}));
    // resetearCiclos is expected to put the cycle count back to 0.
    e.resetearCiclos();
    EXPECT_EQ(e.ciclos, 0);
}

class EnemigoMuerte : public MundoEnemigos {};

TEST_F(EnemigoMuerte, DeathPlaysScoresRedrawsTheBarAndExplodesAtTheCentre) {
    SDL_Surface* s = ayudas::lamina(32, 40, 20, 0x000000, {2, 2, 30, 10}, 0xFF0000);
    Frame f;
    f.loadSurface(s);
    Enemigo e(1);
    e.addFrame(f);
    e.setX(100.5f);
    e.setY(50);
    e.setActivo(1);
    juego.setPuntos(1000);
    juego.setHacerClip(1);

    // The death adds 150 points to 1000, clears the clip flag, deactivates the enemy and plays the
    // given effect once.
    e.morir(audio, &juego, explosion, EfectoSonido::explosion_pajaros, 150, TipoElemento::expNavepeq);
    EXPECT_EQ(juego.getPuntos(), 1150);
    EXPECT_EQ(juego.getHacerClip(), 0);
    EXPECT_FALSE(e.getActivo());
    EXPECT_EQ(vecesSonando(EfectoSonido::explosion_pajaros), 1);
    // Explosion slot 14 is expected at the centre of the 40 by 20 frame: 100.5 + 20 = 120.5 and 50
    // + 10 = 60.
    Elemento* x = explosion->explosiones[14];
    EXPECT_TRUE(x->getActivo());
    EXPECT_EQ(x->getX(), 120.5f);
    EXPECT_EQ(x->getY(), 60);
    SDL_FreeSurface(s);
}

TEST(EnemigoDibujo, CommonDrawBlitsTheWholeFrameAtTheTruncatedPosition) {
    SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* s = ayudas::lamina(32, 4, 3, 0x0000FF, {1, 1, 2, 1}, 0xFF0000);
    Frame f;
    f.loadSurface(s);
    Enemigo e(1);
    e.addFrame(f);
    // The fractional position is truncated to (10, 5), so the 4 by 3 frame covers columns 10 to
    // 13, and columns 9 and 14 stay black.
    e.setX(10.9f);
    e.setY(5.99f);
    e.setAlign(Align::alignCentro);  // ignored: the common draw has no anchor
    e.setParpadeo(1);                // nor blink

    SDL_FillRect(lienzo, nullptr, 0);
    e.volcar(lienzo, false);
    EXPECT_EQ(ayudas::rgb(lienzo, 10, 5), 0x0000FFu);
    EXPECT_EQ(ayudas::rgb(lienzo, 11, 6), 0xFF0000u);
    EXPECT_EQ(ayudas::rgb(lienzo, 9, 5), 0u);
    EXPECT_EQ(ayudas::rgb(lienzo, 14, 5), 0u);
    // The common draw is expected to leave contadorDibujo at 0.
    EXPECT_EQ(e.contadorDibujo, 0);

    SDL_FillRect(lienzo, nullptr, 0);
    // 0x180 keeps only its low byte, 0x80, so the red pixel over black comes out at about half
    // red, with green and blue at zero.
    e.setAlpha(0x180);  // only the low byte counts
    e.volcar(lienzo, true);
    const Uint32 mitad = ayudas::rgb(lienzo, 11, 6);
    EXPECT_NEAR(int(mitad >> 16), 0x80, 2);
    EXPECT_EQ(mitad & 0xFFFF, 0u);

    // A null target must simply return without drawing.
    e.volcar(nullptr, true);  // no target, no draw
    SDL_FreeSurface(s);
    SDL_FreeSurface(lienzo);
}

// Drawn with its opacity, a picture that SDL holds run-length encoded stays
// so (its flag kept), and puts the same pixels down as a plain copy.
TEST(EnemigoDibujo, AnEncodedPictureStaysEncodedThroughTheDrawWithOpacity) {
    // Two identical pictures with their own alpha are used; only the first is marked run-length
    // encoded. Each is drawn twice on its own canvas.
    SDL_Surface* lienzos[2];
    SDL_Surface* fotos[2];
    for (int i = 0; i < 2; i++) {
        lienzos[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        fotos[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 6, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 8; x++)
                static_cast<Uint32*>(fotos[i]->pixels)[y * fotos[i]->pitch / 4 + x] =
                    Uint32(x * 30 + y) << 16 | Uint32(y * 40) | Uint32(x < 2 ? 0 : x * 36) << 24;
        SDL_FillRect(lienzos[i], nullptr, 0x203040);
    }
    SDL_SetAlpha(fotos[0], SDL_SRCALPHA | SDL_RLEACCEL, 255);
    for (int i = 0; i < 2; i++) {
        Frame f;
        f.loadSurface(fotos[i]);
        Enemigo e(1);
        e.addFrame(f);
        e.setX(3);
        e.setY(4);
        e.volcar(lienzos[i], true);
        e.volcar(lienzos[i], true);
    }
    // The encoded flag must survive the draws, and both canvases must match pixel for pixel.
    EXPECT_TRUE(fotos[0]->flags & SDL_RLEACCEL);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) ASSERT_EQ(ayudas::rgb(lienzos[0], x, y), ayudas::rgb(lienzos[1], x, y));
    for (int i = 0; i < 2; i++) {
        SDL_FreeSurface(fotos[i]);
        SDL_FreeSurface(lienzos[i]);
    }
}

}  // namespace
