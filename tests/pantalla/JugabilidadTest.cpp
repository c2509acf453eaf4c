// The play-field rules with the real data pack: the order of a gameplay
// frame, the pools, enemy fire, collisions, the hero's life cycle, the
// powers, pick-ups and sparks. One game screen serves the whole suite;
// every test starts from a fresh reset of the how-to-play level, whose
// collisions run only the steps every mission shares.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Agregador.h"
#include "Audio.h"
#include "Ayudas.h"
#include "Balon.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Pantalla.h"
#include "Tiempo.h"
#include "comun/Eventos.h"

using comun::salidaDe;

namespace {

// One Pantalla is built for the whole suite and kept in statics. Each test resets the level and
// takes the hero and his weapon from it, instead of building a new screen.
class JugabilidadTest : public ::testing::Test {
protected:
    // Points HOME at a temporary folder, so files the game saves (such as the shake frame under
    // .zambomelon) land there. It moves into BINARY_DIR, builds the screen, and starts the main
    // loop. A space press leaves the cover within at most 400 passes, and the suite needs the
    // options screen to be reached.
    static void SetUpTestSuite() {
        home_ = new ayudas::DirectorioTemporal();
        variableHome_ = new ayudas::VariableEntorno("HOME", home_->ruta().c_str());
        cd_ = new ayudas::CarpetaDeTrabajo(BINARY_DIR);
        salidaDe([] { p = new Pantalla(); });
        ASSERT_NE(p->screen, nullptr);
        p->setVelocidadJuego(0);
        p->empezarBucle();
        comun::pulsarTecla(SDLK_SPACE);  // ends the cover
        salidaDe([] {
            for (int i = 0; i < 400 && p->estado == EstadoPantalla::enPortada; i++) p->pasada();
        });
        ASSERT_EQ(p->estado, EstadoPantalla::enOpciones);
    }
    // Deletes the screen before SDL_Quit, then the folder, variable and directory helpers in
    // reverse order of creation.
    static void TearDownTestSuite() {
        delete p;
        p = nullptr;
        SDL_Quit();
        delete cd_;
        delete variableHome_;
        delete home_;
    }

    // Seeds rand with 7 so every draw repeats from test to test, and empties the event queue. It
    // resets the how-to-play level and forces the in-game state without passing through the menus.
    void SetUp() override {
        ASSERT_NE(p, nullptr);
        std::srand(7);
        comun::vaciarEventos();
        p->juego->setNivel(Nivel::nivelComoJugar);
        salidaDe([] {
            p->iniciarPantalla();
            p->iniciarJuego();
        });
        p->estado = EstadoPantalla::enJuego;
        j = p->jugador;
        d = j->getDisparoJugador();
        // What the reset leaves alone but an earlier test may have started.
        for (Elemento* c : p->chispas) c->setActivo(0);
        for (int i = 0; i < DisparoJugador::numBalones; i++) d->getBalon(i)->setActivo(0);
        p->estelaBomba->setActivo(0);
        // 480 is where the bomb trail rests when idle; the trail test expects it back there at the
        // end.
        p->estelaBomba->setY(480);
        p->contadorPoder = 0;
    }

    // The hero flying in the middle of the field, solid.
    void jugadorEnJuego() {
        // Solid (not a ghost), playing, at (240, 300), so that contact checks apply.
        j->setEstado(EstadoJugador::jugando);
        j->setFantasma(0);
        j->setX(240);
        j->setY(300);
    }
    // A bullet of the hero at (x, y).
    Elemento* bala(int i, float x, float y) {
        // Takes the hero's bullet slot i directly, bypassing the firing code.
        Elemento* b = d->getDisparo(i);
        b->setActivo(1);
        b->setX(x);
        b->setY(y);
        return b;
    }
    // A member of a flyer pool, active at (x, y) with `impactos` hits.
    template <class T>
    T* enemigo(T* e, float x, float y, int impactos) {
        e->setActivo(1);
        e->setFantasma(0);
        e->setX(x);
        e->setY(y);
        e->setImpactosParaMorir(impactos);
        return e;
    }
    // Enemy shots on the field.
    static int disparosVivos() {
        int n = 0;
        DisparosEnemigos* de = p->disparosEnemigos;
        for (auto* pool : {de->balasEnemigo1, de->balasEnemigo2, de->balasEnemigo3})
            for (int i = 0; i < 40; i++) n += pool[i] && pool[i]->getActivo() ? 1 : 0;
        for (Elemento* e : de->balasRotatorias) n += e && e->getActivo() ? 1 : 0;
        for (Elemento* e : de->pompasGr) n += e && e->getActivo() ? 1 : 0;
        for (Elemento* e : de->pompasPeq) n += e && e->getActivo() ? 1 : 0;
        return n;
    }
    int agregadoresActivos() {
        int n = 0;
        for (Agregador* a : p->agregadores) n += a->getActivo() ? 1 : 0;
        return n;
    }

