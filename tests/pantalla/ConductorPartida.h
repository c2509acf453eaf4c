// Drives the real game through its main loop, one pass at a time with the
// tick at 0, as a player would: the menu's items chosen with its keys, the
// how-to-play's signs read, every call answered, the overlays left, and
// each boss fought for a while and then brought down through its own hits.
// It keeps a record of every mission it went through.
#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Pantalla.h"

struct Guion;

namespace conductor {

// Whether AddressSanitizer runs.
extern const bool conSanitizador;
// Resident memory of this process, in bytes.
long memoriaResidente();
// Heap bytes in use (the sanitizer's own count under AddressSanitizer,
// whose quarantine keeps freed blocks resident).
long memoriaEnUso();

// One mission as the driver went through it.
struct Mision {
    int nivel = -1;
    long inicio = 0;  // passes in play before it
    // Right after its load: live surfaces (but the water map's tiles, which
    // stay from the octopus' first fight on, and the flashes, made the
    // first time they show) and memory.
    long superficies = 0;
    long residente = 0;
    long enUso = 0;
    long residenteMaximo = 0;  // the most while it was played
    int pasadas = 0;          // passes of the main loop in it
    int conversaciones = 0;   // calls answered and played
    int final = 0;            // the boss start's cycle
    int salirFase = 0;        // the boss's defeat's cycle
    int golpesDados = 0;      // hits the driver ran down
    // The labels its script ran, in order.
    std::vector<int> etiquetas;
    // The boss part's steps, each with the cycle it began at; a step that
    // repeats from frame to frame is written once.
    std::vector<std::pair<std::string, int>> jefe;
};

class ConductorPartida {
public:
    explicit ConductorPartida(Pantalla& p);
    ~ConductorPartida();
    ConductorPartida(const ConductorPartida&) = delete;
    ConductorPartida& operator=(const ConductorPartida&) = delete;

    // The hero's input, run before every pass in play (missions and boss
    // fights alike).
    std::function<void()> jugar;
    // Frames of a boss fight before its hits are run down.
    int ciclosCombate = 200;
    // Whether the intro, versus, diary and call animations are cut short by
    // a key.
    bool saltarAnimaciones = false;
    // The answer to the quit question: leave the mission, or go on.
    bool salirAlMenu = false;

    // One pass of the main loop with the input of its state.
    void pasada();
    // Passes until `hecho` holds, at most `maximo`; whether it held.
    bool pasarHasta(const std::function<bool()>& hecho, int maximo);
    // Main item `item` of the menu, reached with the arrows and Enter.
    void elegirEnMenu(int item);
    // A mission code typed in the menu's code screen.
    void introducirClave(const char* palabra);
    // Whether the versus or the diary plays: they read every key.
    bool enAnimacion();
    // The hero steered under the boss's target, firing in bursts.
    void apuntarAlJefe();
    // The target the boss is hit on: the crab's mouth, the octopus' head,
    // the first god standing; null when none is.
    Elemento* dianaDelJefe();

    const std::vector<Mision>& misiones() const { return misiones_; }
    // Passes in play (gameplay and boss frames) since the start.
    long pasadasDeJuego() const { return pasadasDeJuego_; }
    // Times the main loop went into state `estado`.
    int entradasEn(int estado) const { return estado >= 0 && estado < numEstados ? entradas_[estado] : 0; }
    // Everything the game printed.
    const std::string& salida() const { return salida_; }

private:
    void antesDeLaPasada();
    void despuesDeLaPasada(int estadoAntes, int nivelAntes);
    void rematarJefe();
    const Guion* guionDe(int nivel) const;

    Pantalla& p_;
    std::vector<Mision> misiones_;
    std::vector<std::string> registro_;
    std::vector<std::pair<const Guion*, int>> etiquetas_;
    long pasadasDeJuego_ = 0;
    static const int numEstados = 12;
    int entradas_[numEstados] = {};
    int combate_ = 0;           // frames of the current boss fight
    bool contestada_ = false;   // the open call was answered
    bool animacionSaltada_ = false;
    std::string salida_;
};

}  // namespace conductor
