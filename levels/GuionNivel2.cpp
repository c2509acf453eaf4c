/*
 * Describes the second level as one constant table of script rows keyed by ciclo. Enemy rows give
 * start placement, movement legs, shot patterns, formations and gifts. Action rows open and close
 * conversations, drop pick-ups, switch music, bring in and moor the ship, set map speed, mark a
 * checkpoint and start the boss. Builder functions and template rows cover enemies that recur;
 * templates carry no cycle and are placed with en(). The rows run in ascending ciclo, and their
 * count is fixed at compile time for the exported Guion.
 */
#include "GuionNivel2.h"

#include "Agregador.h"
#include "Audio.h"
#include "CocheSimple.h"
#include "DisparosEnemigos.h"
#include "Enemigo.h"
#include "Juego.h"
#include "TipoElemento.h"

using namespace guion;

namespace {

namespace T = TipoElemento;
namespace M = TipoMovimiento;
namespace D = MovDisparo;
namespace A = AccionGuion;
namespace R = TipoAgregador;
namespace C = ModeloCoche;

// Enemy codes reused across many rows below.
const int g1 = T::gaviota1, g2 = T::gaviota2, np = T::navepeq;
// Bullet types passed as the second argument of the disparo steps.
const int b1 = T::balaenemigo1, b2 = T::balaenemigo2, b3 = T::balaenemigo3, br = T::balaRotatoria;

// ---- Rows that come back, by what changes between their returns -------------

constexpr FilaGuion en(int ciclo, FilaGuion f) {
    // f arrives by value, so the template constant stays untouched and each use is a separate row;
    // en(220, purpito) and en(800, purpito) differ only in ciclo.
    f.ciclo = ciclo;
    return f;
}

// A car straight down (dy > 0, from above) or up (dy < 0, from below).
constexpr FilaGuion coche(int ciclo, int modelo, Colocacion x, int dy) {
    // A dy of 0 is not above zero, so such a car would also start at abajo().
    return {.ciclo = ciclo, .codigo = T::cocheSimple, .modelo = modelo, .x = x,
            .y = dy > 0 ? arriba() : abajo(), .pasos = {mov(M::recto, -1, 0, dy, -1)}};
}

// Like the other template rows here, this one leaves ciclo unset and is only placed through en().
// It has no movement leg, just a fixed spot at x 0, y 30 and one aimed shot step.
constexpr FilaGuion purpito = {.codigo = T::purpito, .x = fijo(0), .y = fijo(30),
                               .pasos = {disparo(20, b1, D::apuntado, 6, 70)}};

// Has no pasos at all; it is placed at column 14 of 15 at the top and used five times.
constexpr FilaGuion barrera = {.codigo = T::barrera3, .x = centradoX(15, 14), .y = arriba()};

// Enters from the left for 15 cycles at dx 6, then turns down at dy 4, firing along its turret
// direction.
constexpr FilaGuion barkito = {.codigo = T::barkito, .x = izquierda(), .y = centradoY(7, 1),
                               .pasos = {mov(M::recto, 15, 6, 0, -1), mov(M::recto, -1, 0, 4, -1),
                                         disparo(20, b1, D::direccionTorreta, 5, 50)}};

// Its legs go down at dy 4 for 30 cycles, slower at dy 2 for 60, then back up at dy -4.
constexpr FilaGuion tanqueArriba = {.codigo = T::tanque, .x = centradoX(17, 16), .y = arriba(),
                                    .pasos = {mov(M::recto, 30, 0, 4, -1), mov(M::recto, 60, 0, 2, -1),
                                              mov(M::recto, -1, 0, -4, -1),
                                              disparo(20, b1, D::direccionTorreta, 5, 60)}};

// Comes in from the left at y 90 for 85 cycles, climbs for 30, halts for 60 and climbs again. It
// is used at 2430, 2750 and 2900, all between the mooring at 2270 (map speed 0, parado 1) and the
// restart at 3100.
constexpr FilaGuion tanqueIzquierda = {.codigo = T::tanque, .x = izquierda(), .y = fijo(90),
                                       .pasos = {mov(M::recto, 85, 4, 0, -1), mov(M::recto, 30, 0, -4, -1),
                                                 mov(M::parar, 60, 0, -4, -1), mov(M::recto, -1, 0, -4, -1),
                                                 disparo(20, b1, D::direccionTorreta, 5, 60)}};

// A police car down the right edge that jinks by `jinkX` for `jink` cycles.
constexpr FilaGuion policia(int ciclo, int k, int jink, int jinkX) {
    // Three calls alternate columns 16 and 15: the ones at 850 and 930 jink 2 cycles at dx -6, the
    // one at 890 jinks 5 cycles at dx 6.
    return {.ciclo = ciclo, .codigo = T::cpolicia, .x = centradoX(17, k), .y = arriba(),
            .pasos = {mov(M::recto, 20, 0, 8, -1), mov(M::recto, jink, jinkX, 6, -1), mov(M::recto, -1, 0, 2, -1)}};
}

// A shell that comes down the middle, waits and leaves to the right.
constexpr FilaGuion konshaArriba(int ciclo, int vuelta) {
    // vuelta is the length of the climbing leg at dy -2 before the exit to the right; the calls
    // pass 30, and 25 at 3290.
    return {.ciclo = ciclo, .codigo = T::konsha, .x = centradoX(16, 9), .y = arriba(),
            .pasos = {mov(M::recto, 30, 0, 4, -1), mov(M::parar, 50, 0, 4, -1), mov(M::recto, vuelta, 0, -2, -1),
                      mov(M::recto, -1, 4, 2, -1)}};
}

// A shell that comes in from the right at y, waits `parada` cycles and goes
// back out.
constexpr FilaGuion konshaDerecha(int ciclo, int y, int parada) {
    // The three calls at 1450, 1470 and 1490 use y 0, 120, 240 and stops of 100, 80, 60, so ciclo
    // + 25 + parada is 1575 for each of them.
    return {.ciclo = ciclo, .codigo = T::konsha, .x = derecha(), .y = fijo(y),
            .pasos = {mov(M::recto, 25, -4, 2, -1), mov(M::parar, parada, 0, 2, -1),
                      disparo(30, b3, D::apuntado, 2, 40), mov(M::recto, -1, 4, 2, -1)}};
}

// A shell that comes out of the basin on the left while the ship is moored;
// its second leg goes up (-4) or down (4).
constexpr FilaGuion konshaDarsena(int ciclo, int pasoY) {
    // The second leg lasts 25 cycles when pasoY is negative and 30 otherwise, so a pasoY of 0
    // takes 30. Every call alternates -4 and 4.
    return {.ciclo = ciclo, .codigo = T::konsha, .x = fijo(0), .y = fijo(130),
            .pasos = {mov(M::recto, 60, 4, 0, -1), mov(M::recto, pasoY < 0 ? 25 : 30, 0, pasoY, -1),
                      disparo(30, b3, D::apuntado, 2, 70), mov(M::recto, -1, 4, 0, -1)}};
}

// A pair of helicopters that drop in, stop and leave sideways (or sideways
// and up when `subida` is -6).
constexpr FilaGuion helicoptero(int ciclo, int k, int lado, int subida) {
    // lado sets the sign of every sideways step. For the left pair (k 1, lado -1) the entry leg is
    // dx 4 and the exit dx -6; for the right pair (k 4, lado 1) it is dx -4 and exit dx 6.
    return {.ciclo = ciclo, .codigo = T::helicoptero, .x = centradoX(5, k), .y = arriba(),
            .pasos = {mov(M::rectoApuntando, 25, -4 * lado, 10, -1), mov(M::parar, 5, 2, 6, -1),
                      mov(M::acelerar, 10, 6 * lado, subida, -1), mov(M::rectoApuntando, -1, 6 * lado, subida, -1)}};
}
// The default subida of 0 keeps the exit level; only the pairs at 2950 pass -6.
constexpr FilaGuion helicopteroIzq(int ciclo, int subida = 0) { return helicoptero(ciclo, 1, -1, subida); }
// The mirror of helicopteroIzq, placed at column 4 of 5.
constexpr FilaGuion helicopteroDer(int ciclo, int subida = 0) { return helicoptero(ciclo, 4, 1, subida); }

// A wasp (or a drone) that drops in, stops `parada` cycles with two aimed
// shots and a pair of diagonals, and leaves down and out by `salidaX`.
constexpr FilaGuion abispa(int ciclo, int codigo, int k, int parada, int salidaX) {
    // Taking codigo as a parameter lets the same path serve T::mediana1 at 2880. The calls pair
    // column 1 with salidaX -6 and column 4 with salidaX 6.
    return {.ciclo = ciclo, .codigo = codigo, .x = centradoX(5, k), .y = arriba(),
            .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::parar, parada, 0, 6, -1),
                      mov(M::recto, -1, salidaX, 6, -1), disparo(40, b1, D::apuntado, 2, 15),
                      disparo(80, b1, D::diagonales, 2, 20)}};
}

