// Mission 1 played from its first frame to its boss start with the real
// data pack.
#include <gtest/gtest.h>

#include <string>

#include "Juego.h"
#include "Jugador.h"
#include "Joystick.h"
#include "MisionReal.h"

using namespace misionReal;

namespace {

class MisionUnoTest : public MisionRealTest {};

TEST_F(MisionUnoTest, PlaysFromItsFirstWaveToItsBossStart) {
    empezarMision(1);
    int vueltas = 0;
    jugarHasta(5000, [&] {
        p->juego->setVidas(5);
        p->joystick->botonesSimulados = 1u << BotonJoystick::botonDisparo;
        const int c = p->juego->getCiclos();
        p->joystick->ejesSimulados[0] = Sint16((c / 60) % 2 ? 20000 : -20000);
        if (c % 50 == 0) guardarFotograma("m1_" + std::to_string(c));
        vueltas++;
    });
    EXPECT_EQ(p->getFinal(), 4780);
    EXPECT_EQ(vueltas, 4780);
}

}  // namespace
