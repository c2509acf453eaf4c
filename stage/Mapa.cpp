/*
 * Keeps a mission's scrolling ground. CargarNivel reads level N's map and tile sprites from
 * data/mapaN.zma and must come before any drawing; each frame VistaMapa advances and draws the
 * view. On level 2, six palm and six lamp sprites are reused over and over: dibujarElementos moves
 * the active ones and switches a free one on at a fixed period. On the other levels a boss
 * background is drawn instead.
 */
#include "Mapa.h"

#include <cctype>
#include <cstdio>

#include "Elemento.h"
#include "Fotos.h"
#include "Juego.h"
#include "TipoElemento.h"
#include "VistaMapa.h"

namespace {

const int xPalmeras = 192;
const int xFarolas = 359;
const int yEntradaDecorado = -84;  // bottom edge of a new decor sprite

}  // namespace

Mapa::Mapa() {
    for (Elemento*& t : tiles) t = new Elemento(1);
    // Each picture is loaded once and shared by all six sprites of its row.
    const Frame palmera = Fotos::cargar("data/miscelanea.zim", "palmeras.zimp");
    const Frame farola = Fotos::cargar("data/miscelanea.zim", "farola.zimp");
    for (int i = 0; i < numDecorados; i++) {
        palmeras[i] = new Elemento(1);
        farolas[i] = new Elemento(1);
        Fotos::compartir(palmeras[i], 0, palmera);
        Fotos::compartir(farolas[i], 0, farola);
        palmeras[i]->x = float(xPalmeras);
        farolas[i]->x = float(xFarolas);
        for (Elemento* e : {palmeras[i], farolas[i]}) {
            e->setAlign(Align::alignIzquierda);
            e->setVAlign(VAlign::vAlignAbajo);
            e->setActivo(0);
        }
    }
    fondoFinal = new Elemento(1);
}

Mapa::~Mapa() {
    std::vector<Elemento*> todos(tiles, tiles + numTiles);
    todos.insert(todos.end(), palmeras, palmeras + numDecorados);
    todos.insert(todos.end(), farolas, farolas + numDecorados);
    todos.push_back(fondoFinal);
    // The pictures are released while the sprites still exist, and only then are the sprites
    // deleted.
    Fotos::liberar(todos);
    for (Elemento* e : todos) delete e;
}

int Mapa::leerNumeroTiles() const {
    // Parses like atoi: leading spaces, an optional sign, then digits. Text with no digits gives 0
    // without a message.
    size_t i = 0;
    while (i < nTilesTexto.size() && std::isspace(static_cast<unsigned char>(nTilesTexto[i]))) i++;
    bool negativo = false;
    if (i < nTilesTexto.size() && (nTilesTexto[i] == '-' || nTilesTexto[i] == '+')) negativo = nTilesTexto[i++] == '-';
    long n = 0;
    // Digits stop counting once n passes 130, so n cannot overflow. For "99999", n goes 9, 99, 999
    // and stays there, so 999 is printed and 129 is returned.
    for (; i < nTilesTexto.size() && std::isdigit(static_cast<unsigned char>(nTilesTexto[i])); i++)
        if (n <= numTiles) n = n * 10 + (nTilesTexto[i] - '0');
    if (negativo) n = -n;
    // Out-of-range counts are clamped: a negative count loads tile 0 only, and a count that is too
    // large loads tiles 0 to 129.
    if (n < 0 || n >= numTiles) {
        const int acotado = n < 0 ? 0 : numTiles - 1;
        std::printf("Número de baldosas fuera de rango (%ld): se cargan de la 0 a la %d\n", n, acotado);
        return acotado;
    }
    return int(n);
}