// Two wasps that fly in from the sides at y, stop and turn back.
constexpr FilaGuion abispaLado(int ciclo, bool izq, int y, int entrada, int bala) {
    // izq picks both the side it enters from and the sign of dx, and the return leg reverses that
    // dx. The calls pair each side at 1180 (y 70, entry 30, b3) and at 1240 (y 180, entry 20, b2).
    return {.ciclo = ciclo, .codigo = T::abispa, .x = izq ? izquierda() : derecha(), .y = fijo(y),
            .pasos = {mov(M::recto, entrada, izq ? 6 : -6, 0, -1), mov(M::parar, 70, 6, 0, -1),
                      mov(M::recto, -1, izq ? -6 : 6, 0, -1), disparo(20, bala, D::apuntado, 4, 25)}};
}

// A single endless leg to the right from the left edge at y 120, placed at 520 and 3280.
constexpr FilaGuion medianaIzquierda = {.codigo = T::mediana1, .x = izquierda(), .y = fijo(120),
                                        .pasos = {mov(M::recto, -1, 6, 0, -1), disparo(20, b1, D::apuntado, 4, 15)}};

// The cycle is fixed at 570; only the column of 5 varies, 1 and 4.
constexpr FilaGuion mediana570(int k) {
    // Unlike abispa, its exit leg climbs at dy -6 instead of continuing down.
    return {.ciclo = 570, .codigo = T::mediana1, .x = centradoX(5, k), .y = arriba(),
            .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::parar, 50, 0, 6, -1), mov(M::recto, -1, 0, -6, -1),
                      disparo(80, b1, D::diagonales, 2, 20)}};
}

