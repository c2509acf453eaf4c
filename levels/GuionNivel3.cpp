#include "GuionNivel3.h"

#include "Agregador.h"
#include "Audio.h"
#include "Carroza.h"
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
namespace F = ModeloCarroza;

const int g1 = T::gaviota1, g2 = T::gaviota2, np = T::navepeq;
const int b1 = T::balaenemigo1, b2 = T::balaenemigo2, b3 = T::balaenemigo3, br = T::balaRotatoria;

// The same row as a wave that fills between the set pieces.
constexpr FilaGuion deRelleno(FilaGuion f) {
    f.relleno = true;
    return f;
}

// ---- Street traffic ------------------------------------------------------------
// The avenue runs down the middle of the map with four lanes, columns 2 to
// 5 of 7 (x 148, 222, 296, 370), a parking lane on either side (the taxi
// rank at x 114 on the left, x 399 on the right) and the pavements at x 65
// and 455. The ground scrolls 2 px per cycle, so a y step of 2 keeps a
// vehicle still on the road.

constexpr Colocacion carril(int k) { return centradoX(7, k); }

// A car that keeps to its column, down from above (dy > 0) or up from
// below (dy < 0).
constexpr FilaGuion coche(int ciclo, int modelo, Colocacion x, int dy) {
    return {.ciclo = ciclo, .codigo = T::cocheSimple, .modelo = modelo, .x = x,
            .y = dy > 0 ? arriba() : abajo(), .pasos = {mov(M::recto, -1, 0, dy, -1)}, .relleno = true};
}

// A car that moves over one lane to its left (lado -1) or right (1)
// after `antes` cycles.
constexpr FilaGuion cambioCarril(int ciclo, int modelo, int k, int antes, int lado, int dy) {
    return {.ciclo = ciclo, .codigo = T::cocheSimple, .modelo = modelo, .x = carril(k),
            .y = dy > 0 ? arriba() : abajo(),
            .pasos = {mov(M::recto, antes, 0, dy, -1), mov(M::recto, 12, 6 * lado, dy, -1), mov(M::recto, -1, 0, dy, -1)},
            .relleno = true};
}

// A car that swerves 40 px to one side and back after `antes` cycles.
constexpr FilaGuion quiebro(int ciclo, int modelo, int k, int antes, int lado, int dy) {
    return {.ciclo = ciclo, .codigo = T::cocheSimple, .modelo = modelo, .x = carril(k),
            .y = dy > 0 ? arriba() : abajo(),
            .pasos = {mov(M::recto, antes, 0, dy, -1), mov(M::recto, 10, 4 * lado, dy, -1),
                      mov(M::recto, 10, -4 * lado, dy, -1), mov(M::recto, -1, 0, dy, -1)},
            .relleno = true};
}

// A police car that drives down and parks on the road.
constexpr FilaGuion policiaAparca(int ciclo, Colocacion x, int bajada) {
    return {.ciclo = ciclo, .codigo = T::cpolicia, .x = x, .y = arriba(),
            .pasos = {mov(M::recto, bajada, 0, 8, -1), mov(M::recto, -1, 0, 2, -1)}, .relleno = true};
}

// A police car that comes down fast, cuts into the next lane and
// parks there.
constexpr FilaGuion policiaCorta(int ciclo, int k, int bajada, int lado) {
    return {.ciclo = ciclo, .codigo = T::cpolicia, .x = carril(k), .y = arriba(),
            .pasos = {mov(M::recto, bajada, 0, 8, -1), mov(M::recto, 12, 6 * lado, 8, -1),
                      mov(M::recto, -1, 0, 2, -1)},
            .relleno = true};
}

// A police car that comes out of a side street and waits at its
// mouth.
constexpr FilaGuion policiaBocacalle(int ciclo, bool izq, Colocacion y) {
    return {.ciclo = ciclo, .codigo = T::cpolicia, .x = izq ? izquierda() : derecha(), .y = y,
            .pasos = {mov(M::recto, 8, izq ? 8 : -8, 0, -1), mov(M::recto, -1, 0, 2, -1)}, .relleno = true};
}

// The taxis that wait at the rank and pull out.
constexpr FilaGuion taxiParada(int ciclo, int espera) {
    return {.ciclo = ciclo, .codigo = T::taxi, .x = centradoX(9, 2), .y = arriba(),
            .pasos = {mov(M::recto, espera, 0, 2, -1), mov(M::recto, 10, 6, 6, -1), mov(M::recto, -1, 0, 8, -1)}};
}

// A tank that comes down behind the police line, halts and fires,
// and backs away.
constexpr FilaGuion tanqueTrasElControl(int k, int parada, int primerDisparo, int disparos) {
    return {.ciclo = 1690, .codigo = T::tanque, .x = carril(k), .y = arriba(),
            .pasos = {mov(M::recto, 25, 0, 4, -1), mov(M::recto, parada, 0, 2, -1), mov(M::recto, -1, 0, -4, -1),
                      disparo(primerDisparo, b1, D::direccionTorreta, disparos, 60)},
            .relleno = true};
}

