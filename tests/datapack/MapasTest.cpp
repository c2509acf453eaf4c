// The built maps loop without a seam: when the view wraps from the first
// rows back to the last 13, those rows must repeat rows 0 to 12.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// Each mission map seen a screen (12 rows) at a time from where it starts.
// Its ground is its three most common tiles (the variants of sea, asphalt or
// paving): every screen shows plenty of other things, and no two screens lay
// them out alike (the same cells off the ground, whatever the variants).
TEST(MapasTest, EveryScreenDiffersAndHasScenery) {
    const int columnas = 13, filasPantalla = 12, celdas = 2600;
    const int minimoDeCeldas = 20;    // cells that are not ground, of 156
    const size_t minimoDeTeselas = 6;  // different tiles that are not ground
    for (const char* archivo : {"mapa1.zma", "mapa2.zma", "mapa3.zma"}) {
        std::string mapa = leerMapa(archivo);
        ASSERT_GE(mapa.size(), size_t(celdas)) << archivo;
        mapa.resize(size_t(celdas));
        std::map<char, int> total;
        for (char c : mapa) total[c]++;
        std::vector<std::pair<int, char>> orden;
        for (const auto& kv : total) orden.push_back({kv.second, kv.first});
        std::sort(orden.rbegin(), orden.rend());
        std::set<char> suelo;
        for (size_t i = 0; i < orden.size() && i < 3; i++) suelo.insert(orden[i].second);

        std::map<std::string, int> vistas;
        for (int fin = celdas / columnas; fin - filasPantalla >= 0; fin -= filasPantalla) {
            const int primera = fin - filasPantalla;
            std::string pantalla = mapa.substr(size_t(primera * columnas), size_t(filasPantalla * columnas));
            int cosas = 0;
            std::set<char> distintas;
            for (char& c : pantalla) {
                if (suelo.count(c)) {
                    c = '.';
                    continue;
                }
                cosas++;
                distintas.insert(c);
                c = '#';
            }
            EXPECT_GE(cosas, minimoDeCeldas) << archivo << ": las filas " << primera << " a " << fin - 1
                                             << " son casi todo suelo";
            EXPECT_GE(distintas.size(), minimoDeTeselas)
                << archivo << ": las filas " << primera << " a " << fin - 1 << " tienen pocas cosas distintas";
            auto [it, nueva] = vistas.insert({pantalla, primera});
            EXPECT_TRUE(nueva) << archivo << ": las filas " << primera << " a " << fin - 1
                               << " repiten las que empiezan en la fila " << it->second;
        }
    }
}

}  // namespace
