#pragma once
// What the game printed on standard output during the running test, where
// a test captured it: kept so that a failed test shows it after its own
// lines, and a watchdog that ends the program shows it too. A missing data
// pack then reads as one ("Error al descomprimir!", "No se cargo la
// fuente"). Forgotten at the end of each test.
#include <functional>
#include <string>

namespace comun {

class SalidaJuego {
public:
    // What `f` prints on standard output, kept in the test's record too.
    static std::string capturar(const std::function<void()>& f);
    // Writes the test's record to descriptor `fd`; safe in a signal handler.
    static void volcar(int fd);
    static void olvidar();
};

}  // namespace comun
