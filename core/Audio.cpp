#include "Audio.h"

#include <SDL_thread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Configuracion.h"
#include "Descomprimir.h"
#include "LecturaSonidos.h"

namespace {

const char* const archivoSonidos = "data/sonidos.zso";
const char* const mensajeRar = "Error al descomprimir!: %s, %s\n";

// M: the music volume option, S: the effects volume option.
enum Opcion { M, S };

struct Sonido {
    const char* entrada;  // entry in the sound archive
    Opcion opcion;
    int factor;
};

// Indexed by chunk number.
const Sonido tablaSonidos[Audio::numSonidos] = {
    {"fase1.zsog", M, 40},              // 0
    {"fase2.zsog", M, 50},              // 1
    {"fase3.zsog", M, 50},              // 2
    {"final1.zsog", M, 50},             // 3
    {"final2.zsog", M, 40},             // 4
    {"final3.zsog", M, 40},             // 5
    {"opciones.zsog", M, 60},           // 6
    {"barco.zsog", M, 30},              // 7
    {"bombapoderes.zsog", S, 30},       // 8
    {"explosion_pajaros.zsog", S, 45},  // 9
    {"marinera.zsog", M, 40},           // 10
    {"carnaval.zsog", M, 50},           // 11
    {"compuertas_cerrar.zsog", S, 40},  // 12
    {"compuertas_abrir.zsog", S, 40},   // 13
    {"silbidos.zsog", S, 35},           // 14
    {"desact_poder0.zsog", S, 25},      // 15
    {"desact_poder1.zsog", S, 25},      // 16
    {"desact_poder2.zsog", S, 25},      // 17
    {"ag_vidagratis.zsog", S, 25},      // 18
    {"ag_poder.zsog", S, 25},           // 19
    {"ag_disparo_laser.zsog", S, 25},   // 20
    {"ag_disparo_triple.zsog", S, 25},  // 21
    {"act_bomba0.zsog", S, 25},         // 22
    {"act_bomba1.zsog", S, 25},         // 23
    {"act_clonacion.zsog", S, 25},      // 24
    {"act_escudo.zsog", S, 30},         // 25
    {"act_amarillo.zsog", S, 30},       // 26
    {"exp_jefes.zsog", S, 70},          // 27
    {"exp_grande.zsog", S, 70},         // 28
    {"castanuelas.zsog", S, 25},        // 29
    {"intercom.zsog", S, 10},           // 30
    {"muerte_0.zsog", S, 25},           // 31
    {"muerte_1.zsog", S, 25},           // 32
    {"muerte_2.zsog", S, 25},           // 33
    {"muerte_3.zsog", S, 25},           // 34
    {"muerte_4.zsog", S, 25},           // 35
    {"muerte_5.zsog", S, 25},           // 36
    {"muerte_6.zsog", S, 25},           // 37
    {"muerte_7.zsog", S, 25},           // 38
    {"muerte_8.zsog", S, 25},           // 39
    {"muerte_9.zsog", S, 25},           // 40
    {"muerte_10.zsog", S, 25},          // 41
    {"muerte_11.zsog", S, 25},          // 42
    {"explosion.zsog", S, 12},          // 43
    {"disparo.zsog", S, 10},            // 44
    {"click.zsog", S, 10},              // 45
    {"beep.zsog", S, 10},               // 46
    {"beep1.zsog", S, 10},              // 47
    {"explosion_agua.zsog", S, 50},     // 48
    {"explosion_caseta.zsog", S, 15},   // 49
    {"pop.zsog", S, 8},                 // 50
    {"agregador.zsog", S, 15},          // 51
    {"sirenas.zsog", M, 60},            // 52: an effect that follows the music option
    {"invisibilidad.zsog", S, 25},      // 53
    {"superescudo.zsog", S, 25},        // 54
    {"clonacion0.zsog", S, 25},         // 55
    {"clonacion1.zsog", S, 25},         // 56
    {"mareola.zsog", S, 45},            // 57
    {"energiatope0.zsog", S, 55},       // 58
    {"energiatope1.zsog", S, 55},       // 59
    {"energiatope2.zsog", S, 55},       // 60
};

const int libre = -1;      // any free channel
const int ninguno = -1;    // no chunk

struct Efecto {
    int chunk;
    int canal;
};

// Indexed by EfectoSonido.
const Efecto tablaEfectos[] = {
    {44, 1},        // disparo
    {43, 2},        // explosion
    {45, libre},    // click
    {46, libre},    // beep
    {47, libre},    // beep1
    {8, 5},         // bombapoderes
    {48, libre},    // explosion_agua
    {49, libre},    // explosion_caseta
    {51, libre},    // agregador
    {50, libre},    // pop
    {55, 3},        // clonacion0
    {53, 3},        // invisibilidad
    {54, 3},        // superescudo
    {52, 4},        // sirenas
    {9, libre},     // explosion_pajaros
    {29, 6},        // castanuelas
    {ninguno, 0},   // sinSonido
    {31, 8},        // muerte_0
    {12, libre},    // compuertas_cerrar
    {13, libre},    // compuertas_abrir
    {32, 8},        // muerte_1
    {28, libre},    // exp_grande
    {27, libre},    // exp_jefes
    {14, libre},    // silbidos
    {18, 8},        // ag_vidagratis
    {19, 8},        // ag_poder
    {20, 8},        // ag_disparo_laser
    {57, 3},        // mareola
    {58, 3},        // energiatope0
    {33, 8},        // muerte_2
    {34, 8},        // muerte_3
    {35, 8},        // muerte_4
    {36, 8},        // muerte_5
    {37, 8},        // muerte_6
    {38, 8},        // muerte_7
    {39, 8},        // muerte_8
    {40, 8},        // muerte_9
    {41, 8},        // muerte_10
    {42, 8},        // muerte_11
    {59, 3},        // energiatope1
    {60, 3},        // energiatope2
    {21, 8},        // ag_disparo_triple
    {56, 3},        // clonacion1
    {22, 3},        // act_bomba0
    {23, 3},        // act_bomba1
    {25, 3},        // act_escudo
    {26, 3},        // act_amarillo
    {24, 3},        // act_clonacion
    {15, 3},        // desact_poder0
    {16, 3},        // desact_poder1
    {17, 3},        // desact_poder2
};
const int numEfectos = sizeof(tablaEfectos) / sizeof(tablaEfectos[0]);
static_assert(numEfectos == EfectoSonido::desact_poder2 + 1, "one row per effect");

const int chunkMenu = 6;

// The chunk of music number m (0 to 9), or -1.
int chunkDeMusica(int m) {
    static const int chunks[] = {6, 0, 1, 2, 3, 4, 5, 11, 10, 7};
    return m >= 0 && m <= Musica::barco ? chunks[m] : -1;
}

// Tunes are the music-option chunks that loop; the sirens are an effect.
bool esMusica(int chunk) {
    return chunk >= 0 && chunk < Audio::numSonidos && chunk != 52 && tablaSonidos[chunk].opcion == M;
}

// Channel calls need an open mixer: SDL_mixer keeps no channels once closed.
bool mezcladorAbierto() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

// The music numbers each level plays: how to play (0) and missions 1 to 3;
// before the boss, the mission's and its script's songs, and from the boss
// on, the boss's and its scenes' songs. The `enJuego` ones, first played
// well into the mission, are decoded aside once play has begun, not at the
// load, where the intro's pictures are held too.
struct MusicasNivel {
    std::vector<int> fase, jefe, enJuego;
};
const int numNiveles = 4;
const MusicasNivel musicasNivel[numNiveles] = {
    {{Musica::fase1}, {}, {}},
    {{Musica::fase1}, {Musica::final1}, {}},
    {{Musica::fase2, Musica::barco}, {Musica::final2}, {}},
    {{Musica::fase3, Musica::carnaval}, {Musica::final3, Musica::marinera}, {Musica::carnaval}},
};

bool nivelValido(int nivel) { return nivel >= 0 && nivel < numNiveles; }

// True while some channel plays (or fades) the chunk.
bool sonando(const Mix_Chunk* c) {
    if (!c || !mezcladorAbierto()) return false;
    for (int canal = 0; canal < Audio::numCanales; canal++)
        if (Mix_Playing(canal) && Mix_GetChunk(canal) == c) return true;
    return false;
}

const int chunkIntercom = 30;
const int fundidoMusica = 2000;

void fundirSalida(int canal, int ms) {
    if (mezcladorAbierto()) Mix_FadeOutChannel(canal, ms);
}

}  // namespace

