// The menu's main and options screens: where every picture waits and
// glides, each event of their tables, the cursor and value steps, saving,
// and option values or high-score names that a hand-edited file makes odd.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Elemento.h"
#include "MundoMenu.h"

using namespace mundomenu;
using namespace PantallaMenu;
using namespace RespuestaMenu;

namespace {

// The expected call lists: none at all, or the single playSonido 2 that each cursor or value step
// makes.
const std::vector<std::string> ninguna;
const std::vector<std::string> click = {"playSonido 2"};

class OpcionesTest : public MundoMenu {
protected:
    // Opens a screen of the main menu as a player does: the cursor on its
    // item and Enter.
    void abrir(int item) {
        // Sets the main cursor directly, then lets Enter act on it during one tick; the calls of
        // that tick are dropped so that a test's llamadas start clean.
        menu->opcion = item;
        pulsarTecla(SDLK_RETURN);
        tick();
        llamadas();
    }
    // The rows in screen order: music, sound, hardware, speed, full screen, bits.
    int valores(int fila) {
        int* v[] = {&menu->opcionMusica, &menu->opcionSonido, &menu->opcionHardware, &menu->opcionVelocidadJuego,
                    &menu->opcionFullScreen, &menu->opcionBpp};
        return *v[fila];
    }
    // The pixel where row `fila`'s value picture rests.
    Uint32 pixelValor(int fila) { return pixel(640 - 85 - 30, 180 + 34 * fila); }
};

TEST_F(OpcionesTest, EveryScreenButTheMainOneWaitsOffTheScreen) {
    crearMenu();
    EXPECT_EQ(salida, "") << "every picture of the archive loads";
    Opciones& m = *menu;
    EXPECT_EQ(m.pantallaMenu, menuPrincipal);
    EXPECT_EQ(m.opcion, 0);
    EXPECT_EQ(m.opcion_Opcion, 0);
    EXPECT_FALSE(m.enAnimacion);
    EXPECT_EQ(m.ultimoBoton, -1);
    EXPECT_STREQ(m.clave, "");
    // The main items enter from both sides, the logo from the bottom right.
    for (int i = 0; i < Opciones::numOpciones; i++) {
        // Even items wait off the left edge at -370 and odd ones off the right edge at 890, placed
        // 26 pixels apart from y 240.
        EXPECT_EQ(m.elementosOpciones[i]->getX(), i % 2 ? 890 : -120 - 250) << i;
        EXPECT_EQ(m.elementosOpciones[i]->getY(), 240 + 26 * i) << i;
    }
    EXPECT_EQ(m.imagenLogo->getX(), 300 + 640);
    EXPECT_EQ(m.imagenLogo->getY(), 480);
    EXPECT_EQ(m.imagenCaja->getY(), 480);
    // The others are parked.
    for (Elemento* t : {m.tituloOpciones, m.tituloPuntuaciones, m.tituloClave, m.imagenCreditos}) {
        EXPECT_EQ(t->getX(), 320);
        EXPECT_EQ(t->getY(), 480);
    }
    // Option rows wait off the left edge like the main items, 34 pixels apart from y 180, while
    // the bit values wait to the right of the screen.
    EXPECT_EQ(m.elementosOpciones_Opciones[3]->getX(), -200 - 250);
    EXPECT_EQ(m.elementosOpciones_Opciones[3]->getY(), 180 + 3 * 34);
    EXPECT_EQ(m.elementosBpp[2]->getX(), 840);
    EXPECT_EQ(m.elementosBpp[2]->getY(), 180 + 5 * 34);
    EXPECT_EQ(m.imagenTeclado->getX(), -300);
    EXPECT_EQ(m.imagenTeclado->getY(), -300);
    EXPECT_EQ(m.imagenCruz->getX(), 465);
    EXPECT_EQ(m.imagenCruz->getY(), 285);
}

TEST_F(OpcionesTest, TheMainScreenGlidesInAndTheLogoBobsFromItsTwelfthStep) {
    crearMenu();
    // After eleven draws the logo is still gliding; bobbing only starts on the twelfth.
    dibujar(11);
    EXPECT_FALSE(menu->balanceoLogo);
    dibujar(1);
    EXPECT_TRUE(menu->balanceoLogo);
    EXPECT_EQ(menu->imagenLogo->getY(), 89);
    dibujar(30);
    EXPECT_EQ(menu->imagenCaja->getY(), 102) << "a glide in y rests short of its target";
    EXPECT_EQ(menu->imagenCaja->getX(), 10);
    // Odd items come in from the right and still rest at x 185.
    EXPECT_NEAR(menu->elementosOpciones[3]->getX(), 185, 0.5);
    // Bobbing moves it in y only: x stops where the twelfth step left it.
    EXPECT_NEAR(menu->imagenLogo->getX(), 640 + 300 * std::pow(2.0 / 3, 12), 0.01);
    for (int i = 0; i < 100; i++) {
        dibujar(1);
        ASSERT_GE(menu->imagenLogo->getY(), 79.5f) << i;
        ASSERT_LE(menu->imagenLogo->getY(), 90.5f) << i;
    }
    // What shows: the item under the cursor lit, the others not.
    EXPECT_EQ(pixel(185, 240), colorDe("jugar_on.zimp"));
    // Item 1 lies 26 pixels below item 0 and shows unlit.
    EXPECT_EQ(pixel(185, 266), colorDe("opciones_off.zimp"));
    EXPECT_EQ(pixel(20, 200), colorDe("caja.zimp"));
    EXPECT_EQ(pixel(620, 120), colorDe("zambomelon.zimp"));
    // A corner that no picture covers shows the background.
    EXPECT_EQ(pixel(620, 470), colorDe("fondo.zimj"));
}

TEST_F(OpcionesTest, AnOpeningScreenGlidesInWhileTheMainOneGlidesOut) {
    crearMenu();
    dibujar(40);
    abrir(1);
    dibujar(40);
    EXPECT_EQ(menu->tituloOpciones->getY(), 112) << "from 480 towards 110";
    // The box glides back towards 480 and stops two pixels short of it, as every glide in y does.
    EXPECT_EQ(menu->imagenCaja->getY(), 478);
    EXPECT_LT(menu->imagenLogo->getY(), -100);
    EXPECT_FALSE(menu->balanceoLogo);
    for (int i = 0; i < Opciones::numOpciones; i++) EXPECT_GE(menu->elementosOpciones[i]->getY(), 480) << i;
    // Option rows rest at x 85, 34 pixels apart from y 180, with row 0 lit under the cursor.
    EXPECT_NEAR(menu->elementosOpciones_Opciones[0]->getX(), 85, 0.5);
    EXPECT_EQ(pixel(90, 180), colorDe("opc_vol_musica_on.zimp"));
    EXPECT_EQ(pixel(90, 214), colorDe("opc_vol_sonido_off.zimp"));
    // The defaults: medium volumes, hardware on, normal speed, windowed, 24 bits.
    EXPECT_EQ(pixelValor(0), colorDe("opc_medio_on.zimp"));
    EXPECT_EQ(pixelValor(1), colorDe("opc_medio_off.zimp"));
    EXPECT_EQ(pixelValor(2), colorDe("opc_si_off.zimp"));
    EXPECT_EQ(pixelValor(3), colorDe("opc_normal_off.zimp"));
    EXPECT_EQ(pixelValor(4), colorDe("opc_no_off.zimp"));
    EXPECT_EQ(pixelValor(5), colorDe("opc_24bpp_off.zimp"));
}

// ---- Main screen -----------------------------------------------------------------

struct CasoPrincipal {
    // The main cursor before the event, the event itself, the tick's result, and then the cursor,
    // screen, draw count and calls after the tick.
    const char* nombre;
    int opcion;
    std::function<void()> evento;
    int respuesta;
    int opcionDespues;
    int pantallaDespues;
    int dibujos;  // made by the tick
    std::vector<std::string> llamadas;
};

// Lets gtest print a case by its name.
void PrintTo(const CasoPrincipal& c, std::ostream* os) { *os << c.nombre; }

// The calls that start play, in order; the level is 1 for jugar and 0 for the how-to-play.
const std::vector<std::string> arranque(int nivel) {
    return {"terminarMusica",     "initSpriteNivel " + std::to_string(nivel),
            "iniciarPantalla",    "iniciarJuego",
            "establecerContinue", "setZonaSobrepasada 0",
            "empezarMusicaFase"};
}

class EventosPrincipal : public OpcionesTest, public ::testing::WithParamInterface<CasoPrincipal> {};

TEST_P(EventosPrincipal, OneEventOneTick) {
    const CasoPrincipal& c = GetParam();
    crearMenu();
    menu->opcion = c.opcion;
    // The background's draw counter, read before the event so that only the tick's draws are
    // compared.
    const int antes = dibujos();
    c.evento();
    EXPECT_EQ(tick(), c.respuesta);
    EXPECT_EQ(menu->opcion, c.opcionDespues);
    EXPECT_EQ(menu->pantallaMenu, c.pantallaDespues);
    EXPECT_EQ(dibujos() - antes, c.dibujos);
    EXPECT_EQ(llamadas(), c.llamadas);
}

// Builds an axis event: axis 1 moves up and down, axis 0 left and right.
auto eje = [](int e, Sint16 v) { return [e, v] { moverEje(e, v); }; };

// An axis moves the cursor only beyond 3200 either way: 3201 moves it and 3200 does not. Quitting
// and starting play draw once, and the other events draw twice. Opening a screen makes no calls,
// while Enter on jugar or button 0 on the how-to-play starts play and stays on the main screen.
INSTANTIATE_TEST_SUITE_P(
    Casos, EventosPrincipal,
    ::testing::Values(
        CasoPrincipal{"WindowCloseQuits", 0, cerrarVentana, salir, 0, menuPrincipal, 1, ninguna},
        CasoPrincipal{"EscapeQuits", 3, tecla(SDLK_ESCAPE), salir, 3, menuPrincipal, 1, ninguna},
        CasoPrincipal{"UpOnJugarWrapsToSalir", 0, tecla(SDLK_UP), sinCambio, 7, menuPrincipal, 2, click},
        CasoPrincipal{"DownOnSalirWrapsToJugar", 7, tecla(SDLK_DOWN), sinCambio, 0, menuPrincipal, 2, click},
        CasoPrincipal{"AxisUp", 2, eje(1, -3201), sinCambio, 1, menuPrincipal, 2, click},
        CasoPrincipal{"AxisDown", 2, eje(1, 3201), sinCambio, 3, menuPrincipal, 2, click},
        CasoPrincipal{"AxisAtMinus3200DoesNothing", 2, eje(1, -3200), sinCambio, 2, menuPrincipal, 2, ninguna},
        CasoPrincipal{"AxisAt3200DoesNothing", 2, eje(1, 3200), sinCambio, 2, menuPrincipal, 2, ninguna},
        CasoPrincipal{"SideAxisDoesNothing", 2, eje(0, -32000), sinCambio, 2, menuPrincipal, 2, ninguna},
        CasoPrincipal{"LeftDoesNothing", 2, tecla(SDLK_LEFT), sinCambio, 2, menuPrincipal, 2, ninguna},
        CasoPrincipal{"OtherButtonDoesNothing", 2, boton(1), sinCambio, 2, menuPrincipal, 2, ninguna},
        CasoPrincipal{"MouseIsIgnoredWithoutADrawing", 2, moverRaton, sinCambio, 2, menuPrincipal, 1, ninguna},
        CasoPrincipal{"EnterOnOpciones", 1, tecla(SDLK_RETURN), sinCambio, 1, menuOpciones, 2, ninguna},
        CasoPrincipal{"ButtonZeroOnControles", 2, boton(0), sinCambio, 2, menuControles, 2, ninguna},
        CasoPrincipal{"EnterOnPuntuaciones", 3, tecla(SDLK_RETURN), sinCambio, 3, menuPuntuaciones, 2, ninguna},
        CasoPrincipal{"EnterOnClaves", 4, tecla(SDLK_RETURN), sinCambio, 4, menuClave, 2, ninguna},
        CasoPrincipal{"EnterOnCreditos", 6, tecla(SDLK_RETURN), sinCambio, 6, menuCreditos, 2, ninguna},
        CasoPrincipal{"EnterOnSalirQuits", 7, tecla(SDLK_RETURN), salir, 7, menuPrincipal, 1, ninguna},
        CasoPrincipal{"EnterOnJugarStartsMissionOne", 0, tecla(SDLK_RETURN), enJuego, 0, menuPrincipal, 1,
                      arranque(1)},
        CasoPrincipal{"ButtonZeroOnComoJugarStartsTheHowToPlay", 5, boton(0), enComoJugar, 5, menuPrincipal, 1,
                      arranque(0)}),
    [](const ::testing::TestParamInfo<CasoPrincipal>& i) { return std::string(i.param.nombre); });

// Enter opens options, yet the Down queued in the same tick still goes to the main handler.
TEST_F(OpcionesTest, OneHandlerReadsEveryEventOfATick) {
    crearMenu();
    menu->opcion = 1;
    pulsarTecla(SDLK_RETURN);
    pulsarTecla(SDLK_DOWN);
    EXPECT_EQ(tick(), sinCambio);
    EXPECT_EQ(menu->pantallaMenu, menuOpciones);
    EXPECT_EQ(menu->opcion, 2) << "the main screen's handler read the Down too";
    EXPECT_EQ(menu->opcion_Opcion, 0);
    // From the next tick on the options screen reads the keys.
    pulsarTecla(SDLK_DOWN);
    tick();
    EXPECT_EQ(menu->opcion, 2);
    EXPECT_EQ(menu->opcion_Opcion, 1);
}

// ---- Options screen ---------------------------------------------------------------

struct CasoOpciones {
    // valores and valoresDespues hold the six option values in the same order as valores(fila).
    const char* nombre;
    int fila;
    std::vector<int> valores;  // the six values before
    std::function<void()> evento;
    int respuesta;
    int filaDespues;
    std::vector<int> valoresDespues;
    int pantallaDespues;
    int dibujos;
    std::vector<std::string> llamadas;
};

void PrintTo(const CasoOpciones& c, std::ostream* os) { *os << c.nombre; }

class EventosOpciones : public OpcionesTest, public ::testing::WithParamInterface<CasoOpciones> {};

TEST_P(EventosOpciones, OneEventOneTick) {
    const CasoOpciones& c = GetParam();
    crearMenu();
    // Kept so the test can show that the tick saved nothing.
    const std::string archivo = leerOpciones();
    abrir(1);
    ASSERT_EQ(menu->pantallaMenu, menuOpciones);
    // The cursor row and the values are set directly after opening, replacing what the file gave.
    menu->opcion_Opcion = c.fila;
    int* v[] = {&menu->opcionMusica, &menu->opcionSonido, &menu->opcionHardware, &menu->opcionVelocidadJuego,
                &menu->opcionFullScreen, &menu->opcionBpp};
    for (int i = 0; i < 6; i++) *v[i] = c.valores[size_t(i)];
    const int antes = dibujos();
    c.evento();
    EXPECT_EQ(tick(), c.respuesta);
    EXPECT_EQ(menu->opcion_Opcion, c.filaDespues);
    for (int i = 0; i < 6; i++) EXPECT_EQ(valores(i), c.valoresDespues[size_t(i)]) << "fila " << i;
    EXPECT_EQ(menu->pantallaMenu, c.pantallaDespues);
    EXPECT_EQ(dibujos() - antes, c.dibujos);
    EXPECT_EQ(llamadas(), c.llamadas);
    EXPECT_EQ(leerOpciones(), archivo) << "nothing is saved";
}

// The defaults: medium volumes (2 of 0 to 3), hardware on, normal speed (1 of 0 to 2), windowed,
// 24 bits (1 of 0 to 2).
const std::vector<int> v0 = {2, 2, 1, 1, 0, 1};

// Volumes wrap between nulo 0 and alto 3, speed between lento 0 and rapido 2, and bits between 16
// (0) and 32 (2). Hardware and full screen flip between 0 and 1. Side steps on the guardar and
// volver rows only click. Escape, or Enter or button 0 on volver, goes back and keeps the edits in
// memory. Window close draws once and quits.
INSTANTIATE_TEST_SUITE_P(
    Casos, EventosOpciones,
    ::testing::Values(
        CasoOpciones{"UpOnTheFirstRowWrapsToVolverMenu", 0, v0, tecla(SDLK_UP), sinCambio, 7, v0, menuOpciones, 2,
                     click},
        CasoOpciones{"DownOnVolverMenuWrapsToTheFirstRow", 7, v0, tecla(SDLK_DOWN), sinCambio, 0, v0, menuOpciones, 2,
                     click},
        CasoOpciones{"AxisDown", 3, v0, eje(1, 3201), sinCambio, 4, v0, menuOpciones, 2, click},
        CasoOpciones{"AxisAt3200DoesNothing", 3, v0, eje(1, 3200), sinCambio, 3, v0, menuOpciones, 2, ninguna},
        CasoOpciones{"LeftOnNuloGivesAlto", 0, {0, 2, 1, 1, 0, 1}, tecla(SDLK_LEFT), sinCambio, 0,
                     {3, 2, 1, 1, 0, 1}, menuOpciones, 2, click},
        CasoOpciones{"RightOnAltoGivesNulo", 1, {2, 3, 1, 1, 0, 1}, eje(0, 3201), sinCambio, 1, {2, 0, 1, 1, 0, 1},
                     menuOpciones, 2, click},
        CasoOpciones{"RightTogglesSiToNo", 2, v0, tecla(SDLK_RIGHT), sinCambio, 2, {2, 2, 0, 1, 0, 1}, menuOpciones,
                     2, click},
        CasoOpciones{"LeftTogglesNoToSi", 4, v0, eje(0, -3201), sinCambio, 4, {2, 2, 1, 1, 1, 1}, menuOpciones, 2,
                     click},
        CasoOpciones{"LeftOnLentoGivesRapido", 3, {2, 2, 1, 0, 0, 1}, tecla(SDLK_LEFT), sinCambio, 3,
                     {2, 2, 1, 2, 0, 1}, menuOpciones, 2, click},
        CasoOpciones{"RightOn32BitsGives16", 5, {2, 2, 1, 1, 0, 2}, tecla(SDLK_RIGHT), sinCambio, 5,
                     {2, 2, 1, 1, 0, 0}, menuOpciones, 2, click},
        CasoOpciones{"SideAxisAt3200DoesNothing", 0, v0, eje(0, -3200), sinCambio, 0, v0, menuOpciones, 2, ninguna},
        CasoOpciones{"LeftOnGuardarOnlyClicks", 6, v0, tecla(SDLK_LEFT), sinCambio, 6, v0, menuOpciones, 2, click},
        CasoOpciones{"RightOnVolverMenuOnlyClicks", 7, v0, tecla(SDLK_RIGHT), sinCambio, 7, v0, menuOpciones, 2,
                     click},
        CasoOpciones{"EnterOnAValueRowDoesNothing", 2, v0, tecla(SDLK_RETURN), sinCambio, 2, v0, menuOpciones, 2,
                     ninguna},
        CasoOpciones{"EscapeGoesBackWithoutSaving", 3, {3, 3, 0, 2, 1, 2}, tecla(SDLK_ESCAPE), sinCambio, 3,
                     {3, 3, 0, 2, 1, 2}, menuPrincipal, 2, ninguna},
        CasoOpciones{"EnterOnVolverMenuGoesBack", 7, v0, tecla(SDLK_RETURN), sinCambio, 7, v0, menuPrincipal, 2,
                     ninguna},
        CasoOpciones{"ButtonZeroOnVolverMenuGoesBack", 7, v0, boton(0), sinCambio, 7, v0, menuPrincipal, 2, ninguna},
        CasoOpciones{"OtherButtonDoesNothing", 7, v0, boton(2), sinCambio, 7, v0, menuOpciones, 2, ninguna},
        CasoOpciones{"WindowCloseQuits", 0, v0, cerrarVentana, salir, 0, v0, menuOpciones, 1, ninguna},
        CasoOpciones{"MouseStillDraws", 0, v0, moverRaton, sinCambio, 0, v0, menuOpciones, 2, ninguna}),
    [](const ::testing::TestParamInfo<CasoOpciones>& i) { return std::string(i.param.nombre); });

TEST_F(OpcionesTest, EscapeForgetsTheEditsAndReopeningShowsTheSavedValues) {
    escribirOpciones("vol_musica:1\nvol_sonido:3\nace_hardware:0\nvel_juego:2\nfullscreen:1\nbpp:0\n");
    crearMenu();
    abrir(1);
    EXPECT_EQ(menu->opcionMusica, 1);
    // All four keys go to the options handler in one tick: music goes from 1 to 2, the cursor
    // moves to row 1, sound goes from 3 to 2, and then the menu returns to the main screen.
    for (SDLKey k : {SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_ESCAPE}) pulsarTecla(k);
    tick();
    EXPECT_EQ(menu->opcionMusica, 2);
    EXPECT_EQ(menu->opcionSonido, 2);
    EXPECT_EQ(menu->pantallaMenu, menuPrincipal);
    // Reopening reads the values from the configuration again, so the unsaved 2s are gone.
    abrir(1);
    EXPECT_EQ(menu->opcionMusica, 1);
    EXPECT_EQ(menu->opcionSonido, 3);
    EXPECT_EQ(menu->opcion_Opcion, 1) << "a screen opens with its cursor where it was left";
    EXPECT_EQ(leerOpciones(), "vol_musica:1\nvol_sonido:3\nace_hardware:0\nvel_juego:2\nfullscreen:1\nbpp:0\n");
}

TEST_F(OpcionesTest, SavingWritesTheSixLinesInOrderAndReturnsTheTick) {
    // The expected tick result for speeds 0, 1 and 2.
    const int ticks[] = {velocidadLento, velocidadNormal, velocidadRapido};
    for (int velocidad = 0; velocidad < 3; velocidad++) {
        SCOPED_TRACE(velocidad);
        crearMenu();
        abrir(1);
        const std::vector<int> v = {3, 0, 0, velocidad, 1, 2};
        menu->opcionMusica = v[0];
        menu->opcionSonido = v[1];
        menu->opcionHardware = v[2];
        menu->opcionVelocidadJuego = v[3];
        menu->opcionFullScreen = v[4];
        menu->opcionBpp = v[5];
        // Row 6 is guardar.
        menu->opcion_Opcion = 6;
        pulsarTecla(SDLK_RETURN);
        const int antes = dibujos();
        EXPECT_EQ(tick(), ticks[velocidad]);
        EXPECT_EQ(dibujos() - antes, 2) << "the tick's drawing and the one after saving";
        EXPECT_EQ(leerOpciones(), "vol_musica:3\nvol_sonido:0\nace_hardware:0\nvel_juego:" + std::to_string(velocidad) +
                                      "\nfullscreen:1\nbpp:2\n");
        // The configuration is read again from what was just written.
        EXPECT_EQ(configuracion->getOpcion("vel_juego"), velocidad);
        EXPECT_EQ(llamadas(), std::vector<std::string>{"cargarConfiguracion"});
        EXPECT_EQ(menu->pantallaMenu, menuPrincipal);
        // The main items glide in again from their sides.
        EXPECT_LT(menu->elementosOpciones[0]->getX(), 0);
        EXPECT_GT(menu->elementosOpciones[1]->getX(), 640);
        // crearMenu makes a new menu without freeing the old one, so each round deletes its own;
        // setting it to null leaves TearDown nothing to delete.
        delete menu;
        menu = nullptr;
    }
}

TEST_F(OpcionesTest, SavingDrawsOnTheScreenOfTheNewVideoMode) {
    crearMenu();
    abrir(1);
    // A second 640 by 480 surface stands for the screen that a new video mode gives.
    SDL_Surface* nuevo = ayudas::lamina(32, 640, 480, 0, SDL_Rect{0, 0, 0, 0}, 0);
    pantalla->screenNuevo = nuevo;
    menu->opcion_Opcion = 6;
    pulsarTecla(SDLK_RETURN);
    tick();
    EXPECT_EQ(ayudas::rgb(nuevo, 620, 470), colorDe("fondo.zimj"));
    // Pointed back at the suite's screen before the new surface is freed.
    pantalla->screen = screen;
    SDL_FreeSurface(nuevo);
}

// ---- What a hand-edited file can hold -------------------------------------------------

TEST_F(OpcionesTest, AValueOutOfRangeDrawsNoPictureAndKeepsTheStepRules) {
    // Every value is out of its range, either below zero or above the top value of its row.
    escribirOpciones("vol_musica:-1\nvol_sonido:4\nace_hardware:2\nvel_juego:3\nfullscreen:-5\nbpp:5\n");
    crearMenu();
    abrir(1);
    dibujar(40);
    // No value picture matches these values, so each value spot shows the background.
    for (int fila = 0; fila < Opciones::numGrupos; fila++)
        EXPECT_EQ(pixelValor(fila), colorDe("fondo.zimj")) << "fila " << fila;
    // A step tests the bounds before it moves.
    struct Paso {
        int fila;
        SDLKey tecla;
        int valor;
    };
    // Traced: music -1 with Right gives 0, sound 4 with Left gives 3, hardware 2 with Right gives
    // 0, full screen -5 with Right gives -4, and bits 5 with Left gives 4; speed stays at 3 for
    // the save.
    const Paso pasos[] = {
        {0, SDLK_RIGHT, 0}, {1, SDLK_LEFT, 3}, {2, SDLK_RIGHT, 0}, {4, SDLK_RIGHT, -4}, {5, SDLK_LEFT, 4},
    };
    for (const Paso& p : pasos) {
        menu->opcion_Opcion = p.fila;
        pulsarTecla(p.tecla);
        tick();
        EXPECT_EQ(valores(p.fila), p.valor) << "fila " << p.fila;
    }
    // Saving writes the values as they are; a speed out of range gives no
    // tick, and the handler goes on with the tick's next event.
    menu->opcion_Opcion = 6;
    pulsarTecla(SDLK_RETURN);
    pulsarTecla(SDLK_UP);
    EXPECT_EQ(tick(), sinCambio);
    // The out-of-range speed 3 is written as it stands, next to the stepped values.
    EXPECT_EQ(leerOpciones(), "vol_musica:0\nvol_sonido:3\nace_hardware:0\nvel_juego:3\nfullscreen:-4\nbpp:4\n");
    EXPECT_EQ(menu->pantallaMenu, menuPrincipal);
    // The Up moved opcion_Opcion from 6 to 5 after the save, even though the screen had already
    // gone back to the main one.
    EXPECT_EQ(menu->opcion_Opcion, 5);
}

TEST_F(OpcionesTest, AnEmptyHighScoreNameDrawsAsAnEmptyName) {
    // The first line has no name; its 100 points sort fourth, at index 3.
    escribirPuntuaciones(":100\nBea:900\nCarlos:50\nDani:300\nEva:200\n");
    crearMenu();
    ASSERT_EQ(configuracion->getPuntuacionNombre(3), std::string());
    // An empty name renders no surface, while its points still render one.
    EXPECT_EQ(menu->nombresPuntuaciones[3]->getSurface(), nullptr);
    ASSERT_NE(menu->puntosPuntuaciones[3]->getSurface(), nullptr);
    abrir(3);
    dibujar(40);
    EXPECT_EQ(menu->nombresPuntuaciones[3]->getSurface(), nullptr);
    // The points of that entry show in their place.
    SDL_Surface* puntos = menu->puntosPuntuaciones[3]->getSurface();
    bool blanco = false;
    // Row 3 lies at y 215 + 40 * 3 = 335; some white pixel of the points must show between x 390
    // and the end of the points' width.
    for (int x = 390; x < 390 + puntos->w && !blanco; x++) blanco = pixel(x, 215 + 40 * 3) == 0xFFFFFF;
    EXPECT_TRUE(blanco);
}

// ---- High-score table -----------------------------------------------------------------

TEST_F(OpcionesTest, TheHighScoresShowSortedYellowNamesAndWhitePointsWithAShadow) {
    escribirPuntuaciones("Ana:100\nBea:900\nCarlos:50\nDani:300\nEva:200\n");
    crearMenu();
    // Sorted by points, highest first: 900, 300, 200, 100, 50.
    const char* nombres[] = {"Bea", "Dani", "Eva", "Ana", "Carlos"};
    for (int i = 0; i < 5; i++) EXPECT_STREQ(configuracion->getPuntuacionNombre(i), nombres[i]);
    struct Texto {
        Elemento* e;
        Uint32 color;
    };
    // Names render yellow 0xFFE617 and points render white.
    const Texto textos[] = {{menu->nombresPuntuaciones[0], 0xFFE617}, {menu->puntosPuntuaciones[0], 0xFFFFFF}};
    for (const Texto& t : textos) {
        SDL_Surface* s = t.e->getSurface();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->flags & SDL_SRCCOLORKEY);
        // The corner pixel is the 0x000050 ground, which the colour key hides.
        EXPECT_EQ(ayudas::rgb(s, 0, 0), 0x000050u) << "the ground is keyed out";
        bool letra = false, sombra = false;
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++) {
                letra = letra || ayudas::rgb(s, x, y) == t.color;
                // A black pixel can only come from the shadow.
                sombra = sombra || ayudas::rgb(s, x, y) == 0;
            }
        EXPECT_TRUE(letra);
        EXPECT_TRUE(sombra);
        // The shadow lies 5 pixels right and down: the bottom-right corner
        // strip holds shadow only.
        for (int y = 0; y < s->h; y++) EXPECT_NE(ayudas::rgb(s, s->w - 1, y), t.color);
    }
    // Opening the screen renders the table again from the configuration.
    configuracion->guardarPuntuacion("Zoe", 5000);
    abrir(3);
    EXPECT_STREQ(configuracion->getPuntuacionNombre(0), "Zoe");
    dibujar(40);
    // After the glide, names rest at x 150 and points at x 390.
    EXPECT_NEAR(menu->nombresPuntuaciones[0]->getX(), 150, 0.5);
    EXPECT_NEAR(menu->puntosPuntuaciones[0]->getX(), 390, 0.5);
    EXPECT_EQ(menu->tituloPuntuaciones->getY(), 112);
}

}  // namespace
