/*
 * Builds and runs the octopus boss, loading every sprite from one archive and placing the head,
 * legs and stain around a fixed anchor. dibujar advances contador, which crearDisparo reads to
 * fire the timeline from below the head, to restart it at cicloReinicio and, at 450, to request a
 * tar attack with a 200-draw timer. dibujar takes the request on a draw with no tentacle up. The
 * attack then shows the stain, opens the throwers and launches all sixty blobs, relaunches those
 * that fall off screen, and finally closes the throwers and deactivates every blob. A random
 * tentacle rises every 180 cycles outside an attack.
 */
#include "JefeFase2.h"

#include <cstdlib>
#include <vector>

#include "Audio.h"
#include "BarraVidaEnemigo.h"
#include "DisparosEnemigos.h"
#include "Elemento.h"
#include "Enemigo.h"
#include "Explosion.h"
#include "Fotos.h"
#include "FotosJefe.h"
#include "Jugador.h"
#include "LineaTirosJefe.h"

namespace {

const char* const archivo = "data/jefe2.zim";

struct Tentaculo {
    const char* raiz;
    int ultima;  // its pictures are <raiz>00 to <raiz><ultima>
    int x, y;
};

// Unlike the head, legs and stain, the tentacles sit at absolute screen positions, not at offsets
// from the anchor.
const Tentaculo tentaculosFijos[JefeFase2::numTentaculos] = {
    {"tent1_", 12, -80, 70},
    {"tent2_", 12, 300, 110},
    {"tent3_", 11, -70, 180},
    {"tent4_", 12, 180, 155},
};

// Blobs leave at the thrower's position plus (bocaX, bocaY): (43, 310) for the left thrower and
// (443, 310) for the right.
const int xLanzadores[2] = {0, 400};
const int yLanzadores = 100;
const int framesLanzador = 11;
// Where a blob leaves its thrower.
const int bocaX = 43, bocaY = 210;

// The tar request comes between the timeline's shots.
const int cicloAlquitran = 450;

}  // namespace

JefeFase2::JefeFase2(SDL_Surface* screen) {
    using fotosJefe::numeradas;
    using fotosJefe::sprite;
    barraVida = new BarraVidaEnemigo(screen, "Pulpo", impactos, 460, 20);
    cabeza = sprite(archivo, numeradas("cabeza_", 0, 4), 5);
    patas = sprite(archivo, numeradas("patas_", 0, 3), 5);
    for (int i = 0; i < numTentaculos; i++) {
        const Tentaculo& t = tentaculosFijos[i];
        tentaculos[i] = sprite(archivo, numeradas(t.raiz, 0, t.ultima, 2), t.ultima + 1);
        tentaculos[i]->setX(float(t.x));
        tentaculos[i]->setY(float(t.y));
    }
    // Both throwers show the same pictures, and the blobs share two.
    lanzadores[0] = sprite(archivo, numeradas("disparando_", 0, framesLanzador - 1, 2), framesLanzador);
    lanzadores[1] = new Elemento(framesLanzador);
    for (const Frame& f : lanzadores[0]->listaFrames) lanzadores[1]->addFrame(f);
    for (int i = 0; i < 2; i++) {
        lanzadores[i]->setX(float(xLanzadores[i]));
        lanzadores[i]->setY(float(yLanzadores));
    }
    // Both pictures are read once. Since 30 is even, blob i gets picture i % 2 in either half, so
    // blobs 0 and 30 share picture 0.
    Frame gota[2];
    gota[0].loadFromRAR(archivo, "alquitran0.zimp");
    gota[1].loadFromRAR(archivo, "alquitran1.zimp");
    for (int i = 0; i < numAlquitran; i++) {
        alquitran[i] = new Elemento();
        alquitran[i]->addFrame(gota[(i % 30) % 2]);
    }
    mancha = sprite(archivo, numeradas("mancha_", 0, 6), 7);
    posicionInicial();
}

JefeFase2::~JefeFase2() {
    unLoad();
    // Pictures are freed before the sprites are deleted.
    std::vector<Elemento*> sprites = {cabeza, patas, mancha, lanzadores[0], lanzadores[1]};
    sprites.insert(sprites.end(), std::begin(tentaculos), std::end(tentaculos));
    sprites.insert(sprites.end(), std::begin(alquitran), std::end(alquitran));
    for (Elemento* e : sprites) delete e;
    delete barraVida;
}

