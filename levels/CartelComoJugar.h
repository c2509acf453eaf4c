#pragma once

// The how-to-play mission's signs: the sign on screen and the frame of the
// sign element that shows it.
namespace CartelComoJugar {
enum : int {
    ningunCartel = -1,
    cartel_cursores = 0,
    cartel_disparo = 1,
    caja_poder_escudo = 2,
    caja_poder_bomba = 3,
    caja_poder_clonacion = 4,
    caja_poder_amarillo = 5,
    cartel_seleccionarpoder = 6,
    cartel_agregadores = 7,
    cartel_sobrepoderes = 8,
    cartel_usarpoder = 9,
    cartel_intercom = 10,
    cartel_final = 11,
};
}
