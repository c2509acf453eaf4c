// A mission script as data: rows keyed by cycle labels, run by the game
// screen's one interpreter. The rows of one label run in table order.
#pragma once

// What a row does.
namespace AccionGuion {
enum : int {
    aparecer = 0,           // a spawn from a pool
    agregador = 1,          // a pick-up of kind `valor`
    abrirConversacion = 2,  // conversation `valor`, when the gate lets it
    cerrarConversacion = 3,
    puntoControl = 4,       // the half-way checkpoint
    inicioJefe = 5,         // the boss part of the script's mission
    musicaSecundaria = 6,   // secondary tune `valor`
    finMusicaSecundaria = 7,
    velocidadMapa = 8,      // map speed `valor`; `parado` 0 or 1 also sets the map-stopped flag
    entraBarco = 9,         // the ship starts its run
    velocidadBarco = 10,    // ship speed `valor`
    rampaBarco = 11,        // ship ramp out (`valor` 1) or in (0)
    // The how-to-play mission's own events.
    cartel = 12,                 // sign `valor` over the frozen frame
    disparoJugador = 13,         // the hero fires one volley
    agregadorColocado = 14,      // a pick-up of kind `valor` at x, y, drifting by its first step's x and y steps
    usarPoder = 15,              // power `valor` goes off as if the player used it
    llamadaComoJugar = 16,       // the how-to-play call rings
    conversacionComoJugar = 17,  // the call is answered: its conversation plays
    cerrarPaneles = 18,          // the two panels close over the screen
    volverAlMenu = 19,           // the main loop goes to the menu, and nothing else
};
}

// Where a placement starts from, before the element's own size is added.
namespace BaseColocacion {
enum : int {
    cero = 0,
    columna = 1,     // xEnPantalla(n, k)
    fila = 2,        // yEnPantalla(n, k)
    mitadAncho = 3,  // anchoJuego / 2
    mitadAlto = 4,   // altoJuego / 2
    anchoJuego = 5,
    altoJuego = 6,
};
}

// One coordinate: base + fijo + ancho·w + alto·h + mediaAncho·(w/2) +
// mediaAlto·(h/2), with w and h the size of the element placed (or of the
// member with the same slot in the pool `medidaDe`), halves in integers.
struct Colocacion {
    int base = BaseColocacion::cero;
    int n = 0, k = 0;
    int fijo = 0;
    int ancho = 0, alto = 0;
    int mediaAncho = 0, mediaAlto = 0;
    int medidaDe = -1;  // pool code, -1 the element itself
};

// The value of a placement for an element of w x h in a play area of
// anchoJuego x altoJuego.
int valorColocacion(const Colocacion& c, int w, int h, int anchoJuego, int altoJuego);

// One call on a spawned enemy, in row order: a movement entry (kind,
// duration, steps, frame) or a shot entry (first cycle, shot kind, pattern,
// count, interval). Plain members, zero when left out: the unused steps of
// a row are `ninguno`.
struct PasoGuion {
    enum : int { ninguno = 0, movimiento = 1, disparo = 2 };
    int tipo;
    int a, b, c, d, e;
};

struct FormacionGuion {
    int cantidad = 0;  // 0: no formation
    int retardo = 0;
    int codigo = 0;  // follower pool
    int pasoX = 0, pasoY = 0;
};

// One row of a mission script. Fields that a row does not use keep their
// defaults.
struct FilaGuion {
    static constexpr int maxPasos = 12;

    int ciclo = 0;
    int accion = AccionGuion::aparecer;
    int codigo = 0;     // pool code of a spawn
    int valor = 0;      // pick-up kind, conversation, tune, speed or ramp
    int parado = -1;    // map speed rows: the map-stopped flag, -1 untouched
    int regalo = -1;    // gift (TipoAgregador), -1 none set
    int modelo = -1;    // car or float model, -1 none
    Colocacion x = {}, y = {};
    int direccion = -1;  // mines: 1 drifts left, any other value right
    PasoGuion pasos[maxPasos] = {};
    FormacionGuion formacion = {};
    bool relleno = false;  // a wave that fills between the mission's set pieces
};

// A mission's rows in ascending cycle order.
struct Guion {
    int nivel;
    const FilaGuion* filas;
    int numFilas;
};

// ---- Writing rows ------------------------------------------------------------

namespace guion {

constexpr PasoGuion mov(int tipo, int duracion, int pasoX, int pasoY, int frame) {
    return {PasoGuion::movimiento, tipo, duracion, pasoX, pasoY, frame};
}
constexpr PasoGuion disparo(int ciclo, int tipo, int patron, int cantidad, int intervalo) {
    return {PasoGuion::disparo, ciclo, tipo, patron, cantidad, intervalo};
}
constexpr FormacionGuion fila(int cantidad, int retardo, int codigo, int pasoX, int pasoY) {
    return {cantidad, retardo, codigo, pasoX, pasoY};
}

constexpr Colocacion fijo(int v) { return {BaseColocacion::cero, 0, 0, v}; }
constexpr Colocacion enX(int n, int k) { return {BaseColocacion::columna, n, k}; }
constexpr Colocacion enY(int n, int k) { return {BaseColocacion::fila, n, k}; }
constexpr Colocacion mitadX() { return {BaseColocacion::mitadAncho}; }
constexpr Colocacion mitadY() { return {BaseColocacion::mitadAlto}; }
// x = c - w/2 for a column c; y = c - h/2 for a row c.
constexpr Colocacion centradoX(int n, int k) { return {BaseColocacion::columna, n, k, 0, 0, 0, -1}; }
constexpr Colocacion centradoY(int n, int k) { return {BaseColocacion::fila, n, k, 0, 0, 0, 0, -1}; }
constexpr Colocacion centradoMitadX() { return {BaseColocacion::mitadAncho, 0, 0, 0, 0, 0, -1}; }
constexpr Colocacion centradoMitadY() { return {BaseColocacion::mitadAlto, 0, 0, 0, 0, 0, 0, -1}; }
// Entries from outside the play area.
constexpr Colocacion arriba() { return {BaseColocacion::cero, 0, 0, 0, 0, -1}; }              // -h
constexpr Colocacion arribaGrande() { return {BaseColocacion::cero, 0, 0, -30, 0, -1}; }      // -h - 30
constexpr Colocacion arribaCarroza() { return {BaseColocacion::cero, 0, 0, -85, 0, -1}; }     // -h - 85
constexpr Colocacion arribaPorAncho() { return {BaseColocacion::cero, 0, 0, 0, -1}; }         // -w
constexpr Colocacion izquierda() { return {BaseColocacion::cero, 0, 0, 0, -1}; }              // -w
constexpr Colocacion izquierdaDentro() { return {BaseColocacion::cero, 0, 0, 5, -1}; }        // 5 - w
constexpr Colocacion derecha() { return {BaseColocacion::anchoJuego}; }                       // 520
constexpr Colocacion derechaPorAlto() { return {BaseColocacion::altoJuego, 0, 0, 0, 1}; }     // w + 480
constexpr Colocacion abajo() { return {BaseColocacion::altoJuego}; }                          // 480
constexpr Colocacion abajoPorAlto() { return {BaseColocacion::altoJuego, 0, 0, 0, 0, 1}; }    // h + 480

// The same placement measured on the member with the same slot of pool
// `codigo`.
constexpr Colocacion medido(Colocacion c, int codigo) {
    c.medidaDe = codigo;
    return c;
}

}  // namespace guion
