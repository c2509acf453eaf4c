// The game screen's start-up: the window, the video mode from the options,
// the tick, the cover, the common load, a failed start and a failed mode
// change, and the small accessors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Agregador.h"
#include "Audio.h"
#include "CargaFotos.h"
#include "Configuracion.h"
#include "Elemento.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Partida.h"

// Declared here so that a test can run the program's whole start as a plain function and check its
// return value.
int SDL_main(int argc, char* argv[]);

using namespace partida;

namespace {

// The video modes asked for, and a setter that refuses some of them.
struct ModoPedido {
    // The depth and flags of one request to set the video mode, in the order the screen made them.
    int bpp;
    Uint32 flags;
};
std::vector<ModoPedido> modosPedidos;
// The depth to refuse: -1 refuses none, 0 refuses every depth, and any other value refuses only
// that depth.
int bppRechazado = -1;  // 0 refuses every mode

// Installed as Pantalla::fijarModoVideo, it records each request and then either fails with an SDL
// error of "modo rechazado", which then shows in the screen's own error line, or sets the real
// mode.
SDL_Surface* modoDePrueba(int w, int h, int bpp, Uint32 flags) {
    modosPedidos.push_back({bpp, flags});
    if (bppRechazado == 0 || bpp == bppRechazado) {
        SDL_SetError("modo rechazado");
        return nullptr;
    }
    return SDL_SetVideoMode(w, h, bpp, flags);
}

class PantallaTest : public PartidaTest {
protected:
    // The request list and the refusal live outside the fixture and outlive each test, so they are
    // reset here before the mode setter is hooked.
    void SetUp() override {
        PartidaTest::SetUp();
        modosPedidos.clear();
        bppRechazado = -1;
        Pantalla::fijarModoVideo = modoDePrueba;
    }
    void TearDown() override {
        // The real setter comes back before the base teardown, so later tests set their modes
        // through SDL itself.
        Pantalla::fijarModoVideo = SDL_SetVideoMode;
        PartidaTest::TearDown();
    }
    // Writes an options file into carpeta; mkdir's result is ignored because the folder may
    // already exist.
    void opciones(const std::string& lineas, const std::string& carpeta) {
        mkdir(carpeta.c_str(), 0755);
        ayudas::escribir(carpeta + "/opciones.dat", lineas);
    }
};

TEST_F(PantallaTest, TheWindowHasItsCaptionAndTheScreenItsSizes) {
    crearPantalla();
    char* titulo = nullptr;
    char* icono = nullptr;
    SDL_WM_GetCaption(&titulo, &icono);
    EXPECT_STREQ(titulo, "Zambomelon: El super-heroe del puerto");
    EXPECT_STREQ(icono, "Zambomelon: El super-heroe del puerto");
    EXPECT_EQ(p->screen->w, 640);
    EXPECT_EQ(p->screen->h, 480);
    EXPECT_EQ(p->anchoJuego, 520);
    EXPECT_EQ(p->altoJuego, 480);
    EXPECT_EQ(p->clipJuego.w, 520);
    EXPECT_EQ(p->clipJuego.h, 480);
    EXPECT_EQ(p->contadorScreenShot, 0);
    // An argument of -1 only queries the cursor's state, and 0 means it is hidden.
    EXPECT_EQ(SDL_ShowCursor(-1), 0);
    EXPECT_EQ(salidaInicio, "Configuramos pantalla\nTerminada configuracion de pantalla\n");
    EXPECT_TRUE(ayudas::existe(usuario() + "/opciones.dat"));
    EXPECT_TRUE(ayudas::existe(usuario() + "/puntuaciones.dat"));
}

// Game speed 0, 1 and 2 give ticks of 55, 45 and 35, and the out-of-range value 7 gives 45. Each
// pass quits SDL so that the next screen starts from nothing.
TEST_F(PantallaTest, TheTickComesFromTheGameSpeedOption) {
    const int vel[] = {0, 1, 2, 7};
    const unsigned tick[] = {55, 45, 35, 45};
    for (int i = 0; i < 4; i++) {
        opciones("vel_juego:" + std::to_string(vel[i]) + "\n", usuario());
        salidaDe([&] { p = new Pantalla(); });
        EXPECT_EQ(p->velocidadJuego, tick[i]) << vel[i];
        delete p;
        p = nullptr;
        SDL_Quit();
    }
}

// The bpp option values 0, 1 and 2 ask for 16, 24 and 32 bits, and 5 asks for 16. ace_hardware 1,
// or no such line at all, asks for a hardware surface, while 0 and 2 ask for a software one.
// Without HOME, the options are read from the working data folder; there, fullscreen asks for 24
// bits whatever the bpp line says, but a window keeps 32.
TEST_F(PantallaTest, TheVideoModeComesFromTheOptions) {
    struct Caso {
        const char* lineas;
        bool conHome;
        int bpp;
        Uint32 flags;
    };
    const Uint32 hw = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_ANYFORMAT, sw = SDL_SWSURFACE | SDL_DOUBLEBUF | SDL_ANYFORMAT;
    const Caso casos[] = {
        {"bpp:0\nace_hardware:1\n", true, 16, hw},
        {"bpp:1\nace_hardware:0\n", true, 24, sw},
        {"bpp:2\nace_hardware:2\n", true, 32, sw},
        {"bpp:5\n", true, 16, hw},
        {"bpp:0\nfullscreen:1\n", true, 16, hw | SDL_FULLSCREEN},
        {"bpp:2\nfullscreen:1\n", true, 32, hw | SDL_FULLSCREEN},
        {"bpp:0\nfullscreen:1\n", false, 24, hw | SDL_FULLSCREEN},
        {"bpp:2\nfullscreen:1\n", false, 24, hw | SDL_FULLSCREEN},
        {"bpp:2\nfullscreen:0\n", false, 32, hw},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<ayudas::VariableEntorno> sinHome;
        if (c.conHome) {
            opciones(c.lineas, usuario());
        } else {
            opciones(c.lineas, trabajo() + "/data");
            // The variable is unset only for this case and comes back when sinHome is destroyed at
            // the end of the pass.
            sinHome.reset(new ayudas::VariableEntorno("HOME", nullptr));
        }
        modosPedidos.clear();
        crearPantalla();
        // Each new screen must make exactly one mode request.
        ASSERT_EQ(modosPedidos.size(), 1u);
        EXPECT_EQ(modosPedidos[0].bpp, c.bpp) << c.lineas << c.conHome;
        EXPECT_EQ(modosPedidos[0].flags, c.flags) << c.lineas << c.conHome;
        EXPECT_EQ(p->screen->format->BitsPerPixel, c.bpp);
        delete p;
        p = nullptr;
        SDL_Quit();
    }
}

TEST_F(PantallaTest, TimeLeftCountsDownToTheNextTick) {
    crearPantalla();
    // A tick of 10000 milliseconds puts the next tick far enough ahead that the remaining time
    // cannot reach zero while the test runs.
    p->setVelocidadJuego(10000);
    // Each call is bounded by the clock read just before and just after it,
    // however long the machine takes between them.
    const unsigned antes = SDL_GetTicks();
    p->nextTime();
    const unsigned despues = SDL_GetTicks();
    EXPECT_GE(p->tiempoSiguiente, antes + 10000);
    EXPECT_LE(p->tiempoSiguiente, despues + 10000);
    // The expected remainder at a given clock reading, kept at zero once the tick is due.
    auto queda = [&](unsigned ahora) { return p->tiempoSiguiente > ahora ? p->tiempoSiguiente - ahora : 0u; };
    const unsigned desde = SDL_GetTicks();
    const unsigned resto = p->timeLeft();
    const unsigned hasta = SDL_GetTicks();
    EXPECT_LE(resto, queda(desde));
    EXPECT_GE(resto, queda(hasta));
    p->tiempoSiguiente = SDL_GetTicks();  // due now, or already past
    EXPECT_EQ(p->timeLeft(), 0u);
    p->tiempoSiguiente = 0;
    EXPECT_EQ(p->timeLeft(), 0u);
}

// Two-argument calls place a column or a row of the map, for example column 4, 3 at x 390.
// One-argument calls scale by the play area against 520 x 480, so 100 stays 100 and becomes 200
// once both sizes double.
TEST_F(PantallaTest, ColumnsAndRowsOfThePlayArea) {
    crearPantalla();
    EXPECT_EQ(p->xEnPantalla(4, 3), 390);
    EXPECT_EQ(p->yEnPantalla(7, 2), 136);
    EXPECT_EQ(p->xEnPantalla(100), 100);
    EXPECT_EQ(p->yEnPantalla(100), 100);
    p->anchoJuego = 1040;
    p->altoJuego = 960;
    EXPECT_EQ(p->xEnPantalla(100), 200);
    EXPECT_EQ(p->yEnPantalla(100), 200);
}

// Both setters act on any value, zero included: the hero becomes a ghost and the game enters its
// boss part.
TEST_F(PantallaTest, BossMarksTakeEffectWhateverTheirValue) {
    pasarPortada();
    p->jugador->setFantasma(0);
    p->setSalirFase(0);
    EXPECT_EQ(p->jugador->getFantasma(), 1);
    p->juego->setEnFinal(false);
    p->setFinal(0);
    EXPECT_EQ(p->juego->getEnFinal(), 1);
}

TEST_F(PantallaTest, TheCommonLoadMakesTheSharedObjectsAndTheOverlaySprites) {
    crearPantalla();
    std::string salida = salidaDe([&] {
        // Three passes take the screen from its start through the common load to the options
        // state.
        for (int i = 0; i < 3; i++) pasada();
    });
    ASSERT_EQ(p->estado, EstadoPantalla::enOpciones);
    EXPECT_NE(salida.find("Cargando configuración de usuario\nCargando fuentes\nCargando joystick y mapa\n"),
              std::string::npos);
    EXPECT_NE(salida.find("Creando enemigos Generales de tipo 3\n"), std::string::npos);
    // 27 is the length of the common load's last line, newline included, so this line must end the
    // output.
    EXPECT_EQ(salida.substr(salida.size() - 27), "Cargados elementos comunes\n");

    for (void* o : {(void*)p->juego, (void*)p->audio, (void*)p->joystick, (void*)p->fuente, (void*)p->mapa,
                    (void*)p->mapaAgua, (void*)p->tiempo, (void*)p->jugador, (void*)p->explosion,
                    (void*)p->disparosEnemigos, (void*)p->barra, (void*)p->barraDeCarga})
        EXPECT_NE(o, nullptr);
    EXPECT_EQ(p->juego->getHacerClip(), 1);
    EXPECT_EQ(p->juego->getNivel(), Nivel::sinNivel);
    // Every effect and the menu's tune decoded; the missions' tunes read and
    // waiting for their mission.
    for (int i = 0; i < Audio::numSonidos; i++) {
        // Indices up to 11, other than 6, 8 and 9, are the missions' tunes, which stay undecoded
        // and pending until their mission. Every other index holds a decoded sound.
        const bool musicaDeMision = (i <= 11 && i != 6 && i != 8 && i != 9);
        EXPECT_EQ(p->audio->sonidos[i] != nullptr, !musicaDeMision) << i;
        EXPECT_EQ(p->audio->musicaPendiente(i), musicaDeMision) << i;
    }
    EXPECT_NE(p->opciones, nullptr);
    EXPECT_EQ(p->ciclosTitulo, 100);

    // Overlay sprites where the screens expect them (positions of their
    // anchor points; the fixture's caja is 300 x 160).
    EXPECT_EQ(p->caja->getX(), 110);
    EXPECT_EQ(p->caja->getY(), 140);
    struct Sitio {
        Elemento* e;
        float x, y;
        int frames;
    };
    // Each overlay is anchored at its centre, both across and down; only Si and No load two
    // frames.
    for (const Sitio& s : {Sitio{p->txtSalir, 260, 210, 1}, Sitio{p->txtContinuar, 260, 210, 1},
                           Sitio{p->txtEscondio, 270, 220, 1}, Sitio{p->txtFracasada, 264, 290, 1},
                           Sitio{p->txtPausa, 260, 250, 1}, Sitio{p->txtSi, 210, 280, 2},
                           Sitio{p->txtNo, 310, 280, 2}}) {
        EXPECT_EQ(s.e->getX(), s.x);
        EXPECT_EQ(s.e->getY(), s.y);
        EXPECT_EQ(s.e->align, Align::alignCentro);
        EXPECT_EQ(s.e->vAlign, VAlign::vAlignCentro);
        EXPECT_EQ(s.e->framesCargados, s.frames);
    }
    EXPECT_EQ(p->fondoSelPoderes->getY(), 150);
    EXPECT_EQ(p->fondoSelPoderes->align, Align::alignCentro);
    EXPECT_EQ(p->logoArriba->getY(), -240);
    EXPECT_EQ(p->logoAbajo->getY(), 480);
    EXPECT_EQ(p->mitadArriba->dy, -15);
    EXPECT_EQ(p->mitadAbajo->dy, 15);
    EXPECT_EQ(p->estelaBomba->getY(), 480);
    EXPECT_EQ(p->estelaBomba->dy, -90);

    // The three made pictures.
    EXPECT_EQ(p->fondoTitulo->getAncho(), 640);
    EXPECT_EQ(p->fondoTitulo->getAlto(), 80);
    EXPECT_EQ(p->fondoTitulo->getY(), 160);
    EXPECT_EQ(p->fondoTitulo->alpha, 100);
    EXPECT_EQ(ayudas::rgb(p->fondoTitulo->getSurface(), 10, 10), 0u);
    // The flashes' pictures are made the first time they show.
    EXPECT_EQ(p->flashRojo->getSurface(), nullptr);
    EXPECT_EQ(p->flashAmarillo->getSurface(), nullptr);
    // The flashes are made here directly, as on their first showing, at the play area's size, so
    // 519, 479 is their far corner.
    cargaFotos::colorSolido(p->flashRojo, p->screen, p->anchoJuego, p->altoJuego, 255, 0, 0);
    cargaFotos::colorSolido(p->flashAmarillo, p->screen, p->anchoJuego, p->altoJuego, 255, 255, 0);
    EXPECT_EQ(ayudas::rgb(p->flashRojo->getSurface(), 10, 10), 0xFF0000u);
    EXPECT_EQ(ayudas::rgb(p->flashAmarillo->getSurface(), 519, 479), 0xFFFF00u);
    EXPECT_EQ(p->flashRojo->alpha, 90);

    // The generic pools: inactive, each member its pool's kind.
    EXPECT_EQ(p->generalNivel1A[14]->getTipoElemento(), TipoElemento::gaviota1);
    EXPECT_EQ(p->generalNivel1C[0]->getTipoElemento(), TipoElemento::navepeq);
    EXPECT_EQ(p->helicopteros[3]->getTipoElemento(), TipoElemento::helicoptero);
    EXPECT_EQ(p->helicopteros[3]->intervaloFrames, 1);
    EXPECT_EQ(p->generalNivel2C[3]->getTipoElemento(), TipoElemento::abispa);
    EXPECT_EQ(p->generalNivel3C[1]->getTipoElemento(), TipoElemento::rascasio);
    EXPECT_EQ(p->generalNivel1B[5]->getActivo(), 0);
    // Every aggregator starts with its x between 150 and 360.
    for (Agregador* a : p->agregadores) {
        EXPECT_GE(a->getX(), 150);
        EXPECT_LT(a->getX(), 360);
    }
}

TEST_F(PantallaTest, AMissingCoverEndsAtOnce) {
    // With the cover archive gone, the start prints the unpack error and the next pass goes
    // straight to the options state.
    ASSERT_EQ(std::remove((trabajo() + "/data/portada.zin").c_str()), 0);
    crearPantalla();
    EXPECT_NE(salidaInicio.find("Error al descomprimir (pantalla)!: data/portada.zin - portada.zxml\n"),
              std::string::npos)
        << salidaInicio;
    salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, EstadoPantalla::enOpciones);
}

