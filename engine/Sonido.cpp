/*
 * Loads one sound chunk and plays it on its own mixer channel according to a list of play windows
 * counted in the sound's own cycles. The constructor tries three sources in turn: the chunk
 * already decoded by `aparte`, an entry of the archive for names ending in "zsog", and otherwise
 * the file on disk. It then sets the chunk's volume. `setEsquema` adds windows, and `activar` must
 * be called once per cycle: it starts or stops the channel on each window's exact in and out cycle
 * and then advances the count. The chunk is owned here and freed by `unLoad`, which the destructor
 * also calls.
 */
#include "Sonido.h"

#include <cstdio>

#include "Descomprimir.h"
#include "FrameObjeto.h"
#include "LecturaAparte.h"

namespace {
const char* const mensajeFallo = "Error al descomprimir sonido!\n";
}

Sonido::Sonido(const char* archivo, int volumen, const std::string& archivoComprimido, LecturaAparte* aparte) {
    std::string nombreArchivo = archivo ? archivo : "";
    bool extraida = false;
    std::string error;
    // When `aparte` is absent or `tomarSonido` returns false, the name falls through to the
    // archive and disk branches below.
    if (aparte && aparte->tomarSonido(nombreArchivo, &chunk, &extraida, &error)) {
        // The lines of a reading here.
        if (!extraida)
            std::fputs(mensajeFallo, stdout);
        else if (!chunk)
            std::printf("Musica no cargada: %s\n", error.c_str());
    } else if (FrameObjeto::terminaEn(nombreArchivo, "zsog")) {
        std::string ruta = FrameObjeto::rutaArchivo(archivoComprimido);
        // An entry that cannot be read has printed its own line.
        if (SDL_RWops* rw = RWFromRar(ruta.c_str(), nombreArchivo.c_str())) {
            // A freesrc of 1 makes the mixer close `rw` itself, so it is not closed here.
            chunk = Mix_LoadWAV_RW(rw, 1);
            if (!chunk) std::printf("Musica no cargada: %s\n", SDL_GetError());
        }
    } else {
        SDL_RWops* rw = SDL_RWFromFile(nombreArchivo.c_str(), "rb");
        // If the file cannot be opened, `chunk` stays null and the same failure line is printed.
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) std::printf("El sonido no ha podido ser cargado: %s\n", SDL_GetError());
    }
    // The volume is only set on a chunk that loaded.
    if (chunk) Mix_VolumeChunk(chunk, volumen);
}

Sonido::~Sonido() {
    unLoad();
}

SDL_RWops* Sonido::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, mensajeFallo);
}

void Sonido::setEsquema(int cicloIn, int cicloOut, int tiempoFadeIn, int tiempoFadeOut, int loops) {
    // `esquema` keeps only the last window set; `numEsquemas` grows with the vector and bounds the
    // loop in `activar`.
    esquema = Esquema{cicloIn, cicloOut, tiempoFadeIn, tiempoFadeOut, loops};
    esquemas.push_back(esquema);
    numEsquemas++;
}

bool Sonido::play(int i) const {
    // True only on the single cycle that equals `cicloIn`; `i` is not range-checked.
    return esquemas[i].cicloIn == ciclo;
}

bool Sonido::stop(int i) const {
    return esquemas[i].cicloOut == ciclo;
}

void Sonido::activar() {
    // Without a chunk, with the mixer closed (its channel count outlives it),
    // or on a channel the mixer does not have, the sound is silent but keeps
    // counting its cycles.
    bool abierto = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
    // `Mix_AllocateChannels(-1)` only reports the channel count and changes nothing.
    bool sonable = chunk && abierto && canalAudio >= 0 && canalAudio < Mix_AllocateChannels(-1);
    // `avisoCanal` limits this warning to one line for the life of the sound.
    if (chunk && abierto && !sonable && !avisoCanal) {
        std::printf("El sonido %s no tiene canal de audio\n", nombre.c_str());
        avisoCanal = true;
    }
    // Play is tested before stop, so a window with `cicloIn == cicloOut`, such as {3, 3}, starts
    // and halts in the same call at cycle 3.
    for (int i = 0; sonable && i < numEsquemas; i++) {
        const Esquema& e = esquemas[i];
        if (play(i)) {
            if (e.tiempoFadeIn > 0)
                Mix_FadeInChannelTimed(canalAudio, chunk, e.loops, e.tiempoFadeIn, -1);
            else
                Mix_PlayChannelTimed(canalAudio, chunk, e.loops, -1);
        }
        if (stop(i)) {
            if (e.tiempoFadeOut > 0)
                Mix_FadeOutChannel(canalAudio, e.tiempoFadeOut);
            else
                Mix_HaltChannel(canalAudio);
        }
    }
    // The count advances even when the sound is silent, so later windows stay in step with the
    // caller's cycles.
    ciclo++;
}

void Sonido::unLoad() {
    if (chunk) Mix_FreeChunk(chunk);
    // Clearing the pointer makes a second `unLoad`, for example the one from the destructor, do
    // nothing.
    chunk = nullptr;
}
