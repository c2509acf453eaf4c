// The built maps loop without a seam: when the view wraps from the first
// rows back to the last 13, those rows must repeat rows 0 to 12.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "Descomprimir.h"

namespace {

std::string leerMapa(const std::string& archivo) {
    std::string ruta = std::string(DATA_DIR) + "/" + archivo;
    void* datos = nullptr;
    unsigned long tam = 0;
    if (!descomprimir(ruta.c_str(), "mapa.map", &datos, &tam)) return "";
    std::string s(static_cast<char*>(datos), tam);
    std::free(datos);
    return s;
}

TEST(MapasTest, LoopRowsRepeatTheFirstRows) {
    const int columnas = 13, vista = 13;
    struct Caso {
        const char* archivo;
        size_t celdas;  // the cells the view reads
    } casos[] = {
        {"mapa1.zma", 2600},
        {"mapa2.zma", 2600},
        {"mapa3.zma", 2600},
        {"mapaagua.zma", 468},
    };
    for (const Caso& c : casos) {
        std::string mapa = leerMapa(c.archivo);
        ASSERT_GE(mapa.size(), c.celdas) << c.archivo;
        size_t giro = c.celdas - vista * columnas;
        for (int fila = 0; fila < vista; fila++)
            EXPECT_EQ(mapa.substr(size_t(fila * columnas), columnas), mapa.substr(giro + size_t(fila * columnas), columnas))
                << c.archivo << ": la fila " << fila << " no se repite en la fila " << giro / columnas + size_t(fila);
    }
}

// Each mission map seen a screen (12 rows) at a time from where it starts:
// no screen is a copy of another, and each has things to look at, not one
// ground tile over most of it.
TEST(MapasTest, EveryScreenDiffersAndHasScenery) {
    const int columnas = 13, filasPantalla = 12, celdas = 2600;
    const double maximoDelFondo = 0.6;  // share of a screen's cells
    const size_t minimoDeTeselas = 8;   // different tiles on a screen
    for (const char* archivo : {"mapa1.zma", "mapa2.zma", "mapa3.zma"}) {
        std::string mapa = leerMapa(archivo);
        ASSERT_GE(mapa.size(), size_t(celdas)) << archivo;
        std::set<std::string> vistas;
        for (int fin = celdas / columnas; fin - filasPantalla >= 0; fin -= filasPantalla) {
            const int primera = fin - filasPantalla;
            const std::string pantalla = mapa.substr(size_t(primera * columnas), size_t(filasPantalla * columnas));
            EXPECT_TRUE(vistas.insert(pantalla).second) << archivo << ": las filas " << primera << " a " << fin - 1
                                                        << " repiten otra pantalla";
            std::map<char, int> cuenta;
            for (char c : pantalla) cuenta[c]++;
            int mayor = 0;
            for (const auto& kv : cuenta) mayor = std::max(mayor, kv.second);
            EXPECT_LE(double(mayor) / double(pantalla.size()), maximoDelFondo)
                << archivo << ": las filas " << primera << " a " << fin - 1 << " son casi todas una tesela";
            EXPECT_GE(cuenta.size(), minimoDeTeselas)
                << archivo << ": las filas " << primera << " a " << fin - 1 << " tienen pocas teselas";
        }
    }
}

}  // namespace