std::atomic<Mix_Chunk* (*)(int, SDL_RWops*)> Audio::decodificador{nullptr};

Audio::Audio(Configuracion* c) : configuracion(c) {}

void Audio::initSonido() {
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) < 0)
        std::printf("No se puede iniciar SDL_MIXER: %s\n", SDL_GetError());
    Mix_AllocateChannels(numCanales);
}

const char* Audio::entradaSonido(int chunk) {
    return chunk >= 0 && chunk < numSonidos ? tablaSonidos[chunk].entrada : nullptr;
}

SDL_RWops* Audio::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, mensajeRar);
}

namespace {

// One chunk to decode: its stream, which the mixer's loader closes (and so
// frees the bytes), the result, and the SDL error text of a failure.
struct Carga {
    SDL_RWops* rw = nullptr;
    bool leida = false;
    bool diferida = false;  // a tune read and kept for later
    size_t bytes = 0;
    Mix_Chunk* chunk = nullptr;
    std::string error;
};

// The chunks shared out among the decoding threads, biggest first.
struct Reparto {
    std::vector<Carga>* cargas;
    std::vector<int> orden;
    std::atomic<size_t> siguiente{0};
};

// Chunk `chunk`'s stream decoded and closed.
Mix_Chunk* decodificarChunk(int chunk, SDL_RWops* rw) {
    auto d = Audio::decodificador.load();
    return d ? d(chunk, rw) : Mix_LoadWAV_RW(rw, 1);
}

// SDL threads: each keeps its own error text.
int decodificar(void* datos) {
    Reparto* r = static_cast<Reparto*>(datos);
    for (size_t k; (k = r->siguiente++) < r->orden.size();) {
        Carga& c = (*r->cargas)[size_t(r->orden[k])];
        c.chunk = decodificarChunk(r->orden[k], c.rw);
        if (!c.chunk) c.error = SDL_GetError();
    }
    return 0;
}

// The processors this process may run on, at most 8.
int hilosDeCarga() {
    cpu_set_t cpus;
    const int n = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return std::max(1, std::min(8, n));
}

// Shares the chunks of `r` out among the threads, biggest first.
void repartir(Reparto& r) {
    std::stable_sort(r.orden.begin(), r.orden.end(), [&r](int a, int b) {
        return (*r.cargas)[size_t(a)].bytes > (*r.cargas)[size_t(b)].bytes;
    });
    // The decoders' libraries are set up once, before the threads share them.
    if (!r.orden.empty()) Mix_Init(MIX_INIT_OGG);
    std::vector<SDL_Thread*> hilos;
    const int extra = std::min(hilosDeCarga(), int(r.orden.size())) - 1;
    for (int h = 0; h < extra; h++)
        if (SDL_Thread* t = SDL_CreateThread(decodificar, &r)) hilos.push_back(t);
    decodificar(&r);
    for (SDL_Thread* t : hilos) SDL_WaitThread(t, nullptr);
}

// A chunk's entry, read ahead by `leidas` or now; silent.
bool leerEntrada(int chunk, LecturaSonidos* leidas, void** datos, unsigned long* tam) {
    return (leidas && leidas->tomar(chunk, datos, tam)) ||
           descomprimir(archivoSonidos, Audio::entradaSonido(chunk), datos, tam);
}

// Opens a chunk's entry as a stream and queues it for the decoders.
void abrirParaDecodificar(Carga& c, int chunk, const char* entrada, Reparto& reparto,
                          LecturaSonidos* leidas = nullptr) {
    void* datos = nullptr;
    unsigned long tam = 0;
    c.rw = leerEntrada(chunk, leidas, &datos, &tam) ? flujoDeDatos(datos, tam) : nullptr;
    if (!c.rw) {
        c.error = std::string("no se pudo leer ") + entrada;
        return;
    }
    c.leida = true;
    c.bytes = size_t(c.rw->hidden.mem.stop - c.rw->hidden.mem.base);
    reparto.orden.push_back(chunk);
}

// The line of a chunk that did not load: tunes of missions and bosses and
// the menu's have one; SDL's error is set to the reason.
void lineaDeFallo(int chunk, const std::string& error) {
    SDL_SetError("%s", error.c_str());
    if (chunk <= 5)
        std::printf("Musica no cargada: %s\n", error.c_str());
    else if (chunk == chunkMenu)
        std::printf("Música de opciones no cargada: %s\n", error.c_str());
}

}  // namespace

