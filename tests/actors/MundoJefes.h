// The bosses' play field: MundoEnemigos with the TrueType library for the
// life bars' labels, the hero, the enemy shot owner, a record of the shots
// a call fires and probes placed on a sprite's drawn pixels.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DisparosEnemigos.h"
#include "Jugador.h"
#include "MundoEnemigos.h"

namespace jefes {

// Everything a firing leaves behind, shot by shot: pool, slot, position,
// speed and direction (sine and cosine, in thousandths); then every queued
// delayed call.
using Tiros = std::vector<std::tuple<int, int, int, int, int, int, int, int, int>>;

class MundoJefes : public enemigos::MundoEnemigos {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The shots that `disparar` fires into an empty shot owner, with rand()
    // seeded alike every time.
    Tiros tirosDe(const std::function<void()>& disparar);
    // The shots of one DisparosEnemigos::crearDisparo call.
    Tiros tirosDeLlamada(int tipo, int mov, float x, float y, float destinoX);

    // Screen position of the first drawn pixel of the sprite's current
    // frame for which `vale(x, y)` holds; false when there is none.
    static bool pixelDibujado(Elemento* e, int* px, int* py,
                              const std::function<bool(int, int)>& vale = [](int, int) { return true; });
    // A 3 x 3 probe whose one opaque pixel, the middle one, lies on (x, y).
    Elemento* sondaEn(int x, int y);
    // The hero placed so that his first drawn pixel lies on (x, y).
    void heroeEn(int x, int y);

    std::unique_ptr<Jugador> heroe;
    std::unique_ptr<DisparosEnemigos> disparos;

private:
    std::unique_ptr<Elemento> sonda_;
    SDL_Surface* fotoSonda_ = nullptr;

public:
    ~MundoJefes() override;
};

// Saves a frame as "<nombre>.bmp" in the folder JEFES_FOTOS names, to be
// looked at; without that variable nothing is written.
void guardarFoto(SDL_Surface* s, const std::string& nombre);

}  // namespace jefes
