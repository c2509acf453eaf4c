/*
 * Runs five weather layers over the play field, each with a fixed set of sprites made once in the
 * constructor. A Cargar method loads a layer's pictures and shares them among its sprites; for
 * snow, rain and confetti it also seeds each particle. A play method then positions the layer or
 * switches it on, and its dibujar method moves and draws it each frame. Fog and clouds fall once,
 * past the screen, and stop. Snow, rain and confetti come back to a random spot for as long as
 * their flag is on.
 */
#include "Tiempo.h"

#include <cstdlib>
#include <vector>

#include "Elemento.h"
#include "Fotos.h"

namespace {

const char* const archivoNubes = "data/nubes.zma";
const char* const archivoTiempo = "data/tiempo.zim";
const int altoJuego = 480;

struct Punto {
    int x, y;
};

// The fog picture each bank shows, and where each bank starts.
const int fotoDeBanco[Tiempo::numNiebla] = {0, 1, 3, 2, 0, 1};
// Each bank starts farther above the screen than the one before, so the last bank is the last to
// pass below. dibujarBancos relies on this.
const Punto inicioNiebla[Tiempo::numNiebla] = {{-80, -400}, {170, -620}, {340, -940},
                                               {0, -1120},  {300, -1400}, {-20, -1490}};

const Punto inicioNubes[Tiempo::numNubes] = {
    {-50, -400},  {240, -400},  {-60, -700},  {220, -720},  {-80, -1020}, {240, -1000}, {-60, -1300},
    {220, -1310}, {-90, -1600}, {210, -1590}, {-50, -1900}, {240, -1910}, {-60, -2090}, {230, -2080},
    {-70, -2270}, {220, -2240}, {-60, -2540}, {220, -2550}, {-50, -2820}, {210, -2850},
};

// Snow comes in by steps: at frame 20 k of the ramp, the first flakes up to
// the k-th count are on.
const int pasoRampaNieve = 20;
// The last step lights all 160 flakes.
const int rampaNieve[] = {16, 32, 48, 64, 80, 96, 112, 112, 128, 144, 160};
const int pasosRampaNieve = sizeof(rampaNieve) / sizeof(rampaNieve[0]);

// The confetti picture of piece i: that of the first divisor of i, else the
// last picture.
struct Papelillo {
    int divisor;
    int foto;
};
// The order matters. Piece 12 gets picture 0 from divisor 6, piece 20 gets picture 1 from 5, piece
// 8 gets picture 3 from 4, and piece 1 gets the last picture, 5. Since every multiple of 8 is also
// a multiple of 4, no piece gets picture 4.
const Papelillo papelillos[] = {{6, 0}, {5, 1}, {7, 2}, {4, 3}, {8, 4}};
const int fotosPapelillo = 6;

int fotoDePapelillo(int i) {
    for (const Papelillo& p : papelillos)
        if (i % p.divisor == 0) return p.foto;
    return fotosPapelillo - 1;
}

// A sideways drift of -3 to 3 pixels a frame.
int desvio() {
    // Zero can come from either branch, so the drift runs from -3 to 3, with 0 the most likely
    // value.
    if (std::rand() % 2 != 0) return std::rand() % 4;
    return -(std::rand() % 4);
}

// rand() % modulo, drawn again until it is above `minimo`.
int caida(int modulo, int minimo) {
    // minimo must be below modulo - 1, or the loop never ends. caida(7, 3) gives 4 to 6, and
    // caida(5, 2) gives 3 or 4.
    int v;
    do {
        v = std::rand() % modulo;
    } while (v <= minimo);
    return v;
}

// Flakes and confetti start near the top, drops anywhere on the play area.
void sembrar(Elemento* e, int altoInicio, bool lluvia) {
    // x falls in 0 to 519 and y in 0 to altoInicio - 1. Rain drifts left by 0 to 3 pixels and
    // falls 4 to 6 pixels a frame; flakes and confetti drift -3 to 3 and fall 3 or 4.
    e->x = float(std::rand() % 520);
    e->y = float(std::rand() % altoInicio);
    e->dx = float(lluvia ? -(std::rand() % 4) : desvio());
    e->dy = float(lluvia ? caida(7, 3) : caida(5, 2));
    e->setTipoCoordenadas(TipoCoordenadas::cartesianas);
}

std::vector<Elemento*> lista(Elemento* const* sprites, int n) { return std::vector<Elemento*>(sprites, sprites + n); }

void colocar(Elemento* const* sprites, const Punto* puntos, int n) {
    for (int i = 0; i < n; i++) {
        sprites[i]->x = float(puntos[i].x);
        sprites[i]->y = float(puntos[i].y);
    }
}

std::string nombre(const char* raiz, int i) { return raiz + std::to_string(i) + ".zimp"; }

}  // namespace

