// Mission 1 played from its first frame to its boss start with the real
// data pack.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Juego.h"
#include "Jugador.h"
#include "Joystick.h"
#include "MisionReal.h"

using namespace misionReal;

namespace {

class MisionUnoTest : public MisionRealTest {};

// The mission runs from its start to its boss start, at cycle 4780, below the limit of 5000. The
// scripted player acts before each frame, and the lambda counts one call per gameplay frame, so
// vueltas matches the end cycle when each frame moves the cycle counter by exactly one.
TEST_F(MisionUnoTest, PlaysFromItsFirstWaveToItsBossStart) {
    empezarMision(1);
    JugadorAutomatico jugador(*p);
    int vueltas = 0;
    jugarHasta(5000, [&] {
        jugador();
        const int c = p->juego->getCiclos();
        if (c % 50 == 0) guardarFotograma("m1_" + std::to_string(c));
        vueltas++;
    });
    EXPECT_EQ(p->getFinal(), 4780);
    EXPECT_EQ(vueltas, 4780);
    // The score, the lives lost and the cycle of each death are printed for a reader to compare
    // between runs; none of them is checked.
    std::printf("puntos %d, vidas perdidas %d:", p->juego->getPuntos(), jugador.vidasPerdidas());
    for (int c : jugador.muertes()) std::printf(" %d", c);
    std::printf("\n");
}

}  // namespace
