// The built maps loop without a seam: when the view wraps from the first
// rows back to the last 13, those rows must repeat rows 0 to 12.
#include <gtest/gtest.h>

#include <cstdlib>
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

}  // namespace
