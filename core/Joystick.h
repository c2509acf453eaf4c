#pragma once
#include <SDL.h>

// Buttons of the joystick.
namespace BotonJoystick {
enum : int { botonDisparo = 0, botonSelPoder = 1, botonPoder = 2, botonIntercom = 3 };
}

// The first joystick, when one is present at the common load. The hero and
// the menu read its axes through `joystick` (axis 0 horizontal, 1 vertical;
// beyond 3200 either way counts).
class Joystick {
public:
    Joystick();

    void initJoystick();
    // 1 while `boton` is held, by the state SDL's event processing recorded.
    int comprobarBotonJoystick(int boton);
    void unLoadJoystick();

    SDL_Joystick* joystick = nullptr;
    // Buttons held without a device, bit n for button n: a headless driver
    // (the tests, a recorded replay) presses them here.
    Uint32 botonesSimulados = 0;
};
