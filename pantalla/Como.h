// Downcasts of the game screen's sprites, checked in debug builds against
// the kind each one carries. The classes have no virtual functions, so a
// table row that names the wrong class would otherwise be silent undefined
// behaviour.
#pragma once
#include <cassert>
#include <type_traits>

#include "Elemento.h"

class AutoMarino;
class Carroza;
class CochePolicia;
class CocheSimple;
class Concha;
class Construcciones;
class Enemigo;
class Enemigo2Frames;
class EnemigoConTorreta;
class GeneralNivel1;
class GeneralNivel2;
class GeneralNivel3;
class Helicoptero;
class JefeFase3;
class Marinos;
class Mina;
class Tanque;
class Taxi;
class TorreBalneario;
class Yate;

namespace recorridos {

template <class... C>
struct ListaClases {};

// Every class a sprite is cast to; a cast to any other does not compile.
using ClasesComprobadas =
    ListaClases<Elemento, Enemigo, Enemigo2Frames, GeneralNivel1, EnemigoConTorreta, GeneralNivel2, GeneralNivel3,
                Marinos, AutoMarino, Construcciones, Concha, Mina, CochePolicia, Tanque, Yate, Taxi, CocheSimple,
                Carroza, Helicoptero, TorreBalneario, JefeFase3>;

template <class C, class... L>
constexpr unsigned bitDe(ListaClases<L...>) {
    unsigned bit = 1, r = 0;
    ((r |= std::is_same_v<C, L> ? bit : 0u, bit <<= 1), ...);
    return r;
}

// The bit of a checked class.
template <class C>
constexpr unsigned bitClase = bitDe<C>(ClasesComprobadas{});

// The bits of the checked classes that `Real` is or derives from (`Real`
// must be complete).
template <class Real, class... L>
constexpr unsigned clasesDe(ListaClases<L...>) {
    unsigned bit = 1, r = 0;
    ((r |= std::is_base_of_v<L, Real> ? bit : 0u, bit <<= 1), ...);
    return r;
}

// Whether a sprite of kind `tipo` may be held as the class of `bit`, as the
// table of codes says.
bool admite(int tipo, unsigned bit);

template <class C>
C* como(Elemento* e) {
    static_assert(bitClase<C> != 0, "una clase sin comprobar");
    assert(admite(e->getTipoElemento(), bitClase<C>));
    return static_cast<C*>(e);
}

}  // namespace recorridos