// A tune decoded on a thread of its own while the game goes on.
struct DecodificacionAparte {
    int numero = -1;          // the chunk's number
    SDL_RWops* rw = nullptr;  // closed by the mixer's loader
    bool leida = false;
    Mix_Chunk* chunk = nullptr;
    std::string error;
    SDL_Thread* hilo = nullptr;
    std::atomic<bool> hecha{false};
};

namespace {

int decodificarUna(void* datos) {
    DecodificacionAparte* d = static_cast<DecodificacionAparte*>(datos);
    d->chunk = decodificarChunk(d->numero, d->rw);
    if (!d->chunk) d->error = SDL_GetError();
    d->hecha = true;
    return 0;
}

}  // namespace

// Every entry is read first; the decoding, nearly all of the load's time,
// runs on as many threads as there are processors to use; then each chunk's
// lines come in chunk order, as if each had been loaded in turn. A tune left
// for later is only read, to know that it can be.
void Audio::cargar(bool todasLasMusicas, LecturaSonidos* leidas) {
    std::vector<Carga> cargas(numSonidos);
    Reparto reparto;
    reparto.cargas = &cargas;
    for (int i = 0; i < numSonidos; i++) {
        Carga& c = cargas[size_t(i)];
        diferida[i] = false;
        fallida[i] = false;
        if (!todasLasMusicas && esMusica(i) && i != chunkMenu) {
            // Read now for the load's lines; read again when decoded.
            void* datos = nullptr;
            unsigned long tam = 0;
            if (!leerEntrada(i, leidas, &datos, &tam)) {
                c.error = std::string("no se pudo leer ") + entradaSonido(i);
                continue;
            }
            std::free(datos);
            // An empty entry is decoded (and fails) now, as any other sound.
            if (tam > 0) {
                c.leida = true;
                c.diferida = true;
                diferida[i] = true;
                continue;
            }
        }
        abrirParaDecodificar(c, i, entradaSonido(i), reparto, leidas);  // a failure's line comes later
    }
    repartir(reparto);

    for (int i = 0; i < numSonidos; i++) {
        const Carga& c = cargas[size_t(i)];
        sonidos[i] = c.chunk;
        if (c.chunk || c.diferida) continue;
        if (!c.leida) std::printf(mensajeRar, archivoSonidos, entradaSonido(i));
        lineaDeFallo(i, c.error);
    }
    establecerVolumenes();
}

