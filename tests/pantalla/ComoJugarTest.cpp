// The how-to-play mission with the real data pack: the script cycle by
// cycle (the hero's scripted moves strictly inside their bounds, the signs,
// the shots, the pick-up, the bomb, the call, the conversation, the panels
// and the way back to the menu), and the whole mission played through the
// main loop by a player who reads every sign.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Agregador.h"
#include "Audio.h"
#include "CartelComoJugar.h"
#include "DisparoJugador.h"
#include "Elemento.h"
#include "GeneralNivel1.h"
#include "GuionComoJugar.h"
#include "Intercom.h"
#include "InterpreteGuion.h"
#include "Juego.h"
#include "Jugador.h"
#include "MisionReal.h"
#include "Opciones.h"
#include "comun/Eventos.h"
#include "comun/Vigilante.h"

using namespace misionReal;

namespace {

namespace K = CartelComoJugar;

// Halts of the music channel, seen through the mixer's callback.
int finesMusica = 0;
void canalTerminado(int canal) {
    if (canal == Audio::canalMusica) finesMusica++;
}

int activos(GeneralNivel1* const* pool, int n) {
    int a = 0;
    for (int i = 0; i < n; i++) a += pool[i]->getActivo() ? 1 : 0;
    return a;
}

int balasActivas(Pantalla* p) {
    int n = 0;
    for (int i = 0; i < DisparoJugador::numDisparos; i++) n += p->jugador->getDisparoJugador()->getDisparo(i)->getActivo();
    return n;
}

// The hero's expected step on cycle c: the loader's nine records, each
// strictly between its bounds.
void pasoEsperado(int c, int& dx, int& dy) {
    dx = dy = 0;
    auto dentro = [c](int a, int b) { return a < c && c < b; };
    if (dentro(160, 180) || dentro(260, 290) || dentro(470, 480)) dx += 8;
    if (dentro(180, 200) || dentro(295, 325) || dentro(560, 570)) dx -= 8;
    if (dentro(160, 180) || dentro(470, 480) || dentro(480, 495)) dy -= 8;
    if (dentro(210, 230) || dentro(570, 595)) dy += 8;
}

class ComoJugarTest : public MisionRealTest {
protected:
    void empezar() {
        empezarMision(Nivel::nivelComoJugar);
        p->estado = EstadoPantalla::enComoJugar;
    }
};

TEST_F(ComoJugarTest, EachMoveAndEventHappensOnItsOwnCycle) {
    empezar();
    const std::map<int, int> carteles = {{150, K::cartel_cursores},      {320, K::cartel_disparo},
                                         {360, K::caja_poder_escudo},    {460, K::cartel_seleccionarpoder},
                                         {540, K::cartel_agregadores},   {600, K::cartel_sobrepoderes},
                                         {640, K::cartel_usarpoder},     {780, K::cartel_intercom},
                                         {860, K::cartel_final}};
    const std::vector<int> disparos = {270, 274, 282, 286, 290, 294, 298};
    ASSERT_TRUE(Mix_Playing(Audio::canalMusica));
    Mix_ChannelFinished(canalTerminado);
    const int poderes = p->juego->getPoderes();

    for (int c = 1; c <= 960; c++) {
        SCOPED_TRACE(c);
        p->juego->setCiclos(c);
        p->jugador->setX(200);
        p->jugador->setY(200);
        p->flechas->setX(-1000);
        p->cartelActual = K::ningunCartel;
        p->estado = EstadoPantalla::enComoJugar;
        p->jugador->getDisparoJugador()->iniciar();
        const int gaviotas = activos(p->generalNivel1A, Pantalla::numGeneralNivel1) +
                             activos(p->generalNivel1B, Pantalla::numGeneralNivel1);
        const int fines = finesMusica;

        salidaDe([&] { p->crearElementoComoJugar(); });

        int dx, dy;
        pasoEsperado(c, dx, dy);
        EXPECT_EQ(p->jugador->getX(), 200 + dx);
        EXPECT_EQ(p->jugador->getY(), 200 + dy);
        EXPECT_EQ(p->cartelActual, carteles.count(c) ? carteles.at(c) : K::ningunCartel);
        EXPECT_EQ(balasActivas(p) > 0, std::count(disparos.begin(), disparos.end(), c) > 0);

        // The arrows: the powers arrow with its sign, the intercom arrow
        // with its sign and ten cycles in twenty while the call rings.
        const bool intercom = (c > 720 && c <= 779 && c % 20 <= 9) || c == 780;
        if (c == 600) {
            EXPECT_EQ(p->flechas->getX(), 410);
            EXPECT_EQ(p->flechas->getY(), 60);
            EXPECT_EQ(p->flechas->getActualFrame(), 0);
        } else if (intercom) {
            EXPECT_EQ(p->flechas->getX(), 420);
            EXPECT_EQ(p->flechas->getY(), 240);
            EXPECT_EQ(p->flechas->getActualFrame(), 1);
        } else {
            EXPECT_EQ(p->flechas->getX(), -1000);
        }

        const int nuevas = activos(p->generalNivel1A, Pantalla::numGeneralNivel1) +
                           activos(p->generalNivel1B, Pantalla::numGeneralNivel1) - gaviotas;
        if (c == 680) {
            EXPECT_EQ(nuevas, -gaviotas) << "the bomb downs the seagulls";
        } else {
            EXPECT_EQ(nuevas, c == 260 ? 4 : c == 620 ? 10 : 0);
        }

        switch (c) {
        case 470: {
            int placed = 0;
            for (Agregador* a : p->agregadores)
                if (a->getActivo() && a->getX() == 100 && a->getY() == -35) placed++;
            EXPECT_EQ(placed, 1);
            break;
        }
        case 680:
            EXPECT_EQ(p->juego->getPoderSel(), TipoPoder::bomba);
            EXPECT_TRUE(p->estelaBomba->getActivo());
            EXPECT_EQ(p->juego->getPoderes(), poderes) << "the demonstration costs no power";
            break;
        case 720:
            EXPECT_TRUE(p->intercom->getIntercomAbierto());
            EXPECT_EQ(p->intercom->getPersonajeIntercom(), 1);
            break;
        case 800:
            EXPECT_EQ(p->estado, EstadoPantalla::enIntercom);
            break;
        case 890:
            EXPECT_EQ(p->logoAbajo->getY(), 480);
            EXPECT_EQ(p->logoArriba->getY(), -240);
            break;
        case 950:
            // Only the state changes: the tune goes on into the menu.
            EXPECT_EQ(p->estado, EstadoPantalla::enOpciones);
            EXPECT_EQ(finesMusica, fines);
            EXPECT_TRUE(Mix_Playing(Audio::canalMusica));
            break;
        default:
            EXPECT_EQ(p->estado, EstadoPantalla::enComoJugar);
            break;
        }
    }
    Mix_ChannelFinished(nullptr);
}

TEST_F(ComoJugarTest, APlayerWhoReadsEverySignReachesTheMenuAfterTheCall) {
    empezar();
    Uint8* teclas = SDL_GetKeyState(nullptr);
    std::map<int, int> vistos;  // sign -> cycle it came up
    std::vector<int> quietos;   // cycles at which a sign held the counter
    int conversacion = -1, pasadasConversacion = 0, reanuda = -1, panelesCerrados = -1;
    Mix_Chunk* musica = Mix_GetChunk(Audio::canalMusica);
    int pasadas = 0;
    while (p->estado != EstadoPantalla::enOpciones && pasadas < 6000) {
        pasadas++;
        const int antes = p->juego->getCiclos(), cartel = p->cartelActual;
        // SPACE on every sign but the power boxes, which run by themselves.
        const bool leer = cartel != K::ningunCartel && (cartel < K::caja_poder_escudo || cartel > K::caja_poder_amarillo);
        teclas[SDLK_SPACE] = leer ? 1 : 0;
        const int estado = p->estado;
        if (estado == EstadoPantalla::enIntercom && p->intercom->leyendoConversacion()) {
            // The conversation is read a piece a pass once its thread has
            // decoded it, however slow the thread.
            comun::Vigilante vigilante("ComoJugarTest: la conversación no se lee");
            p->intercom->esperarLectura();
        }
        salidaDe([&] { p->pasada(); });
        const int c = p->juego->getCiclos();
        if (leer) quietos.push_back(c - antes);
        if (p->cartelActual != K::ningunCartel && p->cartelActual != cartel) {
            vistos[p->cartelActual] = c;
            guardarFotograma("cj_cartel" + std::to_string(p->cartelActual));
        }
        if (cartel >= K::caja_poder_escudo && cartel <= K::caja_poder_amarillo && p->cartelActual == K::ningunCartel)
            vistos[-1] = c;  // the boxes end by themselves
        if (estado == EstadoPantalla::enComoJugar && p->estado == EstadoPantalla::enIntercom) conversacion = c;
        if (p->estado == EstadoPantalla::enIntercom) pasadasConversacion++;
        if (estado == EstadoPantalla::enIntercom && p->estado == EstadoPantalla::enComoJugar) reanuda = c;
        if (panelesCerrados < 0 && p->logoAbajo->getY() <= 240 && p->logoArriba->getY() >= 0 && c > 890)
            panelesCerrados = c;
        if (c % 50 == 0 && c != antes) guardarFotograma("cj_" + std::to_string(c));
    }
    teclas[SDLK_SPACE] = 0;

    EXPECT_EQ(p->estado, EstadoPantalla::enOpciones);
    EXPECT_EQ(p->juego->getCiclos(), 950);
    const std::map<int, int> esperados = {{K::cartel_cursores, 150},
                                          {K::cartel_disparo, 320},
                                          {K::caja_poder_escudo, 360},
                                          {K::caja_poder_bomba, 380},
                                          {K::caja_poder_clonacion, 400},
                                          {K::caja_poder_amarillo, 420},
                                          {-1, 440},
                                          {K::cartel_seleccionarpoder, 460},
                                          {K::cartel_agregadores, 540},
                                          {K::cartel_sobrepoderes, 600},
                                          {K::cartel_usarpoder, 640},
                                          {K::cartel_intercom, 780},
                                          {K::cartel_final, 860}};
    EXPECT_EQ(vistos, esperados);
    // Each sign held the counter for the pass that read it.
    EXPECT_EQ(quietos, std::vector<int>(8, 0));
    // The conversation plays in its own state and the level goes on at 801.
    EXPECT_EQ(conversacion, 800);
    EXPECT_GT(pasadasConversacion, 1);
    EXPECT_EQ(reanuda, 800);
    // The panels meet 12 cycles after they start closing.
    EXPECT_EQ(panelesCerrados, 902);
    // The tune of the level plays on under the menu.
    EXPECT_TRUE(Mix_Playing(Audio::canalMusica));
    EXPECT_EQ(Mix_GetChunk(Audio::canalMusica), musica);
}

// ESC while a sign is up clears it: entering the same mission again skips
// its loader, and a sign left set would hold the how-to-play still on cycle
// 0, drawing nothing.
TEST_F(ComoJugarTest, EscapeDuringASignDoesNotFreezeTheHowToPlayEnteredAgain) {
    crearPantalla();
    for (int vez = 0; vez < 2; vez++) {
        SCOPED_TRACE(vez);
        // "comojugar" in the menu, its intro skipped.
        p->opciones->opcion = 5;
        comun::pulsarTecla(SDLK_RETURN);
        saltarAnimacion();
        salidaDe([&] { p->pasada(); });
        ASSERT_EQ(p->estado, EstadoPantalla::enComoJugar);
        ASSERT_EQ(p->juego->getCiclos(), 0);

        std::vector<std::pair<const Guion*, int>> etiquetas;
        InterpreteGuion::etiquetasEjecutadas = &etiquetas;
        for (int pasadas = 0; pasadas < 300 && p->cartelActual == K::ningunCartel; pasadas++)
            salidaDe([&] { p->pasada(); });
        InterpreteGuion::etiquetasEjecutadas = nullptr;
        EXPECT_EQ(p->juego->getCiclos(), 150);
        EXPECT_EQ(p->cartelActual, K::cartel_cursores);
        ASSERT_FALSE(etiquetas.empty());
        EXPECT_EQ(etiquetas.front().first, &guionComoJugar);
        EXPECT_EQ(etiquetas.front().second, 150) << "the first label";

        comun::pulsarTecla(SDLK_ESCAPE);
        salidaDe([&] { p->pasada(); });
        ASSERT_EQ(p->estado, EstadoPantalla::enOpciones);
    }
}

}  // namespace
