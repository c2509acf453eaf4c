// libFuzzer target: any bytes as the entries of a map archive, read by the
// mission map and by the water map as the game reads them, then scrolled.
// Input: a byte for the level (1 to 3) and the start zone, a byte for how
// many tiles the archive holds and the scroll speed, the tile-count text
// ("ntiles.dsc") of a first and of a second load, each ended by a newline,
// and the rest as "mapa.map".
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ApoyoFuzz.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "RarWriter.h"
#include "VistaMapa.h"

namespace {

const int maxTiles = 24;

SDL_Surface* pantalla = nullptr;
std::vector<std::vector<char>> tiles;

std::vector<char> bmp(int lado, Uint32 color) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, lado, lado, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, color);
    std::vector<char> v(size_t(lado) * size_t(lado) * 4 + 1024);
    SDL_RWops* rw = SDL_RWFromMem(v.data(), int(v.size()));
    SDL_SaveBMP_RW(s, rw, 0);
    v.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return v;
}

// Cuts the text up to the next newline off the front of the input.
std::string linea(const uint8_t*& p, const uint8_t* fin) {
    const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(p, '\n', size_t(fin - p)));
    const uint8_t* hasta = nl ? nl : fin;
    std::string s(reinterpret_cast<const char*>(p), size_t(hasta - p));
    p = nl ? nl + 1 : fin;
    return s;
}

// A new file each time, so that no reader mistakes it for the last one.
// Unencrypted: the reader takes plain entries as well, and the cipher is
// the archive fuzzer's business.
void guardar(const char* ruta, const std::string& mapa, const std::string& nTiles, int conTiles) {
    urar::RarWriter w;
    w.add("mapa.map", mapa.data(), mapa.size());
    w.add("ntiles.dsc", nTiles.data(), nTiles.size());
    for (int d = 0; d < conTiles; d++) {
        const std::string entrada = "tiles\\tile" + std::to_string(d) + ".zimb";
        w.add(entrada, tiles[size_t(d)].data(), tiles[size_t(d)].size());
    }
    std::remove(ruta);
    if (!w.save(ruta)) std::abort();
}

void comprobarVista(int fila, int desplazamiento, int celdas) {
    if (fila <= 0 || fila > celdas - VistaMapa::celdasVista) std::abort();
    if (desplazamiento < 0 || desplazamiento >= VistaMapa::lado) std::abort();
}

// Done at the first input, not at start: a libFuzzer process that only
// shares the work out among others must stay in its own folder, where the
// workers' logs go.
void preparar() {
    apoyoFuzz::entrarComoElJuego();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    // A corner of the play area: the tiles outside it are clipped away,
    // which keeps each input fast.
    pantalla = SDL_SetVideoMode(120, 96, 32, SDL_SWSURFACE);
    if (!pantalla) std::abort();
    for (int d = 0; d < maxTiles; d++) tiles.push_back(bmp(8, Uint32(0x102030 * (d + 1)) & 0xFFFFFF));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool preparado = (preparar(), true);
    (void)preparado;
    if (size < 2) return 0;
    const int nivel = 1 + data[0] % 3;
    const int zona = (data[0] / 3) % 16;  // 15 lies past the last zone
    const int conTiles = data[1] % (maxTiles + 1);
    const int velocidad = data[1] >> 3;
    const uint8_t* p = data + 2;
    const uint8_t* fin = data + size;
    const std::string nTiles1 = linea(p, fin), nTiles2 = linea(p, fin);
    const std::string mapa(reinterpret_cast<const char*>(p), size_t(fin - p));

    char ruta[32];
    std::snprintf(ruta, sizeof ruta, "data/mapa%d.zma", nivel);
    guardar(ruta, mapa, nTiles1, conTiles);
    Mapa* m = new Mapa();
    m->CargarNivel(nivel, pantalla);
    m->iniciar(zona);
    m->setVelocidad(velocidad);
    for (int i = 0; i < 16; i++) {
        m->dibujarMapa(pantalla);
        comprobarVista(m->fila, m->desplazamiento, Mapa::celdas);
    }
    if (m->nTiles < 0 || m->nTiles >= Mapa::numTiles) std::abort();
    if (!m->mapa.empty() && m->mapa.size() != size_t(Mapa::celdas)) std::abort();

    // The same map object takes the next mission's map, as in the game.
    guardar(ruta, mapa, nTiles2, conTiles);
    m->CargarNivel(nivel, pantalla);
    m->dibujarTilesMapa(pantalla);
    for (int i = 0; i < 4; i++) m->dibujarMapa(pantalla);
    comprobarVista(m->fila, m->desplazamiento, Mapa::celdas);
    m->unLoad();
    delete m;

    guardar("data/mapaagua.zma", mapa, nTiles1, conTiles);
    MapaAgua* agua = new MapaAgua();
    agua->Cargar(pantalla);
    agua->iniciar();
    agua->setVelocidad(velocidad);
    for (int i = 0; i < 8; i++) {
        agua->dibujarMapa(pantalla);
        comprobarVista(agua->fila, agua->desplazamiento, agua->celdas);
    }
    if (!agua->mapa.empty() && agua->mapa.size() != size_t(agua->celdas)) std::abort();
    agua->unLoad();
    delete agua;
    return 0;
}
