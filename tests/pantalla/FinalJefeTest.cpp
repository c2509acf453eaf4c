// The boss parts with the real data pack: mission 1 played from its boss
// start through the versus, the fight, the hero's exit and the diary to the
// start of mission 2; the hits and the reinforcements of the crab's scene;
// the gods' party and the end of the game; the fight's tunes decoded while
// the frames go on; the how-to-play frame.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comun/TestigoLectura.h"
#include "comun/Vigilante.h"
#include "Audio.h"
#include "Ayudas.h"
#include "BioPic.h"
#include "ContadorVolcados.h"
#include "DisparoJugador.h"
#include "Elemento.h"
#include "Helicoptero.h"
#include "JefeFase2.h"
#include "JefeFase1.h"
#include "JefeFase3.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Marinos.h"
#include "MisionReal.h"
#include "Tanque.h"
#include "TorreBalneario.h"

using namespace misionReal;

namespace {

class FinalJefeTest : public MisionRealTest {
protected:
    // The mission loaded and reset; the mixer paused, so what starts
    // playing stays on its channel for the test to see.
    void empezar(int nivel) {
        empezarMision(nivel);
        SDL_PauseAudio(1);
        p->registroFrame = &registro;
    }
    // One gameplay frame; its steps are left in `registro`.
    void frame() {
        registro.clear();
        salidaDe([&] { p->Escena(); });
    }
    bool paso(const char* nombre) const { return std::find(registro.begin(), registro.end(), nombre) != registro.end(); }
    int ciclo() const { return p->juego->getCiclos(); }

    // The chunk of an effect, found by playing it alone.
    Mix_Chunk* chunkDe(int efecto) {
        Mix_HaltChannel(-1);
        p->audio->playSonido(efecto);
        Mix_Chunk* c = nullptr;
        for (int i = 0; i < Audio::numCanales; i++)
            if (Mix_Playing(i)) c = Mix_GetChunk(i);
        Mix_HaltChannel(-1);
        return c;
    }
    static int numeroLlamado(const char* entrada) {
        for (int i = 0; i < Audio::numSonidos; i++)
            if (std::strcmp(Audio::entradaSonido(i), entrada) == 0) return i;
        return -1;
    }
    Mix_Chunk* chunkLlamado(const char* entrada) {
        const int i = numeroLlamado(entrada);
        return i < 0 ? nullptr : p->audio->sonidos[i];
    }
    static bool suena(Mix_Chunk* c) {
        for (int i = 0; i < Audio::numCanales; i++)
            if (c && Mix_Playing(i) && Mix_GetChunk(i) == c) return true;
        return false;
    }

    // From the versus' first frame: an Escape ends it at its next cycle.
    void hastaElCombate() {
        while (!p->vsEnCurso) frame();
        comun::pulsarTecla(SDLK_ESCAPE);
        for (int i = 0; i < 50 && !p->combateFinal; i++) frame();
        ASSERT_TRUE(p->combateFinal);
    }

    std::vector<std::string> registro;
};

TEST_F(FinalJefeTest, MissionOneBossPartRunsFromThePanelsThroughTheFightAndTheDiaryToMissionTwo) {
    empezar(1);
    Mix_Chunk* cerrar = chunkDe(EfectoSonido::compuertas_cerrar);
    Mix_Chunk* abrir = chunkDe(EfectoSonido::compuertas_abrir);
    ASSERT_NE(cerrar, nullptr);
    EXPECT_EQ(chunkLlamado("final1.zsog"), nullptr) << "the boss's tune waits for the boss";
    ASSERT_NE(abrir, nullptr);
    p->empezarMusicaFase();

    // The script's boss start.
    p->juego->setCiclos(4779);
    frame();
    const int F = p->getFinal();
    ASSERT_EQ(F, 4780);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaFinal);
    EXPECT_EQ(p->juego->getMapaParado(), 1);
    EXPECT_EQ(p->torreBalnearioA->getActivo(), 1);
    EXPECT_EQ(p->torreBalnearioB->getActivo(), 1);
    EXPECT_EQ(p->jugador->getY(), 380);
    EXPECT_TRUE(suena(cerrar));

    // F+1 to F+39: the panels close in 12 frames; the versus loads at F+39.
    for (int c = F + 1; c <= F + 39; c++) {
        frame();
        EXPECT_EQ(paso("cargarVS"), c == F + 39) << c;
        EXPECT_FALSE(paso("versus"));
        if (c == F + 12) {
            EXPECT_EQ(p->logoAbajo->getY(), 240);
            EXPECT_EQ(p->logoArriba->getY(), 0);
        }
    }
    EXPECT_TRUE(p->vsEnCurso);
    guardarFotograma("final1_paneles");

