#include "SalidaJuego.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace comun {

namespace {

// The record: an unnamed file, written through standard output while a
// call is captured and read back at its own offsets.
int registroFd = -1;

const char cabecera[] = "Lo que escribió el juego durante la prueba:\n";

// Shows the record of a failed test, after its failures, and forgets it.
class MostrarAlFallar : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& prueba) override { terminar(prueba.result()->Failed()); }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        terminar(suite.ad_hoc_test_result().Failed());
    }
    static void terminar(bool fallo) {
        if (fallo) {
            std::fflush(stdout);
            SalidaJuego::volcar(1);
        }
        SalidaJuego::olvidar();
    }
};

const bool preparada = [] {
    // Line by line, so that a watchdog's end finds every whole line in the
    // record, with nothing left in the stream's buffer.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (std::FILE* f = std::tmpfile()) registroFd = fileno(f);
    testing::UnitTest::GetInstance()->listeners().Append(new MostrarAlFallar);
    return true;
}();

void escribir(int fd, const char* datos, size_t n) {
    while (n > 0) {
        const ssize_t hecho = write(fd, datos, n);
        if (hecho <= 0) return;
        datos += hecho;
        n -= size_t(hecho);
    }
}

// Standard output sent to the record while it lives.
class Desvio {
public:
    Desvio() : salida_(dup(1)) {
        std::fflush(stdout);
        if (salida_ >= 0 && registroFd >= 0) dup2(registroFd, 1);
    }
    ~Desvio() {
        std::fflush(stdout);
        if (salida_ < 0) return;
        dup2(salida_, 1);
        close(salida_);
    }
    Desvio(const Desvio&) = delete;
    Desvio& operator=(const Desvio&) = delete;

private:
    int salida_;
};

std::string leerDesde(off_t desde) {
    std::string r;
    char trozo[4096];
    ssize_t n;
    while (registroFd >= 0 && (n = pread(registroFd, trozo, sizeof trozo, desde)) > 0) {
        r.append(trozo, size_t(n));
        desde += n;
    }
    return r;
}

}  // namespace

std::string SalidaJuego::capturar(const std::function<void()>& f) {
    const off_t desde = registroFd >= 0 ? lseek(registroFd, 0, SEEK_END) : 0;
    {
        Desvio desvio;
        f();
    }
    return leerDesde(desde);
}

void SalidaJuego::volcar(int fd) {
    if (registroFd < 0) return;
    char trozo[4096];
    off_t desde = 0;
    ssize_t n;
    bool cabeceraEscrita = false;
    while ((n = pread(registroFd, trozo, sizeof trozo, desde)) > 0) {
        if (!cabeceraEscrita) escribir(fd, cabecera, sizeof cabecera - 1);
        cabeceraEscrita = true;
        escribir(fd, trozo, size_t(n));
        desde += n;
    }
}

void SalidaJuego::olvidar() {
    if (registroFd < 0) return;
    if (ftruncate(registroFd, 0) == 0) lseek(registroFd, 0, SEEK_SET);
}

}  // namespace comun