// A tank that comes in from a side (3450 from the right) at row y.
constexpr FilaGuion tanqueLateral(int ciclo, bool izq, int fila, int intervalo) {
    return {.ciclo = ciclo, .codigo = T::tanque, .x = izq ? izquierda() : derecha(), .y = centradoY(7, fila),
            .pasos = {mov(M::recto, 15, izq ? 6 : -6, 2, -1), mov(M::recto, -1, 0, 2, -1),
                      disparo(20, b1, D::direccionTorreta, 5, intervalo)}};
}

constexpr FilaGuion barrera(int ciclo, int codigo, int k) {
    return {.ciclo = ciclo, .codigo = codigo, .x = centradoX(9, k), .y = arriba()};
}

// A roadworks barrier on a pavement, column 1 or 7 of 8.
constexpr FilaGuion barreraAcera(int ciclo, int k) {
    return {.ciclo = ciclo, .codigo = T::barrera0, .x = centradoX(8, k), .y = arriba(), .relleno = true};
}

// ---- Flyers ----------------------------------------------------------------------

// A helicopter that drops in, hovers `parada` cycles and leaves sideways.
constexpr FilaGuion helicoptero(int ciclo, Colocacion x, int parada, int salidaX) {
    return {.ciclo = ciclo, .codigo = T::helicoptero, .x = x, .y = arriba(),
            .pasos = {mov(M::rectoApuntando, 20, 0, 8, -1), mov(M::parar, parada, 2, 6, -1),
                      mov(M::acelerar, 10, salidaX, 0, -1), mov(M::rectoApuntando, -1, salidaX, 0, -1)}};
}

// A helicopter that comes in low from a side and climbs away.
constexpr FilaGuion helicopteroLateral(int ciclo, bool izq) {
    return {.ciclo = ciclo, .codigo = T::helicoptero, .x = izq ? izquierda() : derecha(), .y = centradoY(5, 4),
            .pasos = {mov(M::rectoApuntando, 20, izq ? 6 : -6, -4, -1), mov(M::parar, 30, 2, 6, -1),
                      mov(M::acelerar, 10, 0, -8, -1), mov(M::rectoApuntando, -1, 0, -8, -1)}};
}

constexpr FilaGuion mediana2(int ciclo, int k, int salidaX) {
    return {.ciclo = ciclo, .codigo = T::mediana2, .x = centradoX(5, k), .y = arriba(),
            .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::parar, 80, 0, 6, -1), mov(M::recto, -1, salidaX, 6, -1),
                      disparo(40, b1, D::apuntado, 2, 15), disparo(80, b1, D::diagonales, 2, 20)}};
}

constexpr FilaGuion mediana1Derecha(int ciclo, int cantidad, int intervalo) {
    return {.ciclo = ciclo, .codigo = T::mediana1, .x = derecha(), .y = fijo(120),
            .pasos = {mov(M::recto, -1, -6, 0, -1), disparo(20, b1, D::apuntado, cantidad, intervalo)}};
}

constexpr FilaGuion mediana1Lado(bool izq) {
    const int s = izq ? 1 : -1;
    return {.ciclo = 1320, .codigo = T::mediana1, .x = izq ? izquierda() : derecha(), .y = enY(7, 2),
            .pasos = {mov(M::recto, 1, 0, 6, -1), mov(M::recto, 20, 6 * s, 0, -1), mov(M::parar, 50, 6 * s, 0, -1),
                      mov(M::recto, -1, -6 * s, 6, -1), disparo(40, b1, D::abanico3, 3, 30)}};
}

constexpr FilaGuion navegrandeArriba(int ciclo, int regalo, PasoGuion d1, PasoGuion d2, PasoGuion d3) {
    return {.ciclo = ciclo, .codigo = T::navegrande, .regalo = regalo, .x = centradoMitadX(), .y = arribaGrande(),
            .pasos = {mov(M::recto, 30, 0, 6, -1), mov(M::parar, 220, 0, 6, -1), mov(M::recto, -1, 0, -6, -1), d1, d2,
                      d3}};
}

constexpr FilaGuion navegrandeDerecha(int ciclo, PasoGuion d1, PasoGuion d2) {
    return {.ciclo = ciclo, .codigo = T::navegrande, .x = derecha(), .y = enY(6, 5),
            .pasos = {mov(M::recto, 80, -2, -4, -1), mov(M::parar, 100, 1, 1, -1), mov(M::recto, -1, 0, 4, -1), d1,
                      d2}};
}

constexpr FilaGuion zepelinIzquierda(int ciclo, PasoGuion d1, PasoGuion d2) {
    return {.ciclo = ciclo, .codigo = T::zepelin, .x = izquierdaDentro(), .y = enY(6, 5),
            .pasos = {mov(M::recto, 80, 2, -4, -1), mov(M::parar, 100, 1, 1, -1), mov(M::recto, -1, 0, -4, -1), d1,
                      d2}};
}

