#pragma once
#include <utility>
#include <vector>

#include "Guion.h"

class Elemento;
class Pantalla;

// Runs the rows of the mission scripts on the game screen's pools.
class InterpreteGuion {
public:
    // The rows of label `ciclo` in table order; nothing when no row has it.
    static void ejecutar(Pantalla& p, const Guion& guion, int ciclo);
    // One row of any kind.
    static void ejecutarFila(Pantalla& p, const Guion& guion, const FilaGuion& f);
    // A spawn row: the member it placed, or null when its pool had none free
    // (or the code names no pool).
    static Elemento* aparecer(Pantalla& p, const FilaGuion& f);
    // Member `i` of the pool of code `codigo`, null when there is none.
    static Elemento* miembro(Pantalla& p, int codigo, int i);

    // Test seam: when set, every label that runs is written here, with the
    // script it belongs to.
    static std::vector<std::pair<const Guion*, int>>* etiquetasEjecutadas;
};
