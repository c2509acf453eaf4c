// The octopus of mission 2: its timeline and restart, the tentacles, the
// tar attack from request to the last blob, what hurts the hero, its death,
// and the restart that a shot block never skips.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Audio.h"
#include "BarraVidaEnemigo.h"
#include "Elemento.h"
#include "JefeFase2.h"
#include "MundoJefes.h"
#include "TipoElemento.h"

using jefes::MundoJefes;
using jefes::Tiros;

namespace {

// Fixture that builds a fresh octopus for every test and runs it as the scene does, recording each
// cycle's volley and the point it left from.
class PulpoTest : public MundoJefes {
protected:
    void SetUp() override {
        MundoJefes::SetUp();
        jefe = std::make_unique<JefeFase2>(pantalla);
        jefe->iniciar();
    }

    // One cycle as the boss scene runs it: fire, then draw.
    void ciclo() {
        n++;
        // The shot origin is the head's bottom centre, its centre x and its top plus its height,
        // read before firing in the same cycle.
        const float x = jefe->cabeza->getCentroX(), y = jefe->cabeza->getY() + jefe->cabeza->getAlto();
        Tiros t = tirosDe([&] { jefe->crearDisparo(disparos.get(), audio); });
        if (!t.empty()) {
            tiros[n] = t;
            origen[n] = {x, y};
        }
        ultimo = lienzo();
        jefe->dibujar(ultimo);
    }
    void hasta(int c) {
        while (n < c) ciclo();
    }
    // Counts the active tar blobs over the whole pool; the attack test expects 60 of them at once.
    int blobsActivos() {
        int k = 0;
        for (Elemento* g : jefe->alquitran) k += g->getActivo();
        return k;
    }

