// The hero's shot pool and the balls: volleys of every shot type, the
// highest free bullet first, the triple shot running out, flight and the
// balls' launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "DisparoJugador.h"
#include "Jugador.h"
#include "MundoJugador.h"
#include "TipoElemento.h"

namespace {

// Each SetUp makes a fresh pool and puts the hero at (100.5, 300), the origin every expected
// position below is measured from.
class DisparoJugadorTest : public mundo::MundoJugador {
protected:
    void SetUp() override {
        MundoJugador::SetUp();
        pool.reset(new DisparoJugador());
        heroe.x = 100.5f;
        heroe.y = 300;
    }
    // One fire call with the fixture's audio, hero and game state.
    void volea() { pool->crear(audio, &heroe, &juego); }
    // Indices of active bullets, in ascending order.
    std::vector<int> activas() {
        std::vector<int> v;
        for (int i = 0; i < DisparoJugador::numDisparos; i++)
            if (pool->getDisparo(i)->getActivo()) v.push_back(i);
        return v;
    }
    void liberarTodas() {
        for (int i = 0; i < DisparoJugador::numDisparos; i++) pool->getDisparo(i)->setActivo(0);
    }
    // Marks every bullet busy and frees only the listed ones, so the pool's search for a free
    // bullet can only land on them.
    void ocuparTodasMenos(std::vector<int> libres) {
        for (int i = 0; i < DisparoJugador::numDisparos; i++) pool->getDisparo(i)->setActivo(1);
        for (int i : libres) pool->getDisparo(i)->setActivo(0);
    }

