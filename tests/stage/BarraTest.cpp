// The HUD bar, frame by frame: the power bar's blink, the portrait phases,
// the texts rendered only on a change (each new picture freeing the old),
// lives, the power icon and the intercom light.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "Apoyo.h"
#include "Barra.h"
#include "Elemento.h"
#include "Intercom.h"
#include "Juego.h"
#include "comun/Memoria.h"

using namespace escenario;
using namespace PersonajeIntercom;

namespace {

// For example, numerada("barra_poder", 3) gives "barra_poder3.zimp".
std::string numerada(const std::string& raiz, int i) { return raiz + std::to_string(i) + ".zimp"; }

class BarraTest : public EscenarioTest {
protected:
    // Plain-coloured archives stand in for the HUD: a 130 x 480 background, five frames each for
    // the power bar and the power icons, three lights, and four frames per caller and for the gate
    // opening. The Barra is built last, since its constructor reads these archives, as
    // TheDataPackHud's rebuild after relinking shows.
    void SetUp() override {
        EscenarioTest::SetUp();
        enlazar({"gilgon__.zttf"});
        Entradas barra = {{"barra.zimp", bmp(130, 480, 0x303040)},
                          {"vidas.zimp", bmp(16, 16, 0xFF0000)},
                          {"compuertas.zimp", bmp(60, 60, 0x808080)}};
        for (int i = 0; i < 5; i++) {
            // Multiplying by i + 1 gives each frame its own grey; for example, i = 4 gives
            // 0x505050.
            barra.push_back({numerada("barra_poder", i), bmp(20, 10, 0x101010 * (i + 1))});
            barra.push_back({numerada("barra_poderes", i), bmp(30, 30, 0x202000 * (i + 1))});
        }
        for (const char* luz : {"barra_luzr.zimp", "barra_luzv.zimp", "barra_luza.zimp"})
            barra.push_back({luz, bmp(8, 8, 0x00FF00)});
        archivo("barra.zim", barra);
        Entradas intercom;
        for (int i = 0; i < 4; i++) {
            intercom.push_back({numerada("compuertas_abrir", i), bmp(60, 60, 0x000010 * (i + 1))});
            for (const char* p : {"chano_int", "melindro_int", "madre_int", "superman_int"})
                intercom.push_back({numerada(p, i), bmp(60, 60, 0x0000A0)});
        }
        archivo("intercom.zim", intercom);
        barra_ = std::make_unique<Barra>(&juego);
    }
    void TearDown() override {
        // The Barra is destroyed before the base TearDown quits TTF and SDL.
        barra_.reset();
        EscenarioTest::TearDown();
    }

    // One draw at cycle `ciclo`, with the clip flag set before it.
    void dibujar(int ciclo) {
        // The clip flag is set to 1 before every draw, so clipQuitado reports whether this draw,
        // and not an earlier one, cleared it.
        juego.setCiclos(ciclo);
        juego.setHacerClip(1);
        barra_->dibujarBarra(pantalla, &juego, &intercom);
    }
    bool clipQuitado() { return juego.getHacerClip() == 0; }
    int dibujos(Elemento* e) { return e->contadorDibujo; }
    int dibujosRetratos() {
        int n = 0;
        for (Elemento* r : barra_->retratos) n += r->contadorDibujo;
        return n;
    }
    void abrir(int personaje) {
        intercom.personajeIntercom = personaje;
        intercom.setIntercomAbierto(1);
    }

