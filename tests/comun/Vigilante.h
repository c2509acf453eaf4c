#pragma once
// A bound on a call that would otherwise block for good (an open on a FIFO
// waits for a writer, a wait for a thread): past its seconds the test
// program ends, failing, and names what blocked and what the game printed
// in the test, instead of waiting for CTest's time limit. It covers one
// wait only, never the slow work around it, with seconds enough for a
// sanitizer build. One alarm serves them all: one at a time, never nested.
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "comun/SalidaJuego.h"

namespace comun {

class Vigilante {
public:
    explicit Vigilante(const char* que, unsigned segundos = 120) {
        std::strncpy(que_, que, sizeof que_ - 1);
        que_[sizeof que_ - 1] = '\0';
        signal(SIGALRM, &Vigilante::vencido);
        alarm(segundos);
    }
    ~Vigilante() {
        alarm(0);
        signal(SIGALRM, SIG_DFL);
    }
    Vigilante(const Vigilante&) = delete;
    Vigilante& operator=(const Vigilante&) = delete;

private:
    static void vencido(int) {
        const char aviso[] = "\nSe bloqueó: ";
        (void)!write(2, aviso, sizeof aviso - 1);
        (void)!write(2, que_, std::strlen(que_));
        (void)!write(2, "\n", 1);
        SalidaJuego::volcar(2);
        _exit(3);
    }
    static inline char que_[160];
};

}  // namespace comun