    static Pantalla* p;
    static ayudas::DirectorioTemporal* home_;
    static ayudas::VariableEntorno* variableHome_;
    static ayudas::CarpetaDeTrabajo* cd_;
    // Taken from p in SetUp after each reset.
    Jugador* j = nullptr;
    DisparoJugador* d = nullptr;
};

// The static members are defined once here and filled in SetUpTestSuite.
Pantalla* JugabilidadTest::p = nullptr;
ayudas::DirectorioTemporal* JugabilidadTest::home_ = nullptr;
ayudas::VariableEntorno* JugabilidadTest::variableHome_ = nullptr;
ayudas::CarpetaDeTrabajo* JugabilidadTest::cd_ = nullptr;

TEST_F(JugabilidadTest, AFrameBuildsThePlayFieldInItsFixedOrder) {
    std::vector<std::string> registro;
    // Each gameplay step appends its name to this vector while the pointer is set.
    p->registroFrame = &registro;
    salidaDe([&] { p->Escena(); });
    const std::vector<std::string> orden = {
        "mapa",         "nubes",           "explosionesTierra", "enemigosTierra", "elementosMapa",
        "tiempo",       "enemigosAire",    "explosionesAire",   "agregadores",    "disparoEnemigo",
        "disparosEnemigos", "disparosJugador", "colisiones",    "guion",          "jugador",
        "chispas",      "titulo",          "poderes",           "barra",          "captura"};
    EXPECT_EQ(registro, orden);

    // In the boss part the boss scene takes the whole frame.
    registro.clear();
    // A final equal to the current cycle puts the screen in the boss part.
    p->final = p->juego->getCiclos();
    salidaDe([&] { p->Escena(); });
    EXPECT_EQ(registro, std::vector<std::string>{"EscenaFinal"});
    p->final = 0;
    // Detaches the registry before the local vector goes out of scope, so no later frame writes
    // through a dangling pointer.
    p->registroFrame = nullptr;
}

TEST_F(JugabilidadTest, AFrameAfterTheHudChangedIsDrawnWithoutTheClip) {
    // A cleared clip flag makes the next frame draw whole and then set the flag back. The frame
    // after that clips to the 520-pixel play area.
    p->juego->setHacerClip(0);
    salidaDe([&] { p->Escena(); });
    EXPECT_EQ(p->juego->getHacerClip(), 1);
    salidaDe([&] { p->Escena(); });
    SDL_Rect clip;
    SDL_GetClipRect(p->screen, &clip);
    EXPECT_EQ(clip.w, 520);
}

TEST_F(JugabilidadTest, TheMissionTitleGlidesInStaysAndGlidesOutTheOtherWay) {
    Elemento* numero = p->tituloNumeroFase;
    Elemento* nombre = p->tituloNombreFase;
    // The title band lasts 100 frames, counted down in ciclosTitulo.
    ASSERT_EQ(p->ciclosTitulo, 100);
    auto frames = [](int n) {
        salidaDe([&] {
            for (int i = 0; i < n; i++) p->Escena();
        });
    };
    // 100 − 91 leaves 9 frames, with both texts resting near x = 260.
    frames(91);
    EXPECT_EQ(p->ciclosTitulo, 9);
    EXPECT_NEAR(numero->getX(), 260, 1);
    EXPECT_NEAR(nombre->getX(), 260, 1);
    frames(1);
    EXPECT_GT(numero->getX(), 340) << "the way out starts at once";
    EXPECT_LT(nombre->getX(), 180);
    // 9 − 1 − 8 = 0: the band's last frame.
    frames(8);
    EXPECT_EQ(p->ciclosTitulo, 0);
    EXPECT_GT(numero->getX(), 520) << "the number leaves to the right";
    EXPECT_LT(nombre->getX(), 0) << "the name leaves to the left";
    const float x0 = numero->getX(), x1 = nombre->getX();
    frames(1);
    EXPECT_EQ(numero->getX(), x0) << "the band is gone after 100 frames";
    EXPECT_EQ(nombre->getX(), x1);
}

// Each case gives a level, a cycle, and whether carnival was already playing. It then states which
// effects run after one clouds-and-weather step. Level 3 stops a running carnival at 3150 but not
// at 3149. Snow and rain never start here.
TEST_F(JugabilidadTest, TheWeatherStartsByLevelAndCycle) {
    struct Caso {
        int nivel, ciclo;
        bool carnavalAntes;
        bool niebla, nubes, carnaval;
    };
    const Caso casos[] = {
        {1, 150, false, true, false, false},   {1, 151, false, false, false, false},
        {1, 3800, false, true, false, false},  {1, 2300, false, false, true, false},
        {1, 1300, false, false, false, false}, {2, 1300, false, true, false, false},
        {2, 150, false, false, false, false},  {2, 2300, false, false, false, false},
        {3, 2400, false, false, false, true},  {3, 3150, true, false, false, false},
        {3, 3149, true, false, false, true},   {3, 1300, false, false, false, false},
        {0, 150, false, false, false, false},  {0, 2300, false, false, false, false},
    };
    Tiempo* t = p->tiempo;
    for (const Caso& c : casos) {
        // Each case starts from reset weather, so one case cannot leak into the next.
        t->iniciar();
        if (c.carnavalAntes) t->playCarnaval();
        p->juego->setNivel(c.nivel);
        p->juego->setCiclos(c.ciclo);
        salidaDe([] {
            p->dibujarNubes();
            p->dibujarElTiempo();
        });
        const std::string que = std::to_string(c.nivel) + "/" + std::to_string(c.ciclo);
        EXPECT_EQ(t->velocidadNiebla != 0, c.niebla) << que;
        EXPECT_EQ(t->velocidadNubes != 0, c.nubes) << que;
        EXPECT_EQ(t->carnavalActivo != 0, c.carnaval) << que;
        EXPECT_EQ(t->nieveActiva + t->lluviaActiva, 0) << que;
    }
    // Leaves the weather reset for the tests that follow.
    t->iniciar();
}

// elementoLibre returns the first inactive member of the pool for that code, or −1. The pool sizes
// follow from the cases: 4 pick-ups, 15 gaviota1, 10 sparks. Shot and ball codes, −1, 59 and the
// pools of an unloaded level get −1.
TEST_F(JugabilidadTest, FreeSlotsByPoolCode) {
    struct Caso {
        int codigo;
        int ocupados;  // members activated before the lookup
        int esperado;
    };
    const Caso casos[] = {
        {TipoElemento::agregador, 0, 0},  {TipoElemento::agregador, 3, 3}, {TipoElemento::agregador, 4, -1},
        {TipoElemento::gaviota1, 2, 2},   {TipoElemento::gaviota1, 15, -1}, {TipoElemento::zepelin, 1, 1},
        {TipoElemento::chispa, 9, 9},     {TipoElemento::balaenemigo1, 0, -1}, {TipoElemento::balon, 0, -1},
        {-1, 0, -1},                      {59, 0, -1},
        // The mission pools of another level are not loaded: nothing to hand out.
        {TipoElemento::carroza, 0, -1},
    };
    for (const Caso& c : casos) {
        // The reset leaves the sparks alone, so they are cleared here by hand.
        salidaDe([] { p->iniciarPantalla(); });
        for (int i = 0; i < 10; i++) p->chispas[i]->setActivo(0);
        // Marks the first `ocupados` members active, so the first free index equals `ocupados`
        // while any member is left.
        for (int i = 0; i < c.ocupados; i++) {
            if (c.codigo == TipoElemento::agregador) p->agregadores[i]->setActivo(1);
            if (c.codigo == TipoElemento::gaviota1) p->generalNivel1A[i]->setActivo(1);
            if (c.codigo == TipoElemento::zepelin) p->generalNivel3B[i]->setActivo(1);
            if (c.codigo == TipoElemento::chispa) p->chispas[i]->setActivo(1);
        }
        EXPECT_EQ(p->elementoLibre(c.codigo), c.esperado) << c.codigo << " con " << c.ocupados;
        // The lookup does not take the slot.
        EXPECT_EQ(p->elementoLibre(c.codigo), c.esperado) << c.codigo;
    }
}

TEST_F(JugabilidadTest, ARowFormationTakesTheFreeFollowersNearestFirst) {
    GeneralNivel1* guia = p->generalNivel1B[0];
    enemigo(guia, 100, -40, 1);
    guia->addMovimiento(TipoMovimiento::recto, -1, 0, 3, -1);
    for (int i = 3; i < 15; i++) p->generalNivel1A[i]->setActivo(1);  // three free: 0, 1 and 2
    // Five followers are asked for and three come. Follower k stands at (100 + 20k, −40 − 30k);
    // for k = 3 that is (160, −130).
    p->crearFormacionEnFila(guia, 5, 10, TipoElemento::gaviota1, 20, -30);
    for (int k = 1; k <= 3; k++) {
        GeneralNivel1* f = p->generalNivel1A[k - 1];
        EXPECT_EQ(f->getActivo(), 1) << k;
        EXPECT_FLOAT_EQ(f->getX(), 100 + 20 * k) << k;
        EXPECT_FLOAT_EQ(f->getY(), -40 - 30 * k) << k;
    }
    // A pool that no formation serves places nobody.
    salidaDe([] { p->iniciarPantalla(); });
    p->crearFormacionEnFila(guia, 3, 10, TipoElemento::mediana2, 20, 0);
    for (GeneralNivel2* m : p->generalNivel2B) EXPECT_EQ(m->getActivo(), 0);
}

TEST_F(JugabilidadTest, EnemyFireWaitsOutItsPause) {
    // Six shots due at the mediana's cycles 0 to 5, behind a single stopping step that keeps it in
    // place.
    GeneralNivel2* m = enemigo(p->generalNivel2A[0], 200, 100, 10);
    m->addMovimiento(TipoMovimiento::parar, -1, 0, 0, -1);
    for (int c = 0; c < 6; c++) m->addDisparo(c, TipoElemento::balaenemigo1, MovDisparo::direccion12, 1, 0);
    p->pausaDisparoEnemigo = 3;
    for (int paso = 0; paso < 3; paso++) {
        // mover advances the flyer's own cycle, so a shot is due on every pass; only the pause
        // holds it back.
        m->mover(p->centroJugadorX());
        p->crearDisparoEnemigo();
        EXPECT_EQ(disparosVivos(), 0) << paso;
    }
    // Three calls spend the pause of 3, and the fourth fires.
    EXPECT_EQ(p->pausaDisparoEnemigo, 0);
    m->mover(p->centroJugadorX());
    p->crearDisparoEnemigo();
    EXPECT_GT(disparosVivos(), 0);
}

TEST_F(JugabilidadTest, ABulletIsSpentAtItsFirstHitAndADeadTargetIsSkipped) {
    // Two small flyers on the same spot: the first in the order takes the bullet.
    GeneralNivel1* a = enemigo(p->generalNivel1A[0], 200, 100, 5);
    GeneralNivel1* b = enemigo(p->generalNivel1B[0], 200, 100, 5);
    bala(0, 210, 110);
    // generalNivel1A is checked before generalNivel1B, so only a loses a hit (5 to 4). The bullet
    // is then spent.
    salidaDe([] { p->comprobarColisiones(); });
    EXPECT_EQ(a->impactosParaMorir, 4);
    EXPECT_EQ(b->impactosParaMorir, 5);
    EXPECT_EQ(d->getDisparo(0)->getActivo(), 0);

    // Killed by bullet 3, the first target lets bullets 4 and 5 through to the next.
    a->setImpactosParaMorir(1);
    for (int i = 3; i <= 5; i++) bala(i, 210, 110);
    salidaDe([] { p->comprobarColisiones(); });
    EXPECT_EQ(a->getActivo(), 0);
    EXPECT_EQ(b->impactosParaMorir, 3);
}

TEST_F(JugabilidadTest, BallsHitOnlyWhileThePowerRuns) {
    GeneralNivel2* m = enemigo(p->generalNivel2A[0], 200, 100, 10);
    Balon* b = d->getBalon(0);
    b->setActivo(1);
    b->setX(m->getX() + 10);
    b->setY(m->getY() + 10);
    // With the power off, a ball on the target does nothing. With it on, the ball takes one hit
    // and is spent.
    p->balonesActivos = false;
    salidaDe([] { p->comprobarColisiones(); });
    EXPECT_EQ(m->impactosParaMorir, 10);
    p->balonesActivos = true;
    salidaDe([] { p->comprobarColisiones(); });
    EXPECT_EQ(m->impactosParaMorir, 9);
    EXPECT_EQ(b->getActivo(), 0);
}

// Each case puts one kind of enemy on the hero, with or without the shield power active. With the
// shield, shots, seagulls and helicopters do not kill him; mediums and big flyers still do.
TEST_F(JugabilidadTest, TheShieldSavesTheHeroFromShotsAndSmallFlyersOnly) {
    struct Caso {
        const char* que;
        int enemigo;  // 0 an enemy shot, 1 a seagull, 2 a helicopter, 3 a medium flyer, 4 a big flyer
        bool escudo;
        bool muere;
    };
    const Caso casos[] = {
        {"disparo sin escudo", 0, false, true},   {"disparo con escudo", 0, true, false},
        {"gaviota sin escudo", 1, false, true},   {"gaviota con escudo", 1, true, false},
        {"helicóptero con escudo", 2, true, false}, {"mediano con escudo", 3, true, true},
        {"grande con escudo", 4, true, true},
    };
    for (const Caso& c : casos) {
        // SetUp is called again by hand for each case, so each case starts from a fresh level.
        SetUp();
        jugadorEnJuego();
        p->juego->setPoderSel(TipoPoder::escudo);
        p->juego->setPoderActivo(c.escudo);
        const float x = j->getX() + 5, y = j->getY() + 5;
        Elemento* e = nullptr;
        switch (c.enemigo) {
        case 0: p->disparosEnemigos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::direccion12, j->getCentroX(), j->getCentroY(), 0, 0); break;
        case 1: e = enemigo(p->generalNivel1A[0], x, y, 3); break;
        case 2: e = enemigo(p->helicopteros[0], x, y, 3); break;
        case 3: e = enemigo(p->generalNivel2A[0], x, y, 3); break;
        case 4: e = enemigo(p->generalNivel3A[0], x, y, 3); break;
        }
        salidaDe([] { p->comprobarColisiones(); });
        EXPECT_EQ(j->getEstado() == EstadoJugador::muriendo, c.muere) << c.que;
        if (e) {
            // Contact costs the flyer one hit, whatever happens to the hero: 3 to 2.
            EXPECT_EQ(e->impactosParaMorir, 2) << c.que << ": the body takes a hit either way";
        }
    }
}