    // The versus from F+40, nothing else drawn, until it ends.
    int versus = 0;
    while (p->vsEnCurso) {
        frame();
        versus++;
        ASSERT_LT(versus, 3000);
        if (p->vsEnCurso) {
            EXPECT_EQ(registro, (std::vector<std::string>{"EscenaFinal", "versus"}));
        }
        if (versus == 60) guardarFotograma("final1_versus");
    }
    EXPECT_TRUE(p->combateFinal);
    EXPECT_TRUE(paso("dibujarFinal")) << "the fight starts in the frame the versus ends";
    EXPECT_TRUE(suena(abrir));
    EXPECT_TRUE(suena(chunkLlamado("final1.zsog")));
    EXPECT_EQ(p->mitadAbajo->getY(), 255) << "the halves slide apart from the versus' last picture";
    EXPECT_EQ(p->mitadArriba->getY(), -15);

    // The fight: the hero steers under the crab's mouth and fires.
    Mix_Chunk* expJefes = chunkDe(EfectoSonido::exp_jefes);
    const int puntos = p->juego->getPuntos();
    int salir = 0;
    for (int i = 0; i < 8000 && !salir; i++) {
        p->juego->setVidas(5);
        const float objetivo = p->jefeFase1->boca->getCentroX() - p->jugador->getAncho() / 2;
        const float x = p->jugador->getX();
        p->joystick->ejesSimulados[0] = Sint16(x < objetivo - 4 ? 20000 : x > objetivo + 4 ? -20000 : 0);
        // Bursts: the button is let go now and then.
        p->joystick->botonesSimulados = i % 10 == 9 ? 0 : 1u << BotonJoystick::botonDisparo;
        // The paused mixer never frees a channel: free the effects' ones, so
        // that the crab's death finds a channel for its sound.
        for (int k = 0; k < Audio::numCanales; k++)
            if (k != Audio::canalMusica) Mix_HaltChannel(k);
        frame();
        salir = p->getSalirFase();
        if (i == 300) guardarFotograma("final1_combate");
    }
    p->joystick->ejesSimulados[0] = 0;
    p->joystick->botonesSimulados = 0;
    const int S = salir;
    ASSERT_GT(S, 0) << "the crab was beaten";
    EXPECT_EQ(S, ciclo());
    EXPECT_EQ(p->jefeFase1->getActivo(), 0);
    EXPECT_GE(p->juego->getPuntos(), puntos + 1500);
    EXPECT_TRUE(suena(expJefes));
    EXPECT_EQ(p->jugador->getFantasma(), 1);
    EXPECT_EQ(chunkLlamado("fase1.zsog"), nullptr) << "the boss's tune took the mission's place";
    guardarFotograma("final1_derrota");

    // The scene goes on under the hero's exit and the panels.
    for (int c = S + 1; c < S + 130; c++) {
        if (c == S + 100) {
            // The paused mixer keeps every channel it started: free them, and
            // the boss music playing at full volume, to see what S+100 does.
            Mix_HaltChannel(-1);
            Mix_PlayChannel(Audio::canalMusica, chunkLlamado("final1.zsog"), -1);
            Mix_Volume(Audio::canalMusica, MIX_MAX_VOLUME);
        }
        frame();
        EXPECT_TRUE(paso("dibujarFinal")) << c;
        EXPECT_EQ(paso("saliendo"), c == S + 60) << c;
        EXPECT_EQ(paso("cerrarCompuertas"), c == S + 100) << c;
        if (c == S + 60) {
            EXPECT_EQ(p->jugador->getEstado(), EstadoJugador::saliendo);
        }
        if (c == S + 100) {
            EXPECT_TRUE(suena(cerrar));
            EXPECT_EQ(Mix_FadingChannel(Audio::canalMusica), MIX_FADING_OUT);
        }
    }
    EXPECT_EQ(p->logoAbajo->getY(), 240);
    EXPECT_EQ(p->logoArriba->getY(), 0);
    guardarFotograma("final1_cierre");

    // S+130: the diary loads and plays, unclipped.
    frame();
    EXPECT_EQ(registro, (std::vector<std::string>{"EscenaFinal", "cargarDiario", "diario"}));
    EXPECT_EQ(p->juego->getHacerClip(), 0);
    for (int i = 0; i < 40; i++) frame();
    guardarFotograma("final1_diario");
    comun::pulsarTecla(SDLK_ESCAPE);
    for (int i = 0; i < 3000 && p->juego->getNivel() == Nivel::nivel1; i++) frame();

