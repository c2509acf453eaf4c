// The loaders' picture tables: names in frame order, counts, and every
// entry present in the built data pack. The placements of the scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Descomprimir.h"
#include "Guion.h"
#include "GuionComoJugar.h"
#include "GuionNivel1.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "TablasCarga.h"
#include "TipoElemento.h"

namespace {

// Every check below reads a pool through nombresFotos, which expands the pool's series into the
// file names in the order the loader stores its frames.
std::vector<std::string> nombres(const FotosPool& f) { return nombresFotos(f); }

TEST(TablasCargaTest, NamesComeInFrameOrder) {
    using S = std::vector<std::string>;
    // Facing-major letters, numbers with their zeros, one name alone.
    const S mediana = nombres(fotosComunes::mediana1);
    // The count is asserted before any index is read, so a short list stops the test instead of
    // reading past its end.
    ASSERT_EQ(mediana.size(), 12u);
    EXPECT_EQ(S(mediana.begin(), mediana.begin() + 4),
              (S{"mediana1_0a.zimp", "mediana1_0b.zimp", "mediana1_0c.zimp", "mediana1_1a.zimp"}));
    EXPECT_EQ(mediana[11], "mediana1_3c.zimp");
    // Frame i here is named with number i + 1 in five digits, so index 9 is 00010, and the last
    // index holds a name that stands alone after the numbered run.
    const S hercules = nombres(dioses[1].fotos);
    ASSERT_EQ(hercules.size(), 52u);
    EXPECT_EQ(hercules[0], "hercules_00001.zimp");
    EXPECT_EQ(hercules[9], "hercules_00010.zimp");
    EXPECT_EQ(hercules[51], "hercules_exp.zimp");
    // Four digits for this god, still counting from 1: index 46 gives 0047.
    EXPECT_EQ(nombres(dioses[0].fotos)[46], "baco_0047.zimp");
    EXPECT_EQ(nombres(dioses[2].fotos).size(), 71u);
    // Two series are joined: inout0001 to inout0004 fill indexes 0 to 3, then pico001 to pico015
    // fill 4 to 18, for 4 + 15 = 19 frames.
    const S pop = nombres(fotosNiveles::bioPic);
    ASSERT_EQ(pop.size(), 19u);
    EXPECT_EQ(pop[3], "inout0004.zimp");
    EXPECT_EQ(pop[4], "pico001.zimp");
    EXPECT_EQ(pop[18], "pico015.zimp");
    // Car model k: frames 2k and 2k + 1.
    const S coches = nombres(fotosNiveles::cocheSimple);
    // 28 frames are 14 models of two frames each; model 3 takes indexes 6 and 7, and the last
    // model ends at 2 × 13 + 1 = 27.
    ASSERT_EQ(coches.size(), 28u);
    EXPECT_EQ(coches[6], "cautobus_0.zimp");
    EXPECT_EQ(coches[7], "cautobus_1.zimp");
    EXPECT_EQ(coches[27], "csmart_ve1.zimp");
    // Float model k: frames 4k to 4k + 3.
    EXPECT_EQ(nombres(fotosNiveles::carrozas)[8], "c_mar0.zimp");
    const S lancha = nombres(fotosNiveles::lancha);
    ASSERT_EQ(lancha.size(), 32u);
    // Unlike mediana1, the letter is the outer loop here: 16 frames ending in a come first, so
    // index 16 is the first one ending in b.
    EXPECT_EQ(lancha[16], "lancha_0b.zimp");
    const S helice = nombres(fotosComunes::helicoptero);
    // Numbers run 0 to 15 with letter a, then start again at 0 with letter b, giving the 32 frames
    // counted in the next test.
    EXPECT_EQ(helice[15], "helicoptero_15a.zimp");
    EXPECT_EQ(helice[16], "helicoptero_0b.zimp");
    EXPECT_EQ(nombres(fotosNiveles::carteles)[11], "cartel_final.zimp");
    EXPECT_EQ(nombres(fotosComunes::sombras[2]), S{"rascasio_sombra.zimp"});
}

// Each pool also records the element kind it belongs to and its hit count, with -1 where a pool
// has no kind or no hit count.
TEST(TablasCargaTest, PoolsCarryTheirKindAndHits) {
    struct Caso {
        // A reference is enough because every case points at a global pool that outlives the loop.
        const FotosPool& f;
        size_t fotos;
        int tipo, impactos;
    };
    const Caso casos[] = {
        {fotosComunes::gaviota1, 18, TipoElemento::gaviota1, -1},
        {fotosComunes::helicoptero, 32, TipoElemento::helicoptero, -1},
        {fotosComunes::abispa, 12, TipoElemento::abispa, -1},
        {fotosComunes::rascasio, 3, TipoElemento::rascasio, -1},
        {fotosComunes::agregadores, 27, -1, -1},
        {fotosNiveles::cangrebot, 7, TipoElemento::cangrebot, 10},
        {fotosNiveles::purpito, 7, TipoElemento::purpito, 10},
        {fotosNiveles::barkito, 24, TipoElemento::barkito, -1},
        {fotosNiveles::cpolicia, 32, TipoElemento::cpolicia, -1},
        {fotosNiveles::tanque, 24, TipoElemento::tanque, -1},
        {fotosNiveles::taxi, 16, TipoElemento::taxi, -1},
        {fotosNiveles::barreras[0], 2, TipoElemento::barrera0, 5},
        {fotosNiveles::barreras[1], 2, TipoElemento::barrera1, 5},
        {fotosNiveles::barreras[2], 2, TipoElemento::barrera2, 5},
        {fotosNiveles::barreras[3], 2, TipoElemento::barrera3, 5},
        {fotosNiveles::caseta, 3, TipoElemento::caseta, 8},
        {fotosNiveles::mina, 10, TipoElemento::mina, 8},
        {fotosNiveles::konsha, 5, TipoElemento::konsha, 10},
        {fotosNiveles::carrozas, 16, TipoElemento::carroza, -1},
        {fotosNiveles::torres, 8, -1, -1},
    };
    for (const Caso& c : casos) {
        // The first series' format string labels the failure, so a wrong entry names its pool.
        SCOPED_TRACE(c.f.series[0].formato);
        EXPECT_EQ(nombres(c.f).size(), c.fotos);
        EXPECT_EQ(c.f.tipo, c.tipo);
        EXPECT_EQ(c.f.impactos, c.impactos);
    }
}

// Every entry a loader reads is in the pack that the build makes.
TEST(TablasCargaTest, EveryEntryIsInTheDataPack) {
    std::vector<const FotosPool*> tablas = {
        &fotosComunes::chispas,    &fotosComunes::agregadores, &fotosComunes::gaviota1,  &fotosComunes::gaviota2,
        &fotosComunes::navepeq,    &fotosComunes::helicoptero, &fotosComunes::mediana1,  &fotosComunes::mediana2,
        &fotosComunes::abispa,     &fotosComunes::navegrande,  &fotosComunes::zepelin,   &fotosComunes::rascasio,
        &fotosComunes::sombras[0], &fotosComunes::sombras[1],  &fotosComunes::sombras[2], &fotosComunes::fuego0,
        &fotosComunes::fuego1,     &fotosNiveles::cangrebot,   &fotosNiveles::purpito,   &fotosNiveles::lancha,
        &fotosNiveles::barkito,    &fotosNiveles::cpolicia,    &fotosNiveles::tanque,    &fotosNiveles::taxi,
        &fotosNiveles::cocheSimple, &fotosNiveles::barreras[0], &fotosNiveles::barreras[1],
        &fotosNiveles::barreras[2], &fotosNiveles::barreras[3], &fotosNiveles::caseta,    &fotosNiveles::mina,
        &fotosNiveles::konsha,     &fotosNiveles::torres,      &fotosNiveles::carrozas,  &fotosNiveles::fuegoCarroza0,
        &fotosNiveles::fuegoCarroza1, &fotosNiveles::humoCarroza, &fotosNiveles::bioPic, &fotosNiveles::puente,
        &fotosNiveles::espuma,     &fotosNiveles::tierra,      &fotosNiveles::carteles,  &fotosNiveles::flechas,
        &fotosNiveles::pulsa};
    // The gods' pools are added after the fixed list, so a new god is checked without editing the
    // list.
    for (const ConfigDios& d : dioses) tablas.push_back(&d.fotos);
    int leidas = 0;
    for (const FotosPool* t : tablas) {
        const std::string archivo = std::string(t->archivo);
        // rfind with position 0 returns 0 only when "data/" is a prefix; the next line relies on
        // that to cut those five characters and put DATA_DIR in their place, as "data/x.zc"
        // becomes DATA_DIR + "/x.zc".
        ASSERT_EQ(archivo.rfind("data/", 0), 0u) << archivo;
        const std::string ruta = std::string(DATA_DIR) + "/" + archivo.substr(5);
        for (const std::string& n : nombresFotos(*t)) {
            void* datos = nullptr;
            unsigned long tam = 0;
            // The data buffer is freed after every read, whether or not the read worked, so
            // nothing builds up over all the entries.
            EXPECT_TRUE(descomprimir(ruta.c_str(), n.c_str(), &datos, &tam)) << archivo << " - " << n;
            std::free(datos);
            leidas++;
        }
    }
    // The terms add up to 607 names; a pool that yields too few names passes every per-entry
    // check, so only this total catches it.
    EXPECT_EQ(leidas, 3 + 27 + 138 + 196 + 8 + 16 + 9 + 19 + 1 + 3 + 1 + 15 + 171);
}

// The play area is 520 by 480. Column and row values divide before they multiply, so enX(7, 5) is
// 520 / 7 = 74, times 5, which is 370. Centred forms then take away half the element, rounded
// down: centradoY(5, 3) is 480 / 5 × 3 = 288, minus 31 / 2 = 15, which is 273.
TEST(GuionTest, PlacementsMeasureTheElementWithIntegerHalves) {
    using namespace guion;
    struct Caso {
        Colocacion c;
        int w, h, valor;
    };
    const Caso casos[] = {
        {enX(6, 1), 45, 31, 86},          {enX(7, 5), 45, 31, 370},        {enY(6, 5), 45, 31, 400},
        {enY(7, 1), 45, 31, 68},          {centradoX(6, 1), 45, 31, 64},   {centradoY(5, 3), 45, 31, 273},
        {centradoMitadX(), 45, 31, 238},  {centradoMitadY(), 45, 31, 225}, {mitadX(), 45, 31, 260},
        {mitadY(), 45, 31, 240},          {arriba(), 45, 31, -31},         {arribaGrande(), 130, 110, -140},
        {arribaCarroza(), 210, 140, -225}, {arribaPorAncho(), 66, 30, -66}, {izquierda(), 45, 31, -45},
        {izquierdaDentro(), 90, 31, -85}, {derecha(), 45, 31, 520},        {derechaPorAlto(), 35, 31, 515},
        {abajo(), 45, 31, 480},           {abajoPorAlto(), 45, 31, 511},   {fijo(250), 45, 31, 250},
    };
    for (const Caso& c : casos) EXPECT_EQ(valorColocacion(c.c, c.w, c.h, 520, 480), c.valor) << c.valor;
    // A narrow flyer entering from the right starts inside the play area.
    EXPECT_LT(valorColocacion(derechaPorAlto(), 30, 30, 520, 480), 520);
    // medido keeps the placement and records which element kind's size the placement is measured
    // with.
    EXPECT_EQ(medido(arriba(), TipoElemento::taxi).medidaDe, TipoElemento::taxi);
}

// Every script writes its columns and rows as k of n parts of the play area,
// n from 3 to 17 and k inside it; columns for x and rows for y.
TEST(GuionTest, ColumnsAndRowsAreDivisionsOfThreeToSeventeen) {
    for (const Guion* g : {&guionComoJugar, &guionNivel1, &guionNivel2, &guionNivel3}) {
        for (int i = 0; i < g->numFilas; i++) {
            const FilaGuion& f = g->filas[i];
            const Colocacion* ejes[] = {&f.x, &f.y};
            for (int eje = 0; eje < 2; eje++) {
                const Colocacion& c = *ejes[eje];
                // Only placements based on a column or a row are checked; fixed and edge
                // placements are skipped.
                const bool columna = c.base == BaseColocacion::columna, fila = c.base == BaseColocacion::fila;
                if (!columna && !fila) continue;
                SCOPED_TRACE(testing::Message() << "level " << g->nivel << ", cycle " << f.ciclo << ", "
                                                << (eje ? "y" : "x") << " = " << c.k << " of " << c.n);
                // Columns may appear only on x (axis 0) and rows only on y.
                EXPECT_EQ(columna, eje == 0);
                EXPECT_GE(c.n, 3);
                EXPECT_LE(c.n, 17);
                EXPECT_GE(c.k, 1);
                // k from 1 to n - 1 keeps the point strictly inside the area, never on its edge.
                EXPECT_LT(c.k, c.n);
            }
        }
    }
}

}  // namespace