TEST_F(JugabilidadTest, ABigFlyerKilledByContactIsResetWithoutAGift) {
    jugadorEnJuego();
    p->juego->setPoderes(0);  // so the hero drops nothing when he dies
    // One hit left, so the contact kills it.
    GeneralNivel3* g = enemigo(p->generalNivel3A[0], j->getX() + 5, j->getY() + 5, 1);
    g->setTipoRegalo(TipoAgregador::agVida);
    g->addMovimiento(TipoMovimiento::parar, -1, 0, 0, -1);
    salidaDe([] { p->comprobarColisiones(); });
    EXPECT_EQ(g->getActivo(), 0);
    EXPECT_EQ(g->getTipoRegalo(), TipoAgregador::ninguno);
    // Killed by contact, the flyer is reset whole: gift cleared, steps emptied, and no pick-up
    // dropped.
    EXPECT_EQ(g->getNumMovimientos(), 0);
    EXPECT_EQ(agregadoresActivos(), 0);
}

TEST_F(JugabilidadTest, AHeroKilledTwiceInOneFrameDropsHisPickUpsOnce) {
    jugadorEnJuego();
    p->juego->setPoderes(1);
    p->juego->setTipoDisparo(2);
    // Already killed earlier in the frame, he is hit again by a shot in the
    // shot step (the flyer's body step then skips him).
    enemigo(p->generalNivel2A[0], j->getX() + 5, j->getY() + 5, 9);
    p->disparosEnemigos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::direccion12, j->getCentroX(), j->getCentroY(), 0, 0);
    // The first death happens before the collision pass. The second, from the shot, must not drop
    // a second set of pick-ups.
    p->morirJugador();
    salidaDe([] { p->comprobarColisiones(); });
    // One power pick-up for the power he held, one shot pick-up for shot type 2: 2, not 4.
    EXPECT_EQ(agregadoresActivos(), 2);
}