    // Mission 2 has started: reset, one continue, no checkpoint, its music.
    EXPECT_EQ(p->juego->getNivel(), Nivel::nivel2);
    EXPECT_EQ(p->getFinal(), 0);
    EXPECT_EQ(p->getSalirFase(), 0);
    EXPECT_FALSE(p->combateFinal);
    EXPECT_EQ(p->juego->getContinue(), 1);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna);
    EXPECT_EQ(p->juego->getCiclos(), 0);
    EXPECT_TRUE(suena(chunkLlamado("fase2.zsog")));
    frame();
    EXPECT_EQ(ciclo(), 1);
    EXPECT_FALSE(paso("EscenaFinal"));
    guardarFotograma("final1_mision2");
}

// One cycle of the fight where a projectile of the hero lies on the mouth.
struct Golpe {
    bool balon;
    bool balonesActivos;
    bool registra;
};

// Play hands over to the versus and to the diary without a long frame:
// each is read while the panels close before it, a few pieces a frame with
// its pictures and sounds decoded aside, and its first cycle reads nothing.
// Each frame here waits for the thread first.
TEST_F(FinalJefeTest, TheVersusAndTheDiaryAreReadWhileThePanelsCloseBeforeThem) {
    const int inicioJefe[] = {0, 4780, 4550, 4550};
    for (int nivel : {1, 3}) {
        SCOPED_TRACE(nivel);
        empezar(nivel);
        p->juego->setCiclos(inicioJefe[nivel] - 1);
        frame();
        const int F = p->getFinal();
        ASSERT_EQ(F, inicioJefe[nivel]);
        // Frames from `desde` to `hasta` with `escena` read by steps in them.
        auto leerEn = [&](int desde, int hasta, SDL_Animation* Pantalla::*escena) {
            SDL_Animation* a = nullptr;
            long long piezas = 0;
            for (int c = desde; c <= hasta; c++) {
                if (a) {
                    comun::Vigilante vigilante("FinalJefeTest: la lectura aparte no termina");
                    a->esperarLectura();
                }
                frame();
                if (c == desde) a = p->*escena;
                ASSERT_NE(a, nullptr) << c;
                EXPECT_EQ(p->*escena, a) << c;
                EXPECT_LE(a->getPiezas() - piezas, Pantalla::piezasPorFrameEscena) << c;
                piezas = a->getPiezas();
            }
            EXPECT_TRUE(a->cargaTerminada()) << "read before it plays";
            EXPECT_GT(piezas, 10);
        };
        leerEn(F + 1, F + 39, &Pantalla::animacion);
        const long long piezasVersus = p->animacion->getPiezas();
        frame();
        EXPECT_TRUE(paso("versus"));
        EXPECT_EQ(p->animacion->getPiezas(), piezasVersus) << "its first cycle reads nothing";
        comun::pulsarTecla(SDLK_ESCAPE);
        for (int i = 0; i < 50 && !p->combateFinal; i++) frame();
        ASSERT_TRUE(p->combateFinal);

        p->setSalirFase(ciclo());
        const int S = p->getSalirFase();
        p->juego->setCiclos(S + 100);
        leerEn(S + 101, S + 129, &Pantalla::animacionDiario);
        const long long piezasDiario = p->animacionDiario->getPiezas();
        frame();
        EXPECT_TRUE(paso("diario"));
        EXPECT_EQ(p->animacionDiario->getPiezas(), piezasDiario) << "its first cycle reads nothing";
    }
}