void JefeFase2::iniciar() {
    impactosParaMorir = impactos;
    bloqueoDisparos = 0;
    impacto = 0;
    contador = 0;
    activo = 1;
    barraVida->setTotalVida(impactos);
    posicionInicial();
    tentaculoFuera = false;
    tentaculoActual = 0;
    alquitranActivo = false;
    pedirAlquitran = false;
    recogiendo = false;
    tiempoAlquitran = 0;
}

void JefeFase2::posicionInicial() {
    xBase = 120;
    yBase = 35;
    cabeza->setX(float(xBase + 66));
    cabeza->setY(float(yBase));
    patas->setX(float(xBase));
    patas->setY(float(yBase + 151));
    mancha->setX(float(xBase - 70));
    mancha->setY(float(yBase + 60));
}

void JefeFase2::crearDisparo(DisparosEnemigos* disparos, Audio*) {
    const bool bloqueado = bloqueoDisparos > 0;
    if (bloqueado) bloqueoDisparos--;
    // A power blocks shots and the tar request only: the timeline always
    // starts again, so the octopus keeps fighting after a bomb or the balls.
    if (contador == cicloReinicio) {
        lanzadores[0]->selFrame(0);
        lanzadores[1]->selFrame(0);
        contador = 0;
        return;
    }
    // A block on cycle 450 loses this pass's tar attack.
    if (bloqueado) return;
    if (contador == cicloAlquitran) {
        pedirAlquitran = true;
        // The timer runs only during the attack: 90 draws of stain (200 down to 111), 110 draws of
        // opening and throwing, then closing.
        tiempoAlquitran = tiempoAtaque;
        return;
    }
    if (!disparos) return;
    // Shots leave from the head's centre column at its bottom edge.
    lineaTirosJefe::disparar(disparos, contador, cicloReinicio, cabeza->getCentroX(),
                             cabeza->getY() + cabeza->getAlto());
}

void JefeFase2::dibujar(SDL_Surface* surface) {
    contador++;
    barraVida->dibujar(surface);

    // Tentacles rise only outside a tar attack; with the restart at 500, that is at contador 180
    // and 360.
    if (alquitranActivo)
        dibujarAlquitran(surface);
    else if (contador % 180 == 0)
        sacarTentaculo();

    if (contador % 8 == 0) patas->selSiguienteFrame();
    patas->dibujar(surface);

    if (tentaculoFuera) {
        Elemento* t = tentaculos[tentaculoActual];
        // Every fourth cycle the risen tentacle steps with rebound; once its frame is back at 0,
        // it is down.
        if (contador % 4 == 0) {
            t->selSiguienteFrame_Rebote();
            if (t->getActualFrame() == 0) tentaculoFuera = false;
        }
        t->dibujar(surface);
    } else if (pedirAlquitran) {
        // The request waits for a draw with no tentacle up.
        alquitranActivo = true;
        pedirAlquitran = false;
    }

    // Frame 3 shows while contador % 100 runs from 0 to 7: eight draws in every hundred.
    cabeza->selFrame(contador % 100 <= 7 ? 3 : 0);
    cabeza->dibujar(surface);
}

