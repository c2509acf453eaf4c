// A headless game screen over the real data pack, for the tests of the
// loaders, the level change and the mission scripts: a working folder whose
// data folder is the built pack, a fresh user folder, the common load run
// without the cover, and gameplay frames stepped one at a time.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "Ayudas.h"
#include "Pantalla.h"

namespace misionReal {

using ayudas::salidaDe;

class MisionRealTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game screen after the common load, in the menu state; what it
    // printed is in `salidaCarga`.
    void crearPantalla(unsigned semilla = 1998);
    // A mission started as the menu starts it; its intro is skipped by a key.
    void empezarMision(int nivel);
    // Gameplay frames until the cycle counter reaches `ciclo` or the boss
    // part begins; `antes` runs before each frame (a scripted player).
    void jugarHasta(int ciclo, const std::function<void()>& antes = nullptr);
    // The frame is written as a BMP into the folder named by the variable
    // ZAMBOMELON_FOTOGRAMAS, when it is set.
    void guardarFotograma(const std::string& nombre);

    Pantalla* p = nullptr;
    std::string salidaCarga;

private:
    std::unique_ptr<ayudas::CarpetasDeJuego> carpetas_;
};

// Pushes a key press that ends an animation at its next cycle.
void saltarAnimacion();

// A simple player for whole missions: fires in bursts, steers under the
// lowest enemy above him and away from the shots and enemies about to reach
// him, and never runs out of lives (the lives it lost are counted).
class JugadorAutomatico {
public:
    explicit JugadorAutomatico(Pantalla& p);
    void operator()();
    int vidasPerdidas() const { return int(muertes_.size()); }
    // The cycles at which it lost a life.
    const std::vector<int>& muertes() const { return muertes_; }

private:
    float peligro(int mx, int my, const std::vector<Elemento*>& enemigos);

    Pantalla& p_;
    std::vector<int> muertes_;
};

}  // namespace misionReal