    std::unique_ptr<DisparoJugador> pool;
    Jugador heroe{8};
};

// The pool starts with every bullet free, each ball on picture 0, and the triple countdown at 70;
// an index past either list gives nullptr.
TEST_F(DisparoJugadorTest, ThePoolSharesItsPictures) {
    Elemento* primera = pool->getDisparo(0);
    ASSERT_NE(primera->listaFrames[0].surface, nullptr);
    ASSERT_NE(primera->listaFrames[1].surface, nullptr);
    for (int i = 0; i < DisparoJugador::numDisparos; i++) {
        Elemento* b = pool->getDisparo(i);
        EXPECT_EQ(b->getActivo(), 0) << i;
        EXPECT_EQ(b->framesCargados, 2) << i;
        // Every bullet holds the same surface as bullet 0, so pictures are loaded once and shared.
        EXPECT_EQ(b->listaFrames[1].surface, primera->listaFrames[1].surface) << i;
    }
    Balon* balon0 = pool->getBalon(0);
    for (int i = 0; i < DisparoJugador::numBalones; i++) {
        Balon* b = pool->getBalon(i);
        EXPECT_EQ(b->framesCargados, 3) << i;
        for (int f = 0; f < 3; f++) {
            EXPECT_NE(b->listaFrames[f].surface, nullptr) << i;
            EXPECT_EQ(b->listaFrames[f].surface, balon0->listaFrames[f].surface) << i;
        }
        EXPECT_EQ(b->getTipoElemento(), TipoElemento::balon) << i;
        EXPECT_EQ(b->getActualFrame(), 0) << i;
    }
    EXPECT_EQ(pool->contadorTriple, 70);
    EXPECT_EQ(pool->getDisparo(40), nullptr);
    EXPECT_EQ(pool->getBalon(25), nullptr);
}

// One volley from (100.5, 300) into an empty pool.
TEST_F(DisparoJugadorTest, EveryVolley) {
    struct Bala {
        int indice;
        float x, y, dx, dy;
        int foto;
    };
    // Normal bullet: hero x 100.5 + 16 = 116.5, y 300 + 10, straight up 25 a frame, picture 0.
    // Laser is x + 12, y + 20, up 35, picture 1; the triple's side bullets are at x + 8 and x + 22
    // with dx -10 and 10 and dy -20; each clone bullet is at x + 70 or x - 30, y + 80.
    const Bala normal = {39, 116.5f, 310, 0, -25, 0};
    struct Caso {
        const char* nombre;
        int tipo;
        bool poderActivo;
        int poderSel;
        std::vector<Bala> balas;
    } casos[] = {
        {"normal", 0, false, TipoPoder::escudo, {normal}},
        {"laser", 1, false, TipoPoder::escudo, {{39, 112.5f, 320, 0, -35, 1}}},
        {"triple",
         2,
         false,
         TipoPoder::escudo,
         {{39, 116.5f, 310, 0, -25, 0}, {38, 108.5f, 310, -10, -20, 0}, {37, 122.5f, 310, 10, -20, 0}}},
        {"laser con clones",
         1,
         true,
         TipoPoder::clonacion,
         {{39, 112.5f, 320, 0, -35, 1}, {38, 170.5f, 380, 0, -25, 0}, {37, 70.5f, 380, 0, -25, 0}}},
        {"triple con clones",
         2,
         true,
         TipoPoder::clonacion,
         {{39, 116.5f, 310, 0, -25, 0},
          {38, 108.5f, 310, -10, -20, 0},
          {37, 122.5f, 310, 10, -20, 0},
          {36, 170.5f, 380, 0, -25, 0},
          {35, 70.5f, 380, 0, -25, 0}}},
        {"clones elegidos sin poder en marcha", 0, false, TipoPoder::clonacion, {normal}},
        {"con escudo", 0, true, TipoPoder::escudo, {normal}},
        {"tipo desconocido", 3, false, TipoPoder::escudo, {}},
        {"tipo desconocido con clones",
         -1,
         true,
         TipoPoder::clonacion,
         {{39, 170.5f, 380, 0, -25, 0}, {38, 70.5f, 380, 0, -25, 0}}},
    };
    // Each case resets the fixture by hand, so bullets, sounds and game settings from one case do
    // not reach the next.
    for (const Caso& c : casos) {
        SetUp();
        juego.setTipoDisparo(c.tipo);
        juego.setPoderActivo(c.poderActivo);
        juego.setPoderSel(c.poderSel);
        volea();
        std::vector<int> esperadas;
        for (const Bala& b : c.balas) {
            // Bullets take slots from 39 down while activas lists ascending, so each expected
            // index goes to the front.
            esperadas.insert(esperadas.begin(), b.indice);
            Elemento* e = pool->getDisparo(b.indice);
            EXPECT_EQ(e->x, b.x) << c.nombre << " bala " << b.indice;
            EXPECT_EQ(e->y, b.y) << c.nombre << " bala " << b.indice;
            EXPECT_EQ(e->dx, b.dx) << c.nombre << " bala " << b.indice;
            EXPECT_EQ(e->dy, b.dy) << c.nombre << " bala " << b.indice;
            EXPECT_EQ(e->getActualFrame(), b.foto) << c.nombre << " bala " << b.indice;
        }
        EXPECT_EQ(activas(), esperadas) << c.nombre;
        // The shot sound plays once on channel 1 in every case, even for an unknown type that
        // fires nothing.
        EXPECT_EQ(efectosSonando(), std::vector<int>{EfectoSonido::disparo}) << c.nombre;
        EXPECT_TRUE(Mix_Playing(1)) << c.nombre;
        TearDown();
    }
}

TEST_F(DisparoJugadorTest, BulletsTakeTheHighestFreeSlots) {
    // Two volleys take 39 and then 38.
    volea();
    volea();
    EXPECT_EQ(activas(), (std::vector<int>{38, 39}));

    juego.setTipoDisparo(TipoDisparoJugador::disparoTriple);
    // With 5, 12 and 30 free, the triple takes them highest first: centre 30, left 12, right 5.
    ocuparTodasMenos({5, 12, 30});
    volea();
    EXPECT_EQ(pool->getDisparo(30)->dx, 0);    // centre
    EXPECT_EQ(pool->getDisparo(12)->dx, -10);  // left
    EXPECT_EQ(pool->getDisparo(5)->dx, 10);    // right
    EXPECT_EQ(pool->elementoLibre(), -1);

    // With one slot the centre bullet flies; the countdown and the sound go on.
    ocuparTodasMenos({7});
    callar();
    // The countdown drops by one even when only the centre bullet fits.
    const int contador = pool->contadorTriple;
    volea();
    EXPECT_EQ(pool->getDisparo(7)->dx, 0);
    EXPECT_EQ(pool->contadorTriple, contador - 1);
    EXPECT_EQ(vecesSonando(EfectoSonido::disparo), 1);

    // A full pool drops the volley.
    callar();
    // With no free bullet nothing flies, yet the sound plays and the countdown still drops.
    volea();
    EXPECT_EQ(pool->contadorTriple, contador - 2);
    EXPECT_EQ(vecesSonando(EfectoSonido::disparo), 1);
}

// From 70 each triple volley lowers the count; volleys 1 to 70 take it to 0, and the 71st still
// fires three, then switches the type to laser and puts the count back to 70.
TEST_F(DisparoJugadorTest, SeventyOneTripleVolleysThenTheLaser) {
    juego.setTipoDisparo(TipoDisparoJugador::disparoTriple);
    for (int n = 1; n <= 70; n++) {
        liberarTodas();
        volea();
        ASSERT_EQ(activas().size(), 3u) << n;
        ASSERT_EQ(juego.getTipoDisparo(), TipoDisparoJugador::disparoTriple) << n;
        ASSERT_EQ(pool->contadorTriple, 70 - n);
    }
    // At 0 the next volley is still triple and then the type drops.
    liberarTodas();
    volea();
    EXPECT_EQ(activas().size(), 3u);
    EXPECT_EQ(juego.getTipoDisparo(), TipoDisparoJugador::disparoLaser);
    EXPECT_EQ(pool->contadorTriple, 70);
    liberarTodas();
    volea();
    // The laser is one bullet, at slot 39, rising 35 a frame.
    EXPECT_EQ(activas(), std::vector<int>{39});
    EXPECT_EQ(pool->getDisparo(39)->dy, -35);

    // Losing the triple shot keeps the count; iniciar fills it again.
    juego.setTipoDisparo(TipoDisparoJugador::disparoTriple);
    volea();
    juego.setTipoDisparo(TipoDisparoJugador::disparoNormal);
    // Changing the shot type does not reset the count: one triple volley left it at 69.
    EXPECT_EQ(pool->contadorTriple, 69);
    pool->getBalon(3)->setActivo(1);
    const float xBalon = pool->getBalon(3)->x;
    // iniciar frees every bullet and refills the count, but leaves the balls as they are.
    pool->iniciar();
    EXPECT_TRUE(activas().empty());
    EXPECT_EQ(pool->contadorTriple, 70);
    EXPECT_EQ(pool->getBalon(3)->getActivo(), 1);
    EXPECT_EQ(pool->getBalon(3)->x, xBalon);
}

// mover moves each active bullet by (dx, dy), draws it, then frees it once y is below -h; the
// sides never free it.
TEST_F(DisparoJugadorTest, BulletsFlyUpAndAreFreedPastTheTopAfterTheirLastDraw) {
    const int h = pool->getDisparo(0)->getAlto();
    ASSERT_GT(h, 0);
    struct Caso {
        int indice;
        float x, y, dx, dy;
        bool sigue;
    } casos[] = {
        {39, 200.6f, float(-h + 24), 0, -25, false},  // ends at -h - 1
        {38, 200, float(-h + 25), 0, -25, true},      // ends at -h
        {37, -500, 100, -10, -20, true},              // the sides do not stop it
        {36, 300.9f, 200.4f, 0, -35, true},
    };
    for (const Caso& c : casos) {
        Elemento* b = pool->getDisparo(c.indice);
        b->setActivo(1);
        b->x = c.x;
        b->y = c.y;
        b->setDX(c.dx);
        b->setDY(c.dy);
    }
    // Only bullet 36 lands on the canvas: 39 and 38 end above the top and 37 at x -510.
    SDL_Surface* real = lienzo();
    pool->mover(real);
    for (const Caso& c : casos) {
        Elemento* b = pool->getDisparo(c.indice);
        EXPECT_EQ(b->x, c.x + c.dx) << c.indice;
        EXPECT_EQ(b->y, c.y + c.dy) << c.indice;
        // Drawn once, even the one freed in this pass.
        EXPECT_EQ(b->contadorDibujo, 1) << c.indice;
        EXPECT_EQ(b->getActivo(), c.sigue ? 1 : 0) << c.indice;
    }
    EXPECT_EQ(pool->getDisparo(0)->contadorDibujo, 0);  // free bullets stay still

    // The one bullet on screen is drawn at its truncated place.
    SDL_Surface* esperado = lienzo();
    SDL_Rect lugar = {300, 165, 0, 0};
    SDL_BlitSurface(pool->getDisparo(36)->getSurface(), nullptr, esperado, &lugar);
    EXPECT_TRUE(mismosPixeles(real, esperado));
}

// The launch replayed from the same seed, in the order of the rules.
struct Lanzamiento {
    int x, y, vh, vv;
};
// Replays Balon::iniciar's draws from rand in their order: x from the first draw, y from the
// second, the speed from the third; a sign draw comes only for x above 99, so the vertical speed
// uses the fourth or the fifth value.
Lanzamiento lanzamientoDe(unsigned semilla) {
    std::srand(semilla);
    Lanzamiento l;
    int r = std::rand();
    // Only values above 400 are folded: 1234 gives 34, while 400 stays 400, so x lies in 0..400.
    l.x = r > 400 ? r % 400 : r;
    l.y = std::rand() % 900 + 480;
    const int v = std::rand() % 12 + 18;
    // A ball starting at x 99 or less always heads right; further right a coin picks the side.
    l.vh = l.x <= 99 ? v : (std::rand() % 2 == 0 ? -v : v);
    l.vv = -(std::rand() % 10 + 25);
    return l;
}

TEST_F(DisparoJugadorTest, BallsLaunchFromBelowTheScreen) {
    Balon b(3);
    int aLaDerechaDesdeLaIzquierda = 0, aLaIzquierda = 0;
    for (unsigned s = 1; s <= 300; s++) {
        std::srand(s);
        // Set to 7 to see iniciar put the count back to 0.
        b.ciclos = 7;
        b.iniciar();
        const Lanzamiento l = lanzamientoDe(s);
        ASSERT_EQ(b.x, l.x) << s;
        ASSERT_EQ(b.y, l.y) << s;
        ASSERT_EQ(b.velHorizontal, l.vh) << s;
        ASSERT_EQ(b.velVertical, l.vv) << s;
        EXPECT_EQ(b.ciclos, 0);
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x, 400);
        EXPECT_GE(b.y, 480);
        EXPECT_LE(b.y, 1379);
        EXPECT_GE(std::abs(b.velHorizontal), 18);
        EXPECT_LE(std::abs(b.velHorizontal), 29);
        EXPECT_GE(b.velVertical, -34);
        EXPECT_LE(b.velVertical, -25);
        if (b.x <= 99) {
            EXPECT_GT(b.velHorizontal, 0) << s;
            aLaDerechaDesdeLaIzquierda++;
        }
        aLaIzquierda += b.velHorizontal < 0;
    }
    // Over 300 seeds both branches must occur at least once.
    EXPECT_GT(aLaDerechaDesdeLaIzquierda, 0);
    EXPECT_GT(aLaIzquierda, 0);
}

