// The real game for whole runs through its main loop: the game screen made
// as the program makes it, with the random generator seeded before the
// common load (which scatters the weather and the pick-ups), the menu's tune
// started as when the cover ends, and a driver over it.
#pragma once
#include <memory>

#include "ConductorPartida.h"
#include "MisionReal.h"

namespace conductor {

class PartidaCompletaTest : public misionReal::MisionRealTest {
protected:
    void TearDown() override;

    // The game in the menu at 32 bits per pixel, where SDL's blitters are
    // quickest (a whole run takes a quarter of its time at the default 24),
    // with its driver in `c`.
    void empezarPartida(unsigned semilla);

    std::unique_ptr<ConductorPartida> c;
};

// A whole game whose own memory is measured: every tune is decoded by the
// game and freed by it, none kept for the test program meanwhile.
class PartidaMedidaTest : public PartidaCompletaTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace conductor
