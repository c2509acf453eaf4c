/*
 * Times each main-loop pass with the monotonic clock and the thread's CPU clock. empezar stores
 * the start, paso appends named marks, and terminar folds the pass into per-state maxima, printing
 * the per-step times when either total reaches 20 ms. The state is static and shared, so each pass
 * must run empezar, its paso calls, then terminar, with no nesting.
 */
#include "MedidaFotogramas.h"

#include <algorithm>
#include <cstdio>

namespace {

const double umbralMs = 20.0;
const int numEstados = 16;

double ms(clockid_t reloj) {
    timespec t;
    clock_gettime(reloj, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct PorEstado {
    long pasadas = 0;
    long sobreTick = 0;
    double maxPared = 0, maxCpu = 0;
    int cicloMax = 0;
};
PorEstado estados[numEstados];
long lentas = 0;

}  // namespace

MedidaFotogramas::Marca MedidaFotogramas::marcas[maxPasos];
int MedidaFotogramas::numMarcas = 0;
int MedidaFotogramas::estado = 0;
int MedidaFotogramas::ciclo = 0;
unsigned MedidaFotogramas::tick = 0;
double MedidaFotogramas::pared0 = 0;
double MedidaFotogramas::cpu0 = 0;

void MedidaFotogramas::empezar(int e, int c, unsigned t) {
    estado = e;
    tick = t;
    ciclo = c;
    numMarcas = 0;
    pared0 = ms(CLOCK_MONOTONIC);
    cpu0 = ms(CLOCK_THREAD_CPUTIME_ID);
}

void MedidaFotogramas::paso(const char* nombre) {
    // Marks past maxPasos are dropped, and their time is counted in the last kept step.
    if (numMarcas < maxPasos) marcas[numMarcas++] = {nombre, ms(CLOCK_MONOTONIC), ms(CLOCK_THREAD_CPUTIME_ID)};
}

void MedidaFotogramas::terminar() {
    const double pared1 = ms(CLOCK_MONOTONIC), cpu1 = ms(CLOCK_THREAD_CPUTIME_ID);
    const double pared = pared1 - pared0, cpu = cpu1 - cpu0;
    // States outside 0 to 15 are counted under state 0.
    PorEstado& s = estados[estado >= 0 && estado < numEstados ? estado : 0];
    s.pasadas++;
    // Compared before maxCpu is raised, so cicloMax names the frame of the new CPU maximum.
    if (cpu > s.maxCpu) s.cicloMax = ciclo;
    s.maxPared = std::max(s.maxPared, pared);
    s.maxCpu = std::max(s.maxCpu, cpu);
    if (pared > tick) s.sobreTick++;
    // Quiet only when both times are under 20 ms; either one at 20 or more prints the pass.
    if (pared < umbralMs && cpu < umbralMs) return;
    lentas++;
    std::fprintf(stderr, "pasada lenta: estado %d ciclo %d, %.1f ms de reloj, %.1f ms de CPU;", estado, ciclo, pared,
                 cpu);
    double p = pared0, c = cpu0;
    const char* nombre = "inicio";
    // numMarcas + 1 intervals, each named by the mark that opened it ("inicio" first), the last
    // ending at pared1. Intervals under 1 ms on both clocks are left out. With marks A at 5 ms and
    // B at 30 ms and the end at 31 ms, it prints inicio 5.0, A 25.0 and B 1.0.
    for (int i = 0; i <= numMarcas; i++) {
        const double pn = i < numMarcas ? marcas[i].pared : pared1, cn = i < numMarcas ? marcas[i].cpu : cpu1;
        if (pn - p >= 1.0 || cn - c >= 1.0) std::fprintf(stderr, " %s %.1f/%.1f", nombre, pn - p, cn - c);
        if (i < numMarcas) nombre = marcas[i].nombre;
        p = pn;
        c = cn;
    }
    std::fprintf(stderr, "\n");
}

void MedidaFotogramas::resumen() {
    std::fprintf(stderr, "medida: %ld pasadas lentas (más de %.0f ms)\n", lentas, umbralMs);
    for (int e = 0; e < numEstados; e++) {
        const PorEstado& s = estados[e];
        if (!s.pasadas) continue;
        std::fprintf(stderr,
                     "medida: estado %d, %ld pasadas, la más larga %.1f ms de reloj y %.1f ms de CPU (ciclo %d), "
                     "%ld de más de un tick\n",
                     e, s.pasadas, s.maxPared, s.maxCpu, s.cicloMax, s.sobreTick);
    }
}