void Audio::cargarSonido() { cargar(true); }

// Without a mixer no tune would ever decode: their lines come now.
void Audio::cargarSonidoSinMusicas(LecturaSonidos* leidas) { cargar(!mezcladorAbierto(), leidas); }

bool Audio::musicaPendiente(int chunk) const {
    return chunk >= 0 && chunk < numSonidos && diferida[chunk] && !sonidos[chunk] && !fallida[chunk];
}

void Audio::decodificarMusicas(const std::vector<int>& chunks) {
    recogerAparte(true);
    std::vector<Carga> cargas(numSonidos);
    Reparto reparto;
    reparto.cargas = &cargas;
    std::vector<int> pedidas;
    for (int i : chunks) {
        if (!musicaPendiente(i)) continue;
        pedidas.push_back(i);
        Carga& c = cargas[size_t(i)];
        abrirParaDecodificar(c, i, entradaSonido(i), reparto);
    }
    repartir(reparto);
    for (int i : pedidas) {
        const Carga& c = cargas[size_t(i)];
        instalarMusica(i, c.chunk, c.leida, c.error);
    }
}

void Audio::instalarMusica(int chunk, Mix_Chunk* c, bool leida, const std::string& error) {
    sonidos[chunk] = c;
    if (c) {
        volumen(chunk, tablaSonidos[chunk].factor);
        return;
    }
    // Not tried again: its lines come once.
    fallida[chunk] = true;
    if (!leida) std::printf(mensajeRar, archivoSonidos, entradaSonido(chunk));
    lineaDeFallo(chunk, error);
}