void JefeFase2::dibujarAlquitran(SDL_Surface* surface) {
    if (tiempoAlquitran > 110) {
        // The stain steps every 15 cycles and stops at frame 6, the last of its seven.
        if (contador % 15 == 0 && mancha->getActualFrame() <= 5) mancha->selSiguienteFrame();
        mancha->dibujar(surface);
    } else {
        Elemento* izquierdo = lanzadores[0];
        // Opening: both throwers step every fourth cycle until their last frame, and the blobs
        // leave when the left thrower reaches its second-to-last frame.
        if (contador % 4 == 0) {
            if (tiempoAlquitran > 0) {
                if (izquierdo->getActualFrame() < izquierdo->getFrames() - 1) {
                    lanzadores[0]->selSiguienteFrame();
                    lanzadores[1]->selSiguienteFrame();
                    if (izquierdo->getActualFrame() == izquierdo->getFrames() - 2) iniciarAlquitran();
                }
            } else {
                // Closing: recogiendo stops relaunching, so the blobs fall out. When the left
                // thrower is back at frame 0, the attack ends and every blob goes inactive.
                recogiendo = true;
                lanzadores[0]->selSiguienteFrame_Rebote();
                lanzadores[1]->selSiguienteFrame_Rebote();
                if (izquierdo->getActualFrame() <= 0) {
                    alquitranActivo = false;
                    recogiendo = false;
                    for (Elemento* g : alquitran) g->setActivo(0);
                }
            }
        }
        lanzadores[0]->dibujar(surface);
        lanzadores[1]->dibujar(surface);
        // Pairs i and i + 30 interleave the two throwers' blobs in moving and drawing.
        for (int i = 0; i < numAlquitran / 2; i++) {
            for (int k : {i, i + numAlquitran / 2}) {
                Elemento* g = alquitran[k];
                if (!g->getActivo()) continue;
                g->mover();
                g->dibujar(surface);
                // A blob below y 480 goes back to its thrower's mouth with no drop.
                if (g->getY() > 480 && !recogiendo) lanzar(k, 0);
            }
        }
    }
    tiempoAlquitran--;
}

void JefeFase2::lanzar(int i, int caida) {
    // Indices below 30 belong to the left thrower.
    Elemento* lanzador = lanzadores[i < numAlquitran / 2 ? 0 : 1];
    Elemento* g = alquitran[i];
    g->setX(lanzador->getX() + bocaX);
    g->setY(lanzador->getY() + bocaY + caida);
    g->setTipoCoordenadas(TipoCoordenadas::cartesianas);
    // Drift is -1, 0 or 1, and fall speed is 8 to 16.
    g->setDX(float(std::rand() % 3 - 1));
    g->setDY(float(std::rand() % 9 + 8));
}

void JefeFase2::sacarTentaculo() {
    tentaculoFuera = true;
    // The same tentacle may rise twice in a row.
    tentaculoActual = std::rand() % numTentaculos;
    // All four are reset to frame 0 and made inactive, so only the chosen one is active.
    for (Elemento* t : tentaculos) {
        t->selFrame(0);
        t->setActivo(0);
    }
    tentaculos[tentaculoActual]->setActivo(1);
}

void JefeFase2::iniciarAlquitran() {
    for (int i = 0; i < numAlquitran / 2; i++) {
        for (int k : {i, i + numAlquitran / 2}) {
            // rand() for the drop first, then the drift and the speed.
            const int caida = std::rand() % 40;
            lanzar(k, caida);
            alquitran[k]->setActivo(1);
        }
    }
}

int JefeFase2::colision(Elemento* e) { return cabeza->colision(e) ? 1 : 0; }

int JefeFase2::colisionConJugador(Jugador* j) {
    if (cabeza->colision(j)) return 1;
    if (tentaculoFuera && tentaculos[tentaculoActual]->colision(j)) return 1;
    if (alquitranActivo)
        for (Elemento* g : alquitran)
            if (g->getActivo() && g->colision(j)) return 1;
    return 0;
}

int JefeFase2::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    impactosParaMorir--;
    barraVida->actualizarVida(impactosParaMorir);
    impacto = 1;
    if (impactosParaMorir <= 0) {
        Enemigo::premiarMuerte(audio, juego, EfectoSonido::exp_jefes, puntos);
        activo = 0;
        // The burst sits at the anchor (120, 35) less (53, 45), that is at (67, -10).
        if (explosion) explosion->crearExplosionJefe2(float(xBase - 53), float(yBase - 45));
    }
    return impactosParaMorir;
}

void JefeFase2::unLoad() {
    std::vector<Elemento*> sprites = {cabeza, patas, mancha, lanzadores[0], lanzadores[1]};
    sprites.insert(sprites.end(), std::begin(tentaculos), std::end(tentaculos));
    sprites.insert(sprites.end(), std::begin(alquitran), std::end(alquitran));
    // One call covers all sprites, since the throwers and the blobs share pictures.
    Fotos::liberar(sprites);
}
