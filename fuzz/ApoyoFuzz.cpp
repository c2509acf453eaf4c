/*
 * Gives each fuzz process one private temporary folder, made on first use and removed at normal
 * exit. The file also silences standard output and forces SDL's dummy drivers. `entrarComoElJuego`
 * applies these steps in order and then makes the folder the working folder.
 */
#include "ApoyoFuzz.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace apoyoFuzz {

namespace {

int borrar(const char* ruta, const struct stat*, int, struct FTW*) { return std::remove(ruta); }

// FTW_DEPTH visits a folder's contents before the folder itself, so `remove` finds each folder
// already empty; FTW_PHYS does not follow symbolic links.
void borrarCarpeta() { nftw(carpetaTemporal().c_str(), borrar, 16, FTW_DEPTH | FTW_PHYS); }

// SDL's dummy video and audio drivers, whatever the environment says.
void sinVentanaNiSonido() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

const std::string& carpetaTemporal() {
    // The lambda runs once per process; if `mkdtemp` fails, the process aborts.
    static const std::string carpeta = [] {
        struct stat st;
        std::string plantilla = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        plantilla += "/zambomelon-fuzz-XXXXXX";
        if (!mkdtemp(&plantilla[0])) std::abort();
        return plantilla;
    }();
    // The cleanup is registered once, and only after the folder exists.
    static const bool registrada = std::atexit(borrarCarpeta) == 0;
    (void)registrada;
    return carpeta;
}

void silenciarSalida() {
    const char* salida = std::getenv("ZAMBOMELON_FUZZ_SALIDA");
    // An empty variable counts as unset.
    if ((!salida || !*salida) && !std::freopen("/dev/null", "w", stdout)) std::abort();
}

const std::string& entrarComoElJuego() {
    silenciarSalida();
    sinVentanaNiSonido();
    const std::string& carpeta = carpetaTemporal();
    mkdir((carpeta + "/data").c_str(), 0755);
    // After this, relative paths such as data/... resolve inside the private folder.
    if (chdir(carpeta.c_str()) != 0) std::abort();
    return carpeta;
}

}  // namespace apoyoFuzz
