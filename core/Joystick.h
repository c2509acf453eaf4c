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
    // Axis `eje` (0 or 1) as SDL last read it; 0 without a joystick.
    Sint16 leerEje(int eje);
    void unLoadJoystick();

    SDL_Joystick* joystick = nullptr;
    // Buttons held without a device, bit n for button n: a headless driver
    // (the tests, a recorded replay) presses them here.
    Uint32 botonesSimulados = 0;
    // Axes held the same way: a value other than 0 stands for the device's.
    Sint16 ejesSimulados[2] = {0, 0};
};
