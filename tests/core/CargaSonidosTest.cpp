// Loading the sound archive on several threads: each chunk still holds its
// own entry and the lines come in chunk order, on one processor or many.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "Audio.h"
#include "Ayudas.h"
#include "Configuracion.h"

using namespace ayudas;

namespace {

// Samples of chunk i: sizes in no order, so that the biggest-first share-out
// takes the chunks far from their numbering.
int muestras(int i) { return 300 + (i * 37) % 61 * 97; }

// Runs on `n` processors (0: all of them) for its lifetime.
class Procesadores {
public:
    explicit Procesadores(int n) {
        sched_getaffinity(0, sizeof antes_, &antes_);
        if (n <= 0) return;
        cpu_set_t uno;
        CPU_ZERO(&uno);
        for (int c = 0, puestos = 0; c < CPU_SETSIZE && puestos < n; c++)
            if (CPU_ISSET(c, &antes_)) {
                CPU_SET(c, &uno);
                puestos++;
            }
        sched_setaffinity(0, sizeof uno, &uno);
    }
    ~Procesadores() { sched_setaffinity(0, sizeof antes_, &antes_); }

private:
    cpu_set_t antes_;
};

TEST(CargaSonidos, EveryChunkHoldsItsOwnEntryAndTheLinesKeepChunkOrder) {
    const std::set<int> sin = {3, 40}, rotos = {1, 6, 52};
    DirectorioTemporal dir;
    CarpetaDeTrabajo cd(dir.ruta());
    mkdir((dir.ruta() + "/data").c_str(), 0755);
    EntradasRar entradas;
    for (int i = 0; i < Audio::numSonidos; i++)
        if (!sin.count(i))
            entradas.push_back({Audio::entradaSonido(i), rotos.count(i) ? std::string(64, 'x') : wav(muestras(i))});
    ASSERT_TRUE(archivoRar(dir.ruta() + "/data/sonidos.zso", entradas));

    std::string primera;
    for (int procesadores : {1, 0}) {
        SCOPED_TRACE(procesadores ? "un procesador" : "todos los procesadores");
        Procesadores p(procesadores);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Configuracion configuracion;
        Audio audio(&configuracion);
        const std::string salida = salidaDe([&] {
            audio.initSonido();
            audio.cargarSonido();
        });
        for (int i = 0; i < Audio::numSonidos; i++) {
            Mix_Chunk* c = audio.sonidos[i];
            if (sin.count(i) || rotos.count(i)) {
                EXPECT_EQ(c, nullptr) << i;
                continue;
            }
            ASSERT_NE(c, nullptr) << i;
            EXPECT_EQ(c->alen, Uint32(muestras(i)) * 4) << i;  // 16-bit stereo, as the mixer plays
        }
        // Chunk 1's line, then chunk 3's two, then chunk 6's; chunk 40's
        // entry only has the reader's line.
        const std::string falta3 = "Error al descomprimir!: data/sonidos.zso, final1.zsog\n"
                                   "Musica no cargada: no se pudo leer final1.zsog\n";
        const size_t uno = salida.find("Musica no cargada: "), tres = salida.find(falta3),
                     seis = salida.find("Música de opciones no cargada: "),
                     cuarenta = salida.find("Error al descomprimir!: data/sonidos.zso, muerte_9.zsog\n");
        EXPECT_LT(uno, tres) << salida;
        EXPECT_LT(tres, seis) << salida;
        EXPECT_LT(seis, cuarenta) << salida;
        EXPECT_NE(cuarenta, std::string::npos) << salida;
        if (primera.empty())
            primera = salida;
        else
            EXPECT_EQ(salida, primera);
        audio.unLoadSonido();
        SDL_Quit();
    }
}

}  // namespace
