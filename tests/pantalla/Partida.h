// A headless game screen for the tests of the main loop, the overlays and
// the level reset: a working folder with its own data pack, a fresh user
// folder, the main loop driven one pass at a time with a tick of 0 ms and
// input pushed as SDL events.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comun/Eventos.h"
#include "Ayudas.h"
#include "Pantalla.h"

namespace partida {

using ayudas::salidaDe;

// Colours of the fixture pictures (0xRRGGBB), drawn opaque.
namespace color {
const Uint32 negro = 0x0C0C0C;
const Uint32 caja = 0x3E669D;  // the record screen's keyed text background
const Uint32 fondoSelPoderes = 0x5A145A;
const Uint32 txtSalir = 0xDC3232;
const Uint32 txtContinuar = 0x32DC32;
const Uint32 txtEscondio = 0x3232DC;
const Uint32 txtFracasada = 0xDCDC32;
const Uint32 txtPausa = 0xDC32DC;
const Uint32 txtSiSel = 0xFFFFFF;
const Uint32 txtSiNoSel = 0x808080;
const Uint32 txtNoSel = 0xFFC8C8;
const Uint32 txtNoNoSel = 0x806464;
// Power icons by TipoPoder - 1 (escudo, bomba, clonacion, amarillo).
const Uint32 iconoOff[4] = {0x640000, 0x006400, 0x000064, 0x646400};
const Uint32 iconoOn[4] = {0xC80000, 0x00C800, 0x0000C8, 0xC8C800};
}  // namespace color

// The fixture data folder, made once per test program: the overlay and
// loading pictures, 61 short sounds, a cover of three cycles, intros of one
// cycle and the fonts.
const std::string& carpetaDatos();

// Chunks of the sound archive, by their place in it.
namespace chunk {
const int fase1 = 0, fase2 = 1, fase3 = 2, final1 = 3, opciones = 6, compuertasCerrar = 12;
const int actBomba0 = 22, actBomba1 = 23, actClonacion = 24, actEscudo = 25, actAmarillo = 26, beep1 = 47;
}  // namespace chunk

// A colour within `tolerancia` of another on every channel: blending an
// opaque picture may round a channel by one.
::testing::AssertionResult colorCerca(Uint32 real, Uint32 esperado, int tolerancia = 2);

using comun::pulsarTecla;
using comun::pulsarBoton;
using comun::moverEje;
using comun::cerrarVentana;
using comun::vaciarEventos;

class PartidaTest : public ::testing::Test {
protected:
    // The data folder the working folder links to: the fixture's own, or
    // the real data pack (`DATA_DIR`) for the tests that play with it.
    virtual std::string datosDeOrigen() { return carpetaDatos(); }
    void SetUp() override;
    void TearDown() override;

    // Makes the game screen in the working folder (its start-up lines are
    // captured into `salidaInicio`).
    void crearPantalla();
    // Passes until the cover has ended and the menu runs.
    void pasarPortada();
    // A mission started as the menu starts it: loaded, reset, new game,
    // one continue, no checkpoint, in the playing state.
    void empezarMision(int nivel);
    // One pass of the main loop.
    void pasada() { p->pasada(); }

    std::string usuario() const { return carpetas_->home() + "/.zambomelon"; }
    std::string trabajo() const { return carpetas_->trabajo(); }
    Uint32 pixel(int x, int y) { return ayudas::rgb(p->screen, x, y); }
    // The chunk last played on a channel, as a chunk number (-1 none).
    int chunkEnCanal(int canal);
    // Whether a free-channel effect played: its chunk is on some channel.
    bool sonoEnAlgunCanal(int chunk);
    void sostenerBoton(int boton, bool sostenido);

    Pantalla* p = nullptr;
    std::string salidaInicio;

private:
    std::unique_ptr<ayudas::CarpetasDeJuego> carpetas_;
};

}  // namespace partida
