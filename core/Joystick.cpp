/*
 * Opens device 0 when one is present. Each read tries the simulated state first, then the open
 * device, and answers 0 when neither applies.
 */
#include "Joystick.h"

Joystick::Joystick() {}

void Joystick::initJoystick() {
    if (SDL_NumJoysticks() <= 0) return;
    joystick = SDL_JoystickOpen(0);
    SDL_JoystickEventState(SDL_ENABLE);
}

int Joystick::comprobarBotonJoystick(int boton) {
    // Only bits 0 to 31 exist in botonesSimulados; any other number goes straight to the device.
    if (boton >= 0 && boton < 32 && (botonesSimulados >> boton) & 1) return 1;
    return SDL_NumJoysticks() > 0 && joystick && SDL_JoystickGetButton(joystick, boton) ? 1 : 0;
}

Sint16 Joystick::leerEje(int eje) {
    if (eje < 0 || eje > 1) return 0;
    if (ejesSimulados[eje]) return ejesSimulados[eje];
    return SDL_NumJoysticks() > 0 && joystick ? SDL_JoystickGetAxis(joystick, eje) : 0;
}

void Joystick::unLoadJoystick() {
    if (SDL_NumJoysticks() > 0 && joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
}
