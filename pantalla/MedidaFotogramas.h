#pragma once
// Per-pass timing of the main loop, for measurement builds only
// (-DZAMBOMELON_MEDIR_FOTOGRAMAS=ON): each pass's wall and processor time,
// and the steps of a pass slower than 20 ms written to standard error.
// Without the option, the marks compile to nothing.
#include <ctime>

class MedidaFotogramas {
public:
    static const int maxPasos = 48;

    // The pass starts in main-loop state `estado`, at gameplay frame `ciclo`;
    // `tick` is the tick length in ms.
    static void empezar(int estado, int ciclo, unsigned tick);
    // A named step of the pass starts here (a literal: it is kept).
    static void paso(const char* nombre);
    static void terminar();
    // The longest passes so far, by state, and how many passed a tick.
    static void resumen();

private:
    struct Marca {
        const char* nombre;
        double pared, cpu;
    };
    static Marca marcas[maxPasos];
    static int numMarcas;
    static int estado, ciclo;
    static unsigned tick;
    static double pared0, cpu0;
};

#ifdef ZAMBOMELON_MEDIR_FOTOGRAMAS
#define MEDIR_EMPEZAR(estado, ciclo, tick) MedidaFotogramas::empezar(estado, ciclo, tick)
#define MEDIR_PASO(nombre) MedidaFotogramas::paso(nombre)
#define MEDIR_TERMINAR() MedidaFotogramas::terminar()
#else
#define MEDIR_EMPEZAR(estado, ciclo, tick) ((void)0)
#define MEDIR_PASO(nombre) ((void)0)
#define MEDIR_TERMINAR() ((void)0)
#endif
