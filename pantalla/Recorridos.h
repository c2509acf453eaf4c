// Walks over the game screen's pools, for the tables of the play-field
// rules: which pools a pass visits, in which order, and what it does to
// each member.
#pragma once
#include <type_traits>

#include "Como.h"
#include "Elemento.h"
#include "Pantalla.h"

struct PasoGuion;

namespace recorridos {

// Member i of a pool of the game screen, as a sprite; null when the loaded
// mission did not create that pool.
using Miembro = Elemento* (*)(Pantalla&, int);

template <auto Pool>
Elemento* en(Pantalla& p, int i) {
    return (p.*Pool)[i];
}

template <auto Pool>
constexpr int tamano() {
    using Arreglo = std::remove_reference_t<decltype(std::declval<Pantalla&>().*Pool)>;
    return int(std::extent_v<Arreglo>);
}

// A pool as the tables name it.
struct Pool {
    Miembro miembro;
    int tamano;
};

template <auto P>
constexpr Pool pool() {
    return {&en<P>, tamano<P>()};
}

// A single sprite of the game screen (a boss part's target) as a pool of one.
template <auto P>
Elemento* solo(Pantalla& p, int) {
    return p.*P;
}

template <auto P>
constexpr Pool unico() {
    return {&solo<P>, 1};
}

// The class of a pool's members.
template <auto P>
using ClaseDe = std::remove_pointer_t<
    std::remove_extent_t<std::remove_reference_t<decltype(std::declval<Pantalla&>().*P)>>>;

// What a code (TipoElemento) stands for: the pool that hands out its
// members, whose class is the pool's; how that class takes a script row.
struct FichaCodigo {
    int codigo;
    Pool pool;
    unsigned clases;                                  // bitClase of the class and of its bases
    void (*movimiento)(Elemento*, const PasoGuion&);  // null: the class takes no movement entries
    void (*modelo)(Elemento*, int);                   // null: the class has no models
    bool guiaFormacion;                               // leads formations of followers
    bool enGuion;                                     // a spawn row may name it
};

// The row of a code; null for a code without a pool.
const FichaCodigo* fichaDeCodigo(int codigo);

// Some pools of the same size visited one after the other, or index by
// index (pools[0][i], pools[1][i], ... before i + 1).
struct Grupo {
    Pool pools[4];
    int numPools;
    bool porIndice;
};

constexpr Grupo uno(Pool p) { return {{p}, 1, false}; }
constexpr Grupo porIndice(Pool a, Pool b) { return {{a, b}, 2, true}; }
constexpr Grupo porIndice(Pool a, Pool b, Pool c) { return {{a, b, c}, 3, true}; }
constexpr Grupo porIndice(Pool a, Pool b, Pool c, Pool d) { return {{a, b, c, d}, 4, true}; }

// Calls f(member, k) for every existing member of the group, in its order,
// with k the place of the member's pool in the group.
template <class F>
void recorrerConPool(Pantalla& p, const Grupo& g, F f) {
    const int n = g.pools[0].tamano;
    if (g.porIndice) {
        for (int i = 0; i < n; i++)
            for (int k = 0; k < g.numPools; k++)
                if (Elemento* e = g.pools[k].miembro(p, i)) f(e, k);
    } else {
        for (int k = 0; k < g.numPools; k++)
            for (int i = 0; i < g.pools[k].tamano; i++)
                if (Elemento* e = g.pools[k].miembro(p, i)) f(e, k);
    }
}

// Calls f(member) for every existing member of the group, in its order.
template <class F>
void recorrer(Pantalla& p, const Grupo& g, F f) {
    recorrerConPool(p, g, [&f](Elemento* e, int) { f(e); });
}

// A hit on a member through its class's own addImpactosParaMorir: the hits
// it has left.
using Golpe = int (*)(Elemento*, Audio*, Juego*, Explosion*);

template <class C>
int golpe(Elemento* e, Audio* a, Juego* j, Explosion* x) {
    return como<C>(e)->addImpactosParaMorir(a, j, x);
}

// The same hit, and a member it kills reset without its gift, so that its
// slot never hands out a dead member.
template <class C>
int golpeReiniciando(Elemento* e, Audio* a, Juego* j, Explosion* x) {
    const int quedan = golpe<C>(e, a, j, x);
    if (quedan <= 0) como<C>(e)->iniciar();
    return quedan;
}

}  // namespace recorridos