TEST_F(JugabilidadTest, TheHeroDropsWhatHeCarriesWhenHeDies) {
    struct Caso {
        int poderes, barra, disparo;
        bool poder, tipoDisparo;
    };
    // A power pick-up drops when he holds powers or any bar. A shot pick-up drops when his shot
    // type is above 0.
    const Caso casos[] = {
        {0, 0, 0, false, false}, {1, 0, 2, true, true}, {0, 1, 0, true, false}, {0, 0, 1, false, true}};
    for (const Caso& c : casos) {
        SetUp();
        jugadorEnJuego();
        p->juego->setPoderes(c.poderes);
        p->juego->setBarraPoder(c.barra);
        p->juego->setTipoDisparo(c.disparo);
        salidaDe([] { p->morirJugador(); });
        EXPECT_EQ(j->getEstado(), EstadoJugador::muriendo);
        int n = 0;
        for (Agregador* a : p->agregadores) {
            if (!a->getActivo()) continue;
            n++;
            // Drops start 50 above the hero's y of 300, rising at 4 per frame: the power pick-up
            // to the right, the others to the left.
            EXPECT_EQ(int(a->getY()), 300 - 50);
            EXPECT_EQ(a->agDX, a->getTipo() == TipoAgregador::agPoder ? 4 : -4);
            EXPECT_EQ(a->agDY, -4);
        }
        EXPECT_EQ(n, (c.poder ? 1 : 0) + (c.tipoDisparo ? 1 : 0));
    }
}

