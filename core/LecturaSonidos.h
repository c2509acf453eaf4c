#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Every entry of the sound archive read (and so decrypted) on a thread of
// its own ahead of the common load, which then only decodes them.
class LecturaSonidos {
public:
    // Starts reading every chunk's entry, in chunk order.
    LecturaSonidos();
    // Waits for the thread; frees the bytes not taken.
    ~LecturaSonidos();
    LecturaSonidos(const LecturaSonidos&) = delete;
    LecturaSonidos& operator=(const LecturaSonidos&) = delete;

    // The bytes of chunk `chunk`'s entry, once read, as descomprimir gives
    // them (the caller frees them); false when they could not be read or
    // were already taken.
    bool tomar(int chunk, void** datos, unsigned long* tam);

private:
    struct Entrada {
        void* datos = nullptr;
        unsigned long tam = 0;
        bool leida = false;
    };

    void leer();

    std::mutex mutex_;
    std::condition_variable aviso_;
    std::vector<Entrada> entradas_;
    size_t hechas_ = 0;
    bool terminada_ = false;
    std::thread hilo_;
};
