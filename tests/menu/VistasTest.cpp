// The menu with the built data pack: every picture is there, each screen's
// pictures fit the window where they come to rest, and a frame of every
// screen is saved to <build>/vistas_menu/ to look at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Elemento.h"
#include "MundoMenu.h"

using namespace mundomenu;
using namespace PantallaMenu;

namespace {

class VistasTest : public MundoMenu {
protected:
    std::string datosDeOrigen() override { return DATA_DIR; }

    // Creates BINARY_DIR/vistas_menu on each call and ignores mkdir's result, so the call after
    // the first, which finds the folder already there, still saves; SDL_SaveBMP returns 0 on
    // success, so a failed write fails the test.
    void guardar(const std::string& nombre) {
        const std::string carpeta = std::string(BINARY_DIR) + "/vistas_menu";
        mkdir(carpeta.c_str(), 0755);
        EXPECT_EQ(SDL_SaveBMP(screen, (carpeta + "/" + nombre + ".bmp").c_str()), 0);
    }
    // Selects the item and presses Return, then one tick handles the key and 40 drawn frames let
    // the screen's glide finish, so the checks measure pictures where they come to rest.
    void abrir(int item) {
        menu->opcion = item;
        pulsarTecla(SDLK_RETURN);
        tick();
        dibujar(40);
    }
    // Escape goes back to the main screen the same way: one tick, then 40 frames to settle.
    void volver() {
        pulsarTecla(SDLK_ESCAPE);
        tick();
        dibujar(40);
    }
    // The box of the pixels a sprite shows (those not wholly transparent)
    // where it is now drawn.
    static SDL_Rect caja(Elemento* e) {
        // A sprite with no surface yet measures as an empty box, which dentro reports as a
        // failure.
        SDL_Surface* s = e->getSurface();
        if (!s) return SDL_Rect{0, 0, 0, 0};
        // getX/getY is the anchor point; the alignment moves it to the top-left corner, e.g. a
        // 100-pixel-wide centred sprite at x = 320 starts at 270.
        int x = int(e->getX()), y = int(e->getY());
        if (e->align == Align::alignCentro) x -= s->w / 2;
        if (e->align == Align::alignDerecha) x -= s->w;
        if (e->vAlign == VAlign::vAlignCentro) y -= s->h / 2;
        if (e->vAlign == VAlign::vAlignAbajo) y -= s->h;
        // The bounds start inverted so the first opaque pixel sets all four; x1 still below 0
        // afterwards means no pixel was opaque.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        SDL_LockSurface(s);
        for (int py = 0; py < s->h; py++)
            for (int px = 0; px < s->w; px++) {
                Uint32 v = 0;
                // Copies only BytesPerPixel bytes into a zeroed word, so each of the 1 to 4 byte
                // formats is read without going past the pixel.
                std::memcpy(&v, static_cast<Uint8*>(s->pixels) + py * s->pitch + px * s->format->BytesPerPixel,
                            s->format->BytesPerPixel);
                Uint8 r, g, b, a;
                // For a surface whose format has no alpha, SDL_GetRGBA gives 255, so all of its
                // pixels count as shown.
                SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                if (a == 0) continue;
                x0 = std::min(x0, px);
                y0 = std::min(y0, py);
                x1 = std::max(x1, px);
                y1 = std::max(y1, py);
            }
        SDL_UnlockSurface(s);
        if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
        // Adds the opaque bounds to the drawn corner, giving the box in window coordinates in
        // SDL_Rect's 16-bit fields.
        return SDL_Rect{Sint16(x + x0), Sint16(y + y0), Uint16(x1 - x0 + 1), Uint16(y1 - y0 + 1)};
    }
    static ::testing::AssertionResult dentro(Elemento* e, const char* que) {
        const SDL_Rect r = caja(e);
        // Passes only for a non-empty box lying wholly inside the 640 x 480 window; edges that
        // touch the border still pass.
        if (r.w > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= 640 && r.y + r.h <= 480)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << que << " en (" << r.x << ", " << r.y << ") mide " << r.w << " x "
                                             << r.h;
    }
    // a lies wholly above b, or wholly left of it.
    static bool separados(Elemento* a, Elemento* b) {
        const SDL_Rect p = caja(a), q = caja(b);
        // Despite the comment above, any side counts: the boxes are separate when they fail to
        // overlap on either axis, in either order, and touching edges count as separate.
        return p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
    }
};

TEST_F(VistasTest, EveryScreenOfTheDataPackFitsTheWindow) {
    // Five scores are written before the menu is built, so the scores screen has a name and points
    // in every row to measure.
    escribirPuntuaciones("Zurdo:5000\nLa pinta:4500\nChispilla:3500\nVeloz:3000\nTorbellino:2500\n");
    crearMenu();
    EXPECT_EQ(salida, "") << "every picture of the menu is in the pack";
    Opciones& m = *menu;

    dibujar(60);
    guardar("principal");
    EXPECT_TRUE(dentro(m.imagenCaja, "caja"));
    EXPECT_TRUE(dentro(m.imagenLogo, "logo"));
    EXPECT_TRUE(separados(m.imagenCaja, m.imagenLogo)) << "the logo keeps clear of the box";
    // Both frames of each item must lie strictly inside the box sideways and end above its bottom;
    // their top is not checked against the box.
    const SDL_Rect c = caja(m.imagenCaja);
    for (int i = 0; i < Opciones::numOpciones; i++)
        for (int f = 0; f < 2; f++) {
            m.elementosOpciones[i]->selFrame(f);
            const SDL_Rect r = caja(m.elementosOpciones[i]);
            EXPECT_TRUE(r.x > c.x && r.x + r.w < c.x + c.w && r.y + r.h < c.y + c.h) << "item " << i << " in its box";
        }

    abrir(1);
    guardar("opciones");
    EXPECT_TRUE(dentro(m.tituloOpciones, "opciones"));
    // Frame 1 is selected for every row so the row is measured in that frame.
    for (int fila = 0; fila < Opciones::numFilas; fila++) {
        m.elementosOpciones_Opciones[fila]->selFrame(1);
        EXPECT_TRUE(dentro(m.elementosOpciones_Opciones[fila], m.nombresOpciones_Opciones[fila]));
    }
    // Each row's name keeps clear of the widest value of its row.
    Elemento** grupos[] = {m.elementosMusica, m.elementosSonido, m.elementosHardware, m.elementosVelocidadJuego,
                           m.elementosFullScreen, m.elementosBpp};
    // How many values each group has, in the order of grupos; row i of the options screen is the
    // name of group i, which the separation check relies on.
    const int valores[] = {4, 4, 2, 3, 2, 3};
    for (int fila = 0; fila < Opciones::numGrupos; fila++)
        for (int v = 0; v < valores[fila]; v++) {
            grupos[fila][v]->selFrame(1);
            EXPECT_TRUE(dentro(grupos[fila][v], "valor"));
            EXPECT_TRUE(separados(m.elementosOpciones_Opciones[fila], grupos[fila][v])) << fila << " " << v;
        }
    volver();

    // A joystick button press is handled and one frame drawn before the controls screen is saved.
    abrir(2);
    pulsarBoton(2);
    tick();
    dibujar(1);
    guardar("controles");
    EXPECT_TRUE(dentro(m.imagenTeclado, "teclado"));
    EXPECT_TRUE(dentro(m.imagenJoystick, "joystick"));
    EXPECT_TRUE(separados(m.imagenTeclado, m.imagenJoystick));
    // Each joystick and control sign must be at most 240 pixels wide.
    for (Elemento* e : {m.joyConectado, m.joyNoConectado, m.textoDisparo, m.textoUsarPoder, m.textoSelPoder,
                        m.textoIntercom})
        EXPECT_LE(e->getAncho(), 240) << "a sign fits its plate";
    volver();

    abrir(3);
    guardar("puntuaciones");
    EXPECT_TRUE(dentro(m.tituloPuntuaciones, "puntuaciones"));
    for (int i = 0; i < Opciones::numPuntuaciones; i++) {
        EXPECT_TRUE(dentro(m.nombresPuntuaciones[i], "nombre"));
        EXPECT_TRUE(dentro(m.puntosPuntuaciones[i], "puntos"));
        EXPECT_TRUE(separados(m.nombresPuntuaciones[i], m.puntosPuntuaciones[i])) << i;
    }
    volver();

    abrir(4);
    // Types the word key by key (lowercase letters are their own SDLKey codes) and confirms it
    // with Return before the key screen is saved.
    for (const char* l = "puerto"; *l; l++) pulsarTecla(SDLKey(*l));
    pulsarTecla(SDLK_RETURN);
    tick();
    dibujar(2);
    guardar("claves");
    EXPECT_TRUE(dentro(m.tituloClave, "clave"));
    volver();

    abrir(6);
    guardar("creditos");
    EXPECT_TRUE(dentro(m.imagenCreditos, "creditos"));
    volver();

    // Half-way through a glide: the options screen coming in.
    m.opcion = 1;
    // Only two frames after Return, not the 40 that abrir draws, so the saved picture catches the
    // options screen half-way through its glide.
    pulsarTecla(SDLK_RETURN);
    tick();
    dibujar(2);
    guardar("deslizamiento");
}

}  // namespace
