#pragma once

// A word typed on the menu's code screen and what it does: start a mission,
// maybe at a later cycle and map zone, or play a scene in the menu.
struct ClaveMision {
    const char* palabra;
    int nivel;             // the mission it starts; -1 for a scene
    int ciclo;             // the frame counter it starts at; 0 from the start
    int zona;              // the map zone it starts at; -1 for the mission's own
    const char* archivo;   // a scene's script archive
    const char* guion;     // the script's entry in it
    const char* recursos;  // the archive of the scene's pictures and sounds
};

// The mission codes, in the order the typed text is compared with them.
class ClavesMision {
public:
    static const int numClaves = 10;
    static const ClaveMision claves[numClaves];

    // The first code equal to `texto`, byte for byte; null for none.
    static const ClaveMision* buscar(const char* texto);
};