void Mapa::CargarNivel(int nivel, SDL_Surface*) {
    char archivo[32];
    std::snprintf(archivo, sizeof archivo, "data/mapa%d.zma", nivel);
    mapa = VistaMapa::leerMapa(archivo, celdas);
    nTilesTexto = BufferFromRar(archivo, "ntiles.dsc");

    // Slots above the new count would keep another map's tiles: those are
    // no longer reachable, so they go now.
    const int anterior = nTiles;
    nTiles = leerNumeroTiles();
    // Going from 40 tiles to 25, for example, empties slots 26 to 40.
    for (int d = nTiles + 1; d <= anterior; d++) Fotos::quitar(tiles[d], 0);
    VistaMapa::cargarTiles(archivo, tiles, nTiles);

    // Level 2 has no boss background, and dibujarFinal skips it there.
    if (nivel != 2) {
        char final[32];
        std::snprintf(final, sizeof final, "data/final%d.zim", nivel);
        Fotos::poner(fondoFinal, 0, Fotos::cargar(final, "fondo_final_fase.zimp"));
        fondoFinal->x = 0;
        fondoFinal->y = 0;
    }
}

void Mapa::unLoad() {
    VistaMapa::liberarTiles(tiles, nTiles);
    Fotos::quitar(fondoFinal, 0);
}

void Mapa::iniciar(int zona) {
    if (zona < 0 || zona > zonaMaxima) {
        std::printf("Zona de mapa fuera de rango: %d\n", zona);
        return;
    }
    // Each zone is one view further back from the map's end. With the 169-cell view the header
    // describes, zone 0 gives 2431 and zone 1 gives 2262.
    fila = celdas - VistaMapa::celdasVista * (zona + 1);
    desplazamiento = 0;
    for (Elemento* e : farolas) e->setActivo(0);
    for (Elemento* e : palmeras) e->setActivo(0);
    velocidad = 2;
}

void Mapa::dibujarMapa(SDL_Surface* screen) {
    VistaMapa::avanzar(fila, desplazamiento, velocidad, filaInicio);
    VistaMapa::dibujar(screen, mapa, fila, desplazamiento, tiles, nTiles);
}

void Mapa::dibujarTilesMapa(SDL_Surface* screen) {
    const int v = velocidad;
    // A speed of zero keeps avanzar from moving the view; restoring it lets the next dibujarMapa
    // scroll again.
    velocidad = 0;
    dibujarMapa(screen);
    velocidad = v;
}

void Mapa::moverDecorado(Elemento* const* decorado, SDL_Surface* screen) {
    for (int i = 0; i < numDecorados; i++) {
        Elemento* e = decorado[i];
        if (!e->getActivo()) continue;
        // Decor falls at the map's speed, so it stays fixed to the road. Switching it off once it
        // is off screen returns its slot to elementoLibre.
        e->y += float(velocidad);
        e->dibujar(screen);
        if (e->fueraLimitesDePantalla()) e->setActivo(0);
    }
}

void Mapa::dibujarElementos(SDL_Surface* screen, Juego* juego) {
    if (juego->getNivel() != 2) return;
    struct Decorado {
        Elemento* const* sprites;
        int codigo;
        int periodo;
    };
    const Decorado decorados[] = {
        {palmeras, TipoElemento::palmera, 60},
        {farolas, TipoElemento::farola, 120},
    };
    for (const Decorado& d : decorados) {
        moverDecorado(d.sprites, screen);
        // Moving comes before spawning, so a new sprite is first shown on the next frame. Spawns
        // happen only while the map scrolls and are skipped when all six of a kind are busy.
        if (juego->getCiclos() % d.periodo != 0 || velocidad <= 0) continue;
        const int i = elementoLibre(d.codigo);
        if (i < 0) continue;
        d.sprites[i]->setActivo(1);
        // With bottom alignment, the new sprite starts wholly above the screen.
        d.sprites[i]->y = float(yEntradaDecorado);
    }
}

int Mapa::elementoLibre(int codigo) {
    Elemento* const* decorado = codigo == TipoElemento::palmera  ? palmeras
                                : codigo == TipoElemento::farola ? farolas
                                                                 : nullptr;
    if (!decorado) return -1;
    for (int i = 0; i < numDecorados; i++)
        if (!decorado[i]->getActivo()) return i;
    return -1;
}

void Mapa::dibujarFinal(SDL_Surface* screen, Juego* juego) {
    if (juego->getNivel() != 2) fondoFinal->dibujar(screen);
}

std::string Mapa::BufferFromRar(const char* archivo, const char* entrada) {
    std::string bytes;
    Fotos::leer(archivo, entrada, "Error al descomprimir!\n", bytes);
    return bytes;
}
