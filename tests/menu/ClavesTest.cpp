// The mission-code screen: typing, deleting and leaving, the ten codes with
// what each starts, and the scenes two of them play in the menu.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ClavesMision.h"
#include "Elemento.h"
#include "MundoMenu.h"

using namespace mundomenu;
using namespace PantallaMenu;
using namespace RespuestaMenu;

namespace {

class ClavesTest : public MundoMenu {
protected:
    // The code screen, opened from the main menu.
    void abrirClave() {
        // Item 4 of the main menu is the code entry; Enter then one tick switches to that screen.
        crearMenu();
        menu->opcion = 4;
        pulsarTecla(SDLK_RETURN);
        tick();
        ASSERT_EQ(menu->pantallaMenu, menuClave);
        // Draining the recorded calls here means later checks see only what the test itself
        // causes.
        llamadas();
    }
    void teclear(const std::string& texto) {
        // Each character is used directly as a key code; for lowercase letters SDL's key values
        // match their characters.
        for (char c : texto) pulsarTecla(SDLKey(c));
    }
    // Whether the drawing shows the message for an unknown code (yellow
    // letters on its line, below the typed code).
    bool mensajeVisible() {
        // The scan covers rows 352 to 368 and columns 150 to 489 and stops at the first pixel of
        // the message colour.
        for (int y = 352; y < 369; y++)
            for (int x = 150; x < 490; x++)
                if (pixel(x, y) == 0xFFE617) return true;
        return false;
    }
};

TEST_F(ClavesTest, TheTenCodesAreDistinctLowercaseWordsOfTheirLengths) {
    const size_t largos[ClavesMision::numClaves] = {9, 9, 8, 8, 9, 5, 4, 9, 12, 4};
    for (int i = 0; i < ClavesMision::numClaves; i++) {
        const char* p = ClavesMision::claves[i].palabra;
        EXPECT_EQ(std::strlen(p), largos[i]) << i;
        for (const char* c = p; *c; c++) EXPECT_TRUE(*c >= 'a' && *c <= 'z') << p;
        for (int j = 0; j < i; j++) EXPECT_STRNE(p, ClavesMision::claves[j].palabra);
        // A match returns a pointer into the table itself, which is what lets the later tests look
        // codes up by index.
        EXPECT_EQ(ClavesMision::buscar(p), &ClavesMision::claves[i]);
        // Only the whole word, exactly.
        const std::string s(p);
        std::string mayusculas = s;
        for (char& c : mayusculas) c = char(std::toupper(c));
        // A longer word, a shorter one, the upper-case word, one with a leading space and the
        // empty string must all find nothing.
        for (const std::string& otra : {s + "a", s.substr(0, s.size() - 1), mayusculas, " " + s, std::string()})
            EXPECT_EQ(ClavesMision::buscar(otra.c_str()), nullptr) << otra;
    }
    EXPECT_EQ(ClavesMision::buscar(nullptr), nullptr);
}

// What each code starts, in the order of comparison.
struct Arranque {
    // A ciclo of 0 means no setCiclos and no entradaJugador; a zona of -1 means no iniciarMapa.
    int nivel, ciclo, zona;
};
// Only the first eight codes start a mission; codes 8 and 9 play scenes, tested below.
const Arranque arranques[8] = {
    {2, 0, -1}, {3, 0, -1}, {1, 4700, -1}, {2, 4050, -1}, {3, 4450, -1}, {1, 2080, 8}, {2, 1820, 7}, {3, 2080, 8},
};

TEST_F(ClavesTest, EachMissionCodeStartsItsMissionWhereItSays) {
    for (int i = 0; i < 8; i++) {
        const Arranque& a = arranques[i];
        SCOPED_TRACE(i);
        abrirClave();
        teclear(ClavesMision::claves[i].palabra);
        pulsarTecla(SDLK_RETURN);
        pulsarTecla(SDLK_x);  // read by no one: the tick ends at the start
        EXPECT_EQ(tick(), enJuego);
        // The expected calls are built in the order the game makes them; for code 5, {1, 2080, 8},
        // that is level 1, setCiclos 2080, iniciarMapa 8, the four fixed calls, then
        // entradaJugador.
        std::vector<std::string> esperadas = {"terminarMusica", "initSpriteNivel " + std::to_string(a.nivel),
                                              "iniciarPantalla"};
        if (a.ciclo) esperadas.push_back("setCiclos " + std::to_string(a.ciclo));
        if (a.zona >= 0) esperadas.push_back("iniciarMapa " + std::to_string(a.zona));
        for (const char* l : {"iniciarJuego", "establecerContinue", "setZonaSobrepasada 0", "empezarMusicaFase"})
            esperadas.push_back(l);
        if (a.ciclo) esperadas.push_back("entradaJugador");
        EXPECT_EQ(llamadas(), esperadas);
        // The code screen closed first: the main screen glides in when the
        // menu comes back.
        EXPECT_EQ(menu->pantallaMenu, menuPrincipal);
        EXPECT_STREQ(menu->clave, "");
        EXPECT_EQ(menu->longitudClave, 0);
        // A negative x means the first main item is parked off the left edge, ready to glide in.
        EXPECT_LT(menu->elementosOpciones[0]->getX(), 0);
        SDL_Event e;
        // The x key is still queued because the tick ended at the start; it is cleared so the next
        // code begins with an empty queue.
        EXPECT_EQ(SDL_PollEvent(&e), 1);
        vaciarEventos();
        // Deleting the menu lets the next abrirClave build a fresh one, starting from the main
        // screen.
        delete menu;
        menu = nullptr;
    }
}

TEST_F(ClavesTest, TypingKeepsFifteenLettersAndBackspaceDeletesTheLast) {
    abrirClave();
    teclear("abcdefghijklmnop");
    const int antes = dibujos();
    tick();
    EXPECT_STREQ(menu->clave, "abcdefghijklmno");
    EXPECT_EQ(menu->longitudClave, 15);
    EXPECT_EQ(dibujos() - antes, 1 + 16) << "a drawing after every key";
    pulsarTecla(SDLK_BACKSPACE);
    pulsarTecla(SDLK_BACKSPACE);
    tick();
    EXPECT_STREQ(menu->clave, "abcdefghijklm");
    // Other keys add nothing; Shift leaves letters lowercase.
    for (SDLKey k : {SDLK_1, SDLK_SPACE, SDLK_LSHIFT, SDLK_UP, SDLK_KP_ENTER}) pulsarTecla(k);
    tick();
    EXPECT_STREQ(menu->clave, "abcdefghijklm");
    // Twenty presses are more than the thirteen letters left, so deleting on an empty field must
    // leave it empty.
    for (int i = 0; i < 20; i++) pulsarTecla(SDLK_BACKSPACE);
    tick();
    EXPECT_STREQ(menu->clave, "");
    EXPECT_EQ(menu->longitudClave, 0);
}

TEST_F(ClavesTest, AnUnknownCodeShowsTheMessageOnFortyDrawingsAndStaysForEditing) {
    abrirClave();
    const std::string codigo = ClavesMision::claves[2].palabra;
    // The extra s makes the code unknown, because buscar matches only the exact word.
    teclear(codigo + "s");
    pulsarTecla(SDLK_RETURN);
    EXPECT_EQ(tick(), sinCambio);
    EXPECT_EQ(menu->clave, codigo + "s");
    EXPECT_TRUE(mensajeVisible()) << "drawn after the Enter";
    // The count starts at 1 for the drawing checked above; forty in all out of fifty-one drawings
    // shows the message lasts forty drawings, then stays gone.
    int vistas = 1;
    for (int i = 0; i < 50; i++) {
        menu->dibujar();
        vistas += mensajeVisible();
    }
    EXPECT_EQ(vistas, 40);
    EXPECT_TRUE(llamadas().empty());
    // Corrected, it starts its mission.
    pulsarTecla(SDLK_BACKSPACE);
    pulsarTecla(SDLK_RETURN);
    EXPECT_EQ(tick(), enJuego);
}

TEST_F(ClavesTest, EnterOnAnEmptyFieldOrAShortCodeShowsTheMessage) {
    abrirClave();
    for (const std::string& texto : {std::string(), std::string(ClavesMision::claves[0].palabra).substr(1)}) {
        // Resetting the count makes each case measure only its own message.
        menu->ciclosMensaje = 0;
        teclear(texto);
        pulsarTecla(SDLK_RETURN);
        tick();
        // 39 and not 40, because the tick has already drawn once after the Enter.
        EXPECT_EQ(menu->ciclosMensaje, 39) << texto;
        for (int i = 0; i < 20; i++) pulsarTecla(SDLK_BACKSPACE);
        tick();
    }
    EXPECT_TRUE(llamadas().empty());
}

TEST_F(ClavesTest, EscapeOrButtonZeroLeavesAndEmptiesTheField) {
    for (bool conBoton : {false, true}) {
        abrirClave();
        teclear("zzz");
        pulsarTecla(SDLK_RETURN);
        tick();
        // The message is showing before leaving, so the checks below show that leaving clears it
        // too.
        ASSERT_GT(menu->ciclosMensaje, 0);
        if (conBoton)
            pulsarBoton(0);
        else
            pulsarTecla(SDLK_ESCAPE);
        EXPECT_EQ(tick(), sinCambio);
        EXPECT_EQ(menu->pantallaMenu, menuPrincipal);
        EXPECT_STREQ(menu->clave, "");
        EXPECT_EQ(menu->longitudClave, 0);
        // Reopened: an empty field and no message.
        dibujar(40);
        pulsarTecla(SDLK_RETURN);
        tick();
        ASSERT_EQ(menu->pantallaMenu, menuClave);
        EXPECT_EQ(menu->ciclosMensaje, 0);
        EXPECT_FALSE(mensajeVisible());
        delete menu;
        menu = nullptr;
    }
}

TEST_F(ClavesTest, WindowCloseAxesAndOtherButtonsDoNothing) {
    abrirClave();
    teclear("ab");
    tick();
    const int antes = dibujos();
    cerrarVentana();
    // Axis and mouse events reach the menu in the same tick as the window close.
    moverEje(0, 32000);
    moverRaton();
    EXPECT_EQ(tick(), sinCambio);
    EXPECT_EQ(dibujos() - antes, 1) << "no drawing for them";
    pulsarBoton(1);
    tick();
    EXPECT_EQ(dibujos() - antes, 3) << "a button is drawn after";
    EXPECT_EQ(menu->pantallaMenu, menuClave);
    EXPECT_STREQ(menu->clave, "ab");
}

// Codes 8 and 9 play a scene from the menu instead of starting a mission.
TEST_F(ClavesTest, AScenePlaysInTheMenuAndTheCodeStaysTyped) {
    struct Escena {
        int codigo;
        const char* lectura;
    };
    const Escena escenas[] = {
        {8, "BufferFromRar data/diario_fase3.zvs diario.zxml"},
        {9, "BufferFromRar data/conversaciones.zc fase2_2_2.zxml"},
    };
    for (const Escena& e : escenas) {
        SCOPED_TRACE(e.codigo);
        abrirClave();
        const std::string codigo = ClavesMision::claves[e.codigo].palabra;
        teclear(codigo);
        pulsarTecla(SDLK_RETURN);
        EXPECT_EQ(tick(), sinCambio);
        EXPECT_TRUE(menu->enAnimacion);
        ASSERT_NE(menu->animacion, nullptr);
        // The script is read first, then the menu music ends.
        EXPECT_EQ(llamadas(), (std::vector<std::string>{e.lectura, "terminarMusica"}));
        // The scene plays one cycle a tick; the menu reads no event meanwhile.
        const int opcion = menu->opcion;
        int ticks = 0;
        // The cap of ten ticks keeps a scene that never ends from hanging the test; the Up key
        // pressed on the first tick must not move the selected item.
        while (menu->enAnimacion && ticks < 10) {
            if (ticks == 0) pulsarTecla(SDLK_UP);
            EXPECT_EQ(tick(), sinCambio);
            ticks++;
        }
        EXPECT_FALSE(menu->enAnimacion);
        EXPECT_LE(ticks, 3);
        // Once the scene ends, menu music 0 starts again.
        EXPECT_EQ(llamadas(), std::vector<std::string>{"empezarMusica 0"});
        EXPECT_EQ(menu->opcion, opcion);
        EXPECT_EQ(menu->pantallaMenu, menuClave);
        EXPECT_EQ(menu->clave, codigo);
        // Enter plays it once more, with a player of its own.
        pulsarTecla(SDLK_RETURN);
        tick();
        EXPECT_TRUE(menu->enAnimacion);
        delete menu;
        menu = nullptr;
    }
}

TEST_F(ClavesTest, ASceneWhoseScriptCannotBeReadEndsOnItsFirstTick) {
    abrirClave();
    // With sinGuiones set, reading the scene's script fails.
    pantalla->sinGuiones = true;
    teclear(ClavesMision::claves[8].palabra);
    pulsarTecla(SDLK_RETURN);
    tick();
    ASSERT_TRUE(menu->enAnimacion);
    // The calls made by starting the scene are drained so only the ending's calls are compared.
    llamadas();
    EXPECT_EQ(tick(), sinCambio);
    EXPECT_FALSE(menu->enAnimacion);
    EXPECT_EQ(llamadas(), std::vector<std::string>{"empezarMusica 0"});
    EXPECT_EQ(menu->pantallaMenu, menuClave);
}

}  // namespace