    Juego juego;
    Intercom intercom{nullptr};
    std::unique_ptr<Barra> barra_;
};

TEST_F(BarraTest, ThePowerBarBlinksFrameByFrame) {
    dibujar(0);
    juego.setBarraPoder(3);
    // One character per draw: '#' the powers-left text drawn, '.' not.
    const std::string esperado = std::string(".")        // sees 3: the bar becomes 4, the count 0
                                 + "......####......####......####......####"
                                 + "......####......####......####......####"  // counts 0 to 79
                                 + "."                   // count 80
                                 + "."                   // sees 81: the bar back to 0
                                 + "####";               // steady from then on
    std::string visto;
    for (size_t k = 0; k < esperado.size(); k++) {
        const int antes = dibujos(barra_->textoPoderes);
        dibujar(int(k) + 1);
        visto += dibujos(barra_->textoPoderes) > antes ? '#' : '.';
        // Draws 0 to 81 show the full bar, value 4 and frame 4. Draw 82 drops it to 0 and still
        // lifts the clip; later steady draws leave the clip set.
        const bool lleno = k < 82;
        EXPECT_EQ(juego.getBarraPoder(), lleno ? 4 : 0) << "draw " << k;
        EXPECT_EQ(barra_->spriteBarraPoder->getActualFrame(), lleno ? 4 : 0) << "draw " << k;
        EXPECT_EQ(clipQuitado(), k <= 82) << "draw " << k;
    }
    EXPECT_EQ(visto, esperado);
    EXPECT_EQ(barra_->contadorParpadeo, 121);

    // From 2 to 4 between two draws: no blink, the bar drops at once.
    juego.setBarraPoder(2);
    dibujar(200);
    juego.setBarraPoder(4);
    const int antes = dibujos(barra_->textoPoderes);
    dibujar(201);
    EXPECT_EQ(juego.getBarraPoder(), 0);
    EXPECT_EQ(dibujos(barra_->textoPoderes), antes);
    dibujar(202);
    EXPECT_EQ(dibujos(barra_->textoPoderes), antes + 1);
}

// While open, the portrait starts at frame 1 and moves one frame every six cycles up to 7, then
// loops through 4 to 7. After the call closes at frame 5, it runs on through 6 to 11 and returns
// to 0 at cycle 90. Each draw in between draws the portrait once and lifts the clip.
TEST_F(BarraTest, APortraitOpensTalksAndClosesEverySixCycles) {
    Elemento* melindro = barra_->retratoDe(personajeMelindro);
    ASSERT_EQ(melindro, barra_->retratos[1]);
    abrir(personajeMelindro);
    // Cycle of the draw -> the portrait's frame after it.
    const std::vector<std::pair<int, int>> abierto = {
        {0, 1}, {5, 1}, {6, 2}, {12, 3}, {18, 4}, {24, 5}, {30, 6}, {36, 7}, {42, 4}, {48, 5}, {50, 5}};
    const std::vector<std::pair<int, int>> cerrando = {{53, 5},  {54, 6},  {60, 7},  {66, 8},  {72, 9},
                                                       {78, 10}, {84, 11}, {89, 11}, {90, 0}};
    auto recorrer = [&](const std::vector<std::pair<int, int>>& pasos) {
        // `ciclo` is set once, from the first step, and carries over between steps, so every cycle
        // up to each step's cycle is drawn exactly once.
        int ciclo = pasos.front().first;
        for (const auto& p : pasos) {
            for (; ciclo <= p.first; ciclo++) {
                const int antes = dibujos(melindro);
                dibujar(ciclo);
                EXPECT_EQ(dibujos(melindro), antes + 1) << "cycle " << ciclo;
                EXPECT_TRUE(clipQuitado()) << "cycle " << ciclo;
            }
            EXPECT_EQ(melindro->getActualFrame(), p.second) << "cycle " << p.first;
        }
    };
    recorrer(abierto);
    intercom.cerrarIntercom(nullptr);
    recorrer(cerrando);

    // Closed: the gates' picture, and the clip is left alone.
    const int puertas = dibujos(barra_->compuertas), retratos = dibujosRetratos();
    dibujar(91);
    dibujar(96);
    EXPECT_EQ(dibujos(barra_->compuertas), puertas + 2);
    EXPECT_EQ(dibujosRetratos(), retratos);
    EXPECT_FALSE(clipQuitado());
}

TEST_F(BarraTest, CallersWithoutPortraitShowNothingInTheWindow) {
    // The hero, the TV-door caller and the unknown value 9 have no portrait. While they are on the
    // line, neither the gates nor any portrait are drawn, yet every draw lifts the clip.
    for (int personaje : {int(personajeHeroe), int(personajeTvPuerto), 9}) {
        abrir(personaje);
        const int puertas = dibujos(barra_->compuertas), retratos = dibujosRetratos();
        for (int c = 0; c < 13; c++) dibujar(c);
        EXPECT_EQ(dibujos(barra_->compuertas), puertas) << personaje;
        EXPECT_EQ(dibujosRetratos(), retratos) << personaje;
        EXPECT_TRUE(clipQuitado()) << personaje;
    }
}

// Chano is left half-closed at frame 9 and Mamá at frame 5. Supermán's call then runs from cycle 0
// to 12, reaching frame 3, while the other two stay still.
TEST_F(BarraTest, HalfClosedPortraitsFinishOneAtATimeInCallerOrder) {
    Elemento* chano = barra_->retratoDe(personajeChano);
    Elemento* madre = barra_->retratoDe(personajeMadre);
    Elemento* superman = barra_->retratoDe(personajeSuperman);
    EXPECT_EQ(barra_->retratoDe(personajeHeroe), nullptr);
    chano->selFrame(9);
    madre->selFrame(5);

    // A call for another caller: only its portrait moves.
    abrir(personajeSuperman);
    for (int c = 0; c <= 12; c++) dibujar(c);
    EXPECT_EQ(superman->getActualFrame(), 3);
    EXPECT_EQ(chano->getActualFrame(), 9);
    EXPECT_EQ(madre->getActualFrame(), 5);

    intercom.cerrarIntercom(nullptr);
    std::vector<int> orden;  // the caller whose portrait moved, per step
    // This gives 40 six-cycle steps, more than the 19 needed. The recorded order shows that only
    // one portrait moves per step, and each finishes before the next starts.
    for (int c = 13; c <= 6 * 40; c++) {
        const int f1 = chano->getActualFrame(), f4 = madre->getActualFrame(), f5 = superman->getActualFrame();
        dibujar(c);
        if (chano->getActualFrame() != f1) orden.push_back(1);
        if (madre->getActualFrame() != f4) orden.push_back(4);
        if (superman->getActualFrame() != f5) orden.push_back(5);
    }
    // Chano 9 -> 0 in three steps, Mamá 5 -> 0 in seven, Supermán 3 -> 0 in nine.
    std::vector<int> esperado(3, 1);
    esperado.insert(esperado.end(), 7, 4);
    esperado.insert(esperado.end(), 9, 5);
    EXPECT_EQ(orden, esperado);
    for (Elemento* r : barra_->retratos) EXPECT_EQ(r->getActualFrame(), 0);
}

// The texts have no picture until the first draw, which renders all four with points 0, powers 2
// and level 1. After that, a changed value must give its text a new surface, a level change
// renders both the number and the name, and no change renders nothing.
TEST_F(BarraTest, TextsAreRenderedOnlyWhenTheirValueChanges) {
    Elemento* const textos[] = {barra_->textoPuntos, barra_->textoPoderes, barra_->textoNumeroFase,
                                barra_->textoNombreFase};
    for (Elemento* t : textos) EXPECT_EQ(t->getSurface(), nullptr);
    juego.setNivel(1);
    dibujar(1);
    SDL_Surface* antes[4];
    for (int i = 0; i < 4; i++) {
        antes[i] = textos[i]->getSurface();
        EXPECT_NE(antes[i], nullptr) << "the first draw renders text " << i;
    }
    EXPECT_EQ(barra_->puntosMostrados, 0);
    EXPECT_EQ(barra_->poderesMostrados, 2);
    EXPECT_EQ(barra_->nivelMostrado, 1);

    dibujar(2);
    for (int i = 0; i < 4; i++) EXPECT_EQ(textos[i]->getSurface(), antes[i]) << i;

    struct {
        const char* nombre;
        std::function<void()> cambiar;
        std::vector<int> cambian;  // indexes of `textos`
    } casos[] = {
        {"points", [&] { juego.addPuntos(150); }, {0}},
        {"powers", [&] { juego.addPoderes(); }, {1}},
        {"level", [&] { juego.setNivel(2); }, {2, 3}},
        {"nothing", [] {}, {}},
    };
    for (const auto& c : casos) {
        for (int i = 0; i < 4; i++) antes[i] = textos[i]->getSurface();
        c.cambiar();
        dibujar(3);
        for (int i = 0; i < 4; i++) {
            const bool cambia = std::find(c.cambian.begin(), c.cambian.end(), i) != c.cambian.end();
            EXPECT_EQ(textos[i]->getSurface() != antes[i], cambia) << c.nombre << ", text " << i;
        }
    }
}

// The caller's name rendered by the constructor is reused for Chano. Once Mamá has talked, Chano's
// name is rendered again at a different width. The light frame follows the open state, and no name
// is drawn while the call is closed.
TEST_F(BarraTest, TheCallersNameKeepsTheConstructorsRenderingUntilAnotherCallerTalked) {
    SDL_Surface* inicial = barra_->textoHablante->getSurface();
    ASSERT_NE(inicial, nullptr);
    const int anchoInicial = barra_->textoHablante->getAncho();
    abrir(personajeChano);
    dibujar(1);
    EXPECT_EQ(barra_->textoHablante->getSurface(), inicial) << "\"CHANO BRISA\", size 8";
    EXPECT_EQ(barra_->luz->getActualFrame(), 1);

    abrir(personajeMadre);
    dibujar(2);
    EXPECT_EQ(barra_->hablanteMostrado, personajeMadre);
    abrir(personajeChano);
    dibujar(3);
    EXPECT_NE(barra_->textoHablante->getAncho(), anchoInicial) << "\"Chano Brisa\", size 10";

    intercom.cerrarIntercom(nullptr);
    const int dibujado = dibujos(barra_->textoHablante);
    dibujar(4);
    EXPECT_EQ(barra_->luz->getActualFrame(), 0);
    EXPECT_EQ(dibujos(barra_->textoHablante), dibujado) << "no name while the call is closed";
}

// The lives icons are clamped to 0 to 7: -1 lives shows none and 9 shows seven. Icon i sits at x =
// 604 - 20 i, so icon 1 is at 584.
TEST_F(BarraTest, LivesPowersAndTheLight) {
    struct {
        int vidas;
        int iconos;
    } vidas[] = {{0, 0}, {-1, 0}, {3, 3}, {7, 7}, {9, 7}};
    for (const auto& c : vidas) {
        juego.setVidas(c.vidas);
        int antes[Barra::numIconosVida];
        for (int i = 0; i < Barra::numIconosVida; i++) antes[i] = dibujos(barra_->iconosVida[i]);
        dibujar(1);
        for (int i = 0; i < Barra::numIconosVida; i++)
            EXPECT_EQ(dibujos(barra_->iconosVida[i]) - antes[i], i < c.iconos ? 1 : 0) << c.vidas << " lives, icon " << i;
    }
    for (int i = 0; i < Barra::numIconosVida; i++) EXPECT_EQ(barra_->iconosVida[i]->x, 620 - 16 - 20 * i);

    struct {
        int poderes, seleccionado, frame;
    } iconos[] = {{0, 3, 0}, {-2, 4, 0}, {1, 3, 3}, {5, 1, 1}, {2, 4, 4}};
    for (const auto& c : iconos) {
        juego.setPoderes(c.poderes);
        juego.setPoderSel(c.seleccionado);
        dibujar(1);
        EXPECT_EQ(barra_->iconoPoder->getActualFrame(), c.frame) << c.poderes << " powers, power " << c.seleccionado;
    }

    for (int abierto : {1, 0, 1}) {
        intercom.setIntercomAbierto(abierto);
        dibujar(2);
        EXPECT_EQ(barra_->luz->getActualFrame(), abierto);
    }
}

TEST_F(BarraTest, ManyScoreChangesLoseNoPicture) {
    auto vuelta = [&](int i) {
        juego.addPuntos(10);
        // Every tenth round changes the powers. Every fiftieth round changes the level and the
        // caller, alternating between Mamá and Melindro, so every text is rendered again many
        // times.
        if (i % 10 == 0) juego.setPoderes(i % 7);
        if (i % 50 == 0) {
            juego.setNivel(i % 4);
            abrir(i % 100 ? personajeMadre : personajeMelindro);
        }
        dibujar(i);
    };
    // Every text once first: the fonts' own caches fill up then.
    for (int i = 0; i < 200; i++) vuelta(i);
#ifndef CON_ASAN
    // The C library's small blocks, or all that ThreadSanitizer's allocator holds.
    auto enUso = [] {
#ifdef CON_TSAN
        return comun::memoriaEnUso();
#else
        // uordblks is the number of bytes the C library's allocator has handed out and not yet
        // taken back.
        return mallinfo2().uordblks;
#endif
    };
    const size_t antes = enUso();
#endif
    for (int i = 200; i < 3200; i++) vuelta(i);
    // Each of the 3200 rounds adds 10 points, so the total is 32,000.
    EXPECT_EQ(barra_->puntosMostrados, 32000);
#ifndef CON_ASAN
    // Each lost rendering would be a surface of a few hundred bytes at least;
    // LeakSanitizer checks the same in the sanitizer build.
    const size_t despues = enUso();
    // Subtracting min(despues, antes) gives 0 instead of wrapping around when memory shrank.
    EXPECT_LT(despues - std::min(despues, antes), 64 * 1024u);
#endif
}

// The written archives are swapped for the built data pack. The Barra is rebuilt and must print
// nothing. Every portrait must have a picture in each of frames 0 to 11. The HUD is then captured
// closed, while Melindro talks, while Supermán talks, and while closing.
TEST_F(BarraTest, TheDataPackHud) {
    barra_.reset();
    for (const char* a : {"barra.zim", "intercom.zim"}) unlink((dir.ruta() + "/data/" + a).c_str());
    enlazar({"barra.zim", "intercom.zim"});
    const std::string salida = ayudas::salidaDe([&] { barra_ = std::make_unique<Barra>(&juego); });
    EXPECT_EQ(salida, "");
    EXPECT_EQ(barra_->fondo->getAncho(), 130);
    EXPECT_EQ(barra_->fondo->getAlto(), 480);
    for (Elemento* r : barra_->retratos)
        for (int f = 0; f < 12; f++) {
            r->selFrame(f);
            EXPECT_NE(r->getSurface(), nullptr) << f;
        }
    for (Elemento* r : barra_->retratos) r->selFrame(0);

    juego.setNivel(1);
    juego.setPuntos(12340);
    juego.setPoderes(2);
    juego.setPoderSel(2);
    juego.setBarraPoder(2);
    limpiar(0x2060A0);
    dibujar(1);
    capturar("hud_cerrado");
    abrir(personajeMelindro);
    for (int c = 2; c <= 40; c++) dibujar(c);
    capturar("hud_melindro");
    juego.setBarraPoder(3);
    juego.setNivel(3);
    abrir(personajeSuperman);
    for (int c = 41; c <= 60; c++) dibujar(c);
    capturar("hud_superman");
    intercom.cerrarIntercom(nullptr);
    for (int c = 61; c <= 80; c++) dibujar(c);
    capturar("hud_cerrando");
}

}  // namespace
