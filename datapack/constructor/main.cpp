// Builds the data pack: construir_datapack <datapack folder> <data folder> [threads]
#include <malloc.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "Empaquetador.h"
#include "Locutor.h"

namespace {

// The processors this process may run on (a container or `taskset` may
// allow fewer than the machine has).
int procesadoresPermitidos() {
    cpu_set_t permitidos;
    CPU_ZERO(&permitidos);
    if (sched_getaffinity(0, sizeof permitidos, &permitidos) == 0) return CPU_COUNT(&permitidos);
    return int(std::thread::hardware_concurrency());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--voces") return Locutor::servir();
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <carpeta datapack> <carpeta data> [hilos]\n", argv[0]);
        return 2;
    }
    // A tune's buffers run to tens of megabytes, and a fresh page costs a
    // fault: freed blocks stay with the process for the next tune instead
    // of going back to the system.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    int hilos = argc > 3 ? std::atoi(argv[3]) : procesadoresPermitidos();
    if (hilos < 1) hilos = 1;
    if (hilos > 8) hilos = 8;
    Empaquetador::Fuentes f{FUENTE_VERABD, FUENTE_GILGON, FUENTE_KMKDSPB, FUENTE_TOONTIME};
    Empaquetador e(argv[1], argv[2], f, hilos);
    return e.construir() ? 0 : 1;
}