void Audio::liberarMusica(int chunk) {
    // Only a tune that can be decoded again is freed.
    if (!diferida[chunk] || !sonidos[chunk]) return;
    Mix_FreeChunk(sonidos[chunk]);
    sonidos[chunk] = nullptr;
}

// Every tune but those decoded now is freed, those left for play too: a
// load of the mission being played holds what a first load holds.
void Audio::prepararMusicas(int nivel) {
    recogerAparte(true);
    std::vector<int> ahora;
    if (nivelValido(nivel))
        for (int m : musicasNivel[nivel].fase) {
            const std::vector<int>& enJuego = musicasNivel[nivel].enJuego;
            if (std::find(enJuego.begin(), enJuego.end(), m) == enJuego.end()) ahora.push_back(chunkDeMusica(m));
        }
    for (int i = 0; i < numSonidos; i++)
        if (std::find(ahora.begin(), ahora.end(), i) == ahora.end()) liberarMusica(i);
    decodificarMusicas(ahora);
}

void Audio::prepararMusicasEnJuego(int nivel) {
    if (!nivelValido(nivel) || !recogerAparte(false)) return;
    for (int m : musicasNivel[nivel].enJuego)
        if (musicaPendiente(chunkDeMusica(m))) {
            decodificarAparte(chunkDeMusica(m));
            return;
        }
}

void Audio::liberarMusicasDeFase(int nivel) {
    for (int m : musicasNivel[nivel].fase) {
        const int chunk = chunkDeMusica(m);
        // The boss's tunes stay, should a level share one.
        bool delJefe = false;
        for (int j : musicasNivel[nivel].jefe) delJefe |= chunkDeMusica(j) == chunk;
        if (!delJefe && !sonando(sonidos[chunk])) liberarMusica(chunk);
    }
}

// Each boss tune takes the place of a mission tune: one is decoded at a
// time, and only while fewer than two tunes of the missions are held.
void Audio::prepararMusicasJefe(int nivel) {
    if (!nivelValido(nivel)) return;
    liberarMusicasDeFase(nivel);
    if (!recogerAparte(false)) return;
    int decodificadas = 0;
    for (int i = 0; i < numSonidos; i++) decodificadas += diferida[i] && sonidos[i];
    if (decodificadas >= 2) return;
    for (int m : musicasNivel[nivel].jefe)
        if (musicaPendiente(chunkDeMusica(m))) {
            decodificarAparte(chunkDeMusica(m));
            return;
        }
}

void Audio::decodificarAparte(int chunk) {
    auto* d = new DecodificacionAparte;
    d->numero = chunk;
    d->rw = flujoDeRar(archivoSonidos, entradaSonido(chunk), "");
    aparte = d;
    if (!d->rw) {
        d->error = std::string("no se pudo leer ") + entradaSonido(chunk);
        d->hecha = true;
        return;
    }
    d->leida = true;
    Mix_Init(MIX_INIT_OGG);
    d->hilo = SDL_CreateThread(decodificarUna, d);
    // Without a thread it is decoded here.
    if (!d->hilo) decodificarUna(d);
}

