// Figures of the whole game over the built data pack, headless (SDL's dummy
// drivers): the common load from the cover's end to the menu, the cover
// ended at once or played through (the first of a fresh process and the
// mean of the rest), the CPU the idle menu takes, the peak resident memory
// of mission 3 from its load to its boss and of its boss part, and a
// gameplay frame of mission 3 with a quarter, half and all of its pools in
// play, and the wait for a radio conversation's first cycle, answered at
// once or later in its ring.
//   ./bench/bench_juego --benchmark_filter=CargaComun
// Each figure is also a counter, so that one run gives all of them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Construcciones.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Intercom.h"
#include "Juego.h"
#include "Jugador.h"
#include "Pantalla.h"
#include "Tanque.h"
#include "Taxi.h"
#include "comun/Eventos.h"

namespace {

// A working folder whose "data" is the built pack and a user folder of its
// own, for the life of the process.
class Entorno {
public:
    Entorno() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char plantilla[] = "/tmp/zambomelon-bench-XXXXXX";
        if (!mkdtemp(plantilla)) std::abort();
        carpeta_ = plantilla;
        const std::string home = carpeta_ + "/home";
        mkdir(home.c_str(), 0755);
        usuario_ = home + "/.zambomelon";
        mkdir(usuario_.c_str(), 0755);
        setenv("HOME", home.c_str(), 1);
        if (symlink(DATA_DIR, (carpeta_ + "/data").c_str()) != 0 || chdir(carpeta_.c_str()) != 0) std::abort();
    }
    ~Entorno() { std::system(("rm -rf '" + carpeta_ + "'").c_str()); }

