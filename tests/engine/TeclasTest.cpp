// Stops, quit keys, the end cycle and develop mode, with pushed events.
#include <gtest/gtest.h>

#include "Escena.h"

using namespace escena;

namespace {


// Fixture whose archive holds one red 10 by 10 picture.
class TeclasTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        archivo("t.zin", {{"rojo.zimp", bmpSolido(10, 10, 255, 0, 0)}});
    }

    static std::string conStop(const std::string& texto) {
        // The picture moves from x 0 to 190 over cycles 0 to 20, 10 pixels a cycle, so its place
        // shows whether the scene advanced. The stop at cycle 3 has the given control contents.
        return "<a><end cycle=\"20\"/><stop cycle=\"3\"/><control>" + texto +
               "</control><object name=\"r\" type=\"image\"><data file=\"rojo.zimp\"/>"
               "<motion><cycle begin=\"0\" end=\"20\"/><coord-begin x=\"0\" y=\"0\"/><coord-end x=\"190\"/>"
               "</motion></object></a>";
    }
};

TEST_F(TeclasTest, AStopWaitsForAKeyShowingItsText) {
    auto a = cargar(conStop("<text-stop text=\"Pulsa una tecla\" font-ttf=\"$fuente$\" font-size=\"16\" fgR=\"255\" "
                            "fgG=\"255\" fgB=\"255\" x=\"320\" y=\"400\" align=\"center\"/>"));
    // Three calls reach cycle 3, where the stop holds.
    for (int i = 0; i < 3; i++) EXPECT_FALSE(a->DrawAnimation());
    ASSERT_EQ(a->ciclo, 3);
    int xRojo = caja(pantalla, rojo, 0).x;

    for (int i = 0; i < 3; i++) {
        EXPECT_FALSE(a->DrawAnimation());
        EXPECT_EQ(a->ciclo, 3) << "waits at its cycle";
    }
    SDL_Rect texto = caja(pantalla, blanco, 0);
    EXPECT_GT(texto.w, 0);
    EXPECT_GE(texto.y, 400);
    // The text is centred on x 320, so its box must straddle it.
    EXPECT_LT(texto.x, 320);
    EXPECT_GT(texto.x + texto.w, 320);
    // The waiting calls neither advance nor move the scene.
    EXPECT_EQ(caja(pantalla, rojo, 0).x, xRojo) << "the scene under the text is left as it was";

    pulsarBoton(0);
    cerrarVentana();
    EXPECT_FALSE(a->DrawAnimation());
    // Only a key ends a stop's wait.
    EXPECT_EQ(a->ciclo, 3) << "joystick buttons and other events do not end a wait";

    pulsarTecla(SDLK_a);
    // The key that ends the wait is not also taken as a quit key, so the call returns false and
    // the cycle moves on to 4.
    EXPECT_FALSE(a->DrawAnimation()) << "the key that ends the wait is used up by it";
    EXPECT_EQ(a->ciclo, 4);
    EXPECT_FALSE(a->DrawAnimation());
    // From cycle 5, the end at cycle 20 comes on the 15th call.
    EXPECT_EQ(jugar(*a, 30), 15);
}

TEST_F(TeclasTest, EscapeAtAStopEndsThatVeryCall) {
    auto a = cargar(conStop(""));
    EXPECT_EQ(jugar(*a, 3), 0);
    EXPECT_FALSE(a->DrawAnimation());
    pulsarTecla(SDLK_ESCAPE);
    // Escape during a stop ends that call, yet the cycle has still moved on to 4.
    EXPECT_TRUE(a->DrawAnimation());
    EXPECT_EQ(a->ciclo, 4);
}

TEST_F(TeclasTest, AStopWithoutTextDrawsNothingWhileItWaits) {
    auto a = cargar(conStop(""));
    EXPECT_EQ(jugar(*a, 3), 0);
    SDL_Rect marca{600, 400, 5, 5};
    // A white mark drawn outside the scene survives the waiting call, so that call neither clears
    // nor redraws the screen.
    SDL_FillRect(pantalla, &marca, SDL_MapRGB(pantalla->format, 255, 255, 255));
    EXPECT_FALSE(a->DrawAnimation());
    EXPECT_EQ(rgb(pantalla, 602, 402), blanco);
    EXPECT_EQ(a->ciclo, 3);
}