bool Audio::recogerAparte(bool esperar) {
    if (!aparte) return true;
    if (!esperar && !aparte->hecha) return false;
    if (aparte->hilo) SDL_WaitThread(aparte->hilo, nullptr);
    const DecodificacionAparte* d = aparte;
    aparte = nullptr;
    instalarMusica(d->numero, d->chunk, d->leida, d->error);
    delete d;
    return true;
}

Mix_Chunk* Audio::musica(int chunk) {
    if (aparte && aparte->numero == chunk) recogerAparte(true);
    if (musicaPendiente(chunk)) decodificarMusicas({chunk});
    return chunk >= 0 && chunk < numSonidos ? sonidos[chunk] : nullptr;
}

void Audio::volumen(int chunk, int factor) {
    if (!sonidos[chunk] || !configuracion) return;
    const char* clave = tablaSonidos[chunk].opcion == M ? ClaveOpcion::volMusica : ClaveOpcion::volSonido;
    // Hand-edited options may hold any value; the mixer caps at 128.
    const long long v = (long long)configuracion->getOpcion(clave) * factor;
    Mix_VolumeChunk(sonidos[chunk], int(std::max(0LL, std::min<long long>(MIX_MAX_VOLUME, v))));
}

void Audio::establecerVolumenes() {
    for (int i = 0; i < numSonidos; i++) volumen(i, tablaSonidos[i].factor);
}

void Audio::empezarMusica(int m) {
    if (m < 0 || m > Musica::final3) return;
    Mix_Chunk* c = musica(chunkDeMusica(m));
    if (!c) return;
    if (m == Musica::opciones)
        Mix_PlayChannel(canalMusica, c, -1);
    else
        Mix_FadeInChannel(canalMusica, c, -1, fundidoMusica);
}

void Audio::terminarMusica() { fundirSalida(canalMusica, 1300); }

void Audio::empezarMusicaSecundaria(int m) {
    switch (m) {
        case Musica::carnaval:
            volumen(2, 25);  // the third mission's music goes on, softer
            if (Mix_Chunk* c = musica(11)) Mix_FadeInChannel(canalMusicaSecundaria, c, -1, fundidoMusica);
            break;
        case Musica::marinera:
            volumen(5, 25);
            if (Mix_Chunk* c = musica(10)) Mix_FadeInChannel(canalMusicaSecundaria, c, -1, fundidoMusica);
            break;
        case Musica::barco:
            fundirSalida(canalMusica, 6000);
            if (Mix_Chunk* c = musica(7)) Mix_FadeInChannel(canalMusicaSecundaria, c, -1, 6000);
            break;
        default:
            break;
    }
}

void Audio::terminarMusicaSecundaria() {
    fundirSalida(canalMusicaSecundaria, fundidoMusica);
    volumen(5, tablaSonidos[5].factor);
    volumen(2, tablaSonidos[2].factor);
    volumen(1, tablaSonidos[1].factor);
}

void Audio::empezarIntercom() {
    if (sonidos[chunkIntercom]) Mix_PlayChannel(canalIntercom, sonidos[chunkIntercom], -1);
}

// A fade of 0 ms makes SDL_mixer divide by zero on its thread: halt instead.
void Audio::terminarIntercom() {
    if (mezcladorAbierto()) Mix_HaltChannel(canalIntercom);
}

void Audio::playSonido(int e) {
    if (e < 0 || e >= numEfectos || tablaEfectos[e].chunk == ninguno) return;
    if (Mix_Chunk* c = sonidos[tablaEfectos[e].chunk]) Mix_PlayChannel(tablaEfectos[e].canal, c, 0);
}

void Audio::unLoadSonido() {
    recogerAparte(true);
    for (Mix_Chunk*& c : sonidos) {
        if (c) Mix_FreeChunk(c);
        c = nullptr;
    }
    for (bool& d : diferida) d = false;
    Mix_CloseAudio();
}
