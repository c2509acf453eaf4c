/*
 * Holds the fixed table of menu codes and finds a typed word in it by exact comparison, in table
 * order, returning the matching entry or null.
 */
#include "ClavesMision.h"

#include <cstring>

// Scene cycles are whole map zones at 260 cycles each: "nubes" at zone 8 starts at 8 × 260 = 2080,
// and "vela" at zone 7 at 1820. Scene codes use nivel -1 and name the archive, the script entry
// and the resources instead.
const ClaveMision ClavesMision::claves[numClaves] = {
    {"astillero", 2, 0, -1, nullptr, nullptr, nullptr},
    {"chirigota", 3, 0, -1, nullptr, nullptr, nullptr},
    // Just before each boss.
    {"cangrejo", 1, 4700, -1, nullptr, nullptr, nullptr},
    {"ventosas", 2, 4050, -1, nullptr, nullptr, nullptr},
    {"olimpicos", 3, 4450, -1, nullptr, nullptr, nullptr},
    // Just before a set scene: 260 cycles per map zone.
    {"nubes", 1, 2080, 8, nullptr, nullptr, nullptr},
    {"vela", 2, 1820, 7, nullptr, nullptr, nullptr},
    {"cabalgata", 3, 2080, 8, nullptr, nullptr, nullptr},
    // Scenes played in the menu.
    {"felicitacion", -1, 0, -1, "data/diario_fase3.zvs", "diario.zxml", "diario_fase3.zvs"},
    {"diga", -1, 0, -1, "data/conversaciones.zc", "fase2_2_2.zxml", "intercom.zim"},
};

const ClaveMision* ClavesMision::buscar(const char* texto) {
    // A null text returns null before any comparison is made.
    if (!texto) return nullptr;
    for (const ClaveMision& c : claves)
        if (!std::strcmp(c.palabra, texto)) return &c;
    return nullptr;
}
