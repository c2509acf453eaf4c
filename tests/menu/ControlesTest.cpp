// The controls screen with its joystick test, and the high-score and
// credits screens: what each event does there, the button captions, the
// test cross and the glides back to the main screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Elemento.h"
#include "MundoMenu.h"

using namespace mundomenu;
using namespace PantallaMenu;
using namespace RespuestaMenu;

namespace {

class ControlesTest : public MundoMenu {
protected:
    // Item 2 opens the controls screen, 3 the high scores and 6 the credits.
    void abrir(int item) {
        crearMenu();
        menu->opcion = item;
        pulsarTecla(SDLK_RETURN);
        tick();
        llamadas();
    }
};

struct CasoVolver {
    const char* nombre;
    int item;
    std::function<void()> evento;
    // -1 means the screen stays open.
    int pantallaDespues;
    // Two drawings when the screen is left, one when it stays.
    int dibujos;  // made by the tick
};

// With this, a failing case is printed by its name instead of its raw bytes.
void PrintTo(const CasoVolver& c, std::ostream* os) { *os << c.nombre; }

class EventosVolver : public ControlesTest, public ::testing::WithParamInterface<CasoVolver> {};

TEST_P(EventosVolver, OneEventOneTick) {
    const CasoVolver& c = GetParam();
    abrir(c.item);
    const int abierta = menu->pantallaMenu;
    const int antes = dibujos();
    c.evento();
    EXPECT_EQ(tick(), sinCambio);
    EXPECT_EQ(menu->pantallaMenu, c.pantallaDespues == -1 ? abierta : c.pantallaDespues);
    EXPECT_EQ(dibujos() - antes, c.dibujos);
    EXPECT_TRUE(llamadas().empty());
}

auto ejeMovido = [] { moverEje(1, 32000); };
const int sigue = -1;

// On the controls screen a button stays, because it shows its caption there; on the scores and
// credits screens a key or any button leaves.
INSTANTIATE_TEST_SUITE_P(
    Casos, EventosVolver,
    ::testing::Values(CasoVolver{"ControlsAnyKeyLeaves", 2, tecla(SDLK_a), menuPrincipal, 2},
                      CasoVolver{"ControlsEscapeLeaves", 2, tecla(SDLK_ESCAPE), menuPrincipal, 2},
                      CasoVolver{"ControlsButtonStays", 2, boton(0), sigue, 1},
                      CasoVolver{"ControlsWindowCloseIsIgnored", 2, cerrarVentana, sigue, 1},
                      CasoVolver{"ControlsAxisIsIgnored", 2, ejeMovido, sigue, 1},
                      CasoVolver{"ScoresAnyKeyLeaves", 3, tecla(SDLK_SPACE), menuPrincipal, 2},
                      CasoVolver{"ScoresButtonLeaves", 3, boton(3), menuPrincipal, 2},
                      CasoVolver{"ScoresWindowCloseIsIgnored", 3, cerrarVentana, sigue, 1},
                      CasoVolver{"ScoresAxisIsIgnored", 3, ejeMovido, sigue, 1},
                      CasoVolver{"CreditsAnyKeyLeaves", 6, tecla(SDLK_RETURN), menuPrincipal, 2},
                      CasoVolver{"CreditsButtonLeaves", 6, boton(1), menuPrincipal, 2},
                      CasoVolver{"CreditsWindowCloseIsIgnored", 6, cerrarVentana, sigue, 1},
                      CasoVolver{"CreditsMouseIsIgnored", 6, moverRaton, sigue, 1}),
    [](const ::testing::TestParamInfo<CasoVolver>& i) { return std::string(i.param.nombre); });

TEST_F(ControlesTest, EachScreenGlidesInAndLeavingParksItAgain) {
    struct Caso {
        int item;
        std::function<Elemento*(Opciones&)> sprite;
        float xDentro, yDentro, xFuera, yFuera;
    };
    const Caso casos[] = {
        {2, [](Opciones& m) { return m.imagenTeclado; }, 10, 120, -300, 120},
        {2, [](Opciones& m) { return m.imagenJoystick; }, 325, 120, 640, 120},
        {3, [](Opciones& m) { return m.tituloPuntuaciones; }, 320, 112, 320, 480},
        {6, [](Opciones& m) { return m.imagenCreditos; }, 320, 112, 320, 480},
        {4, [](Opciones& m) { return m.tituloClave; }, 320, 112, 320, 480},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        abrir(c.item);
        // Forty drawings are enough for the glide in to finish before the position is read.
        dibujar(40);
        Elemento* e = c.sprite(*menu);
        EXPECT_NEAR(e->getX(), c.xDentro, 0.5);
        EXPECT_EQ(e->getY(), c.yDentro);
        pulsarTecla(SDLK_ESCAPE);
        tick();
        ASSERT_EQ(menu->pantallaMenu, menuPrincipal);
        dibujar(40);
        EXPECT_NEAR(e->getX(), c.xFuera, 0.5);
        // The screens that leave downwards only need to be within two pixels of the lower edge.
        EXPECT_GE(e->getY(), c.yFuera - 2);
        EXPECT_NEAR(menu->elementosOpciones[0]->getX(), 185, 0.5) << "the main items are back";
        delete menu;
        menu = nullptr;
    }
}

TEST_F(ControlesTest, AButtonShowsItsCaptionOnThirtyDrawings) {
    const char* leyendas[] = {"opc_disparo.zimp", "opc_sel_poder.zimp", "opc_usar_poder.zimp", "opc_intercom.zimp"};
    for (int b = 0; b < 4; b++) {
        SCOPED_TRACE(b);
        abrir(2);
        dibujar(40);
        pulsarBoton(b);
        tick();
        EXPECT_EQ(menu->ultimoBoton, b);
        EXPECT_EQ(menu->ciclosBoton, 30);
        int vistas = 0;
        for (int i = 0; i < 40; i++) {
            menu->dibujar();
            // The pixel at (482, 405) takes the colour of the caption image while it shows.
            vistas += pixel(482, 405) == colorDe(leyendas[b]);
        }
        EXPECT_EQ(vistas, 30);
        // When the thirty drawings are used up, the last button returns to -1.
        EXPECT_EQ(menu->ultimoBoton, -1);
        delete menu;
        menu = nullptr;
    }
    // A button above 3 has no caption and no count.
    abrir(2);
    dibujar(40);
    // Button 5 is recorded and counted like the others, but none of the four captions is drawn.
    pulsarBoton(5);
    tick();
    dibujar(5);
    EXPECT_EQ(menu->ultimoBoton, 5);
    EXPECT_EQ(menu->ciclosBoton, 30);
    for (const char* l : leyendas) EXPECT_NE(pixel(482, 405), colorDe(l));
}

TEST_F(ControlesTest, WithoutAJoystickTheSignSaysSoAndNoCrossShows) {
    abrir(2);
    dibujar(40);
    EXPECT_EQ(pixel(482, 215), colorDe("opc_joy_noconect.zimp"));
    EXPECT_EQ(pixel(477, 297), colorDe("joystick.zimp"));
    // The sign and the image follow the flag on the very next drawing.
    pantalla->hayJoystick = true;
    dibujar(1);
    EXPECT_EQ(pixel(482, 215), colorDe("opc_joy_conect.zimp"));
    EXPECT_EQ(pixel(477, 297), colorDe("cruz.zimp"));
}

TEST_F(ControlesTest, TheCrossFollowsTheStickUpToItsBox) {
    struct Caso {
        Sint16 eje0, eje1;
        float x, y;
    };
    // The cross is centred at (465, 285) and kept inside x 430 to 500 and y 250 to 313. Axis
    // values up to 3200 in size leave it centred; 3201 already sends it towards the edge.
    const Caso casos[] = {
        {-32000, 0, 430, 285}, {32000, 0, 500, 285}, {0, -32000, 465, 250}, {0, 32000, 465, 313},
        {-3200, 3200, 465, 285}, {-3201, 3201, 430, 313},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.eje0 << " " << c.eje1);
        abrir(2);
        pantalla->hayJoystick = true;
        pantalla->ejes[0] = c.eje0;
        pantalla->ejes[1] = c.eje1;
        menu->dibujar();
        if (c.x != 465) {
            // One drawing moves the cross 7 pixels from 465, giving 458 or 472.
            EXPECT_EQ(menu->imagenCruz->getX(), c.eje0 < 0 ? 458 : 472) << "7 pixels a drawing";
        }
        // Twenty drawings are well over the five that 35 pixels at 7 a drawing take to reach the
        // box edge.
        dibujar(20);
        EXPECT_EQ(menu->imagenCruz->getX(), c.x);
        EXPECT_EQ(menu->imagenCruz->getY(), c.y);
        // It keeps its place between visits, and moves only on this screen.
        pulsarTecla(SDLK_a);
        tick();
        dibujar(5);
        EXPECT_EQ(menu->imagenCruz->getX(), c.x);
        EXPECT_EQ(menu->imagenCruz->getY(), c.y);
        delete menu;
        menu = nullptr;
    }
}

}  // namespace
