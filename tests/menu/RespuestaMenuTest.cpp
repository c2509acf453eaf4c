// Which of the menu's answers the main loop takes as a tick length.
#include <gtest/gtest.h>

#include "Opciones.h"

namespace {

TEST(RespuestaMenuTest, OnlyTheThreeSpeedsAreTickLengths) {
    using namespace RespuestaMenu;
    const struct {
        int respuesta;
        bool duracion;
    } casos[] = {
        {salir, false},          {sinCambio, false},      {enJuego, false},       {enComoJugar, false},
        {velocidadRapido, true}, {velocidadNormal, true}, {velocidadLento, true}, {1, false},
        {4, false},              {10, false},             {31, false},            {55, false},
    };
    for (const auto& c : casos) EXPECT_EQ(esDuracionTick(c.respuesta), c.duracion) << c.respuesta;
}

}  // namespace
