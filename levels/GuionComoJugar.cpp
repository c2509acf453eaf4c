/*
 * Builds the how-to-play level as a constant table of script rows, each tagged with its ciclo.
 * Helpers build the sign rows and player-shot rows, and the enemy rows give type, start placement,
 * movement legs and a formation. The rows run in ascending ciclo, end with a return to the menu,
 * and go with their count into the exported Guion.
 */
#include "GuionComoJugar.h"

#include "Agregador.h"
#include "CartelComoJugar.h"
#include "Enemigo.h"
#include "Juego.h"
#include "TipoElemento.h"

using namespace guion;

namespace {

namespace T = TipoElemento;
namespace M = TipoMovimiento;
namespace A = AccionGuion;
namespace K = CartelComoJugar;

const int g1 = T::gaviota1, g2 = T::gaviota2;

constexpr FilaGuion cartel(int ciclo, int n) {
    // The empty braces value-initialize every member, so the row carries no codigo, position or
    // pasos beyond the three fields set below.
    FilaGuion f{};
    f.ciclo = ciclo;
    f.accion = A::cartel;
    f.valor = n;
    return f;
}
// These rows put the player's shots four cycles apart from 270 to 298.
constexpr FilaGuion disparo(int ciclo) { return {.ciclo = ciclo, .accion = A::disparoJugador}; }

// The two seagull rows at 260 mirror each other: columns 1 and 5 of 6, with formation offsets 80
// and -80.
const FilaGuion filas[] = {
    cartel(150, K::cartel_cursores),
    {.ciclo = 260, .codigo = g1, .x = centradoX(6, 1), .y = arriba(),
     .pasos = {mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(1, 10, g1, 80, 0)},
    {.ciclo = 260, .codigo = g1, .x = centradoX(6, 5), .y = arriba(),
     .pasos = {mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(1, 10, g1, -80, 0)},
    // No shot at 278.
    disparo(270),
    disparo(274),
    disparo(282),
    disparo(286),
    disparo(290),
    disparo(294),
    disparo(298),
    cartel(320, K::cartel_disparo),
    cartel(360, K::caja_poder_escudo),
    cartel(460, K::cartel_seleccionarpoder),
    {.ciclo = 470, .accion = A::agregadorColocado, .valor = TipoAgregador::agPoder, .x = fijo(100), .y = fijo(-35),
     .pasos = {mov(M::recto, -1, 4, 4, -1)}},
    cartel(540, K::cartel_agregadores),
    cartel(600, K::cartel_sobrepoderes),
    {.ciclo = 620, .codigo = g2, .x = izquierda(), .y = arriba(),
     .pasos = {mov(M::recto, 20, 6, 6, -1), mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(4, 10, g1, 0, 0)},
    {.ciclo = 620, .codigo = g2, .x = derechaPorAlto(), .y = arriba(),
     .pasos = {mov(M::recto, 20, -6, 6, -1), mov(M::recto, -1, 0, 6, -1)}, .formacion = fila(4, 10, g1, 0, 0)},
    cartel(640, K::cartel_usarpoder),
    {.ciclo = 680, .accion = A::usarPoder, .valor = TipoPoder::bomba},
    {.ciclo = 720, .accion = A::llamadaComoJugar},
    cartel(780, K::cartel_intercom),
    {.ciclo = 800, .accion = A::conversacionComoJugar},
    cartel(860, K::cartel_final),
    {.ciclo = 890, .accion = A::cerrarPaneles},
    {.ciclo = 950, .accion = A::volverAlMenu},
};

}  // namespace

// The count comes from sizeof, so adding or removing a row needs no other change.
const Guion guionComoJugar = {Nivel::nivelComoJugar, filas, int(sizeof filas / sizeof filas[0])};
