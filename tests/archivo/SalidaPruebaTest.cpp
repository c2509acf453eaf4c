// What a failed test shows of the lines the game printed while it ran: a
// missing archive then reads as one. The test program runs itself, its
// child cases only, in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Ayudas.h"
#include "Descomprimir.h"
#include "comun/Vigilante.h"

namespace {

const char modoHijo[] = "ZAMBOMELON_SALIDA_HIJO";

// The line the child's first case prints, captured by the test.
std::string lineaDeFalta(const std::string& carpeta) {
    return "Error al descomprimir! " + carpeta + "/falta.zin - guion.zxml\n";
}

// The child's cases, skipped in the test program's own run. The first
// reads from a missing archive, then fails ("fallo") or blocks under a
// watchdog ("bloqueo"); the second fails without printing ("olvido").
TEST(SalidaPruebaHijo, PrintsThenFailsOrBlocks) {
    const char* modo = std::getenv(modoHijo);
    if (!modo) GTEST_SKIP() << "solo en el proceso hijo";
    comun::salidaDe([] {
        SDL_RWops* rw = flujoDeRar((std::string(std::getenv("ZAMBOMELON_SALIDA_CARPETA")) + "/falta.zin").c_str(),
                                   "guion.zxml", "Error al descomprimir! %s - %s\n");
        EXPECT_EQ(rw, nullptr);
    });
    if (std::strcmp(modo, "fallo") == 0) ADD_FAILURE() << "fallo a propósito";
    if (std::strcmp(modo, "bloqueo") == 0) {
        comun::Vigilante vigilante("bloqueo a propósito", 1);
        for (;;) pause();
    }
}

TEST(SalidaPruebaHijo, FailsWithoutPrinting) {
    const char* modo = std::getenv(modoHijo);
    if (!modo) GTEST_SKIP() << "solo en el proceso hijo";
    if (std::strcmp(modo, "olvido") == 0) ADD_FAILURE() << "fallo a propósito";
}

// Runs the child's cases in mode `modo`: their output, both streams in
// one, and the exit status.
std::string hijo(const char* modo, const std::string& carpeta, int* estado) {
    int tubo[2];
    if (pipe(tubo) != 0) return "";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tubo[1], 1);
        dup2(tubo[1], 2);
        close(tubo[0]);
        close(tubo[1]);
        // Every child case runs, and no report of the parent's is written over.
        for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"}) unsetenv(v);
        setenv(modoHijo, modo, 1);
        setenv("ZAMBOMELON_SALIDA_CARPETA", carpeta.c_str(), 1);
        execl("/proc/self/exe", "hijo", "--gtest_filter=SalidaPruebaHijo.*", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    std::string salida;
    char trozo[4096];
    ssize_t n;
    {
        comun::Vigilante vigilante("SalidaPruebaTest: el proceso hijo no termina");
        while ((n = read(tubo[0], trozo, sizeof trozo)) > 0) salida.append(trozo, size_t(n));
        waitpid(pid, estado, 0);
    }
    close(tubo[0]);
    return salida;
}

// A failed case shows the captured line after its failure; a watchdog's
// end shows it after what blocked; a case that passed takes its lines
// away with it, so the next case's failure shows none.
TEST(SalidaPruebaTest, AFailedTestShowsWhatTheGamePrintedInIt) {
    struct Caso {
        const char* modo;
        int salida;          // exit status
        const char* antes;   // what comes before the record
        bool registro;       // whether the record is shown
    } casos[] = {
        {"fallo", 1, "fallo a propósito", true},
        {"bloqueo", 3, "Se bloqueó: bloqueo a propósito", true},
        {"olvido", 1, "fallo a propósito", false},
    };
    ayudas::DirectorioTemporal carpeta;
    const std::string linea = lineaDeFalta(carpeta.ruta());
    const std::string cabecera = "Lo que escribió el juego durante la prueba:\n";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        int estado = 0;
        const std::string salida = hijo(c.modo, carpeta.ruta(), &estado);
        ASSERT_TRUE(WIFEXITED(estado)) << salida;
        EXPECT_EQ(WEXITSTATUS(estado), c.salida) << salida;
        const size_t antes = salida.find(c.antes);
        ASSERT_NE(antes, std::string::npos) << salida;
        const size_t mostrado = salida.find(cabecera + linea);
        if (c.registro) {
            EXPECT_NE(mostrado, std::string::npos) << salida;
            EXPECT_GT(mostrado, antes) << salida;
        } else {
            EXPECT_EQ(salida.find(linea), std::string::npos) << salida;
            EXPECT_EQ(salida.find(cabecera), std::string::npos) << salida;
        }
    }
}

}  // namespace