TEST_F(JugabilidadTest, TheHeroEntersRisesAndBecomesSolidOnTime) {
    // The reset started an entry at cycle 0.
    const float y0 = j->getY();
    for (int c = 1; c <= 111; c++) {
        p->juego->addCiclos();
        salidaDe([] { p->dibujarJugador(); });
        const float subido = y0 - j->getY();
        // He rises 4 per cycle for the first 49 cycles (196 pixels) and then holds. He stays
        // entering and a ghost until cycle 111.
        EXPECT_FLOAT_EQ(subido, 4.0f * std::min(c, 49)) << c;
        EXPECT_EQ(j->getEstado(), c < 111 ? EstadoJugador::entrando : EstadoJugador::jugando) << c;
        EXPECT_EQ(j->getFantasma(), c < 111 ? 1 : 0) << c;
    }
}

TEST_F(JugabilidadTest, AfterHisFallTheHeroComesBackWithALifeLessAndTwoPowers) {
    jugadorEnJuego();
    p->juego->setVidas(3);
    p->juego->setPoderes(0);
    // muerto is the end of his fall; the next hero step spends a life and starts a new entry.
    j->setEstado(EstadoJugador::muerto);
    salidaDe([] { p->dibujarJugador(); });
    EXPECT_EQ(p->juego->getVidas(), 2);
    // Powers are set to 2 on return, not added: from 0 he comes back with 2.
    EXPECT_EQ(p->juego->getPoderes(), 2);
    EXPECT_EQ(p->juego->getTipoDisparo(), 0);
    EXPECT_EQ(j->getEstado(), EstadoJugador::entrando);
    // The new entry ends 110 cycles from now.
    EXPECT_EQ(p->cicloFinEntrada, p->juego->getCiclos() + 110);
}

