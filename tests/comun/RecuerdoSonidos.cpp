/*
 * Caches decoded samples for the whole process, keyed by the mixer format plus the encoded stream.
 * On a hit, cargar closes the stream and returns a chunk over the kept samples. On a miss it
 * decodes, copies the samples and stores them. The mutex guards the map; the on switch is atomic.
 */
#include "RecuerdoSonidos.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Recuerdo {
    // The format prefix keeps the same bytes decoded for another mixer format from matching.
    std::string origen;  // the encoded bytes and the mixer format
    std::vector<Uint8> muestras;
};

std::atomic<bool> encendido{false};
std::mutex cerrojo;
// Never freed: chunks made from it may outlive any game.
std::unordered_multimap<size_t, std::unique_ptr<Recuerdo>>& recuerdos() {
    // Left allocated, so no exit-time destructor frees samples a chunk still uses.
    static auto* m = new std::unordered_multimap<size_t, std::unique_ptr<Recuerdo>>();
    return *m;
}

// The whole stream, and the mixer format it decodes to.
bool leerOrigen(SDL_RWops* rw, std::string& origen) {
    int frecuencia = 0, canales = 0;
    Uint16 formato = 0;
    if (!Mix_QuerySpec(&frecuencia, &formato, &canales)) return false;
    // Measures from the current position to the end, then seeks back.
    const int inicio = SDL_RWseek(rw, 0, RW_SEEK_CUR);
    const int fin = SDL_RWseek(rw, 0, RW_SEEK_END);
    if (inicio < 0 || fin < inicio || SDL_RWseek(rw, inicio, RW_SEEK_SET) != inicio) return false;
    char formatoMezcla[32];
    const int n = std::snprintf(formatoMezcla, sizeof formatoMezcla, "%d/%u/%d:", frecuencia, formato, canales);
    origen.assign(formatoMezcla, size_t(n));
    origen.resize(size_t(n) + size_t(fin - inicio));
    // Leaves the stream at its start, so the decoder still reads it whole.
    if (fin > inicio && SDL_RWread(rw, &origen[size_t(n)], fin - inicio, 1) != 1) return false;
    return SDL_RWseek(rw, inicio, RW_SEEK_SET) == inicio;
}

}  // namespace

void RecuerdoSonidos::activar() { encendido = true; }

void RecuerdoSonidos::desactivar() { encendido = false; }

Mix_Chunk* RecuerdoSonidos::cargar(SDL_RWops* rw) {
    std::string origen;
    if (!encendido || !rw || !leerOrigen(rw, origen)) return Mix_LoadWAV_RW(rw, 1);
    // Equal hashes share a bucket; the full comparison below tells them apart.
    const size_t clave = std::hash<std::string_view>()(origen);
    {
        std::lock_guard<std::mutex> l(cerrojo);
        auto rango = recuerdos().equal_range(clave);
        for (auto i = rango.first; i != rango.second; ++i)
            if (i->second->origen == origen) {
                SDL_RWclose(rw);
                Recuerdo& r = *i->second;
                // Mix_QuickLoad_RAW wraps the kept buffer without copying it.
                return Mix_QuickLoad_RAW(r.muestras.data(), Uint32(r.muestras.size()));
            }
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    std::unique_ptr<Recuerdo> r(new Recuerdo{std::move(origen), {}});
    // Copied, so the caller may free its chunk.
    r->muestras.assign(chunk->abuf, chunk->abuf + chunk->alen);
    // The lock is dropped while decoding, so two threads may store the same bytes; lookups take
    // the first match.
    std::lock_guard<std::mutex> l(cerrojo);
    recuerdos().emplace(clave, std::move(r));
    return chunk;
}