TEST_F(DisparoJugadorTest, ABallMovesTurnsAndSpinsEveryFourthCycle) {
    Balon* b = pool->getBalon(0);
    b->x = 100;
    b->y = 400;
    b->velHorizontal = 20;
    b->velVertical = -30;
    b->ciclos = 0;
    b->selFrame(0);
    std::vector<int> fotos;
    SDL_Surface* l = lienzo();
    for (int i = 0; i < 12; i++) {
        b->mover();
        b->dibujar(l);
        fotos.push_back(b->getActualFrame());
    }
    // Each move adds the speeds and counts a cycle; a draw at cycles 4, 8 and 12 steps the
    // picture, wrapping after the third.
    EXPECT_EQ(fotos, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0}));
    EXPECT_EQ(b->ciclos, 12);
    // 12 moves of (20, -30) take (100, 400) to (340, 40).
    EXPECT_EQ(b->x, 340);
    EXPECT_EQ(b->y, 40);
    // Flips the horizontal speed: 340 - 20 = 320.
    b->cambiarVelHorizontal();
    b->mover();
    EXPECT_EQ(b->x, 320);

    // Drawn whole at its truncated place.
    b->x = 50.9f;
    b->y = 60.3f;
    // Cycle 1 is not a multiple of four, so this draw keeps the current picture.
    b->ciclos = 1;
    SDL_Surface* real = lienzo();
    b->dibujar(real);
    SDL_Surface* esperado = lienzo();
    SDL_Rect lugar = {50, 60, 0, 0};
    SDL_BlitSurface(b->getSurface(), nullptr, esperado, &lugar);
    EXPECT_TRUE(mismosPixeles(real, esperado));
}

}  // namespace
