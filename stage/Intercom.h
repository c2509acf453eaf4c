#pragma once
#include <SDL.h>

class Audio;
class Configuracion;
class SDL_Animation;

// Who calls on the intercom.
namespace PersonajeIntercom {
enum : int {
    personajeHeroe = 0,
    personajeChano = 1,
    personajeMelindro = 2,
    personajeTvPuerto = 3,
    personajeMadre = 4,
    personajeSuperman = 5
};
}

// The radio of the missions: a pending call, answered by playing its
// conversation as an animation over the whole screen.
class Intercom {
public:
    explicit Intercom(Configuracion* c);
    ~Intercom();
    Intercom(const Intercom&) = delete;
    Intercom& operator=(const Intercom&) = delete;

    void setScreen(SDL_Surface* s) { screen = s; }
    bool getIntercomAbierto() { return intercomAbierto; }
    void setIntercomAbierto(int v) { intercomAbierto = v != 0; }
    int getPersonajeIntercom() { return personajeIntercom; }
    // The call ends and its ring stops.
    void cerrarIntercom(Audio* audio);
    // A new player for the conversation of the pending call.
    void cargarAnimacion();
    // One cycle of the conversation: 1 once it has ended, else 0.
    int dibujarAnimacion();

    SDL_Animation* animacion = nullptr;
    SDL_Surface* screen = nullptr;
    Configuracion* configuracion;
    bool intercomAbierto = false;
    int personajeIntercom = PersonajeIntercom::personajeChano;
};