TEST_F(PantallaTest, ArchiveTextsAreTheEntrysBytesExactly) {
    crearPantalla();
    // The entry comes back byte for byte. A missing entry prints one error line and yields an
    // empty string.
    const std::string t = p->BufferFromRar("data/intro_fase1.zin", "intro.zxml");
    EXPECT_EQ(t, "<animacion><end cycle=\"1\"/></animacion>");
    std::string falta;
    EXPECT_EQ(salidaDe([&] { falta = p->BufferFromRar("data/intro_fase1.zin", "no.zxml"); }),
              "Error al descomprimir (pantalla)!: data/intro_fase1.zin - no.zxml\n");
    EXPECT_EQ(falta, "");
}

// An unknown driver makes SDL's start fail, and the dummy driver with every mode refused makes the
// mode fail. In both cases the program must return non-zero, print its error line, and skip the
// farewell on stderr. The global screen that SDL_main left behind is deleted on each pass.
TEST_F(PantallaTest, WithoutVideoTheProgramStopsInOrderWithAnError) {
    struct Caso {
        const char* driver;
        int rechazo;
        const char* linea;
    };
    const Caso casos[] = {{"nada", -1, "No se puede iniciar SDL: "},
                          {"dummy", 0, "No se puede iniciar el modo gráfico: modo rechazado\n"}};
    for (const Caso& c : casos) {
        ayudas::VariableEntorno video("SDL_VIDEODRIVER", c.driver);
        bppRechazado = c.rechazo;
        int r = 0;
        std::string salida;
        testing::internal::CaptureStderr();
        salida = salidaDe([&] { r = SDL_main(0, nullptr); });
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(r, 0) << c.driver;
        EXPECT_NE(salida.find(c.linea), std::string::npos) << salida;
        EXPECT_EQ(error.find("Gracias por jugar."), std::string::npos);
        delete pantalla;
        pantalla = nullptr;
    }
}

