#pragma once
#include <SDL.h>

#include <string>
#include <vector>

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

// One row of the table of calls: who calls for a conversation of a level.
struct tConversacion {
    int conversacion;
    int fase;
    int personaje;
};

// The radio of the missions: a script rings a caller, the HUD shows who,
// and an answered call plays its conversation as an animation over the
// whole screen.
class Intercom {
public:
    static constexpr int conversacionAleatoria = -1;
    static constexpr int numAleatorias = 5;

    explicit Intercom(Configuracion* c);
    ~Intercom();
    Intercom(const Intercom&) = delete;
    Intercom& operator=(const Intercom&) = delete;

    void setScreen(SDL_Surface* s) { screen = s; }
    // Rings conversation `conversacion` of level `fase` (a random one for
    // conversacionAleatoria), with its caller and a new variant.
    void abrirIntercom(int fase, int conversacion, Audio* audio);
    void abrirIntercomComoJugar(Audio* audio);
    // The call ends and its ring stops.
    void cerrarIntercom(Audio* audio);
    // One of the random conversations, none repeated until all have come.
    int obtenerAleatoria();
    // A new player for the conversation of the current call, read whole:
    // the one the ring began to load, finished, or else a new one.
    void cargarAnimacion();
    // The answers, of a call and of the how-to-play's call: the player the
    // ring began to load, or a new one, whose reading goes on in the
    // conversation's first passes (dibujarAnimacion).
    void contestar();
    void cargarAnimacionComoJugar();
    // From the ring's first frame its conversation's pictures and sounds
    // are read and decoded aside, on a thread; each frame of play while the
    // call rings converts up to piezasPorFrame of them, without waiting for
    // the thread, so that the answer has little left.
    void avanzarCarga();
    // One cycle of the conversation: 1 in the cycle it ends, else 0. Until
    // its first cycle it reads on, until `limite` (SDL_GetTicks()) or, with
    // sinLimite, to the end, and draws nothing; the keys pressed meanwhile
    // do not hang up.
    static constexpr Uint32 sinLimite = 0xFFFFFFFFu;
    int dibujarAnimacion(Uint32 limite = sinLimite);
    // The answered conversation has not shown its first cycle yet.
    bool leyendoConversacion() const;
    // Waits until the threads of the call's players have decoded all
    // they decode.
    void esperarLectura();
    // Drops the call's players, the one being read and the answered one,
    // their threads stopped after the entry in hand and waited for.
    void descartarAnimaciones();
    bool getIntercomAbierto() { return intercomAbierto; }
    void setIntercomAbierto(int v) { intercomAbierto = v != 0; }
    int getPersonajeIntercom() { return personajeIntercom; }
    // The name label of a caller; empty for an unknown value.
    static const char* getNombrePersonajeIntercom(int personaje);
    const char* getNombrePersonajeIntercom() { return getNombrePersonajeIntercom(personajeIntercom); }
    // The script entry the current call plays ("fase1_1_0.zxml", ...).
    std::string getEntradaConversacion();
    // One archive entry, exactly its bytes; empty (after a line) when it
    // cannot be read.
    static std::string BufferFromRar(const char* archivo, const char* entrada);

    SDL_Animation* animacion = nullptr;
    SDL_Surface* screen = nullptr;
    Configuracion* configuracion;
    std::vector<tConversacion> conversaciones;
    bool intercomAbierto = false;
    int conversacion = 0;
    int fase = 0;
    int variante = 0;
    int personajeIntercom = PersonajeIntercom::personajeChano;
    int usadas[numAleatorias] = {};

    // The entry the ring has begun to read, and its player while it is
    // read (null when the entry is not read before the answer); empty and
    // null when no call rings.
    std::string preparada;
    SDL_Animation* enPreparacion = nullptr;
    bool llamadaComoJugar = false;
    // The answered conversation has drawn its first cycle.
    bool mostrada = false;

    // The pieces a frame of play converts while the call rings (the ring
    // lasts some two hundred frames); a picture's conversion takes a few
    // milliseconds at most.
    static constexpr int piezasPorFrame = 2;

private:
    // The player for `entrada`: the ring's, or a new one begun.
    void cargar(const std::string& entrada);
    std::string entradaLlamada();
    SDL_Animation* empezar(std::string texto);
    void descartarPreparada();
};