// The cycle is fixed at 3420; columns are out of 6.
constexpr FilaGuion mediana3420(int k, int salidaX) {
    // The call for column 1 exits with dx 6 and the call for column 5 with dx -6, so each leaves
    // toward the other's side.
    return {.ciclo = 3420, .codigo = T::mediana1, .x = centradoX(6, k), .y = arriba(),
            .pasos = {mov(M::recto, 15, 0, 6, -1), mov(M::parar, 50, 0, 6, -1), mov(M::recto, -1, salidaX, 4, -1),
                      disparo(40, b1, D::abanico5, 2, 20)}};
}

// A big flyer that drops in, stops 140 cycles and goes back up.
constexpr FilaGuion grande(int ciclo, int codigo, Colocacion x, int regalo) {
    // Callers pass -1 as regalo for the rascasio rows at 1280 and 1690, and a TipoAgregador value
    // elsewhere.
    return {.ciclo = ciclo, .codigo = codigo, .regalo = regalo, .x = x, .y = arriba(),
            .pasos = {mov(M::recto, 20, 0, 6, -1), disparo(50, b1, D::abanico3Estrecho, 3, 70),
                      disparo(70, br, D::abanico3, 6, 40), mov(M::parar, 140, 1, 1, -1),
                      mov(M::recto, -1, 0, -8, -1)}};
}