TEST_F(FinalJefeTest, AKillingBulletOrBallRecordsTheDefeatInItsCycleAndOnlyOnce) {
    const Golpe golpes[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    empezar(1);
    for (const Golpe& g : golpes) {
        salidaDe([&] {
            p->iniciarPantalla();
            p->initFinalNivel1();
        });
        hastaElCombate();
        JefeFase1* jefe = p->jefeFase1;
        jefe->impactosParaMorir = 1;
        DisparoJugador* d = p->jugador->getDisparoJugador();
        Elemento* e = g.balon ? static_cast<Elemento*>(d->getBalon(0)) : d->getDisparo(0);
        // On the mouth's middle when the scene tests it: a bullet moves up
        // first, a ball only after.
        for (int k = 0; k < (g.registra ? 2 : 1); k++) {
            e->setActivo(1);
            e->setX(jefe->boca->getCentroX() + 3 - e->getAncho() / 2);
            e->setY(jefe->boca->getCentroY() - e->getAlto() / 2 + (g.balon ? 0 : 16));
            p->balonesActivos = g.balonesActivos;
            frame();
            if (k == 0) {
                EXPECT_EQ(p->getSalirFase(), g.registra ? ciclo() : 0) << g.balon << g.balonesActivos;
                EXPECT_EQ(jefe->getActivo(), g.registra ? 0 : 1);
            }
        }
        if (g.registra) {
            EXPECT_EQ(p->getSalirFase(), ciclo() - 1) << "a later hit records nothing more";
        }
        e->setActivo(0);
    }
}

TEST_F(FinalJefeTest, TheEndOfACallOpensBothTowersAndBringsTwoCrabRobots) {
    empezar(1);
    Mix_Chunk* sirenas = chunkDe(EfectoSonido::sirenas);
    salidaDe([&] { p->initFinalNivel1(); });
    hastaElCombate();
    p->torreBalnearioB->setActivo(0);  // shot down earlier
    JefeFase1* jefe = p->jefeFase1;
    // The crab's 100th cycle of a call comes with its next draw.
    jefe->llamando = 1;
    jefe->contador = 99;
    Mix_HaltChannel(-1);
    frame();
    EXPECT_TRUE(suena(sirenas));
    EXPECT_TRUE(p->torreBalnearioA->abierta);
    EXPECT_TRUE(p->torreBalnearioB->abierta) << "a tower shot down is still opened";
    EXPECT_EQ(p->torreBalnearioB->getActivo(), 0) << "but stays down";
    EXPECT_EQ(p->torreBalnearioA->numDisparos, 4);
    EXPECT_EQ(p->torreBalnearioA->disparos[0].ciclo, 40);
    EXPECT_EQ(p->torreBalnearioB->disparos[3].ciclo, 240);
    std::vector<Marinos*> robots;
    for (Marinos* m : p->marinosA)
        if (m->getActivo()) robots.push_back(m);
    ASSERT_EQ(robots.size(), 2u);
    EXPECT_LE(robots[0]->getX(), 150);
    EXPECT_EQ(robots[0]->getY(), 272);
    EXPECT_GE(robots[1]->getX(), 220);
    EXPECT_LE(robots[1]->getX(), 480);
    EXPECT_EQ(robots[1]->getY(), 240);
    for (Marinos* m : robots) {
        EXPECT_EQ(m->moverY, 0);
        EXPECT_EQ(m->numDisparos, 6);
    }
    // The next cycle calls no one.
    Mix_HaltChannel(-1);
    frame();
    EXPECT_FALSE(suena(sirenas));
}

TEST_F(FinalJefeTest, ACrabBeatenAsItsCallEndsCallsNoMoreReinforcements) {
    empezar(1);
    Mix_Chunk* sirenas = chunkDe(EfectoSonido::sirenas);
    salidaDe([&] { p->initFinalNivel1(); });
    hastaElCombate();
    JefeFase1* jefe = p->jefeFase1;
    jefe->llamando = 1;
    jefe->contador = 99;
    jefe->impactosParaMorir = 1;
    // A bullet that reaches the mouth in the frame the call ends.
    Elemento* b = p->jugador->getDisparoJugador()->getDisparo(0);
    b->setActivo(1);
    b->setX(jefe->boca->getCentroX() - b->getAncho() / 2);
    b->setY(jefe->boca->getCentroY() - b->getAlto() / 2 + 16);
    frame();
    ASSERT_EQ(jefe->getActivo(), 0);
    ASSERT_GT(p->getSalirFase(), 0);
    for (int i = 0; i < 20; i++) {
        Mix_HaltChannel(-1);
        for (Marinos* m : p->marinosA) m->iniciar();
        frame();
        EXPECT_FALSE(suena(sirenas)) << i;
        for (Marinos* m : p->marinosA) EXPECT_EQ(m->getActivo(), 0);
        EXPECT_LE(p->torreBalnearioA->numDisparos, 4);
    }
}

TEST_F(FinalJefeTest, OctopusSceneBringsAHelicopterPairAndATankOnTheLevelsCycles) {
    empezar(2);
    p->juego->setCiclos(4149);
    salidaDe([&] { p->initFinalNivel2(); });
    EXPECT_EQ(p->getFinal(), 4149);
    EXPECT_EQ(p->jefeFase2->getImpactosParaMorir(), 220);
    hastaElCombate();
    auto activos = [](auto& pool) {
        std::vector<Elemento*> v;
        for (auto* e : pool)
            if (e && e->getActivo()) v.push_back(e);
        return v;
    };
    while (ciclo() % 300 != 299) frame();
    EXPECT_TRUE(activos(p->helicopteros).empty());
    frame();
    const std::vector<Elemento*> par = activos(p->helicopteros);
    ASSERT_EQ(par.size(), 2u);
    Helicoptero* izquierdo = p->helicopteros[0];
    Helicoptero* derecho = p->helicopteros[1];
    EXPECT_LT(izquierdo->getCentroX(), 130);
    EXPECT_GT(derecho->getCentroX(), 390);
    EXPECT_LT(izquierdo->getY(), 20) << "from just above the play area";
    // One draw b for both: their last rows leave the same way, mirrored.
    const int ultimoI = izquierdo->getNumMovimientos() - 1, ultimoD = derecho->getNumMovimientos() - 1;
    EXPECT_EQ(izquierdo->getMovimiento_Y(ultimoI), derecho->getMovimiento_Y(ultimoD));
    EXPECT_EQ(izquierdo->getMovimiento_X(ultimoI), -derecho->getMovimiento_X(ultimoD));
    guardarFotograma("final2_helicopteros");

    while (ciclo() % 400 != 399) frame();
    EXPECT_TRUE(activos(p->tanques).empty());
    frame();
    ASSERT_EQ(activos(p->tanques).size(), 1u);
    Tanque* t = p->tanques[0];
    EXPECT_NEAR(t->getCentroY(), 48, 1);
    EXPECT_TRUE(t->getX() < 0 || t->getX() > 500) << "from a side of the bridge";
    EXPECT_EQ(t->numDisparos, 5);
    for (int i = 0; i < 40; i++) frame();
    guardarFotograma("final2_pulpo");
}

TEST_F(FinalJefeTest, GodsDanceWhenNoneAttacksAndTheGameEndsWhenAllAreWrecks) {
    empezar(3);
    EXPECT_EQ(chunkLlamado("marinera.zsog"), nullptr) << "the party's song waits for the boss";
    EXPECT_EQ(chunkLlamado("carnaval.zsog"), nullptr) << "the parade's song waits for play";
    // Play's frames decode it aside.
    {
        comun::Vigilante vigilante("carnaval sin decodificar");
        while (!chunkLlamado("carnaval.zsog")) {
            p->audio->prepararMusicasEnJuego(3);
            std::this_thread::yield();
        }
    }
    ASSERT_NE(chunkLlamado("carnaval.zsog"), nullptr);
    p->juego->setCiclos(4549);
    salidaDe([&] { p->initFinalNivel3(); });
    EXPECT_EQ(chunkLlamado("carnaval.zsog"), nullptr) << "the carnival's song is over by the boss";
    EXPECT_FALSE(p->fiestaPendiente);
    for (JefeFase3* j : p->jefesFase3) EXPECT_EQ(j->impactosParaMorir, 130);
    hastaElCombate();
    guardarFotograma("final3_combate");
    // A party falls due at the next multiple of 600 while a god attacks.
    while ((ciclo() + 1) % 600 != 0) frame();
    p->jefesFase3[Dios::hercules]->enAtaque = true;
    p->jefesFase3[Dios::hercules]->tipoAtaque = 2;
    p->jefesFase3[Dios::hercules]->selFrame(20);
    frame();
    EXPECT_TRUE(p->fiestaPendiente);
    EXPECT_FALSE(p->jefesFase3[0]->getFiesta());
    int espera = 0;
    while (p->fiestaPendiente) {
        frame();
        ASSERT_LT(++espera, 100);
    }
    EXPECT_FALSE(p->jefesFase3[Dios::hercules]->getEnAtaque());
    for (JefeFase3* j : p->jefesFase3) EXPECT_TRUE(j->getFiesta());
    EXPECT_TRUE(p->bioPic->getBiopicFuera());
    EXPECT_TRUE(suena(chunkLlamado("marinera.zsog")));
    EXPECT_EQ(chunkLlamado("fase3.zsog"), nullptr);
    for (int i = 0; i < 60; i++) frame();
    guardarFotograma("final3_fiesta");

    // Every god beaten: the defeat is recorded in that very cycle.
    for (JefeFase3* j : p->jefesFase3)
        while (!j->getFantasma()) j->addImpactosParaMorir(p->audio, p->juego, p->explosion);
    frame();
    const int S = p->getSalirFase();
    EXPECT_EQ(S, ciclo());
    frame();
    EXPECT_EQ(p->getSalirFase(), S);
    while (ciclo() < S + 130) frame();
    EXPECT_TRUE(paso("cargarDiario"));
    comun::pulsarTecla(SDLK_ESCAPE);
    for (int i = 0; i < 3000 && !p->getVolverAOpciones(); i++) frame();
    EXPECT_TRUE(p->getVolverAOpciones()) << "after the last diary the menu comes back";
    EXPECT_EQ(p->juego->getNivel(), Nivel::nivel3);
}

// ---- The fight's tunes ------------------------------------------------------------

// Every sound decode while it is installed: its chunk and whether the main
// thread ran it. A decode on another thread waits at a gate, closed at
// first, until abrir(): a frame that waited for it would never end. The
// decoding itself is the program's own decoder's.
class PuertaDecodificacion {
public:
    PuertaDecodificacion() {
        std::lock_guard<std::mutex> l(cerrojo_);
        principal_ = std::this_thread::get_id();
        vistas_.clear();
        abierta_ = false;
        anterior_ = Audio::decodificador.exchange(&decodificar);
    }
    ~PuertaDecodificacion() {
        Audio::decodificador = anterior_;
        abrir();
    }
    PuertaDecodificacion(const PuertaDecodificacion&) = delete;
    PuertaDecodificacion& operator=(const PuertaDecodificacion&) = delete;

    void abrir() {
        std::lock_guard<std::mutex> l(cerrojo_);
        abierta_ = true;
        aviso_.notify_all();
    }
    // Waits until the decode of `chunk` has begun.
    void esperar(int chunk) {
        std::unique_lock<std::mutex> l(cerrojo_);
        aviso_.wait(l, [&] {
            return std::any_of(vistas_.begin(), vistas_.end(), [&](const auto& v) { return v.first == chunk; });
        });
    }
    std::vector<std::pair<int, bool>> vistas() {
        std::lock_guard<std::mutex> l(cerrojo_);
        return vistas_;
    }

private:
    static Mix_Chunk* decodificar(int chunk, SDL_RWops* rw) {
        {
            std::unique_lock<std::mutex> l(cerrojo_);
            const bool enPrincipal = std::this_thread::get_id() == principal_;
            vistas_.emplace_back(chunk, enPrincipal);
            aviso_.notify_all();
            if (!enPrincipal) aviso_.wait(l, [] { return abierta_; });
        }
        return anterior_ ? anterior_(chunk, rw) : Mix_LoadWAV_RW(rw, 1);
    }

    // Static: a decoding thread may still leave the gate after the object.
    static inline std::mutex cerrojo_;
    static inline std::condition_variable aviso_;
    static inline bool abierta_ = true;
    static inline std::thread::id principal_;
    static inline std::vector<std::pair<int, bool>> vistas_;
    static inline Mix_Chunk* (*anterior_)(int, SDL_RWops*) = nullptr;
};

// Each boss start, with the mission's tune fading out: the boss's tunes are
// decoded on another thread, and the frames of the closing panels run
// while the first one is still being decoded.
TEST_F(FinalJefeTest, TheFightsTunesAreDecodedAsideWhileTheFramesGoOn) {
    struct Caso {
        int nivel, inicio;
        std::vector<const char*> musicas;
    } casos[] = {{1, 4780, {"final1.zsog"}}, {2, 4150, {"final2.zsog"}}, {3, 4550, {"final3.zsog", "marinera.zsog"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        empezar(c.nivel);
        // The parade's song is decoded aside in play, before the boss.
        if (c.nivel == 3) {
            comun::Vigilante vigilante("musicas del combate: carnaval sin decodificar");
            while (!chunkLlamado("carnaval.zsog")) {
                p->audio->prepararMusicasEnJuego(3);
                std::this_thread::yield();
            }
        }
        for (const char* m : c.musicas) ASSERT_TRUE(p->audio->musicaPendiente(numeroLlamado(m))) << m;

        PuertaDecodificacion puerta;
        // With the gate closed, a frame that waited for the decoding would
        // never end: each frame has a watchdog of its own.
        auto frameVigilado = [&] {
            comun::Vigilante vigilante("musicas del combate: un fotograma espera la decodificación");
            frame();
        };
        p->juego->setCiclos(c.inicio - 1);
        frameVigilado();
        ASSERT_EQ(p->getFinal(), c.inicio);
        while (!p->vsEnCurso) frameVigilado();
        const int jefe = numeroLlamado(c.musicas[0]);
        {
            comun::Vigilante vigilante("musicas del combate: la decodificación no empieza");
            puerta.esperar(jefe);
        }
        EXPECT_EQ(p->audio->sonidos[jefe], nullptr) << "still held at the gate";

        puerta.abrir();
        // The mission's tune has faded out; the hero stays alive.
        Mix_HaltChannel(Audio::canalMusica);
        auto decodificadas = [&] {
            return std::count_if(c.musicas.begin(), c.musicas.end(), [&](const char* m) { return chunkLlamado(m) != nullptr; });
        };
        // One tune is decoded at a time: one watchdog for each.
        for (auto hechas = decodificadas(); hechas < std::ptrdiff_t(c.musicas.size()); hechas = decodificadas()) {
            comun::Vigilante vigilante("musicas del combate: una musica no se decodifica");
            while (decodificadas() == hechas) {
                p->juego->setVidas(5);
                frame();
            }
        }
        for (const char* m : c.musicas) {
            const int n = numeroLlamado(m);
            const auto vistas = puerta.vistas();
            EXPECT_EQ(std::count(vistas.begin(), vistas.end(), std::make_pair(n, false)), 1) << m << " decoded aside";
            EXPECT_EQ(std::count(vistas.begin(), vistas.end(), std::make_pair(n, true)), 0) << m << " decoded in a frame";
        }
    }
}

// A fight's frame closes as play's does, from the air explosions to the
// HUD, with each boss's own steps in their places: the crab after the enemy
// shots, with the sparks before the hits on it; the octopus's air enemies
// over the air explosions; the hits on a boss before the hero is drawn.
TEST_F(FinalJefeTest, EachBossFightClosesItsFrameInItsOwnOrder) {
    struct Caso {
        int nivel, inicio;
        std::vector<std::string> pasos;
    };
    const Caso casos[] = {
        {1, 4779, {"explosionesAire", "agregadores", "disparoEnemigo", "disparosEnemigos", "jefe", "disparosJugador",
                   "colisiones", "chispas", "golpes", "jugador", "poderes", "barra"}},
        {2, 4149, {"explosionesAire", "enemigosAire", "agregadores", "disparoEnemigo", "disparosEnemigos",
                   "disparosJugador", "colisiones", "golpes", "jugador", "chispas", "poderes", "barra"}},
        {3, 4549, {"explosionesAire", "agregadores", "disparoEnemigo", "disparosEnemigos", "disparosJugador",
                   "colisiones", "jugador", "chispas", "poderes", "barra"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        empezar(c.nivel);
        p->juego->setCiclos(c.inicio);
        frame();
        ASSERT_EQ(p->getFinal(), c.inicio + 1);
        hastaElCombate();
        frame();
        std::vector<std::string> esperado = {"EscenaFinal", "dibujarFinal"};
        esperado.insert(esperado.end(), c.pasos.begin(), c.pasos.end());
        EXPECT_EQ(registro, esperado);
    }
}

// ---- How to play ------------------------------------------------------------------

class ComoJugarFrameTest : public FinalJefeTest {
protected:
    void SetUp() override {
        FinalJefeTest::SetUp();
        empezar(Nivel::nivelComoJugar);
        p->estado = EstadoPantalla::enComoJugar;
    }
    void frameComoJugar() {
        salidaDe([&] { p->EscenaEnComoJugar(); });
    }
    // The white pixels of the count's corner.
    std::vector<bool> cuenta() {
        std::vector<bool> v;
        for (int y = 8; y < 30; y++)
            for (int x = 8; x < 50; x++) v.push_back(ayudas::rgb(p->screen, x, y) == 0xFFFFFF);
        return v;
    }
};

// The how-to-play's frame closes as play's does, title included, and runs
// its script after the HUD.
TEST_F(ComoJugarFrameTest, AFrameClosesAsPlaysDoesAndRunsTheScriptAfterTheHud) {
    registro.clear();
    frameComoJugar();
    EXPECT_EQ(registro, (std::vector<std::string>{"explosionesAire", "agregadores", "disparoEnemigo",
                                                  "disparosEnemigos", "disparosJugador", "colisiones", "jugador",
                                                  "chispas", "titulo", "poderes", "barra", "guion"}));
}

TEST_F(ComoJugarFrameTest, CountShowsTheFrameNumberRoundedDownToTens) {
    std::vector<std::vector<bool>> cuentas(1);
    for (int c = 1; c <= 20; c++) {
        frameComoJugar();
        ASSERT_EQ(ciclo(), c);
        cuentas.push_back(cuenta());
    }
    EXPECT_GT(std::count(cuentas[1].begin(), cuentas[1].end(), true), 10) << "a 0 is written";
    EXPECT_EQ(cuentas[1], cuentas[9]);
    EXPECT_NE(cuentas[9], cuentas[10]);
    EXPECT_EQ(cuentas[10], cuentas[19]);
    EXPECT_NE(cuentas[19], cuentas[20]);
}

// What the player sees of the power boxes: each box drawn and flipped once,
// twenty frames apart; past the last one the sign ends without drawing it
// again (a frame -1 would leave it selected) and without a flip.
TEST_F(ComoJugarFrameTest, PowerBoxesStepEveryTwentyFramesAndEndAfterTheLastWithoutAFrameMinusOne) {
    p->juego->setCiclos(360);
    p->cartelActual = 2;
    p->carteles->selFrame(2);
    SDL_Surface* s = p->screen;
    const Uint32 fondo = 0x123456;
    std::vector<int> carteles, dibujados, volcados;
    for (int i = 0; i < 100 && p->cartelActual != -1; i++) {
        SDL_SetClipRect(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x12, 0x34, 0x56));
        const long antes = contadorVolcados::volcados();
        frameComoJugar();
        carteles.push_back(p->cartelActual);
        if (contadorVolcados::volcados() != antes) volcados.push_back(ciclo());
        bool dibujado = false;
        for (int y = 130; y < 286 && !dibujado; y += 2)
            for (int x = 70; x < 462 && !dibujado; x += 2) dibujado = ayudas::rgb(s, x, y) != fondo;
        if (dibujado) dibujados.push_back(ciclo());
    }
    EXPECT_EQ(std::count(carteles.begin(), carteles.end(), 2), 19);
    EXPECT_EQ(std::count(carteles.begin(), carteles.end(), 3), 20);
    EXPECT_EQ(std::count(carteles.begin(), carteles.end(), 5), 20);
    EXPECT_EQ(carteles.back(), -1);
    EXPECT_EQ(dibujados, (std::vector<int>{380, 400, 420}));
    EXPECT_EQ(volcados, (std::vector<int>{380, 400, 420}));
    EXPECT_EQ(p->carteles->getActualFrame(), 5) << "the last box stays the last frame shown";
    EXPECT_EQ(ciclo(), 440);
}

TEST_F(ComoJugarFrameTest, AWaitingSignFreezesTheCountUntilSpace) {
    for (int cartel : {0, 1, 6, 11}) {
        p->juego->setCiclos(600);
        p->cartelActual = cartel;
        for (int i = 0; i < 30; i++) frameComoJugar();
        EXPECT_EQ(ciclo(), 600);
        EXPECT_EQ(p->cartelActual, cartel);
        Uint8* teclas = SDL_GetKeyState(nullptr);
        teclas[SDLK_SPACE] = 1;
        p->juego->setHacerClip(1);
        frameComoJugar();
        teclas[SDLK_SPACE] = 0;
        EXPECT_EQ(p->cartelActual, -1);
        EXPECT_EQ(p->juego->getHacerClip(), 0) << "the next frame redraws the HUD";
        EXPECT_EQ(ciclo(), 600);
    }
    // Space ends a power box at once too.
    p->cartelActual = 3;
    SDL_GetKeyState(nullptr)[SDLK_SPACE] = 1;
    frameComoJugar();
    SDL_GetKeyState(nullptr)[SDLK_SPACE] = 0;
    EXPECT_EQ(p->cartelActual, -1);
}

// The versus and the diary read aside, each held in the middle of its
// second entry: the way out stops its thread after that entry and waits for
// it, and so does giving the scene up before it plays: a game over or the
// way back to the menu before the versus, the next mission before the diary.
TEST_F(FinalJefeTest, AHeldVersusOrDiaryReaderStopsAtTheWayOutOrWhenTheSceneIsGivenUp) {
    enum Salida { programa, finPartida, menu, otraMision };
    struct Caso {
        bool diario;
        Salida salida;
    };
    const Caso casos[] = {{false, programa}, {false, finPartida}, {false, menu}, {true, programa}, {true, otraMision}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.diario) + " " + std::to_string(c.salida));
        empezar(1);
        p->juego->setCiclos(4779);
        frame();
        const int F = p->getFinal();
        if (c.diario) {
            while (!p->vsEnCurso) frame();
            {
                comun::Vigilante vigilante("FinalJefeTest: la lectura del versus no termina", 120);
                p->animacion->esperarLectura();
            }
            hastaElCombate();
            p->setSalirFase(ciclo());
            p->juego->setCiclos(p->getSalirFase() + 100);
        }
        comun::TestigoLectura testigo;
        testigo.retenerEnLaEntrada(2);
        frame();
        SDL_Animation* escena = c.diario ? p->animacionDiario : p->animacion;
        ASSERT_NE(escena, nullptr);
        ASSERT_FALSE(escena->cargaTerminada());
        ASSERT_EQ(c.diario ? p->diarioPreparadoPara : p->vsPreparadoPara, c.diario ? p->getSalirFase() : F);
        const unsigned long lectura = testigo.esperarRetenida();
        {
            // Generous: the next mission's load is part of it.
            comun::Vigilante vigilante("FinalJefeTest: la escena dejada no detiene su hilo", 600);
            salidaDe([&] {
                switch (c.salida) {
                case programa: p->unLoad(); break;
                case finPartida:
                    p->estado = EstadoPantalla::enFinPartida;
                    p->pasada();
                    break;
                case menu:
                    p->estado = EstadoPantalla::enSalirPartida;
                    p->bucle.eleccion = 0;
                    comun::pulsarTecla(SDLK_RETURN);
                    p->pasada();
                    ASSERT_EQ(p->estado, EstadoPantalla::enOpciones);
                    break;
                case otraMision: p->cargarSiguienteFase(); break;
                }
            });
        }
        EXPECT_TRUE(testigo.terminada(lectura)) << "its thread was waited for";
        EXPECT_EQ(testigo.entradas(lectura).size(), 2u) << "nothing is read after the entry in hand";
        EXPECT_EQ(p->vsPreparadoPara, -1);
        EXPECT_EQ(p->diarioPreparadoPara, -1);
        if (c.salida == programa) {
            delete p;
            p = nullptr;
        }
    }
}

}  // namespace