TEST_F(JugabilidadTest, PickUpsTakenAndTheirEffects) {
    struct Caso {
        const char* que;
        int tipo, barra, disparo;
        int barraDespues, poderesMas, disparoDespues, vidasMas;
    };
    // A power pick-up raises the bar by one, and at 2 → 3 it also adds a power. Shot type goes
    // from 0 to 1 but stays at 2.
    const Caso casos[] = {
        {"poder 1 a 2", TipoAgregador::agPoder, 1, 0, 2, 0, 0, 0},
        {"poder 2 a 3", TipoAgregador::agPoder, 2, 0, 3, 1, 0, 0},
        {"vida", TipoAgregador::agVida, 0, 0, 0, 0, 0, 1},
        {"disparo 0 a 1", TipoAgregador::agDisparo, 0, 0, 0, 0, 1, 0},
        {"disparo en 2", TipoAgregador::agDisparo, 0, 2, 0, 0, 2, 0},
    };
    for (const Caso& c : casos) {
        SetUp();
        jugadorEnJuego();
        // A ghost hero (entering) takes pick-ups all the same.
        j->setFantasma(1);
        p->juego->setBarraPoder(c.barra);
        p->juego->setTipoDisparo(c.disparo);
        const int vidas = p->juego->getVidas(), poderes = p->juego->getPoderes();
        p->crearAgregador(c.tipo, int(j->getX()), int(j->getY()));
        Agregador* a = p->agregadores[0];
        ASSERT_EQ(a->getActivo(), 1) << c.que;
        // Moved exactly onto the hero, whatever offset crearAgregador gave it.
        a->setX(j->getX());
        a->setY(j->getY());
        salidaDe([] { p->comprobarColisiones(); });
        EXPECT_EQ(a->getActivo(), 0) << c.que;
        EXPECT_EQ(p->juego->getBarraPoder(), c.barraDespues) << c.que;
        EXPECT_EQ(p->juego->getPoderes(), poderes + c.poderesMas) << c.que;
        EXPECT_EQ(p->juego->getTipoDisparo(), c.disparoDespues) << c.que;
        EXPECT_EQ(p->juego->getVidas(), vidas + c.vidasMas) << c.que;
    }
}

TEST_F(JugabilidadTest, TheBombHitsEveryActiveFlyerUpToItsCount) {
    struct Caso {
        // A capture-free lambda as a plain function pointer names each target slot, so the same
        // member can be looked up again after the bomb.
        Elemento* (*miembro)(Pantalla*);
        // The bomb's hits differ by target: 1 for a gaviota1 or helicopter member, 3 for
        // generalNivel2C, 5 for generalNivel3C; the mediana2 member with 3 hits dies.
        int impactos, quedan;  // -1: killed, and so reset by its class
    };
    const Caso casos[] = {
        {[](Pantalla* q) -> Elemento* { return q->generalNivel1A[3]; }, 5, 4},
        {[](Pantalla* q) -> Elemento* { return q->helicopteros[3]; }, 5, 4},
        {[](Pantalla* q) -> Elemento* { return q->generalNivel2B[1]; }, 3, -1},
        {[](Pantalla* q) -> Elemento* { return q->generalNivel2C[1]; }, 9, 6},
        {[](Pantalla* q) -> Elemento* { return q->generalNivel3C[1]; }, 9, 4},
    };
    for (const Caso& c : casos) {
        Elemento* e = c.miembro(p);
        e->setActivo(1);
        e->setX(200);
        e->setY(200);
        e->setImpactosParaMorir(c.impactos);
    }
    // An enemy shot on the field, to show the bomb clears every one of them.
    p->disparosEnemigos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::direccion12, 100, 100, 0, 0);
    p->juego->setPoderSel(TipoPoder::bomba);
    salidaDe([] { p->usarPoder(); });
    for (const Caso& c : casos) {
        if (c.quedan < 0)
            EXPECT_EQ(c.miembro(p)->getActivo(), 0);
        else
            EXPECT_EQ(c.miembro(p)->impactosParaMorir, c.quedan);
    }
    EXPECT_EQ(p->estelaBomba->getActivo(), 1);
    EXPECT_EQ(disparosVivos(), 0);
}