// Traces a loop: 30 cycles down, 30 right, 20 up, 15 left, 15 down, then right. It is placed at
// 1440 and 2550.
constexpr FilaGuion gaviotas1440 = {.codigo = g2, .x = centradoX(6, 1), .y = arriba(),
                                    .pasos = {mov(M::recto, 30, 0, 8, -1), mov(M::recto, 30, 8, 0, -1),
                                              mov(M::recto, 20, 0, -8, -1), mov(M::recto, 15, -8, 0, -1),
                                              mov(M::recto, 15, 0, 8, -1), mov(M::recto, -1, 8, 0, -1)},
                                    .formacion = fila(5, 12, g1, 0, 0)};

// Placed at 2670 and 3330; at 3330 an inline row mirrors it from derechaPorAlto() with dx -6.
constexpr FilaGuion gaviotas2670 = {.codigo = g2, .x = izquierda(), .y = arriba(),
                                    .pasos = {mov(M::recto, 20, 6, 6, -1), mov(M::recto, -1, 0, 6, -1)},
                                    .formacion = fila(4, 10, g1, 0, 0)};

// Rows are in ascending ciclo. Paired actions bracket stretches: conversation 1 opens at 170 and
// closes at 360, and conversation 2 runs from 1830 to 2030. The ship arrives at 2120 with its own
// music and is slowed at 2260. At 2270 map speed drops to 0 with parado 1 and the ramp goes out,
// until 3070–3110 restores speed 2 with parado 0. inicioJefe at 4150 is the last row.
const FilaGuion filas[] = {
    coche(120, C::cpicasso_vi, centradoX(7, 6), 8),
    {.ciclo = 170, .accion = A::abrirConversacion, .valor = 1},
    {.ciclo = 180, .codigo = g1, .x = medido(izquierda(), g2), .y = medido(arriba(), g2),
     .pasos = {mov(M::recto, 20, 6, 6, -1), mov(M::recto, 20, 0, 6, -1), mov(M::recto, -1, 6, 0, -1)},
     .formacion = fila(4, 10, g2, 0, 0)},
    {.ciclo = 180, .codigo = g1, .x = medido(derechaPorAlto(), g2), .y = medido(arriba(), g2),
     .pasos = {mov(M::recto, 20, -6, 6, -1), mov(M::recto, 30, 0, 6, -1), mov(M::recto, -1, -6, 0, -1)},
     .formacion = fila(4, 10, g2, 0, 0)},
    coche(190, C::cautobus, centradoX(15, 13), 8),
    en(220, purpito),
    {.ciclo = 230, .accion = A::agregador, .valor = R::agPoder},
    abispa(300, T::abispa, 1, 80, -6),
    abispa(300, T::abispa, 4, 80, 6),
    konshaArriba(320, 30),
    {.ciclo = 350, .codigo = g2, .x = izquierda(), .y = enY(4, 2),
     .pasos = {mov(M::recto, 35, 8, 0, -1), mov(M::recto, 20, 0, -8, -1), mov(M::recto, 20, -8, 0, -1),
               mov(M::recto, 20, 0, 8, -1), mov(M::recto, 20, 8, 0, -1), mov(M::recto, -1, 0, -8, -1)},
     .formacion = fila(6, 10, g2, 0, 0)},
    {.ciclo = 360, .accion = A::cerrarConversacion},
    coche(380, C::cmercedes_gr, centradoX(15, 14), -8),
    {.ciclo = 390, .accion = A::agregador, .valor = R::agDisparo},
    coche(480, C::cseicento_gr, centradoX(15, 13), -8),
    {.ciclo = 500, .codigo = np, .x = enX(5, 1), .y = arriba(),
     .pasos = {mov(M::perseguir, -1, -6, 6, -1)}, .formacion = fila(2, 20, np, 180, 0)},
    {.ciclo = 510, .codigo = T::konsha, .x = centradoX(17, 15), .y = arriba(),
     .pasos = {mov(M::recto, 35, 0, 4, -1), mov(M::recto, 40, -4, 2, -1), disparo(70, b3, D::abanico3, 2, 20),
               mov(M::parar, 30, 0, -8, -1), mov(M::recto, -1, 0, -4, -1)}},
    en(520, medianaIzquierda),
    mediana570(1),
    mediana570(4),
    {.ciclo = 580, .codigo = T::rascasio, .regalo = R::agPoder, .x = centradoMitadX(), .y = arribaGrande(),
     .pasos = {mov(M::recto, 30, 0, 6, -1), mov(M::parar, 3, 4, 0, -1), mov(M::recto, 25, 4, 0, -1),
               mov(M::parar, 3, 4, 0, -1), mov(M::recto, 50, -4, 0, -1), mov(M::parar, 3, 4, 0, -1),
               mov(M::recto, 25, 4, 0, -1), disparo(80, b2, D::dobleVertical, 5, 30),
               disparo(240, b1, D::barrido, 3, 40), mov(M::parar, 80, 1, 1, -1), mov(M::recto, -1, 0, -6, -1)}},
    en(650, barrera),
    en(680, barrera),
    en(700, barkito),
    en(710, barrera),
    en(800, purpito),
    policia(850, 16, 2, -6),
    policia(890, 15, 5, 6),
    policia(930, 16, 2, -6),
    {.ciclo = 940, .codigo = T::zepelin, .x = centradoMitadX(), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 6, -1), disparo(50, b1, D::dobleVertical, 5, 60),
               disparo(70, b2, D::abanico5, 6, 80), mov(M::parar, 140, 1, 1, -1), mov(M::recto, -1, 0, -8, -1)}},
    {.ciclo = 980, .codigo = g1, .x = centradoX(6, 5), .y = abajoPorAlto(),
     .pasos = {mov(M::recto, 50, 0, -8, -1), mov(M::recto, -1, -8, 0, -1)}, .formacion = fila(4, 12, g2, 0, 0)},
    {.ciclo = 980, .codigo = g1, .x = centradoX(6, 1), .y = abajoPorAlto(),
     .pasos = {mov(M::recto, 40, 0, -8, -1), mov(M::recto, -1, 8, 0, -1)}, .formacion = fila(4, 12, g2, 0, 0)},
    {.ciclo = 990, .accion = A::agregador, .valor = R::agPoder},
    en(1000, tanqueArriba),
    coche(1100, C::csmart_ve, centradoX(15, 14), -8),
    abispaLado(1180, true, 70, 30, b3),
    abispaLado(1180, false, 70, 30, b3),
    coche(1210, C::csmart_ve, centradoX(15, 14), -8),
    abispaLado(1240, true, 180, 20, b2),
    abispaLado(1240, false, 180, 20, b2),
    grande(1280, T::rascasio, centradoMitadX(), -1),
    en(1400, barkito),
    en(1440, gaviotas1440),
    konshaDerecha(1450, 0, 100),
    konshaDerecha(1470, 120, 80),
    {.ciclo = 1480, .codigo = T::mediana1, .x = centradoX(5, 1), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::parar, 40, 0, 6, -1), mov(M::recto, -1, 0, -6, -1),
               disparo(80, br, D::apuntado, 2, 30)}},
    konshaDerecha(1490, 240, 60),
    {.ciclo = 1500, .accion = A::agregador, .valor = R::agPoder},
    helicopteroIzq(1580),
    helicopteroDer(1580),
    {.ciclo = 1610, .codigo = T::helicoptero, .x = centradoMitadX(), .y = arriba(),
     .pasos = {mov(M::rectoApuntando, 25, 0, 8, -1), mov(M::parar, 5, 2, 6, -1), mov(M::acelerar, 10, 0, -6, -1),
               mov(M::rectoApuntando, -1, 0, -6, -1)}},
    coche(1620, C::cseicento_gr, centradoX(15, 14), -8),
    en(1630, purpito),
    grande(1690, T::rascasio, centradoX(5, 1), -1),
    grande(1690, T::zepelin, centradoX(5, 4), R::agDisparo),
    {.ciclo = 1750, .codigo = np, .x = enX(6, 1), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 8, -1), mov(M::recto, 20, 8, 0, -1), mov(M::recto, 20, 0, -8, -1),
               mov(M::recto, 20, -8, 0, -1), mov(M::recto, 20, 0, 8, -1), mov(M::recto, 30, 8, 0, -1),
               mov(M::recto, -1, 8, -8, -1)},
     .formacion = fila(6, 10, np, 0, 0)},
    en(1810, tanqueArriba),
    {.ciclo = 1830, .accion = A::abrirConversacion, .valor = 2},
    en(1900, barkito),
    helicopteroIzq(1920),
    helicopteroDer(1920),
    {.ciclo = 1940, .codigo = g2, .x = centradoX(5, 4), .y = arribaPorAncho(),
     .pasos = {mov(M::recto, 30, 0, 8, -1), mov(M::recto, -1, -8, 0, -1)}, .formacion = fila(4, 12, g2, 0, 0)},
    konshaArriba(1960, 30),
    coche(1960, C::csmart_am, centradoX(15, 14), -10),
    {.ciclo = 2000, .codigo = g2, .x = centradoX(5, 1), .y = arribaPorAncho(),
     .pasos = {mov(M::recto, 20, 0, 8, -1), mov(M::recto, -1, 8, 0, -1)}, .formacion = fila(4, 12, g2, 0, 0)},
    {.ciclo = 2030, .accion = A::cerrarConversacion},
    {.ciclo = 2100, .accion = A::puntoControl},
    // The tall ship sails in under its own song.
    {.ciclo = 2120, .accion = A::entraBarco},
    {.ciclo = 2120, .accion = A::musicaSecundaria, .valor = Musica::barco},
    {.ciclo = 2260, .accion = A::velocidadMapa, .valor = 1},
    {.ciclo = 2260, .accion = A::velocidadBarco, .valor = 2},
    {.ciclo = 2270, .accion = A::velocidadBarco, .valor = 0},
    {.ciclo = 2270, .accion = A::velocidadMapa, .valor = 0, .parado = 1},
    {.ciclo = 2270, .accion = A::rampaBarco, .valor = 1},
    konshaDarsena(2310, -4),
    konshaDarsena(2340, 4),
    konshaDarsena(2370, -4),
    abispa(2390, T::abispa, 4, 60, 6),
    konshaDarsena(2400, 4),
    {.ciclo = 2410, .accion = A::agregador, .valor = R::agDisparo},
    en(2430, tanqueIzquierda),
    {.ciclo = 2470, .codigo = T::tanque, .x = izquierda(), .y = fijo(90),
     .pasos = {mov(M::recto, 85, 4, 0, -1), mov(M::recto, 25, 0, 4, -1), mov(M::recto, 30, 4, 0, -1),
               mov(M::parar, 60, 0, -4, -1), mov(M::recto, -1, 4, 0, -1),
               disparo(20, b1, D::direccionTorreta, 5, 60)}},
    helicopteroIzq(2490),
    helicopteroDer(2490),
    en(2550, gaviotas1440),
    konshaDarsena(2570, -4),
    konshaDarsena(2600, 4),
    coche(2660, C::cseicento_gr, centradoX(15, 14), -8),
    en(2670, gaviotas2670),
    grande(2690, T::rascasio, centradoX(5, 4), R::agPoder),
    konshaDarsena(2700, -4),
    en(2750, tanqueIzquierda),
    konshaDarsena(2840, 4),
    helicopteroIzq(2860),
    helicopteroDer(2860),
    abispa(2880, T::mediana1, 4, 60, 6),
    en(2900, tanqueIzquierda),
    coche(2920, C::cpicasso_gr, centradoX(15, 14), 8),
    helicopteroIzq(2950, -6),
    helicopteroDer(2950, -6),
    {.ciclo = 2970, .codigo = T::zepelin, .x = centradoX(5, 4), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 6, -1), disparo(30, b3, D::apuntado, 3, 60),
               disparo(60, br, D::abanico3Estrecho, 6, 40), mov(M::parar, 100, 1, 1, -1),
               mov(M::recto, -1, 0, -8, -1)}},
    konshaDarsena(2980, 4),
    // The ramp goes in; the level music does not come back until the boss.
    {.ciclo = 3070, .accion = A::rampaBarco, .valor = 0},
    {.ciclo = 3070, .accion = A::finMusicaSecundaria},
    {.ciclo = 3100, .accion = A::velocidadMapa, .valor = 1},
    {.ciclo = 3100, .accion = A::velocidadBarco, .valor = 2},
    {.ciclo = 3110, .accion = A::velocidadBarco, .valor = 3},
    {.ciclo = 3110, .accion = A::velocidadMapa, .valor = 2, .parado = 0},
    {.ciclo = 3200, .codigo = g1, .x = centradoX(6, 1), .y = arriba(),
     .pasos = {mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(1, 10, g1, 80, 0)},
    {.ciclo = 3200, .codigo = g1, .x = centradoX(6, 5), .y = arriba(),
     .pasos = {mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(1, 10, g1, -80, 0)},
    en(3280, medianaIzquierda),
    konshaArriba(3290, 25),
    en(3300, barkito),
    en(3330, gaviotas2670),
    {.ciclo = 3330, .codigo = g2, .x = derechaPorAlto(), .y = arriba(),
     .pasos = {mov(M::recto, 20, -6, 6, -1), mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(4, 10, g1, 0, 0)},
    coche(3340, C::cseicento_gr, centradoX(15, 14), -8),
    helicopteroIzq(3380),
    helicopteroDer(3380),
    mediana3420(1, 6),
    mediana3420(5, -6),
    en(3450, purpito),
    coche(3460, C::ckadett_vd, centradoX(15, 14), 8),
    {.ciclo = 3540, .codigo = T::rascasio, .x = derecha(), .y = enY(6, 5),
     .pasos = {mov(M::recto, 80, -2, -4, -1), disparo(120, b1, D::dobleVertical, 5, 10),
               disparo(130, b2, D::abanico5, 3, 24), mov(M::parar, 100, 1, 1, -1), mov(M::recto, -1, 0, 4, -1)}},
    en(3600, barrera),
    {.ciclo = 3620, .codigo = T::zepelin, .regalo = R::agVida, .x = izquierdaDentro(), .y = enY(6, 5),
     .pasos = {mov(M::recto, 80, 2, -4, -1), disparo(120, b1, D::dobleVertical, 5, 10),
               disparo(130, b2, D::abanico5, 6, 23), mov(M::parar, 100, 1, 1, -1), mov(M::recto, -1, 0, -4, -1)}},
    en(3640, barrera),
    {.ciclo = 3740, .codigo = T::cocheSimple, .modelo = C::cautobus, .x = centradoX(15, 14), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 6, -1), mov(M::recto, -1, 6, 8, -1)}},
    konshaArriba(3760, 30),
    en(3780, tanqueArriba),
    helicopteroIzq(3800),
    helicopteroDer(3800),
    abispa(3850, T::abispa, 1, 80, -6),
    abispa(3850, T::abispa, 4, 80, 6),
    {.ciclo = 4150, .accion = A::inicioJefe},
};

}  // namespace

// The row count comes from sizeof, so the table can grow or shrink without touching this line.
const Guion guionNivel2 = {Nivel::nivel2, filas, int(sizeof filas / sizeof filas[0])};