Tiempo::Tiempo() {
    // All 446 sprites are made here, once, and start inactive.
    for (const Grupo& g : grupos())
        for (int i = 0; i < g.n; i++) {
            g.sprites[i] = new Elemento(1);
            g.sprites[i]->setActivo(0);
        }
}

Tiempo::~Tiempo() {
    std::vector<Elemento*> todos;
    for (const Grupo& g : grupos()) todos.insert(todos.end(), g.sprites, g.sprites + g.n);
    Fotos::liberar(todos);
    for (Elemento* e : todos) delete e;
}

std::vector<Tiempo::Grupo> Tiempo::grupos() {
    return {{nieve, numNieve}, {lluvia, numLluvia}, {carnaval, numCarnaval}, {niebla, numNiebla}, {listaNubes, numNubes}};
}

void Tiempo::CargarNiebla() {
    // Whatever pictures the banks held are released before the four new ones are loaded and
    // shared.
    Fotos::liberar(lista(niebla, numNiebla));
    Frame fotos[fotosNiebla];
    for (int i = 0; i < fotosNiebla; i++) fotos[i] = Fotos::cargar(archivoNubes, nombre("niebla", i).c_str());
    for (int b = 0; b < numNiebla; b++) Fotos::compartir(niebla[b], 0, fotos[fotoDeBanco[b]]);
    nNiebla = fotosNiebla;
}

void Tiempo::CargarNubes() {
    Fotos::liberar(lista(listaNubes, numNubes));
    const Frame nube = Fotos::cargar(archivoNubes, "nube0.zimp");
    for (Elemento* e : listaNubes) Fotos::compartir(e, 0, nube);
}

void Tiempo::CargarNieve() {
    Fotos::liberar(lista(nieve, numNieve));
    const Frame copos[] = {Fotos::cargar(archivoTiempo, "nieve0.zimp"), Fotos::cargar(archivoTiempo, "nieve1.zimp")};
    for (int i = 0; i < numNieve; i++) {
        // Flakes 0, 6, ..., 156 (27 of them) get the first picture; the rest get the second.
        Fotos::compartir(nieve[i], 0, copos[i % 6 == 0 ? 0 : 1]);
        sembrar(nieve[i], 10, false);
    }
}

void Tiempo::CargarCarnaval() {
    Fotos::liberar(lista(carnaval, numCarnaval));
    Frame fotos[fotosPapelillo];
    for (int i = 0; i < fotosPapelillo; i++) fotos[i] = Fotos::cargar(archivoTiempo, nombre("papelillo", i).c_str());
    for (int i = 0; i < numCarnaval; i++) {
        Fotos::compartir(carnaval[i], 0, fotos[fotoDePapelillo(i)]);
        sembrar(carnaval[i], 10, false);
    }
    // The one picture no piece shows is still the overlay's to free.
    bool usada[fotosPapelillo] = {};
    for (int i = 0; i < numCarnaval; i++) usada[fotoDePapelillo(i)] = true;
    for (int i = 0; i < fotosPapelillo; i++)
        if (!usada[i]) fotos[i].unLoad();
}

void Tiempo::CargarLluvia() {
    Fotos::liberar(lista(lluvia, numLluvia));
    const Frame gota = Fotos::cargar(archivoTiempo, "lluvia.zimp");
    for (Elemento* e : lluvia) {
        Fotos::compartir(e, 0, gota);
        sembrar(e, altoJuego, true);
    }
}

void Tiempo::playNiebla() {
    velocidadNiebla = 3;
    colocar(niebla, inicioNiebla, numNiebla);
}

