// Helpers of the stage tests: a headless 640 x 480 screen in a scratch
// folder whose data/ holds archives written by the test or links to the
// built data pack, pictures made on the spot, and what a sprite drew.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ayudas.h"

namespace escenario {

using Entradas = ayudas::EntradasRar;
using ayudas::bmp;
// Lines of `texto` that contain `trozo`.
int lineasCon(const std::string& texto, const std::string& trozo);

class EscenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // data/<nombre> of the scratch folder, written with our archive password.
    void archivo(const std::string& nombre, const Entradas& entradas);
    // data/<nombre> of the scratch folder is the built data pack's file.
    void enlazar(const std::vector<std::string>& nombres);
    void limpiar(Uint32 color = 0);
    // The RGB of a screen pixel.
    Uint32 rgb(int x, int y) { return ayudas::rgb(pantalla, x, y); }
    // With ZAMBOMELON_CAPTURAS set, the screen is saved there as <nombre>.bmp.
    void capturar(const std::string& nombre);

    SDL_Surface* pantalla = nullptr;
    ayudas::DirectorioTemporal dir;
    ayudas::CarpetaDeTrabajo cd{dir.ruta()};
};

}  // namespace escenario