TEST_F(TeclasTest, QuitKeysAndButtons) {
    struct {
        const char* nombre;
        bool soloEscape;
        std::function<void()> evento;
        bool termina;
    } casos[] = {
        {"any key", false, [] { pulsarTecla(SDLK_a); }, true},
        {"any button", false, [] { pulsarBoton(3); }, true},
        {"window close is dropped", false, cerrarVentana, false},
        {"escape only: other key", true, [] { pulsarTecla(SDLK_a); }, false},
        {"escape only: button 1", true, [] { pulsarBoton(1); }, false},
        {"escape only: escape", true, [] { pulsarTecla(SDLK_ESCAPE); }, true},
        {"escape only: button 0", true, [] { pulsarBoton(0); }, true},
    };
    for (const auto& c : casos) {
        // With key-quit set to ESCAPE, only escape or joystick button 0 ends the animation.
        auto a = cargar(std::string("<a>") + (c.soloEscape ? "<key-quit value=\"ESCAPE\"/>" : "") + "</a>");
        EXPECT_FALSE(a->DrawAnimation()) << c.nombre;
        c.evento();
        EXPECT_EQ(a->DrawAnimation(), c.termina) << c.nombre;
        SDL_Event e;
        // The queue is empty after the call, even when the event did not end the animation.
        EXPECT_EQ(SDL_PollEvent(&e), 0) << c.nombre << ": the player reads every pending event";
        // An ended animation stays ended. One that did not end does not see the event again.
        EXPECT_EQ(a->DrawAnimation(), c.termina) << c.nombre;
    }
}

TEST_F(TeclasTest, DevelopModePausesPrintsAndShowsItsPanel) {
    // Develop mode with a white background, so anything else drawn stands out against it.
    auto a = cargar("<a><work value=\"develop\" font-ttf=\"$fuente$\"/><object name=\"r\" type=\"image\">"
                    "<background red=\"255\" green=\"255\" blue=\"255\"/><data file=\"rojo.zimp\"/><motion>"
                    "<cycle begin=\"0\" end=\"100\"/><coord-begin x=\"200\" y=\"200\"/><coord-end x=\"400\"/>"
                    "</motion></object></a>");
    EXPECT_FALSE(a->DrawAnimation());
    // The panel area is darker than the white background.
    RGB panel = rgb(pantalla, 100, 60);
    EXPECT_LT(panel.r, 200) << "the translucent black panel at (7, 7)";
    EXPECT_EQ(rgb(pantalla, 200, 100), blanco);
    EXPECT_TRUE(hayColor(pantalla, blanco, 0));

    // Keys are read at the end of a call: they act from the next one.
    pulsarTecla(SDLK_c);
    EXPECT_FALSE(a->DrawAnimation());
    EXPECT_FALSE(a->DrawAnimation());
    // Each press of c takes two calls to show: one call reads the key, the next draws the result.
    EXPECT_EQ(rgb(pantalla, 100, 60), blanco) << "c hides the overlay";
    pulsarTecla(SDLK_c);
    EXPECT_FALSE(a->DrawAnimation());
    EXPECT_FALSE(a->DrawAnimation());
    EXPECT_NE(rgb(pantalla, 100, 60), blanco);
    // Five calls have been made, so the cycle is 5.
    ASSERT_EQ(a->ciclo, 5);

    // p prints the elements of the next cycle, 6, and pauses there. "Ciclo fin: -1" is printed for
    // an object that has no disappear element.
    pulsarTecla(SDLK_p);
    std::string salida = salidaDe([&] { EXPECT_FALSE(a->DrawAnimation()); });
    EXPECT_NE(salida.find("ELEMENTOS EN EL CICLO 6\n"), std::string::npos) << salida;
    EXPECT_NE(salida.find("ELEMENTO: r\nCiclo: 6\nCiclo comienzo: 0\nCiclo fin: -1\n"), std::string::npos) << salida;
    int x = caja(pantalla, rojo, 0).x;
    for (int i = 0; i < 3; i++) EXPECT_FALSE(a->DrawAnimation());
    // While paused, neither the cycle nor the picture moves.
    EXPECT_EQ(a->ciclo, 6) << "paused";
    EXPECT_EQ(caja(pantalla, rojo, 0).x, x);
    pulsarTecla(SDLK_p);
    // A second p resumes: one call reads it, and the next advances the cycle to 7.
    EXPECT_FALSE(a->DrawAnimation());
    EXPECT_FALSE(a->DrawAnimation());
    EXPECT_EQ(a->ciclo, 7);

    pulsarTecla(SDLK_ESCAPE);
    EXPECT_TRUE(a->DrawAnimation()) << "any other key ends a develop animation";
}

TEST_F(TeclasTest, InDevelopModeAJoystickButtonEndsTheAnimation) {
    auto a = cargar("<a><work value=\"develop\"/></a>");
    EXPECT_FALSE(a->DrawAnimation());
    // In develop mode a joystick button ends the animation as a key does.
    pulsarBoton(2);
    EXPECT_TRUE(a->DrawAnimation());
}

}  // namespace