TEST_F(JugabilidadTest, TheBombTrailPausesFireAndEndsWithTheMapRunning) {
    p->juego->setPoderSel(TipoPoder::bomba);
    salidaDe([] { p->usarPoder(); });
    // Stops the map, so the test can show that the end of the trail restarts it at speed 2.
    p->getMapa()->setVelocidad(0);
    int frames = 0;
    while (p->estelaBomba->getActivo() && frames < 50) {
        salidaDe([] { p->comprobarEstelaBomba(); });
        // The pause stays at 40 on each frame the trail is alive.
        EXPECT_EQ(p->pausaDisparoEnemigo, 40);
        frames++;
    }
    // The trail must end within 50 frames, or the test would loop no further.
    EXPECT_LT(frames, 50);
    EXPECT_EQ(p->estelaBomba->getY(), 480);
    EXPECT_EQ(p->contadorPoder, 0);
    EXPECT_EQ(p->getMapa()->velocidad, 2);
}

// Where the pixel at (600, 240), right of the play area, came from after
// one frame of the trail: the screen is painted there with colours that
// name each pixel's own place, so a shaken frame shows where it was taken.
TEST_F(JugabilidadTest, TheBombTrailShakesByItsCounterAndFlashesRedOnEvenCounts) {
    struct Caso {
        int contador;
        int dx, dy;  // the shake; (0, 0) none
    };
    const Caso casos[] = {
        {0, 5, 4},  {1, -15, -13}, {2, 15, 18}, {3, -8, 5}, {4, 5, 4},  {5, -5, -3}, {6, 5, 4},
        {7, 5, 4},  {8, -15, -13}, {9, 0, 0},   {10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0},
        {14, 5, 4}, {22, -15, -13}, {23, 0, 0},
    };
    SDL_Surface* s = p->screen;
    // The trail, drawn at x = 0 and at most 560 wide, cannot reach the painted block from 580 on.
    ASSERT_LE(p->estelaBomba->getAncho(), 560);
    for (const Caso& c : casos) {
        SDL_SetClipRect(s, nullptr);
        SDL_FillRect(s, nullptr, 0);
        // A 41 × 41 block around (600, 240). Each pixel is painted red x − 400, green y − 100,
        // blue 77, so any shake up to 20 each way reads a painted pixel. For counter 1 the red
        // read is 215: source x 615, shake −15.
        for (int y = 220; y <= 260; y++)
            for (int x = 580; x <= 620; x++) {
                SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
                SDL_FillRect(s, &r, SDL_MapRGB(s->format, Uint8(x - 400), Uint8(y - 100), 77));
            }
        p->estelaBomba->setActivo(1);
        p->estelaBomba->setX(0);
        p->estelaBomba->setY(480);
        p->contadorPoder = c.contador;
        salidaDe([] { p->comprobarEstelaBomba(); });
        const Uint32 v = ayudas::rgb(s, 600, 240);
        // Blue 77 shows the pixel came from the painted block.
        EXPECT_EQ(v & 0xFF, 77u) << c.contador;
        EXPECT_EQ(600 - (400 + int(v >> 16)), c.dx) << c.contador;
        EXPECT_EQ(240 - (100 + int((v >> 8) & 0xFF)), c.dy) << c.contador;
        // (300, 100) lies in the play field. On even counters it turns non-zero, with only the red
        // byte set.
        const Uint32 campo = ayudas::rgb(s, 300, 100);
        EXPECT_EQ(campo != 0, c.contador % 2 == 0) << c.contador << ": red flash";
        EXPECT_EQ(campo & 0xFFFF, 0u) << c.contador;
        // Each trail step advances the counter by one.
        EXPECT_EQ(p->contadorPoder, c.contador + 1);
    }
}

// An unwritable frozen frame (immutable: even root cannot write it) whose
// older picture can still be read: the shake must not draw that old frame.
TEST_F(JugabilidadTest, AShakeWhoseFrameWasNotSavedDrawsNoOlderFrame) {
    // Saves a red frame, makes the saved file immutable, and then paints the screen blue 90. With
    // the save failing, the shaken frame must show the current blue rather than the red left in
    // the file.
    SDL_Surface* s = p->screen;
    SDL_SetClipRect(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 0, 0));
    salidaDe([] { p->guardarImgTemblor(); });
    const std::string ruta = home_->ruta() + "/.zambomelon/img.bmp";
    const int fd = open(ruta.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int banderas = 0;
    // Without the flag call the test cannot freeze the file, so it is skipped.
    if (ioctl(fd, FS_IOC_GETFLAGS, &banderas) != 0) {
        close(fd);
        GTEST_SKIP() << "this file system keeps no immutable flag";
    }
    const int inmutable = banderas | FS_IMMUTABLE_FL;
    if (ioctl(fd, FS_IOC_SETFLAGS, &inmutable) != 0) {
        close(fd);
        GTEST_SKIP() << "the immutable flag cannot be set here";
    }
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 90));
    p->estelaBomba->setActivo(1);
    p->estelaBomba->setX(0);
    p->estelaBomba->setY(480);
    p->contadorPoder = 1;  // a shake of (-15, -13), no red flash
    bool guardada = true;
    salidaDe([&] { guardada = p->guardarImgTemblor(); });
    EXPECT_FALSE(guardada);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 90));
    salidaDe([] { p->comprobarEstelaBomba(); });
    // Clears the flag again, so the temporary HOME can be removed at the end of the suite.
    ioctl(fd, FS_IOC_SETFLAGS, &banderas);
    close(fd);
    // 0x5A is the blue 90 painted just before the step.
    EXPECT_EQ(ayudas::rgb(s, 300, 100), 0x00005Au);
}