void Tiempo::playNubes() {
    velocidadNubes = 3;
    colocar(listaNubes, inicioNubes, numNubes);
}

void Tiempo::playNieve() {
    nieveActiva = 1;
    // Setting the counter to 0 starts the ramp. The flakes are switched on by dibujarNieve, not
    // here.
    contadorNieve = 0;
}

void Tiempo::playLluvia() {
    lluviaActiva = 1;
    for (Elemento* e : lluvia) e->setActivo(1);
}

void Tiempo::playCarnaval() {
    carnavalActivo = 1;
    for (Elemento* e : carnaval) e->setActivo(1);
}

void Tiempo::dibujarBancos(Elemento* const* bancos, int n, int& velocidad, SDL_Surface* screen) {
    // A speed below 1 means the layer has ended or never started.
    if (velocidad < 1) return;
    for (int i = 0; i < n; i++) {
        bancos[i]->y += float(velocidad);
        if (!bancos[i]->fueraLimitesDePantalla()) bancos[i]->dibujar(screen);
    }
    // Setting the speed through the reference ends the layer. For example, fog at speed 3 starting
    // at -1490 needs 657 frames before y exceeds 480.
    if (bancos[n - 1]->y > altoJuego) velocidad = 0;
}

void Tiempo::dibujarParticulas(Elemento* const* p, int n, int anchoVuelta, int altoVuelta, SDL_Surface* screen) {
    for (int i = 0; i < n; i++) {
        Elemento* e = p[i];
        if (!e->getActivo()) continue;
        e->mover();
        e->dibujar(screen);
        if (e->fueraLimitesDePantalla()) {
            // Only the position is drawn again; the particle keeps the speed it was seeded with.
            e->x = float(std::rand() % anchoVuelta);
            e->y = float(std::rand() % altoVuelta);
        }
    }
}

void Tiempo::dibujarNiebla(SDL_Surface* screen) { dibujarBancos(niebla, numNiebla, velocidadNiebla, screen); }

void Tiempo::dibujarNubes(SDL_Surface* screen) { dibujarBancos(listaNubes, numNubes, velocidadNubes, screen); }

void Tiempo::dibujarNieve(SDL_Surface* screen) {
    if (!nieveActiva) return;
    dibujarParticulas(nieve, numNieve, 650, 10, screen);
    if (contadorNieve < 0) return;
    // Frame 0 lights 16 flakes, frame 40 lights 48, and frame 200 lights all 160.
    if (contadorNieve % pasoRampaNieve == 0 && contadorNieve / pasoRampaNieve < pasosRampaNieve) {
        const int encendidos = rampaNieve[contadorNieve / pasoRampaNieve];
        for (int i = 0; i < encendidos; i++) nieve[i]->setActivo(1);
    }
    // Past the ramp the count has no more use: it stops there.
    if (contadorNieve <= pasoRampaNieve * pasosRampaNieve) contadorNieve++;
}

void Tiempo::dibujarLluvia(SDL_Surface* screen) {
    // Rain comes back anywhere in a 650 by 600 area, unlike snow and confetti, which come back
    // only in the top 10 rows.
    if (lluviaActiva) dibujarParticulas(lluvia, numLluvia, 650, 600, screen);
}

void Tiempo::dibujarCarnaval(SDL_Surface* screen) {
    if (carnavalActivo) dibujarParticulas(carnaval, numCarnaval, 480, 10, screen);
}

void Tiempo::iniciar() {
    velocidadNiebla = 0;
    velocidadNubes = 0;
    stopNiebla();
    stopCarnaval();
    stopLluvia();
    stopNieve();
}

void Tiempo::unLoad() {
    // Banks 4 and 5 show the pictures of banks 0 and 1: each is freed once.
    Fotos::liberar(lista(niebla, numNiebla));
    nNiebla = 0;
    Fotos::liberar(lista(listaNubes, numNubes));
}

std::string Tiempo::BufferFromRar(const char* archivo, const char* entrada) {
    std::string bytes;
    Fotos::leer(archivo, entrada, "Error al descomprimir!\n", bytes);
    return bytes;
}