    std::unique_ptr<JefeFase2> jefe;
    SDL_Surface* ultimo = nullptr;
    int n = 0;
    std::map<int, Tiros> tiros;
    std::map<int, std::pair<float, float>> origen;  // the head's bottom centre when it fired
};

// Besides the table of positions, the two throwers share frame 4's surface, and blobs 2 and 32
// share a picture while blobs 2 and 3 do not.
TEST_F(PulpoTest, SpritesSitWhereTheyBelongWithTheirPictures) {
    struct Sitio {
        Elemento* e;
        int x, y, fotos;
    } sitios[] = {{jefe->cabeza, 186, 35, 5},        {jefe->patas, 120, 186, 4},        {jefe->mancha, 50, 95, 7},
                  {jefe->tentaculos[0], -80, 70, 13}, {jefe->tentaculos[1], 300, 110, 13}, {jefe->tentaculos[2], -70, 180, 12},
                  {jefe->tentaculos[3], 180, 155, 13}, {jefe->lanzadores[0], 0, 100, 11},  {jefe->lanzadores[1], 400, 100, 11}};
    for (const Sitio& s : sitios) {
        EXPECT_EQ(s.e->getX(), s.x);
        EXPECT_EQ(s.e->getY(), s.y);
        ASSERT_EQ(s.e->framesCargados, s.fotos);
        for (int i = 0; i < s.fotos; i++) EXPECT_NE(s.e->listaFrames[i].surface, nullptr) << i;
    }
    EXPECT_EQ(jefe->lanzadores[1]->listaFrames[4].surface, jefe->lanzadores[0]->listaFrames[4].surface);
    EXPECT_EQ(jefe->alquitran[2]->getSurface(), jefe->alquitran[32]->getSurface());
    EXPECT_NE(jefe->alquitran[2]->getSurface(), jefe->alquitran[3]->getSurface());
}

// Passes last 500 cycles with 18 volleys each, bucketed by (c - 1) / 500. The tar request at
// counter 450 (cycle 451) and the restart at 500 (cycle 501) fire nothing.
TEST_F(PulpoTest, TimelineRunsFiveHundredCyclesFromBelowTheHead) {
    hasta(1100);
    int pasadas[2] = {};
    for (const auto& [c, t] : tiros)
        if (c <= 1000) pasadas[(c - 1) / 500]++;
    EXPECT_EQ(pasadas[0], 18);
    EXPECT_EQ(pasadas[1], 18);
    EXPECT_EQ(tiros.begin()->first, 31) << "the first shot is the cuatroRafagas at counter 30";
    EXPECT_EQ(tiros.count(451), 0u) << "the tar request fires nothing";
    EXPECT_EQ(tiros.count(501), 0u) << "nor does the restart";

    struct Elegido {
        int contador, tipo, mov, destinoX;
    };
    const Elegido elegidos[] = {{30, 0, MovDisparo::cuatroRafagas, 0},
                                {110, TipoElemento::pompaGr, MovDisparo::haciaDestino, 450},
                                {430, TipoElemento::balaenemigo1, MovDisparo::abanico3, 0},
                                {480, TipoElemento::balaenemigo1, MovDisparo::abanico3, 0}};
    // Each chosen entry must fire at counter + 1 and + 501, matching a direct call from the head's
    // bottom centre; entry 430 gives cycles 431 and 931.
    for (const Elegido& e : elegidos)
        for (int c : {e.contador + 1, e.contador + 501}) {
            ASSERT_TRUE(tiros.count(c)) << c;
            const auto [x, y] = origen[c];
            EXPECT_EQ(tiros[c], tirosDeLlamada(e.tipo, e.mov, x, y, float(e.destinoX))) << c;
        }
}

TEST_F(PulpoTest, HeadShowsFrameThreeOnTheFirstEightOfEveryHundred) {
    for (int c = 1; c <= 520; c++) {
        ciclo();
        // The head shows frame 3 for counter values 0 to 7 of each hundred and frame 0 otherwise;
        // counter 105 gives 3, counter 108 gives 0.
        const int esperado = jefe->contador % 100 <= 7 ? 3 : 0;
        ASSERT_EQ(jefe->cabeza->getActualFrame(), esperado) << c;
    }
}

// The first tentacle rises at cycle 180 with only that one active; it is followed until it sinks,
// counting every draw it stays out.
TEST_F(PulpoTest, ATentacleRisesEveryHundredAndEightyAndSinksAfterItsPingPong) {
    hasta(179);
    EXPECT_FALSE(jefe->tentaculoFuera);
    ciclo();
    ASSERT_TRUE(jefe->tentaculoFuera);
    const int t = jefe->tentaculoActual;
    for (int i = 0; i < 4; i++) EXPECT_EQ(jefe->tentaculos[i]->getActivo(), i == t ? 1 : 0);
    int arriba = 1, maximo = 0;
    while (jefe->tentaculoFuera) {
        ciclo();
        arriba++;
        maximo = std::max(maximo, jefe->tentaculos[t]->getActualFrame());
        if (arriba == 50) jefes::guardarFoto(ultimo, "pulpo_tentaculo");
    }
    const int fotos = jefe->tentaculos[t]->framesCargados;
    // The rise reaches the last loaded picture before the tentacle comes back down.
    EXPECT_EQ(maximo, fotos - 1);
    // One step every 4 draws, the first on the draw it rises: 93 draws for
    // 13 pictures, 85 for the third tentacle's 12.
    EXPECT_EQ(arriba, 4 * (2 * (fotos - 1) - 1) + 1);
}

TEST_F(PulpoTest, TarAttackSpreadsOpensRainsClosesAndEnds) {
    hasta(451);
    EXPECT_TRUE(jefe->pedirAlquitran || jefe->alquitranActivo);
    EXPECT_EQ(jefe->tiempoAlquitran, 200);
    // It waits for the tentacle risen at 360 to sink, and starts with the
    // draw after the one that sank it.
    int hundido = jefe->tentaculoFuera ? 0 : 450;
    while (!jefe->alquitranActivo) {
        ciclo();
        if (!hundido && !jefe->tentaculoFuera) hundido = n;
    }
    // When it had to wait, the attack must start on the cycle right after the tentacle sank.
    if (hundido > 450) {
        EXPECT_EQ(n, hundido + 1);
    }
    const int inicio = n + 1;
    EXPECT_EQ(jefe->mancha->getActualFrame(), 0);

    std::vector<int> lanzador, manchas;
    int lanzados = 0, relanzados = 0, izquierdaCerrando = -1;
    std::vector<float> yAntes(60);
    while (jefe->alquitranActivo) {
        // The heights before the cycle are kept so that a blob higher afterwards can be counted as
        // thrown again.
        for (int i = 0; i < 60; i++) yAntes[i] = jefe->alquitran[i]->getY();
        const bool antes = blobsActivos() > 0;
        ciclo();
        const int d = n - inicio + 1;
        manchas.push_back(jefe->mancha->getActualFrame());
        lanzador.push_back(jefe->lanzadores[0]->getActualFrame());
        // lanzados is the first draw on which all 60 blobs come on from none. The thrower shows
        // frame 9, blobs 0-29 sit at x 43 and 30-59 at x 443 within 1.01, and y lies between 318
        // and 365.
        if (!antes && blobsActivos() == 60) {
            lanzados = d;
            EXPECT_EQ(jefe->lanzadores[0]->getActualFrame(), 9);
            for (int i = 0; i < 60; i++) {
                Elemento* g = jefe->alquitran[i];
                const float bocaX = (i < 30 ? 0 : 400) + 43.0f;
                EXPECT_NEAR(g->getX(), bocaX, 1.01f);
                EXPECT_GE(g->getY(), 100 + 210 + 8);
                EXPECT_LE(g->getY(), 100 + 210 + 39 + 16);
            }
            jefes::guardarFoto(ultimo, "pulpo_alquitran");
        }
        for (int i = 0; i < 60; i++)
            if (jefe->alquitran[i]->getActivo() && jefe->alquitran[i]->getY() < yAntes[i]) {
                relanzados++;
                EXPECT_FALSE(jefe->recogiendo);
            }
        if (jefe->recogiendo && izquierdaCerrando < 0) izquierdaCerrando = d;
        // Guards against an attack that never ends: it must be over within 400 draws.
        ASSERT_LT(d, 400);
    }
    // 90 draws of stain, growing every 15 counter values up to its last picture.
    EXPECT_EQ(lanzador[89], 0);
    EXPECT_GT(manchas[89], 0);
    EXPECT_LE(manchas[89], 6);
    EXPECT_GT(lanzados, 90);
    EXPECT_GT(relanzados, 0) << "blobs that fall out come back while it rains";
    // Collecting starts on the attack's 201st draw, and by the end no blob is left on.
    EXPECT_EQ(izquierdaCerrando, 201) << "closing once its counter has run out";
    EXPECT_EQ(lanzador.back(), 0);
    EXPECT_EQ(blobsActivos(), 0) << "every blob vanishes at once";
    EXPECT_FALSE(jefe->recogiendo);

    // The stain is never set back: the next attack shows it spread.
    const int manchaFinal = jefe->mancha->getActualFrame();
    while (!jefe->alquitranActivo) ciclo();
    ciclo();
    EXPECT_EQ(jefe->mancha->getActualFrame(), manchaFinal);
}

TEST_F(PulpoTest, HeadRisenTentacleAndFallingTarHurtTheLegsStainAndThrowersDoNot) {
    ciclo();
    int x = 0, y = 0;
    ASSERT_TRUE(pixelDibujado(jefe->cabeza, &x, &y));
    heroeEn(x, y);
    EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 1);
    EXPECT_EQ(jefe->colision(sondaEn(x, y)), 1);

