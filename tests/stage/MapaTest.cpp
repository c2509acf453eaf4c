// The tile maps: scroll and wrap, what the view shows, the checks of damaged
// map entries, the roadside decor and the boss background.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Apoyo.h"
#include "Elemento.h"
#include "Juego.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "TipoElemento.h"

using namespace escenario;

namespace {

// The background is black, which colorTile never produces because its blue part is at least 30.
const Uint32 fondoPrueba = 0x000000;

// Tile d is one colour of its own, never black.
Uint32 colorTile(int d) { return Uint32(40 + d * 37 % 200) << 16 | Uint32(20 + d * 91 % 220) << 8 | Uint32(30 + d); }

// The tile count is stored as decimal text in ntiles.dsc.
std::string ntiles(int n) { return std::to_string(n); }

// Cell c of the test map: tile (row + 2 col) mod (n + 1).
std::string mapaPrueba(int celdas, int n) {
    std::string m;
    for (int c = 0; c < celdas; c++) m += char((c / 13 + 2 * (c % 13)) % (n + 1));
    return m;
}

Entradas archivoMapa(const std::string& mapa, const std::string& cuenta, int tiles) {
    Entradas e;
    e.push_back({"mapa.map", mapa});
    // An empty count leaves ntiles.dsc out of the archive, which is how the missing-count cases
    // are built.
    if (!cuenta.empty()) e.push_back({"ntiles.dsc", cuenta});
    for (int d = 0; d < tiles; d++) e.push_back({"tiles\\tile" + std::to_string(d) + ".zimb", bmp(40, 40, colorTile(d))});
    return e;
}

class MapaTest : public EscenarioTest {
protected:
    // The colour each visible cell centre should have: its tile's colour, or
    // the background for a cell that draws nothing.
    void comprobarVista(const std::string& mapa, int fila, int desplazamiento, int nTiles, const char* caso) {
        for (int i = 0; i < 13; i++) {
            const int y = desplazamiento + 40 * (i - 1) + 20;
            if (y < 0 || y >= 480) continue;
            for (int j = 0; j < 13; j++) {
                const int t = static_cast<unsigned char>(mapa[size_t(fila + 13 * i + j)]);
                const Uint32 esperado = t <= nTiles ? colorTile(t) : fondoPrueba;
                ASSERT_EQ(rgb(40 * j + 20, y), esperado) << caso << ": view row " << i << ", column " << j;
            }
        }
    }
};

// The 2600-cell map has 200 rows. Zone 0 starts at row offset 2431 = 2600 - 169, with 13 rows
// visible, and each zone is 169 cells further back. For example, zone 7 is 2431 - 1183 = 1248.
TEST_F(MapaTest, ScrollAndWrapByZoneSpeedAndFrames) {
    // Each 40-px step of the scroll moves fila back by 13 cells. At speed 2 that takes 20 frames,
    // so a zone of 13 rows takes 260 frames and 2080 frames is 8 zones.
    const int n = 5;
    const std::string bytes = mapaPrueba(2600, n);
    archivo("mapa1.zma", archivoMapa(bytes, ntiles(n), n + 1));
    Mapa mapa;
    mapa.CargarNivel(1, pantalla);
    struct {
        const char* nombre;
        int zona, velocidad, cuadros;
        int fila, desplazamiento;
    } casos[] = {
        {"start, one frame", 0, 2, 1, 2431, 2},
        {"a row step every 20 frames at speed 2", 0, 2, 20, 2418, 0},
        {"and on", 0, 2, 21, 2418, 2},
        {"speed 3 up to 39", 0, 3, 13, 2431, 39},
        {"speed 3 steps on the 14th frame, two pixels lost", 0, 3, 14, 2418, 0},
        {"speed 1, one row in 40 frames", 0, 1, 40, 2418, 0},
        {"speed 0 stands still", 0, 0, 50, 2431, 0},
        {"zone 7", 7, 2, 0, 1248, 0},
        {"zone 8", 8, 2, 0, 1079, 0},
        {"2080 frames from the start reach zone 8", 0, 2, 2080, 1079, 0},
        {"zone 14, the last", 14, 2, 1, 65, 2},
        {"row 13 is the last top row before the loop", 0, 2, 3739, 13, 38},
        {"the loop: 3740 frames back at the start", 0, 2, 3740, 2431, 0},
        {"zone 14 wraps after 100 frames", 14, 2, 100, 2431, 0},
        {"speed 3 wraps too", 14, 3, 70, 2431, 0},
    };
    for (const auto& c : casos) {
        mapa.iniciar(c.zona);
        mapa.setVelocidad(c.velocidad);
        for (int k = 0; k < c.cuadros; k++) {
            // The screen is cleared only before the last frame, so the view check sees a single
            // drawn frame.
            if (k == c.cuadros - 1) limpiar(fondoPrueba);
            mapa.dibujarMapa(pantalla);
        }
        EXPECT_EQ(mapa.fila, c.fila) << c.nombre;
        EXPECT_EQ(mapa.desplazamiento, c.desplazamiento) << c.nombre;
        // A case with zero frames draws nothing, so only its counters are checked.
        if (c.cuadros > 0) comprobarVista(bytes, mapa.fila, mapa.desplazamiento, n, c.nombre);
    }

    // Drawing without scrolling.
    mapa.iniciar(3);
    // iniciar(3) puts fila at 2431 - 3 x 169 = 1924 and resets the speed to 2, and
    // dibujarTilesMapa draws without scrolling.
    mapa.dibujarTilesMapa(pantalla);
    EXPECT_EQ(mapa.fila, 1924);
    EXPECT_EQ(mapa.desplazamiento, 0);
    EXPECT_EQ(mapa.velocidad, 2);
}

TEST_F(MapaTest, ZonesOutsideTheMapAreRefused) {
    archivo("mapa1.zma", archivoMapa(mapaPrueba(2600, 1), ntiles(1), 2));
    Mapa mapa;
    mapa.CargarNivel(1, pantalla);
    // Zone 5 at speed 1 is the state that the refused calls must leave unchanged.
    mapa.iniciar(5);
    mapa.setVelocidad(1);
    for (int zona : {-1, 15, 200}) {
        const std::string salida = ayudas::salidaDe([&] { mapa.iniciar(zona); });
        EXPECT_EQ(lineasCon(salida, "Zona de mapa fuera de rango"), 1) << zona;
        // The refused zone keeps fila at zone 5's offset, 1586, and keeps speed 1, even though a
        // valid iniciar would reset the speed to 2.
        EXPECT_EQ(mapa.fila, 2600 - 169 * 6) << zona;
        EXPECT_EQ(mapa.velocidad, 1) << zona;
    }
}

TEST_F(MapaTest, DamagedMapEntriesAreCheckedWhenLoaded) {
    std::string conFaltantes = mapaPrueba(2600, 2);
    // Every 7th cell of the last screen names tile 3 or 255 and the last cell names 129, all above
    // the count of 2. The view check expects the background in those cells.
    for (int c = 2431; c < 2600; c += 7) conFaltantes[size_t(c)] = char(c % 2 ? 3 : 255);
    conFaltantes[2599] = char(129);
    // This map is 3000 cells long, 400 more than the 2600 that are kept.
    std::string largo = mapaPrueba(2600, 2) + std::string(400, char(200));
    struct {
        const char* nombre;
        Entradas entradas;
        const char* linea;  // a line the load prints
        int nTiles;
        size_t celdas;
    } casos[] = {
        {"a short map is completed with tile 0", archivoMapa(std::string(100, char(1)), "2", 3), "Mapa incompleto", 2,
         2600},
        {"an empty map too", archivoMapa("", "2", 3), "Mapa incompleto", 2, 2600},
        {"a count above the slots is cut to 129", archivoMapa(mapaPrueba(2600, 2), "200", 3), "fuera de rango", 129,
         2600},
        {"a negative count loads tile 0", archivoMapa(mapaPrueba(2600, 2), "-4", 3), "fuera de rango", 0, 2600},
        {"cells naming missing tiles", archivoMapa(conFaltantes, "2", 3), nullptr, 2, 2600},
        {"a count followed by other bytes", archivoMapa(mapaPrueba(2600, 2), std::string("2\x01\xff" "9", 4), 3),
         nullptr, 2, 2600},
        {"a longer map is cut", archivoMapa(largo, "2", 3), nullptr, 2, 2600},
        {"no count", archivoMapa(mapaPrueba(2600, 2), "", 3), "Error al descomprimir!", 0, 2600},
        {"no map", Entradas{{"ntiles.dsc", "0"}, {"tiles\\tile0.zimb", bmp(40, 40, colorTile(0))}},
         "Error al descomprimir!", 0, 0},
    };
    // Each case replaces mapa3.zma, loads it into a new Mapa, and checks the count and the size.
    // It then draws 45 frames, two row steps plus 10 px, and checks what is visible.
    for (const auto& c : casos) {
        unlink((dir.ruta() + "/data/mapa3.zma").c_str());
        archivo("mapa3.zma", c.entradas);
        Mapa mapa;
        const std::string salida = ayudas::salidaDe([&] { mapa.CargarNivel(3, pantalla); });
        if (c.linea) {
            EXPECT_GE(lineasCon(salida, c.linea), 1) << c.nombre << "\n" << salida;
        }
        EXPECT_EQ(mapa.nTiles, c.nTiles) << c.nombre;
        EXPECT_EQ(mapa.mapa.size(), c.celdas) << c.nombre;
        mapa.iniciar(0);
        for (int k = 0; k < 45; k++) {
            limpiar(fondoPrueba);
            mapa.dibujarMapa(pantalla);
        }
        if (c.celdas) {
            comprobarVista(mapa.mapa, mapa.fila, mapa.desplazamiento, mapa.nTiles, c.nombre);
        } else {
            // With no map cells at all, nothing other than the background is drawn.
            EXPECT_EQ(ayudas::cajaDeTinta(pantalla, fondoPrueba).w, 0) << c.nombre << ": no map, no tiles";
        }
    }
}

TEST_F(MapaTest, AShortMapStartsOnTileZero) {
    archivo("mapa2.zma", archivoMapa(std::string(100, char(1)), "1", 2));
    Mapa mapa;
    mapa.CargarNivel(2, pantalla);
    EXPECT_EQ(mapa.mapa.substr(0, 100), std::string(100, char(1)));
    // The 100 map cells are kept and the remaining 2500 are filled with tile 0.
    EXPECT_EQ(mapa.mapa.substr(100), std::string(2500, char(0)));
    mapa.iniciar(0);
    mapa.dibujarMapa(pantalla);
    // The screen centre shows a cell near the end of the map, which is in the zero-filled part.
    EXPECT_EQ(rgb(260, 240), colorTile(0));
}

TEST_F(MapaTest, AnotherMissionsMapReplacesTheTilesAndUnloadFreesThem) {
    archivo("mapa1.zma", archivoMapa(mapaPrueba(2600, 5), "5", 6));
    archivo("mapa3.zma", archivoMapa(mapaPrueba(2600, 2), "2", 3));
    archivo("final1.zim", {{"fondo_final_fase.zimp", bmp(520, 480, 0x123456)}});
    archivo("final3.zim", {{"fondo_final_fase.zimp", bmp(520, 480, 0x654321)}});
    Mapa mapa;
    mapa.CargarNivel(1, pantalla);
    // Loading a map with a count of 5 fills tile slots 0 to 5.
    for (int d = 0; d <= 5; d++) EXPECT_NE(mapa.tiles[d]->getSurface(), nullptr) << d;
    mapa.CargarNivel(3, pantalla);
    EXPECT_EQ(mapa.nTiles, 2);
    for (int d = 0; d <= 2; d++) EXPECT_NE(mapa.tiles[d]->getSurface(), nullptr) << d;
    // Loading the map with a count of 2 frees the slots above 2 that the previous map had used.
    for (int d = 3; d <= 5; d++) EXPECT_EQ(mapa.tiles[d]->getSurface(), nullptr) << d << " is no longer in use";

    Juego juego;
    juego.setNivel(3);
    mapa.dibujarFinal(pantalla, &juego);
    EXPECT_EQ(rgb(100, 100), 0x654321u);

    mapa.unLoad();
    // A second unLoad on an already empty map keeps everything freed.
    mapa.unLoad();
    for (int d = 0; d <= 5; d++) EXPECT_EQ(mapa.tiles[d]->getSurface(), nullptr) << d;
    EXPECT_EQ(mapa.fondoFinal->getSurface(), nullptr);
    // After unLoad, a map can be loaded again.
    mapa.CargarNivel(1, pantalla);
    EXPECT_EQ(mapa.nTiles, 5);
    EXPECT_NE(mapa.tiles[5]->getSurface(), nullptr);
}

// Only final1.zim exists. The point (519, 479) is the bottom-right pixel of the 520x480
// background.
TEST_F(MapaTest, TheBossBackgroundIsDrawnOnLevelsOneAndThreeOnly) {
    archivo("mapa1.zma", archivoMapa(mapaPrueba(2600, 1), "1", 2));
    archivo("mapa2.zma", archivoMapa(mapaPrueba(2600, 1), "1", 2));
    archivo("final1.zim", {{"fondo_final_fase.zimp", bmp(520, 480, 0x123456)}});
    Mapa mapa;
    Juego juego;
    mapa.CargarNivel(1, pantalla);
    struct {
        int nivel;
        Uint32 color;
    } casos[] = {{1, 0x123456}, {3, 0x123456}, {2, 0x000000}, {0, 0x123456}};
    for (const auto& c : casos) {
        juego.setNivel(c.nivel);
        limpiar();
        mapa.dibujarFinal(pantalla, &juego);
        EXPECT_EQ(rgb(519, 479), c.color) << "level " << c.nivel;
    }
    // Level 2 leaves the background as the last mission had it.
    const std::string salida = ayudas::salidaDe([&] { mapa.CargarNivel(2, pantalla); });
    EXPECT_EQ(salida, "");
    EXPECT_NE(mapa.fondoFinal->getSurface(), nullptr);
}

// The water map has 468 cells, 36 rows, so it starts at 468 - 169 = 299 and scrolls at speed 1,
// taking 40 frames per row step.
TEST_F(MapaTest, TheWaterMapLoopsAndIsCheckedToo) {
    Entradas agua = archivoMapa(mapaPrueba(468, 11), "", 12);
    archivo("mapaagua.zma", agua);
    MapaAgua m;
    EXPECT_EQ(ayudas::salidaDe([&] { m.Cargar(pantalla); }), "");
    EXPECT_EQ(m.fila, 299);
    EXPECT_EQ(m.velocidad, 1);
    for (int k = 0; k < 40; k++) m.dibujarMapa(pantalla);
    EXPECT_EQ(m.fila, 286);
    EXPECT_EQ(m.desplazamiento, 0);
    // Since 299 / 13 = 23 row steps, the 920 frames in total bring it back to 299.
    for (int k = 40; k < 920; k++) {
        limpiar(fondoPrueba);
        m.dibujarMapa(pantalla);
    }
    EXPECT_EQ(m.fila, 299) << "23 row steps loop it";
    EXPECT_EQ(m.desplazamiento, 0);
    comprobarVista(m.mapa, m.fila, m.desplazamiento, 11, "water");

    // Loaded again at the next boss start, it goes on from where it was.
    for (int k = 0; k < 50; k++) m.dibujarMapa(pantalla);
    // 50 more frames make one step plus 10 px, and Cargar keeps that position.
    m.Cargar(pantalla);
    EXPECT_EQ(m.fila, 286);
    EXPECT_EQ(m.desplazamiento, 10);

    unlink((dir.ruta() + "/data/mapaagua.zma").c_str());
    // This damaged water map has 100 cells of tile 11 and one cell naming tile 250. The load pads
    // it to 468.
    agua[0].second = std::string(100, char(11)) + std::string(1, char(250));
    archivo("mapaagua.zma", agua);
    const std::string salida = ayudas::salidaDe([&] { m.Cargar(pantalla); });
    EXPECT_EQ(lineasCon(salida, "Mapa incompleto"), 1) << salida;
    EXPECT_EQ(m.mapa.size(), 468u);
    // iniciar sets the water map's speed to 2, and then a full loop is drawn over the padded map.
    m.iniciar();
    EXPECT_EQ(m.velocidad, 2);
    for (int k = 0; k < 920; k++) m.dibujarMapa(pantalla);
    m.unLoad();
    for (Elemento* t : m.tiles) EXPECT_EQ(t->getSurface(), nullptr);
}

// This fixture adds the palm and lamp sprites, each 84 px tall, and activos counts how many of the
// numDecorados slots are active.
class DecoradoTest : public MapaTest {
protected:
    void SetUp() override {
        MapaTest::SetUp();
        archivo("miscelanea.zim", {{"palmeras.zimp", bmp(50, 84, 0x00AA00)}, {"farola.zimp", bmp(12, 84, 0xAAAAAA)}});
    }
    static int activos(Elemento* const* e) {
        int n = 0;
        for (int i = 0; i < Mapa::numDecorados; i++) n += e[i]->getActivo();
        return n;
    }
};

// Decor only appears on level 2 while the map moves. Over 180 cycles, palms spawn at cycles 60,
// 120 and 180 and a lamp at 120, and none of them has left yet.
TEST_F(DecoradoTest, PalmTreesAndLampsRideTheLevelTwoMap) {
    struct {
        const char* nombre;
        int nivel, velocidad, ciclos;
        int palmeras, farolas;
    } casos[] = {
        {"level 2: a palm tree every 60 cycles, a lamp every 120", 2, 2, 180, 3, 1},
        {"level 2 with the map stopped", 2, 0, 180, 0, 0},
        {"level 1", 1, 2, 180, 0, 0},
        {"level 3", 3, 2, 180, 0, 0},
        {"how to play", 0, 2, 180, 0, 0},
    };
    for (const auto& c : casos) {
        Mapa mapa;
        Juego juego;
        juego.setNivel(c.nivel);
        mapa.setVelocidad(c.velocidad);
        for (int k = 1; k <= c.ciclos; k++) {
            juego.setCiclos(k);
            mapa.dibujarElementos(pantalla, &juego);
        }
        EXPECT_EQ(activos(mapa.palmeras), c.palmeras) << c.nombre;
        EXPECT_EQ(activos(mapa.farolas), c.farolas) << c.nombre;
    }

    Mapa mapa;
    Juego juego;
    juego.setNivel(2);
    juego.setCiclos(60);
    mapa.dibujarElementos(pantalla, &juego);
    Elemento* p = mapa.palmeras[0];
    EXPECT_EQ(p->getActivo(), 1);
    // A new palm starts at minus its height, with x 192, and moves with the map at 2 px a cycle
    // from the next call onward.
    EXPECT_EQ(p->y, -84);
    EXPECT_EQ(p->x, 192);
    EXPECT_EQ(p->contadorDibujo, 0) << "first drawn in the next frame";
    juego.setCiclos(61);
    mapa.dibujarElementos(pantalla, &juego);
    EXPECT_EQ(p->y, -82);
    EXPECT_EQ(p->contadorDibujo, 1);

    // The map stopped: no new decor, and the present one stands still.
    mapa.setVelocidad(0);
    for (int k = 62; k <= 200; k++) {
        juego.setCiclos(k);
        mapa.dibujarElementos(pantalla, &juego);
    }
    EXPECT_EQ(p->y, -82);
    EXPECT_EQ(activos(mapa.palmeras), 1);
    EXPECT_EQ(activos(mapa.farolas), 0);

    // Its bottom edge on the screen, the palm tree is drawn above it.
    mapa.play();
    // With y at 300, the 84-px palm covers y 216 to 299, so (200, 250) is palm and (200, 310) is
    // empty.
    p->y = 300;
    limpiar();
    juego.setCiclos(201);
    mapa.dibujarElementos(pantalla, &juego);
    EXPECT_EQ(rgb(200, 250), 0x00AA00u);
    EXPECT_EQ(rgb(200, 310), 0u);

    // The decor leaves when it is past the bottom limits.
    p->y = float(2 * 84 + 475);
    mapa.dibujarElementos(pantalla, &juego);
    EXPECT_EQ(p->getActivo(), 0);

    // iniciar removes the decor.
    juego.setCiclos(120);
    mapa.dibujarElementos(pantalla, &juego);
    EXPECT_EQ(activos(mapa.palmeras) + activos(mapa.farolas), 2);
    mapa.iniciar(0);
    EXPECT_EQ(activos(mapa.palmeras) + activos(mapa.farolas), 0);
}

TEST_F(DecoradoTest, WithSixPalmTreesOutASpawnIsSkippedNotQueued) {
    Mapa mapa;
    Juego juego;
    juego.setNivel(2);
    for (int i = 0; i < Mapa::numDecorados; i++) {
        mapa.palmeras[i]->setActivo(1);
        mapa.palmeras[i]->y = float(10 * i);
    }
    juego.setCiclos(60);
    mapa.dibujarElementos(pantalla, &juego);
    // With every palm slot busy, the cycle-60 palm is dropped, and the palms already out still
    // move 2 px.
    for (int i = 0; i < Mapa::numDecorados; i++) EXPECT_EQ(mapa.palmeras[i]->y, 10 * i + 2) << i;
    EXPECT_EQ(mapa.elementoLibre(TipoElemento::palmera), -1);
    mapa.palmeras[4]->setActivo(0);
    juego.setCiclos(61);
    mapa.dibujarElementos(pantalla, &juego);
    // A slot freed at cycle 61 is not filled, because spawns only happen on multiples of 60.
    EXPECT_EQ(mapa.palmeras[4]->getActivo(), 0) << "the skipped spawn does not come later";
    EXPECT_EQ(mapa.elementoLibre(TipoElemento::palmera), 4);
    EXPECT_EQ(mapa.elementoLibre(TipoElemento::farola), 0);
    // Codes other than the palm and lamp types find no slot.
    for (int codigo : {0, 48, 51, -1}) EXPECT_EQ(mapa.elementoLibre(codigo), -1) << codigo;
}

// The maps of the data pack: whole, every cell a loaded tile, and a few
// frames to look at.
TEST_F(MapaTest, TheDataPackMapsLoadWhole) {
    // Every pack map must load silently with 2600 cells, every cell naming a loaded 40x40 tile.
    // Four zones per level are then drawn for 130 frames each with their decor, and a screenshot
    // is kept of each.
    enlazar({"mapa1.zma", "mapa2.zma", "mapa3.zma", "mapaagua.zma", "final1.zim", "final3.zim", "miscelanea.zim"});
    for (int nivel = 1; nivel <= 3; nivel++) {
        Mapa mapa;
        const std::string salida = ayudas::salidaDe([&] { mapa.CargarNivel(nivel, pantalla); });
        EXPECT_EQ(salida, "") << "level " << nivel;
        ASSERT_EQ(mapa.mapa.size(), 2600u);
        for (size_t c = 0; c < mapa.mapa.size(); c++)
            ASSERT_LE(static_cast<unsigned char>(mapa.mapa[c]), mapa.nTiles) << "level " << nivel << ", cell " << c;
        for (int d = 0; d <= mapa.nTiles; d++) {
            ASSERT_NE(mapa.tiles[d]->getSurface(), nullptr) << "level " << nivel << ", tile " << d;
            EXPECT_EQ(mapa.tiles[d]->getAncho(), 40);
            EXPECT_EQ(mapa.tiles[d]->getAlto(), 40);
        }
        Juego juego;
        juego.setNivel(nivel);
        for (int zona : {0, 4, 8, 12}) {
            mapa.iniciar(zona);
            for (int k = 1; k <= 130; k++) {
                juego.setCiclos(k);
                mapa.dibujarMapa(pantalla);
                mapa.dibujarElementos(pantalla, &juego);
            }
            capturar("mapa" + std::to_string(nivel) + "_zona" + std::to_string(zona));
        }
    }
    MapaAgua agua;
    EXPECT_EQ(ayudas::salidaDe([&] { agua.Cargar(pantalla); }), "");
    for (int k = 0; k < 100; k++) agua.dibujarMapa(pantalla);
    capturar("mapaagua");
}

}  // namespace
