// Releasing and resetting the game screen's sprites and pools.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Elemento.h"
#include "Fotos.h"

namespace pools {

// Frees the distinct pictures of an element's frame list.
inline void liberarFotos(Elemento* e) { Fotos::liberar({e}); }

// A sprite and its pictures.
template <class T>
void liberar(T*& e) {
    if (!e) return;
    liberarFotos(e);
    delete e;
    e = nullptr;
}

// The members of a pool share the pictures of member 0.
template <class T, int N>
void liberarPool(T* (&pool)[N]) {
    liberar(pool[0]);
    for (int i = 1; i < N; i++) delete pool[i];
    std::fill(pool, pool + N, nullptr);
}

template <class T, int N>
void iniciarPool(T* (&pool)[N]) {
    for (T* e : pool)
        if (e) e->iniciar();
}

// Each index of several pools in turn: pools[0][i], pools[1][i], ...
template <class T, int N>
void iniciarPorIndice(std::initializer_list<T* (*)[N]> pools) {
    for (int i = 0; i < N; i++)
        for (T* (*pool)[N] : pools)
            if ((*pool)[i]) (*pool)[i]->iniciar();
}

template <class T>
void borrar(T*& p) {
    delete p;
    p = nullptr;
}

}  // namespace pools
