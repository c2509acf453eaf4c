// Wall and CPU time from the start of a fresh game process to its first
// frame on screen (its first SDL_Flip), over several starts: each start
// runs in a working folder of its own with the data pack linked in and an
// empty home folder, as a player's first start; the preloaded
// primer_volcado ends it at that frame. The video driver is the caller's
// (bench/portada_x11.sh runs it under a virtual X server).
//   primer_fotograma <zambomelon> <data folder> [starts]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

int64_t ahoraNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Arranque {
    double paredMs = 0, cpuMs = 0;
    bool bien = false;
};

Arranque arrancar(const std::string& juego, const std::string& carpeta) {
    Arranque a;
    int tubo[2];
    if (pipe(tubo) != 0) return a;
    const int64_t t0 = ahoraNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(tubo[0]);
        if (chdir(carpeta.c_str()) != 0) _exit(127);
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        setenv("HOME", (carpeta + "/home").c_str(), 1);
        setenv("LD_PRELOAD", PRIMER_VOLCADO, 1);
        setenv("PRIMER_FOTOGRAMA_FD", std::to_string(tubo[1]).c_str(), 1);
        execl(juego.c_str(), juego.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    int64_t t1 = 0;
    const bool leido = read(tubo[0], &t1, sizeof t1) == ssize_t(sizeof t1);
    close(tubo[0]);
    int estado = 0;
    rusage r{};
    wait4(pid, &estado, 0, &r);
    a.bien = leido && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    a.paredMs = double(t1 - t0) / 1e6;
    a.cpuMs = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    return a;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <zambomelon> <carpeta de datos> [arranques]\n", argv[0]);
        return 2;
    }
    char* juego = realpath(argv[1], nullptr);
    char* datos = realpath(argv[2], nullptr);
    if (!juego || !datos) {
        std::fprintf(stderr, "no se encuentra el juego o la carpeta de datos\n");
        return 2;
    }
    const int veces = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
    std::vector<double> pared, cpu;
    for (int i = 0; i < veces; i++) {
        char plantilla[] = "/tmp/zambomelon-primer-XXXXXX";
        if (!mkdtemp(plantilla)) return 1;
        const std::string carpeta = plantilla;
        mkdir((carpeta + "/home").c_str(), 0755);
        if (symlink(datos, (carpeta + "/data").c_str()) != 0) return 1;
        const Arranque a = arrancar(juego, carpeta);
        std::system(("rm -rf '" + carpeta + "'").c_str());
        if (!a.bien) {
            std::fprintf(stderr, "el juego no llegó a su primer fotograma\n");
            return 1;
        }
        std::printf("arranque %d: %.1f ms de reloj, %.1f ms de CPU\n", i + 1, a.paredMs, a.cpuMs);
        pared.push_back(a.paredMs);
        cpu.push_back(a.cpuMs);
    }
    std::printf("mediana de %d: %.1f ms de reloj, %.1f ms de CPU hasta el primer fotograma\n", veces,
                mediana(pared), mediana(cpu));
    free(juego);
    free(datos);
    return 0;
}