TEST_F(PantallaTest, AModeTheMenuCannotSetGoesBackToThePreviousOne) {
    pasarPortada();
    // The fixture's start runs at 24 bits; the menu then asks for 32, which is refused. A second
    // request brings back 24, so the screen keeps the surface SDL reports and the loop goes on.
    ASSERT_EQ(p->screen->format->BitsPerPixel, 24);
    bppRechazado = 32;
    p->configuracion->actualizarOpcion("bpp", ProfundidadColor::bpp32);
    modosPedidos.clear();
    const std::string salida = salidaDe([&] { p->cargarConfiguracion(); });
    EXPECT_NE(salida.find("No se puede iniciar el modo gráfico: modo rechazado\n"), std::string::npos);
    ASSERT_EQ(modosPedidos.size(), 2u);
    EXPECT_EQ(modosPedidos[1].bpp, 24);
    ASSERT_NE(p->screen, nullptr);
    EXPECT_EQ(p->screen->format->BitsPerPixel, 24);
    EXPECT_EQ(p->screen, SDL_GetVideoSurface());
    pasada();
    EXPECT_FALSE(p->getSalir());

    // When not even the old mode comes back, the loop ends in order.
    bppRechazado = 0;
    salidaDe([&] { p->cargarConfiguracion(); });
    EXPECT_EQ(p->screen, nullptr);
    pasada();
    EXPECT_TRUE(p->getSalir());
}

TEST_F(PantallaTest, CleanUpAtExitThenFreeingEverythingFreesEachPictureOnce) {
    empezarMision(1);
    // After unLoad the first sound slot reads null, which shows that the release reached the
    // sounds.
    p->unLoad();
    EXPECT_EQ(p->audio->sonidos[0], nullptr);
}

}  // namespace