    const SDL_Rect cabeza = {Sint16(jefe->cabeza->getX()), Sint16(jefe->cabeza->getY()),
                             Uint16(jefe->cabeza->getAncho()), Uint16(jefe->cabeza->getAlto())};
    // lejos accepts only points more than 60 pixels left, right or below the head's box, so probes
    // on the harmless parts never land on the head.
    auto lejos = [&](int px, int py) {
        return px < cabeza.x - 60 || px > cabeza.x + cabeza.w + 60 || py > cabeza.y + cabeza.h + 60;
    };
    for (Elemento* inocuo : {jefe->patas, jefe->mancha, jefe->lanzadores[0], jefe->lanzadores[1]}) {
        ASSERT_TRUE(pixelDibujado(inocuo, &x, &y, lejos));
        heroeEn(x, y);
        EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 0);
    }

    // A risen tentacle, and a sunk one.
    jefe->sacarTentaculo();
    Elemento* t = jefe->tentaculos[jefe->tentaculoActual];
    t->selFrame(t->framesCargados - 1);
    ASSERT_TRUE(pixelDibujado(t, &x, &y, lejos));
    heroeEn(x, y);
    EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 1);
    jefe->tentaculoFuera = false;
    EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 0);

    // A falling blob, only during the attack.
    jefe->iniciarAlquitran();
    Elemento* g = jefe->alquitran[5];
    g->setY(300);
    ASSERT_TRUE(pixelDibujado(g, &x, &y));
    heroeEn(x, y);
    EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 0);
    jefe->alquitranActivo = true;
    EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 1);
}

// 219 hits leave the bar at width 0, and the 220th kills: 1800 points, clip flag cleared, one
// exp_jefes, and a type-2 boss explosion at the fixed point (67, -10).
TEST_F(PulpoTest, TheTwoHundredAndTwentiethHitKillsIt) {
    hasta(40);
    const int puntos = juego.getPuntos();
    for (int h = 1; h < 220; h++) ASSERT_EQ(jefe->addImpactosParaMorir(audio, &juego, explosion), 220 - h);
    EXPECT_EQ(jefe->barraVida->anchoVida(), 0);
    juego.setHacerClip(1);
    EXPECT_EQ(jefe->addImpactosParaMorir(audio, &juego, explosion), 0);
    EXPECT_EQ(jefe->getActivo(), 0);
    EXPECT_EQ(juego.getPuntos(), puntos + 1800);
    EXPECT_EQ(juego.getHacerClip(), 0);
    EXPECT_EQ(vecesSonando(EfectoSonido::exp_jefes), 1);
    EXPECT_TRUE(explosion->explosionJefe);
    EXPECT_EQ(explosion->tipoJefe, 2);
    EXPECT_EQ(explosion->xJefe, 67.0f);
    EXPECT_EQ(explosion->yJefe, -10.0f);
}

// The block at 480 skips entry 480, but the restart at cycle 501 still runs: 501 is counter 1, so
// 520 is counter 20, and the next pass fires from cycle 531.
TEST_F(PulpoTest, ShotBlockSkipsShotsButNeverTheRestart) {
    hasta(480);
    jefe->bloquearDisparos();
    tiros.clear();
    hasta(520);
    EXPECT_TRUE(tiros.empty()) << "the entry 480 is skipped";
    EXPECT_EQ(jefe->contador, 20) << "the counter went back at 500 under the block";
    hasta(600);
    ASSERT_FALSE(tiros.empty());
    EXPECT_EQ(tiros.begin()->first, 531) << "and the next pass fires again";
}

}  // namespace
