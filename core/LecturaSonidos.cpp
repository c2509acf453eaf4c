/*
 * A worker thread started by the constructor reads each sound entry in chunk order. It publishes
 * each entry under the mutex, advances hechas_ and notifies waiters. tomar blocks until its chunk
 * is published and then hands the bytes over.
 */
#include "LecturaSonidos.h"

#include <cstdlib>

#include "Audio.h"
#include "Descomprimir.h"

namespace {
const char* const archivoSonidos = "data/sonidos.zso";
}

// hilo_ is the last member declared, so the thread starts only after entradas_, the mutex and the
// flags are constructed.
LecturaSonidos::LecturaSonidos() : entradas_(Audio::numSonidos), hilo_(&LecturaSonidos::leer, this) {}

LecturaSonidos::~LecturaSonidos() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        terminada_ = true;
    }
    hilo_.join();
    for (Entrada& e : entradas_) std::free(e.datos);
}

void LecturaSonidos::leer() {
    for (size_t i = 0; i < entradas_.size(); i++) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            // The destructor's flag is checked between entries, so shutdown waits for at most the
            // entry in progress.
            if (terminada_) break;
        }
        Entrada e;
        e.leida = descomprimir(archivoSonidos, Audio::entradaSonido(int(i)), &e.datos, &e.tam);
        {
            std::lock_guard<std::mutex> l(mutex_);
            entradas_[i] = e;
            hechas_ = i + 1;
        }
        aviso_.notify_all();
    }
    std::lock_guard<std::mutex> l(mutex_);
    // Setting hechas_ to the full count even after an early stop wakes every waiter, which then
    // finds its entry unread and returns false.
    hechas_ = entradas_.size();
    aviso_.notify_all();
}

bool LecturaSonidos::tomar(int chunk, void** datos, unsigned long* tam) {
    *datos = nullptr;
    *tam = 0;
    if (chunk < 0 || size_t(chunk) >= entradas_.size()) return false;
    std::unique_lock<std::mutex> l(mutex_);
    aviso_.wait(l, [&] { return hechas_ > size_t(chunk); });
    Entrada& e = entradas_[size_t(chunk)];
    if (!e.leida) return false;
    *datos = e.datos;
    *tam = e.tam;
    // Clearing the slot transfers ownership: the destructor no longer frees these bytes, and a
    // second tomar for this chunk returns false.
    e = Entrada();
    return true;
}