    // The options the next game screen starts with: the defaults but for
    // the colour depth (0 16 bits, 1 24, 2 32).
    void opciones(int bpp) {
        std::ofstream(usuario_ + "/opciones.dat")
            << "vol_musica:2\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:" << bpp << "\n";
    }

private:
    std::string carpeta_, usuario_;
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

// The game's own lines go nowhere while it lives: the figures stay readable.
class Silencio {
public:
    Silencio() {
        std::fflush(stdout);
        copia_ = dup(1);
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        close(nulo);
    }
    ~Silencio() {
        std::fflush(stdout);
        dup2(copia_, 1);
        close(copia_);
    }

private:
    int copia_;
};

double segundos() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double cpuSegundos() {
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status in MB ("VmHWM", "VmRSS").
double memoriaMB(const char* campo) {
    std::ifstream f("/proc/self/status");
    std::string linea;
    const size_t n = std::strlen(campo);
    while (std::getline(f, linea))
        if (linea.compare(0, n, campo) == 0 && linea.size() > n && linea[n] == ':')
            return std::atof(linea.c_str() + n + 1) / 1024.0;
    return 0;
}

// From here on the peak is the resident size of now.
void reiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

void cerrar(Pantalla*& p) {
    Silencio s;
    delete p;
    p = nullptr;
    SDL_Quit();
}

// Game screens made so far by this process: the first load of a fresh
// process is the one a player waits for.
int juegosHechos = 0;

// A game screen past its cover, in the menu after its first pass. The time
// of the pass in which the cover ended (the common load) and of that first
// menu pass go to `carga`; the peak from the cover's end to `picoCarga`.
// With `entera` the cover plays to its end at the game's tick, as a player
// who waits for it sees it; otherwise a key ends it at its first pass.
Pantalla* pantallaEnMenu(double* carga = nullptr, double* picoCarga = nullptr, bool entera = false) {
    entorno();
    Silencio s;
    juegosHechos++;
    Pantalla* p = new Pantalla();
    if (!p->screen) {
        delete p;
        return nullptr;
    }
    p->empezarBucle();
    comun::vaciarEventos();
    if (!entera) comun::pulsarTecla(SDLK_SPACE);
    double t = 0;
    for (int i = 0; i < 400 && p->estado == EstadoPantalla::enPortada; i++) {
        reiniciarPico();
        const double t0 = segundos();
        p->pasada();
        t = segundos() - t0;
        if (entera) {
            SDL_Delay(p->timeLeft());
            p->nextTime();
        }
    }
    if (p->estado != EstadoPantalla::enOpciones) {
        delete p;
        return nullptr;
    }
    const double t0 = segundos();
    p->pasada();
    t += segundos() - t0;
    if (carga) *carga = t;
    if (picoCarga) *picoCarga = memoriaMB("VmHWM");
    return p;
}

void BM_CargaComun(benchmark::State& state) {
    double pico = 0, total = 0, residente = 0, primera = 0;
    const bool fresco = juegosHechos == 0;
    for (auto _ : state) {
        double carga = 0, picoCarga = 0;
        Pantalla* p = pantallaEnMenu(&carga, &picoCarga, state.range(0) == 1);
        if (!p) {
            state.SkipWithError("el juego no llegó al menú");
            return;
        }
        state.SetIterationTime(carga);
        total += carga;
        // Memory figures of the first load only: later ones meet what the
        // allocator kept of the earlier games.
        if (pico == 0) {
            pico = picoCarga;
            residente = memoriaMB("VmRSS");
            primera = carga;
        }
        cerrar(p);
    }
    state.counters["carga_s"] = total / double(state.iterations());
    // Run alone (--benchmark_filter=CargaComun) the first load is a fresh
    // process's: no library, file or allocator warmed by an earlier game.
    state.counters["primera_s"] = primera;
    state.counters["proceso_nuevo"] = fresco ? 1 : 0;
    state.counters["pico_MB"] = pico;
    state.counters["menu_MB"] = residente;
}
// Argument 0: the cover ended by a key at its first pass; 1: played to its
// end (about 12 s each).
BENCHMARK(BM_CargaComun)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CargaComun)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The menu with no input, at the game's own tick, as the main loop runs it:
// the CPU time of every thread (the mixer's too) over the wall time.
void BM_MenuOcioso(benchmark::State& state) {
    entorno().opciones(int(state.range(1)));
    Pantalla* p = pantallaEnMenu();
    entorno().opciones(1);
    if (!p) {
        state.SkipWithError("el juego no llegó al menú");
        return;
    }
    const double calentamiento = 1.0, medida = double(state.range(0));
    double uso = 0;
    for (auto _ : state) {
        Silencio s;
        double cpu0 = 0, t0 = 0;
        const double inicio = segundos();
        bool midiendo = false;
        p->nextTime();
        while (segundos() - inicio < calentamiento + medida) {
            if (!midiendo && segundos() - inicio >= calentamiento) {
                midiendo = true;
                cpu0 = cpuSegundos();
                t0 = segundos();
            }
            p->pasada();
            SDL_Delay(p->timeLeft());
            p->nextTime();
        }
        uso = (cpuSegundos() - cpu0) / (segundos() - t0);
        state.SetIterationTime(segundos() - t0);
    }
    state.counters["cpu_pct"] = 100.0 * uso;
    state.counters["tick_ms"] = double(p->velocidadJuego);
    state.counters["bpp"] = p->screen->format->BitsPerPixel;
    if (p->estado != EstadoPantalla::enOpciones) state.SkipWithError("el menú dejó de estar en pantalla");
    cerrar(p);
}
BENCHMARK(BM_MenuOcioso)->Args({5, 1})->Args({5, 2})->Args({5, 0})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Mission 3 begun as the menu begins it, its intro ended at its first cycle.
void empezarNivel3(Pantalla* p) {
    comun::pulsarTecla(SDLK_ESCAPE);
    p->initSpriteNivel(Nivel::nivel3);
    p->iniciarPantalla();
    p->iniciarJuego();
}

// The cycle at which mission 3's script starts its boss part.
const int cicloJefeNivel3 = 4550;

// Mission 3 started as the menu starts it, its boss part begun at its cycle
// through the game's own start of it, then gameplay frames through the
// versus screen into the fight: the peak resident memory from the boss's
// start on, and the peak from the mission's start (its load) to the boss.
void BM_PicoJefeFase3(benchmark::State& state) {
    Pantalla* p = pantallaEnMenu();
    if (!p) {
        state.SkipWithError("el juego no llegó al menú");
        return;
    }
    const int frames = int(state.range(0));
    double pico = 0, picoMision = 0;
    bool combate = false;
    for (auto _ : state) {
        Silencio s;
        reiniciarPico();
        empezarNivel3(p);
        p->juego->establecerContinue();
        p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
        p->empezarMusicaFase();
        p->estado = EstadoPantalla::enJuego;
        comun::vaciarEventos();
        picoMision = memoriaMB("VmHWM");
        reiniciarPico();
        const double t0 = segundos();
        p->juego->setCiclos(cicloJefeNivel3);
        p->initFinalNivel3();
        for (int i = 0; i < frames; i++) p->Escena();
        state.SetIterationTime(segundos() - t0);
        pico = memoriaMB("VmHWM");
        combate = p->combateFinal;
    }
    if (!combate) state.SkipWithError("el combate con el jefe no empezó");
    state.counters["pico_jefe_MB"] = pico;
    state.counters["pico_mision_MB"] = picoMision;
    state.counters["frames"] = frames;
    cerrar(p);
}
BENCHMARK(BM_PicoJefeFase3)->Arg(600)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The first `porcentaje` per cent of the members of every pool that mission
// 3's frame moves (rounded up; the rest left out), somewhere on the field,
// drifting down and due to fire on each of its next 50 cycles; as many of
// the hero's 40 bullets flying among them; the hero a ghost, so that
// nothing ends the frame's work early. The objects put in play.
int llenarNivel3(Pantalla* p, int porcentaje) {
    int puestos = 0;
    auto poner = [](Enemigo* e) {
        if (!e) return;
        static_cast<Enemigo*>(e)->Enemigo::iniciar();
        e->setActivo(1);
        e->setFantasma(0);
        e->setImpactosParaMorir(1000000);
        e->setX(float(std::rand() % 460));
        e->setY(float(std::rand() % 400));
        e->Enemigo::addMovimiento(TipoMovimiento::recto, -1, 0, 1, -1);
        e->addDisparo(1, TipoElemento::balaenemigo2, MovDisparo::direccion12, 50, 1);
    };
    auto cuantos = [porcentaje](size_t n) { return (n * size_t(porcentaje) + 99) / 100; };
    auto todo = [&](auto& pool) {
        const size_t n = cuantos(std::size(pool));
        for (size_t i = 0; i < std::size(pool); i++) {
            if (!pool[i]) continue;
            if (i < n) {
                poner(pool[i]);
                puestos++;
            } else {
                pool[i]->setActivo(0);
            }
        }
    };
    todo(p->cochesPolicia);
    todo(p->tanques);
    todo(p->taxis);
    todo(p->cochesSimples);
    todo(p->carrozas);
    todo(p->construccionesB);
    todo(p->construccionesC);
    todo(p->construccionesD);
    todo(p->construccionesE);
    todo(p->generalNivel1A);
    todo(p->generalNivel1B);
    todo(p->generalNivel1C);
    todo(p->helicopteros);
    todo(p->generalNivel2A);
    todo(p->generalNivel2B);
    todo(p->generalNivel2C);
    todo(p->generalNivel3A);
    todo(p->generalNivel3B);
    todo(p->generalNivel3C);
    DisparoJugador* d = p->jugador->getDisparoJugador();
    const int balas = int(cuantos(DisparoJugador::numDisparos));
    for (int i = 0; i < DisparoJugador::numDisparos; i++) {
        Elemento* b = d->getDisparo(i);
        b->setActivo(i < balas);
        b->setX(float(std::rand() % 500));
        b->setY(float(std::rand() % 460));
    }
    puestos += balas;
    p->jugador->setEstado(EstadoJugador::jugando);
    p->jugador->setFantasma(1);
    return puestos;
}

double cpuHiloMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One gameplay frame of mission 3 with a share of its pools in play (the
// argument, per cent: 100 is every pool full) and every enemy firing, at
// 640x480x32: the CPU time of the frame's thread, median and 99th percentile
// over all frames, and the objects put in play, so that the three shares
// give the cost of one more object. The pools are filled again every 40
// frames, outside the measure.
void BM_EscenaNivel3Llena(benchmark::State& state) {
    entorno().opciones(2);
    Pantalla* p = pantallaEnMenu();
    entorno().opciones(1);
    if (!p) {
        state.SkipWithError("el juego no llegó al menú");
        return;
    }
    {
        Silencio s;
        empezarNivel3(p);
        p->estado = EstadoPantalla::enJuego;
        comun::vaciarEventos();
    }
    std::srand(1998);
    std::vector<double> muestras;
    int frame = 0, objetos = 0;
    for (auto _ : state) {
        Silencio s;
        if (frame % 40 == 0) {
            // Cycle 1 again, past the script's labels, with every table fresh.
            p->juego->setCiclos(1);
            objetos = llenarNivel3(p, int(state.range(0)));
        }
        frame++;
        const double t0 = cpuHiloMs();
        p->Escena();
        const double t = cpuHiloMs() - t0;
        muestras.push_back(t);
        state.SetIterationTime(t / 1e3);
    }
    std::sort(muestras.begin(), muestras.end());
    if (!muestras.empty()) {
        state.counters["mediana_ms"] = muestras[muestras.size() / 2];
        state.counters["p99_ms"] = muestras[std::min(muestras.size() - 1, muestras.size() * 99 / 100)];
    }
    state.counters["bpp"] = p->screen->format->BitsPerPixel;
    state.counters["objetos"] = objetos;
    cerrar(p);
}
BENCHMARK(BM_EscenaNivel3Llena)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

// A radio call of mission 1 answered with SPACE after `ring` passes of its
// ring (0: in the pass that rings it), in the main loop at the game's tick
// (45 ms), seven calls in a row: the wall time from the start of the pass
// that reads the answer to the end of the pass that shows the
// conversation's first cycle (median and worst), and the longest pass of
// the ring and of the wait. Each call is then hung up at its first cycle.
void BM_Contestar(benchmark::State& state) {
    Pantalla* p = pantallaEnMenu();
    if (!p) {
        state.SkipWithError("el juego no llegó al menú");
        return;
    }
    {
        Silencio s;
        comun::pulsarTecla(SDLK_ESCAPE);
        p->initSpriteNivel(Nivel::nivel1);
        p->iniciarPantalla();
        p->iniciarJuego();
        p->estado = EstadoPantalla::enJuego;
        comun::vaciarEventos();
    }
    std::srand(1998);
    const int ring = int(state.range(0));
    std::vector<double> esperas;
    double pasadaRing = 0, pasadaEspera = 0;
    bool mostrada = true;
    for (auto _ : state) {
        Silencio s;
        for (int llamada = 0; llamada < 7; llamada++) {
            // Cycle 1 again, far from the script's own calls and waves.
            p->juego->setCiclos(1);
            p->juego->setVidas(3);
            p->intercom->abrirIntercom(Nivel::nivel1, 1, p->audio);
            p->nextTime();
            double inicio = 0;
            int pasadas = 0;
            for (; pasadas < 400; pasadas++) {
                if (pasadas == ring) comun::pulsarTecla(SDLK_SPACE);
                double& mayor = p->estado == EstadoPantalla::enIntercom ? pasadaEspera : pasadaRing;
                const double t0 = segundos();
                if (pasadas == ring) inicio = t0;
                p->pasada();
                mayor = std::max(mayor, segundos() - t0);
                if (p->estado == EstadoPantalla::enIntercom && !p->intercom->leyendoConversacion()) break;
                SDL_Delay(p->timeLeft());
                p->nextTime();
            }
            if (pasadas == 400) {
                mostrada = false;
                break;
            }
            esperas.push_back(segundos() - inicio);
            comun::pulsarTecla(SDLK_ESCAPE);
            for (int i = 0; i < 100 && p->estado == EstadoPantalla::enIntercom; i++) p->pasada();
        }
        state.SetIterationTime(esperas.empty() ? 0 : esperas.back());
    }
    if (!mostrada) state.SkipWithError("la conversación no llegó a mostrarse");
    std::sort(esperas.begin(), esperas.end());
    if (!esperas.empty()) {
        state.counters["mediana_ms"] = 1e3 * esperas[esperas.size() / 2];
        state.counters["peor_ms"] = 1e3 * esperas.back();
    }
    state.counters["pasada_ring_max_ms"] = 1e3 * pasadaRing;
    state.counters["pasada_espera_max_ms"] = 1e3 * pasadaEspera;
    cerrar(p);
}
BENCHMARK(BM_Contestar)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Arg(80)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
