// libFuzzer target: any bytes as the options file and the high-score file
// (the input up to its first 0xFF byte is the one, the rest the other).
// Both are read at start-up as the game reads them; then whatever was read
// must survive being saved and read again, and the lowest score must be
// the table's.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "ApoyoFuzz.h"
#include "Configuracion.h"

namespace {

std::string usuario() { return apoyoFuzz::carpetaTemporal() + "/.zambomelon"; }

void escribir(const std::string& ruta, const uint8_t* datos, size_t n) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(datos), std::streamsize(n));
}

void comprobarTabla(const Configuracion& c) {
    int menor = 99999999;
    for (int i = 0; i < Configuracion::numPuntuaciones; i++) {
        if (std::strlen(c.getPuntuacionNombre(i)) >= size_t(Configuracion::largoNombre)) std::abort();
        menor = std::min(menor, c.getPuntuacionPuntos(i));
    }
    if (c.getPuntuacionMenor() != menor) std::abort();
}

void comprobarIguales(const Configuracion& a, const Configuracion& b) {
    for (const char* k : ClaveOpcion::todas)
        if (a.getOpcion(k) != b.getOpcion(k)) std::abort();
    for (int i = 0; i < Configuracion::numPuntuaciones; i++)
        if (a.getPuntuacionPuntos(i) != b.getPuntuacionPuntos(i) ||
            std::strcmp(a.getPuntuacionNombre(i), b.getPuntuacionNombre(i)) != 0)
            std::abort();
    if (a.getPuntuacionMenor() != b.getPuntuacionMenor()) std::abort();
}

// Done at the first input, not at start: a libFuzzer process that only
// shares the work out among others needs no folder of its own.
void preparar() {
    apoyoFuzz::silenciarSalida();
    setenv("HOME", apoyoFuzz::carpetaTemporal().c_str(), 1);
    mkdir(usuario().c_str(), 0755);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool preparado = (preparar(), true);
    (void)preparado;
    const uint8_t* corte = static_cast<const uint8_t*>(std::memchr(data, 0xFF, size));
    const size_t n = corte ? size_t(corte - data) : size;
    escribir(usuario() + "/opciones.dat", data, n);
    if (corte)
        escribir(usuario() + "/puntuaciones.dat", corte + 1, size - n - 1);
    else
        std::remove((usuario() + "/puntuaciones.dat").c_str());

    Configuracion leida;
    leida.configurar();
    comprobarTabla(leida);

    // What was read is written back whole and reads back the same.
    leida.guardarOpciones();
    leida.guardarPuntuacion("Fuzz", 1234);
    comprobarTabla(leida);
    Configuracion releida;
    releida.configurar();
    comprobarIguales(leida, releida);

    leida.ordenarPuntuaciones();
    for (int i = 1; i < Configuracion::numPuntuaciones; i++)
        if (leida.getPuntuacionPuntos(i - 1) < leida.getPuntuacionPuntos(i)) std::abort();
    return 0;
}