constexpr FilaGuion gaviotasArribaPorAncho(int ciclo, int k, int bajada, int salidaX) {
    return {.ciclo = ciclo, .codigo = g2, .x = centradoX(5, k), .y = arribaPorAncho(),
            .pasos = {mov(M::recto, bajada, 0, 8, -1), mov(M::recto, -1, salidaX, 0, -1)},
            .formacion = fila(4, 12, g2, 0, 0)};
}

const FilaGuion filas[] = {
    // The first car, fast down the second lane.
    coche(100, C::cmercedes_rj, carril(3), 8),
    // A slow car that moves over behind it.
    cambioCarril(110, C::cpicasso_gr, 2, 20, 1, 6),
    {.ciclo = 140, .codigo = T::cocheSimple, .modelo = C::cpicasso_vi, .x = carril(5), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 10, -1), mov(M::recto, 10, -4, 10, -1), mov(M::recto, 10, 4, 10, -1),
               mov(M::recto, -1, 0, 10, -1)}},
    {.ciclo = 160, .accion = A::abrirConversacion, .valor = 1},
    {.ciclo = 180, .codigo = g2, .x = medido(centradoX(6, 1), g1), .y = medido(arriba(), g1),
     .pasos = {mov(M::recto, -1, 0, 8, -1)}, .formacion = fila(4, 10, g2, 80, 0)},
    mediana2(220, 1, -6),
    mediana2(220, 4, 6),
    {.ciclo = 300, .codigo = np, .x = centradoMitadX(), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 8, -1), mov(M::recto, -1, 8, 0, -1)}, .formacion = fila(4, 20, np, 0, 0)},
    {.ciclo = 310, .codigo = np, .x = centradoMitadX(), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 8, -1), mov(M::recto, -1, -8, 0, -1)}, .formacion = fila(4, 20, np, 0, 0)},
    // The bus pulls over to the first lane.
    cambioCarril(350, C::cautobus, 3, 20, -1, 6),
    {.ciclo = 360, .accion = A::cerrarConversacion},
    // Roadworks on the left pavement.
    barreraAcera(380, 1),
    // A car down the third lane.
    coche(390, C::cseicento_gr, carril(4), 8),
    // Roadworks on the right pavement.
    barreraAcera(410, 7),
    mediana1Derecha(430, 4, 15),
    // More roadworks on the left.
    barreraAcera(440, 1),
    // A small car that cuts into the first lane.
    cambioCarril(480, C::csmart_am, 3, 20, -1, 8),
    // A slow one behind it in the second lane.
    coche(490, C::csmart_ve, carril(3), 6),
    navegrandeArriba(500, R::agPoder, disparo(50, b3, D::abanico5, 3, 20), disparo(120, b1, D::estrella6, 3, 20),
                     disparo(160, b2, D::dobleVertical, 6, 10)),
    // A police car parks in the right parking lane.
    policiaAparca(520, centradoX(9, 7), 25),
    // Two cars come up the right-hand lanes side by side.
    coche(560, C::cpicasso_vi, carril(5), -8),
    // The bus beside it.
    coche(560, C::cautobus, carril(4), -6),
    // Two drones flank the big ship, fan out their shots and leave
    // outward.
    {.ciclo = 590, .codigo = T::mediana1, .x = centradoX(6, 2), .y = arriba(),
     .pasos = {mov(M::recto, 25, 0, 6, -1), mov(M::parar, 60, 0, 6, -1), mov(M::recto, -1, -6, 6, -1),
               disparo(40, b2, D::abanico3, 2, 30)},
     .relleno = true},
    // The right-hand drone.
    {.ciclo = 590, .codigo = T::mediana1, .x = centradoX(6, 4), .y = arriba(),
     .pasos = {mov(M::recto, 25, 0, 6, -1), mov(M::parar, 60, 0, 6, -1), mov(M::recto, -1, 6, 6, -1),
               disparo(40, b2, D::abanico3, 2, 30)},
     .relleno = true},
    {.ciclo = 670, .codigo = T::helicoptero, .x = centradoX(5, 1), .y = arriba(),
     .pasos = {mov(M::rectoApuntando, 25, 4, 10, -1), mov(M::parar, 5, 2, 6, -1), mov(M::rectoApuntando, 20, 6, 0, -1),
               mov(M::acelerar, 10, 6, -8, -1), mov(M::rectoApuntando, -1, 6, -8, -1)}},
    {.ciclo = 680, .codigo = T::helicoptero, .x = centradoX(5, 4), .y = arriba(),
     .pasos = {mov(M::rectoApuntando, 10, -4, 10, -1), mov(M::parar, 5, 2, 6, -1),
               mov(M::rectoApuntando, 20, -8, 0, -1), mov(M::acelerar, 10, -6, -8, -1),
               mov(M::rectoApuntando, -1, -6, -8, -1)}},
    {.ciclo = 690, .codigo = g2, .x = centradoX(5, 4), .y = abajoPorAlto(),
     .pasos = {mov(M::recto, 40, 0, -8, -1), mov(M::recto, -1, -8, 0, -1)}, .formacion = fila(4, 12, g2, 0, 0)},
    {.ciclo = 690, .codigo = g2, .x = centradoX(5, 1), .y = abajoPorAlto(),
     .pasos = {mov(M::recto, 30, 0, -8, -1), mov(M::recto, -1, 8, 0, -1)}, .formacion = fila(4, 12, g2, 0, 0)},
    // Five small ships sweep in high from the left and curl back down.
    {.ciclo = 750, .codigo = np, .x = izquierda(), .y = enY(8, 1),
     .pasos = {mov(M::recto, 35, 8, 0, -1), mov(M::recto, 20, 4, 6, -1), mov(M::recto, -1, -4, 8, -1)},
     .formacion = fila(4, 8, np, 0, 0), .relleno = true},
    taxiParada(790, 130),
    // A car up the third lane.
    coche(800, C::cseicento_gr, carril(4), -8),
    // A small car up the fourth lane that swerves toward it.
    quiebro(810, C::csmart_am, 5, 15, -1, -8),
    taxiParada(840, 100),
    {.ciclo = 860, .codigo = g1, .x = izquierda(), .y = enY(4, 2),
     .pasos = {mov(M::recto, 35, 8, 0, -1), mov(M::recto, 20, 0, -8, -1), mov(M::recto, 20, -8, 0, -1),
               mov(M::recto, 20, 0, 8, -1), mov(M::recto, 20, 8, 0, -1), mov(M::recto, -1, 0, -8, -1)},
     .formacion = fila(6, 10, g1, 0, 0)},
    taxiParada(890, 70),
    navegrandeDerecha(900, disparo(120, b1, D::dobleVertical, 5, 10), disparo(130, b2, D::abanico5, 3, 24)),
    // A car up the third lane.
    coche(920, C::cpicasso_gr, carril(4), -6),
    // A small car up the fourth lane.
    coche(930, C::csmart_ve, carril(5), -8),
    // A car down the second lane that swerves away from the taxis.
    quiebro(950, C::ckadett_rj, 3, 20, 1, 6),
    zepelinIzquierda(1000, disparo(120, b1, D::dobleVertical, 5, 10), disparo(130, b2, D::abanico5, 6, 23)),
    {.ciclo = 1030, .codigo = T::cocheSimple, .modelo = C::cmercedes_cr, .x = centradoX(9, 6), .y = abajo(),
     .pasos = {mov(M::recto, 10, 4, -10, -1), mov(M::recto, 10, 0, -8, -1), mov(M::recto, 10, -4, -10, -1),
               mov(M::recto, -1, 0, -10, -1)}},
    // A car down between the first two lanes.
    coche(1040, C::ckadett_az, centradoX(9, 3), 8),
    // A car down the first lane.
    coche(1050, C::cpicasso_vi, carril(2), 8),
    // A car that follows it into the first lane.
    cambioCarril(1060, C::cseicento_gr, 3, 25, -1, 8),
    // Two police cars race down and block the middle lanes.
    policiaCorta(1100, 2, 20, 1),
    // The second car of the road block.
    policiaCorta(1100, 5, 20, -1),
    helicoptero(1140, centradoX(6, 2), 20, -8),
    helicoptero(1140, centradoX(6, 4), 20, 8),
    helicopteroLateral(1140, true),
    helicopteroLateral(1140, false),
    // Two cars pass the road block on the outer lanes.
    coche(1150, C::cmercedes_cr, carril(2), 8),
    // The one on the fourth lane.
    coche(1150, C::cmercedes_gr, carril(5), 8),
    {.ciclo = 1160, .accion = A::agregador, .valor = R::agPoder},
    // A slower car on the first lane.
    coche(1180, C::ckadett_vd, carril(2), 6),
    // A slow car on the fourth lane.
    coche(1200, C::cpicasso_gr, carril(5), 6),
    // A bus on the first lane.
    coche(1210, C::cautobus, carril(2), 6),
    // Police cars come out of the side streets on both sides.
    policiaBocacalle(1230, true, centradoY(12, 1)),
    // The right-hand one.
    policiaBocacalle(1230, false, centradoY(12, 1)),
    {.ciclo = 1250, .codigo = T::tanque, .x = carril(2), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 4, -1), mov(M::recto, 40, 0, 2, -1), mov(M::recto, 50, 4, 2, -1),
               mov(M::recto, -1, 0, -4, -1), disparo(20, b1, D::direccionTorreta, 5, 60)}},
    {.ciclo = 1250, .codigo = T::tanque, .x = carril(5), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 4, -1), mov(M::recto, 30, 0, 2, -1), mov(M::recto, 30, 0, 4, -1),
               mov(M::recto, 50, -4, 2, -1), mov(M::recto, -1, 0, -4, -1),
               disparo(20, b1, D::direccionTorreta, 5, 60)}},
    // Five small ships cross from the left and turn back.
    {.ciclo = 1260, .codigo = np, .x = izquierda(), .y = enY(5, 1),
     .pasos = {mov(M::recto, 30, 8, 0, -1), mov(M::recto, 20, 0, 8, -1), mov(M::recto, -1, -8, 0, -1)},
     .formacion = fila(4, 8, np, 0, 0), .relleno = true},
    // Five more from the right, lower, that climb and turn back.
    {.ciclo = 1280, .codigo = np, .x = derecha(), .y = enY(5, 2),
     .pasos = {mov(M::recto, 30, -8, 0, -1), mov(M::recto, 20, 0, -8, -1), mov(M::recto, -1, 8, 0, -1)},
     .formacion = fila(4, 8, np, 0, 0), .relleno = true},
    mediana1Lado(true),
    mediana1Lado(false),
    {.ciclo = 1390, .codigo = T::zepelin, .x = centradoMitadX(), .y = arriba(),
     .pasos = {mov(M::recto, 40, 0, 4, -1), mov(M::parar, 100, 0, 4, -1), mov(M::recto, -1, 0, 4, -1),
               disparo(70, b1, D::dobleVertical, 2, 30), disparo(120, br, D::barrido, 2, 40)}},
    // A car down the middle, between the tanks.
    coche(1400, C::cmercedes_cr, centradoX(9, 5), 8),
    // A car down the second lane.
    coche(1430, C::ckadett_vd, carril(3), 6),
    // A car down the third lane.
    coche(1430, C::cseicento_gr, carril(4), 8),
    // A car up the fourth lane that swerves to the kerb and back.
    quiebro(1450, C::ckadett_vd, 5, 10, 1, -8),
    mediana2(1480, 1, -6),
    mediana2(1480, 4, 6),
    barrera(1550, T::barrera3, 2),
    barrera(1550, T::barrera2, 5),
    barrera(1550, T::barrera3, 6),
    barrera(1560, T::barrera2, 3),
    barrera(1560, T::barrera3, 4),
    barrera(1560, T::barrera2, 7),
    {.ciclo = 1620, .codigo = T::cpolicia, .x = centradoX(9, 2), .y = arriba(),
     .pasos = {mov(M::recto, 10, 8, 8, -1), mov(M::recto, -1, 0, 2, -1)}},
    {.ciclo = 1620, .codigo = T::cpolicia, .x = centradoX(9, 6), .y = arriba(),
     .pasos = {mov(M::recto, 10, 0, 8, -1), mov(M::recto, -1, 0, 2, -1)}},
    {.ciclo = 1640, .codigo = T::cpolicia, .x = centradoX(9, 4), .y = arriba(),
     .pasos = {mov(M::recto, 10, -8, 8, -1), mov(M::recto, -1, 0, 2, -1)}},
    {.ciclo = 1640, .codigo = T::cpolicia, .x = centradoX(9, 7), .y = arriba(),
     .pasos = {mov(M::recto, 10, 0, 8, -1), mov(M::recto, -1, 0, 2, -1)}},
    // Two tanks halt behind the police line, fire and back away.
    tanqueTrasElControl(3, 60, 20, 5),
    // The second tank, a shorter halt.
    tanqueTrasElControl(4, 50, 30, 4),
    // Three seagulls from the right and three from the left cross
    // over the barriers.
    {.ciclo = 1720, .codigo = g2, .x = derecha(), .y = enY(6, 1),
     .pasos = {mov(M::recto, 25, -8, 0, -1), mov(M::recto, -1, -4, 8, -1)}, .formacion = fila(2, 10, g2, 0, 0),
     .relleno = true},
    // The left-hand three, lower.
    {.ciclo = 1720, .codigo = g2, .x = izquierda(), .y = enY(6, 2),
     .pasos = {mov(M::recto, 25, 8, 0, -1), mov(M::recto, -1, 4, 8, -1)}, .formacion = fila(2, 10, g2, 0, 0),
     .relleno = true},
    navegrandeArriba(1770, R::agDisparo, disparo(50, b2, D::abanico3, 3, 20), disparo(120, b1, D::estrella6, 3, 20),
                     disparo(160, b2, D::dobleVertical, 6, 40)),
    // Roadworks on the right pavement.
    barreraAcera(1790, 7),
    // And on the left.
    barreraAcera(1820, 1),
    // A car down the first lane once the road is clear.
    coche(1920, C::cseicento_gr, carril(2), 8),
    // A car that moves from the second lane to the third.
    cambioCarril(1920, C::cpicasso_vi, 3, 25, 1, 6),
    {.ciclo = 1930, .accion = A::agregador, .valor = R::agPoder},
    // A car up between the right-hand lanes.
    coche(1940, C::ckadett_az, centradoX(9, 6), -6),
    // A taxi down the fourth lane that speeds away.
    {.ciclo = 1980, .codigo = T::taxi, .x = carril(5), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::recto, -1, 0, 10, -1)},
     .relleno = true},
    {.ciclo = 2000, .codigo = T::cpolicia, .x = izquierda(), .y = centradoY(9, 4),
     .pasos = {mov(M::recto, 30, 8, 0, -1), mov(M::recto, 25, 0, -8, -1), mov(M::recto, -1, 8, 0, -1)}},
    {.ciclo = 2010, .accion = A::abrirConversacion, .valor = 2},
    // A bus down the first lane, behind the police car's turn.
    coche(2030, C::cautobus, carril(2), 8),
    // A car down the fourth lane.
    coche(2030, C::cmercedes_rj, carril(5), 8),
    helicoptero(2050, centradoX(7, 2), 20, -8),
    helicoptero(2050, centradoX(7, 5), 20, 8),
    // A car up the third lane.
    coche(2060, C::cpicasso_gr, carril(4), -8),
    mediana1Derecha(2070, 2, 35),
    {.ciclo = 2080, .accion = A::puntoControl},
    helicoptero(2100, centradoX(6, 2), 20, -8),
    helicoptero(2100, centradoX(6, 4), 20, 8),
    // A car up the right parking lane.
    coche(2110, C::cpicasso_az, centradoX(9, 7), -6),
    {.ciclo = 2120, .codigo = np, .x = enX(5, 1), .y = arriba(),
     .pasos = {mov(M::recto, 30, 0, 8, -1), mov(M::recto, 20, 8, 0, -1), mov(M::recto, 20, 0, -8, -1),
               mov(M::recto, 20, -8, 0, -1), mov(M::recto, 20, 0, 8, -1), mov(M::recto, 30, 8, 0, -1),
               mov(M::recto, -1, 8, -8, -1)},
     .formacion = fila(6, 10, np, 0, 0)},
    {.ciclo = 2140, .accion = A::agregador, .valor = R::agDisparo},
    tanqueLateral(2150, false, 3, 50),
    // A car up the fourth lane that swerves to the middle and back.
    quiebro(2160, C::cseicento_gr, 5, 10, -1, -8),
    // A bus down the first lane.
    coche(2190, C::cautobus, carril(2), 8),
    // A fast car that moves from the second lane to the third.
    cambioCarril(2190, C::cmercedes_gr, 3, 20, 1, 10),
    {.ciclo = 2200, .accion = A::cerrarConversacion},
    // A car that follows it into the third lane.
    cambioCarril(2220, C::cpicasso_az, 3, 25, 1, 8),
    // A slow car behind the bus.
    coche(2220, C::ckadett_vd, carril(2), 6),
    {.ciclo = 2250, .codigo = T::zepelin, .x = centradoMitadX(), .y = arribaGrande(),
     .pasos = {mov(M::recto, 30, 0, 6, -1), mov(M::parar, 3, 4, 0, -1), mov(M::recto, 20, 4, 0, -1),
               mov(M::parar, 3, 4, 0, -1), mov(M::recto, 40, -4, 0, -1), mov(M::parar, 3, 4, 0, -1),
               mov(M::recto, 15, 4, 0, -1), disparo(80, b2, D::dobleVertical, 5, 30),
               disparo(240, b1, D::abanico3, 4, 40), disparo(250, b2, D::abanico5, 3, 30),
               mov(M::parar, 70, 1, 1, -1), mov(M::recto, -1, 0, -8, -1)}},
    // A fast car down the fourth lane.
    coche(2260, C::cmercedes_cr, carril(5), 10),
    helicoptero(2270, centradoX(7, 2), 10, -8),
    helicoptero(2270, centradoX(7, 5), 10, 8),
    // A small car that moves from the third lane to the fourth.
    cambioCarril(2300, C::csmart_am, 4, 15, 1, 10),
    // A bus down the second lane.
    coche(2300, C::cautobus, carril(3), 8),
    // A bus up the third lane.
    coche(2330, C::cautobus, carril(4), -6),
    // A small car down the first lane.
    coche(2350, C::csmart_ve, carril(2), 8),
    // A car down the second lane that swerves left and back.
    quiebro(2350, C::cpicasso_az, 3, 20, -1, 6),
    {.ciclo = 2380, .accion = A::musicaSecundaria, .valor = Musica::carnaval},
    {.ciclo = 2480, .codigo = T::carroza, .modelo = F::c_barco, .x = centradoX(8, 5), .y = arribaCarroza(),
     .pasos = {disparo(30, br, D::abanico5, 5, 40), disparo(50, br, D::apuntado, 5, 40)}},
    // A small car beside the float that swerves to the kerb and back.
    quiebro(2540, C::csmart_am, 2, 20, -1, 8),
    // A slow car behind it.
    coche(2560, C::cseicento_gr, carril(2), 6),
    // Five small ships come in from the left, dive and turn back.
    {.ciclo = 2560, .codigo = np, .x = izquierda(), .y = fijo(40),
     .pasos = {mov(M::recto, 30, 8, 3, -1), mov(M::recto, 15, 0, 8, -1), mov(M::recto, -1, -8, 4, -1)},
     .formacion = fila(4, 8, np, 0, 0), .relleno = true},
    {.ciclo = 2650, .codigo = T::carroza, .modelo = F::c_demonio, .x = centradoX(7, 5), .y = arribaCarroza(),
     .pasos = {disparo(30, b2, D::dobleVertical, 8, 40), disparo(50, b1, D::diagonales, 8, 40)}},
    helicoptero(2650, centradoX(9, 2), 20, -8),
    // A helicopter comes in low from the left and climbs away.
    {.ciclo = 2670, .codigo = T::helicoptero, .x = izquierda(), .y = centradoY(5, 2),
     .pasos = {mov(M::rectoApuntando, 20, 6, -2, -1), mov(M::parar, 25, 2, 6, -1), mov(M::acelerar, 10, 8, -6, -1),
               mov(M::rectoApuntando, -1, 8, -6, -1)},
     .relleno = true},
    // A police car comes out of the side street and races down the
    // first lane.
    {.ciclo = 2680, .codigo = T::cpolicia, .x = izquierda(), .y = centradoY(12, 1),
     .pasos = {mov(M::recto, 16, 8, 0, -1), mov(M::recto, -1, 0, 8, -1)}, .relleno = true},
    {.ciclo = 2690, .codigo = np, .x = mitadX(), .y = arriba(),
     .pasos = {mov(M::perseguir, -1, 0, 6, -1)}, .formacion = fila(2, 15, np, 100, 0)},
    {.ciclo = 2820, .codigo = T::carroza, .regalo = R::agVida, .modelo = F::c_mar, .x = centradoX(8, 3),
     .y = arribaCarroza(), .pasos = {disparo(50, b2, D::apuntado, 5, 40), disparo(30, br, D::estrella6, 8, 40)}},
    gaviotasArribaPorAncho(2900, 4, 30, -8),
    // A fast car down the right, past the float.
    coche(2950, C::cpicasso_vi, centradoX(8, 6), 10),
    gaviotasArribaPorAncho(2960, 1, 20, 8),
    {.ciclo = 2970, .accion = A::agregador, .valor = R::agPoder},
    {.ciclo = 3000, .codigo = T::carroza, .modelo = F::c_castillo, .x = centradoX(8, 5), .y = arribaCarroza(),
     .pasos = {disparo(30, br, D::diagonales, 8, 30), disparo(50, b1, D::apuntado, 8, 80)}},
    // A car behind the sea float that swerves to the kerb and back.
    quiebro(3070, C::ckadett_rj, 2, 20, -1, 6),
    // A bus behind it.
    coche(3090, C::cautobus, carril(2), 6),
    // A helicopter drops in over the last float and leaves left.
    deRelleno(helicoptero(3100, centradoX(5, 2), 20, -8)),
    {.ciclo = 3230, .accion = A::finMusicaSecundaria},
    barrera(3250, T::barrera3, 2),
    barrera(3250, T::barrera2, 5),
    barrera(3250, T::barrera3, 6),
    barrera(3260, T::barrera2, 3),
    barrera(3260, T::barrera3, 4),
    barrera(3260, T::barrera2, 7),
    // A police car parks on the second lane behind the barriers.
    policiaAparca(3330, carril(3), 8),
    // Another on the third.
    policiaAparca(3350, carril(4), 8),
    gaviotasArribaPorAncho(3370, 4, 30, -8),
    {.ciclo = 3400, .codigo = T::zepelin, .x = centradoMitadX(), .y = arribaGrande(),
     .pasos = {mov(M::recto, 30, 0, 6, -1), mov(M::parar, 3, 4, 0, -1), mov(M::recto, 30, 4, 0, -1),
               mov(M::parar, 3, 4, 0, -1), mov(M::recto, 60, -4, 0, -1), mov(M::parar, 3, 4, 0, -1),
               mov(M::recto, 25, 4, 0, -1), disparo(80, b2, D::dobleVertical, 5, 30),
               disparo(240, b1, D::abanico3Estrecho, 4, 40), disparo(250, b2, D::abanico3, 3, 30),
               mov(M::parar, 180, 1, 1, -1), mov(M::recto, -1, 0, 6, -1)}},
    tanqueLateral(3450, false, 1, 60),
    tanqueLateral(3480, true, 1, 60),
    // A car down the left parking lane, past the tank.
    coche(3500, C::cmercedes_cr, centradoX(5, 1), 8),
    // A small car that moves from the second lane to the first.
    cambioCarril(3550, C::csmart_am, 3, 20, -1, 8),
    // A bus down the third lane.
    coche(3550, C::cautobus, carril(4), 6),
    {.ciclo = 3560, .accion = A::agregador, .valor = R::agDisparo},
    // A bus up the fourth lane.
    coche(3600, C::cautobus, carril(5), -6),
    // A small car down the second lane.
    coche(3630, C::csmart_ve, carril(3), 8),
    // A car down the first lane that swerves to the kerb and back.
    quiebro(3630, C::cpicasso_az, 2, 20, -1, 6),
    // A taxi comes out of the side street on the right and drives
    // down the parking lane.
    {.ciclo = 3700, .codigo = T::taxi, .x = derecha(), .y = centradoY(5, 1),
     .pasos = {mov(M::recto, 19, -6, 0, -1), mov(M::recto, -1, 0, 8, -1)}, .relleno = true},
    // A fast car down the first lane.
    coche(3740, C::cmercedes_cr, carril(2), 10),
    // A car that follows it from the second lane.
    cambioCarril(3740, C::cseicento_gr, 3, 25, -1, 8),
    // Two jellyfish stop high, throw stars and aimed pairs, and
    // part.
    {.ciclo = 3750, .codigo = T::mediana2, .x = centradoX(5, 1), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::parar, 70, 0, 6, -1), mov(M::recto, -1, -6, 6, -1),
               disparo(30, b1, D::estrella6, 2, 35), disparo(60, b2, D::apuntado, 2, 20)},
     .relleno = true},
    // The right-hand jellyfish.
    {.ciclo = 3750, .codigo = T::mediana2, .x = centradoX(5, 4), .y = arriba(),
     .pasos = {mov(M::recto, 20, 0, 6, -1), mov(M::parar, 70, 0, 6, -1), mov(M::recto, -1, 6, 6, -1),
               disparo(30, b1, D::estrella6, 2, 35), disparo(60, b2, D::apuntado, 2, 20)},
     .relleno = true},
    // A bus up the third lane.
    coche(3800, C::cautobus, carril(4), -6),
    // A car up between the right-hand lanes.
    coche(3850, C::cpicasso_vi, centradoX(9, 6), -8),
    // A car down the first lane that turns left into the side street.
    {.ciclo = 3900, .codigo = T::cocheSimple, .modelo = C::cseicento_gr, .x = carril(2), .y = arriba(),
     .pasos = {mov(M::recto, 12, 0, 6, -1), mov(M::recto, -1, -4, 2, -1)}, .relleno = true},
    // A small car up the fourth lane that turns right into it.
    {.ciclo = 3900, .codigo = T::cocheSimple, .modelo = C::csmart_am, .x = carril(5), .y = abajo(),
     .pasos = {mov(M::recto, 30, 0, -8, -1), mov(M::recto, 19, 4, -8, -1), mov(M::recto, -1, 4, 2, -1)},
     .relleno = true},
    mediana1Derecha(3950, 2, 45),
    // A small car that moves from the third lane to the fourth.
    cambioCarril(3980, C::csmart_ve, 4, 15, 1, -8),
    // A car up the third lane behind it.
    coche(3990, C::cseicento_gr, carril(4), -6),
    taxiParada(4000, 130),
    // A car up the third lane that swerves to the middle and back.
    quiebro(4030, C::cseicento_gr, 4, 10, -1, -8),
    // A small car up the right parking lane.
    coche(4060, C::csmart_am, centradoX(9, 7), -6),
    taxiParada(4090, 100),
    navegrandeDerecha(4100, disparo(100, b1, D::barrido, 2, 20), disparo(160, b2, D::dobleVertical, 3, 40)),
    zepelinIzquierda(4100, disparo(120, b1, D::dobleVertical, 2, 20), disparo(160, b3, D::abanico3Estrecho, 6, 23)),
    // A police car parks on the second lane.
    policiaAparca(4130, centradoX(9, 4), 20),
    {.ciclo = 4150, .codigo = g1, .x = centradoX(7, 2), .y = arriba(),
     .pasos = {mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(1, 10, g1, 80, 0)},
    {.ciclo = 4150, .codigo = g1, .x = centradoX(7, 5), .y = arriba(),
     .pasos = {mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(1, 10, g1, -80, 0)},
    // Another parks beside it.
    policiaAparca(4200, centradoX(9, 5), 25),
    // A car down the fourth lane that turns right into the square.
    {.ciclo = 4250, .codigo = T::cocheSimple, .modelo = C::cpicasso_az, .x = carril(5), .y = arriba(),
     .pasos = {mov(M::recto, 27, 0, 8, -1), mov(M::recto, -1, 4, 2, -1)}, .relleno = true},
    // A car up the first lane that turns left into the square.
    {.ciclo = 4250, .codigo = T::cocheSimple, .modelo = C::cpicasso_gr, .x = carril(2), .y = abajo(),
     .pasos = {mov(M::recto, 30, 0, -8, -1), mov(M::recto, -1, -4, 2, -1)}, .relleno = true},
    {.ciclo = 4550, .accion = A::inicioJefe},
};

}  // namespace

const Guion guionNivel3 = {Nivel::nivel3, filas, int(sizeof filas / sizeof filas[0])};