TEST_F(JugabilidadTest, FlyingBallsFlashYellowOnThreeCountsOfEverySeven) {
    SDL_Surface* s = p->screen;
    // Counters 1, 2, 7, 8, 9, 14 and 15 have contador % 7 at or below 2 and flash. Counter 3, with
    // remainder 3, does not.
    for (int contador = 1; contador <= 15; contador++) {
        SDL_SetClipRect(s, nullptr);
        SDL_FillRect(s, nullptr, 0);
        p->balonesActivos = true;  // no ball on the field: the power ends in this frame
        // The counter is preset one below, because the ball step counts the frame before it draws.
        p->contadorPoder = contador - 1;
        salidaDe([] { p->comprobarBalones(); });
        const Uint32 v = ayudas::rgb(s, 300, 100);
        EXPECT_EQ(v != 0, contador % 7 <= 2) << contador;
        EXPECT_EQ(v >> 16, (v >> 8) & 0xFF) << contador << ": yellow";
        // The power ends on the same call: fire pauses for 40, the flag drops and the counter
        // returns to 0.
        EXPECT_EQ(p->pausaDisparoEnemigo, 40);
        EXPECT_FALSE(p->balonesActivos);
        EXPECT_EQ(p->contadorPoder, 0);
    }
}

// The balls move by their own horizontal speed (the sprite's dx stays 0):
// past a side they turn before the step, on the side itself they go on.
TEST_F(JugabilidadTest, BallsTurnAtTheEdgesAndThePowerEndsWithTheLastOne) {
    p->juego->setPoderSel(TipoPoder::amarillo);
    salidaDe([] { p->usarPoder(); });
    EXPECT_TRUE(p->balonesActivos);
    const int ancho = d->getBalon(0)->getAncho();
    // The right limit, where the ball's left edge sits flush with the play area's right side.
    const int derecha = p->anchoJuego - ancho;
    struct Caso {
        float x;
        int vel, velDespues;
    } casos[] = {
        {-1, -20, 20},               // past the left side: turns
        {0, -20, -20},               // on it: goes on
        {float(derecha + 1), 24, -24},  // past the right side: turns
        {float(derecha), 24, 24},       // on it: goes on
    };
    const int n = sizeof casos / sizeof casos[0];
    ASSERT_LE(n, int(DisparoJugador::numBalones));
    // Only the n balls under test stay active.
    for (int i = n; i < DisparoJugador::numBalones; i++) d->getBalon(i)->setActivo(0);
    for (int i = 0; i < n; i++) {
        Balon* b = d->getBalon(i);
        b->setX(casos[i].x);
        b->setY(300);
        b->velHorizontal = casos[i].vel;
    }
    salidaDe([] { p->comprobarBalones(); });
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE(i);
        Balon* b = d->getBalon(i);
        EXPECT_EQ(b->velHorizontal, casos[i].velDespues);
        // The step follows the turn: −1 + 20 = 19 on the left, derecha + 1 − 24 on the right.
        EXPECT_EQ(b->getX(), casos[i].x + casos[i].velDespues) << "where the player sees it";
    }
    for (int i = 1; i < n; i++) d->getBalon(i)->setActivo(0);
    Balon* ultimo = d->getBalon(0);
    // The last ball, put 100 above its upper limit, leaves the field, and the power ends with it.
    ultimo->setY(float(ultimo->getLimiteSup() - 100));
    salidaDe([] { p->comprobarBalones(); });
    EXPECT_FALSE(p->balonesActivos);
    EXPECT_EQ(p->contadorPoder, 0);
}

TEST_F(JugabilidadTest, ASparkShowsThreeTimesRisingAndAFullPoolShowsNone) {
    p->crearChispa(100, 200);
    Elemento* c = p->chispas[0];
    const int frames[] = {1, 2, 2};
    for (int k = 0; k < 3; k++) {
        salidaDe([] { p->dibujarChispas(); });
        // The spark shows frames 1, 2, 2 and rises 5 per draw. It is deactivated after the third.
        EXPECT_EQ(c->actualFrame, frames[k]) << k;
        EXPECT_FLOAT_EQ(c->getY(), 200 - 5 * (k + 1)) << k;
    }
    EXPECT_EQ(c->getActivo(), 0);
    for (Elemento* s : p->chispas) s->setActivo(1);
    p->crearChispa(1, 1);
    // With all ten sparks active, crearChispa moves none of them to (1, 1).
    for (Elemento* s : p->chispas) EXPECT_NE(s->getX(), 1.0f);
}

}  // namespace
