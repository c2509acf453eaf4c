/*
 * Builds, animates and fights the crab boss from a table of seven parts, each a sprite member
 * reached by a pointer to member, with its pictures and its offset from the anchor. The
 * constructor loads every part and the life bar, then resets the fight; posicionInicial and addX
 * keep each part at anchor plus offset. mover, crearDisparo and dibujar share contador, which only
 * dibujar advances. crearDisparo sets it back to 0 at cicloLlamada, which starts a call for help.
 * dibujar ends the call after duracionLlamada cycles and raises finLLamada for one draw.
 */
#include "JefeFase1.h"

#include <initializer_list>
#include <string>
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

const char* const archivo = "data/jefe1.zim";

// Each part: its member, its pictures in frame order, its frame capacity
// and its offset from the anchor.
struct Parte {
    // A pointer to member, so one loop over the table serves loading, positioning, moving,
    // deleting and unloading for all seven parts.
    Elemento* JefeFase1::*sprite;
    const char* fotos[5];
    int capacidad;
    int x, y;
};

const Parte partes[] = {
    {&JefeFase1::sombra, {"cang_sombra.zimp"}, 1, 60, 169},
    {&JefeFase1::boca, {"cang_boca.zimp", "cang_boca_impacto.zimp"}, 2, 78, 130},
    {&JefeFase1::pataIz, {"cang_pata_iz0.zimp", "cang_pata_iz1.zimp", "cang_pata_iz2.zimp"}, 3, 20, 140},
    {&JefeFase1::pataDe, {"cang_pata_de0.zimp", "cang_pata_de1.zimp", "cang_pata_de2.zimp"}, 3, 218, 140},
    {&JefeFase1::ojos, {"cang_ojos_ab.zimp", "cang_ojos_ce.zimp", "cang_ojos_iz.zimp", "cang_ojos_de.zimp"}, 4, 119,
     89},
    {&JefeFase1::brazoDe,
     {"cang_brazo_de0.zimp", "cang_brazo_de1.zimp", "cang_brazo_de2.zimp", "cang_brazo_de3.zimp",
      "cang_brazo_de4.zimp"},
     5, 165, 25},
    {&JefeFase1::brazoIz,
     {"cang_brazo_iz0.zimp", "cang_brazo_iz1.zimp", "cang_brazo_iz2.zimp", "cang_brazo_iz3.zimp",
      "cang_brazo_iz4.zimp"},
     5, 45, 20},
};


}  // namespace

JefeFase1::JefeFase1(SDL_Surface* screen) {
    barraVida = new BarraVidaEnemigo(screen, "Cangrejo", impactos, 460, 20);
    // Only the first `capacidad` names are taken, so each entry's count must match the pictures it
    // lists.
    for (const Parte& p : partes) this->*p.sprite = fotosJefe::sprite(archivo, std::vector<std::string>(p.fotos, p.fotos + p.capacidad), p.capacidad);
    // reiniciar positions the parts, so it must follow their loading.
    reiniciar();
}

JefeFase1::~JefeFase1() {
    // Pictures are freed while the sprites still exist; then the sprites are deleted.
    unLoad();
    for (const Parte& p : partes) delete (this->*p.sprite);
    delete barraVida;
}

void JefeFase1::reiniciar() {
    impactosParaMorir = impactos;
    bloqueoDisparos = 0;
    impacto = 0;
    contador = 0;
    parpadeoOjos = 0;
    andando = 1;
    moviendoBrazos = 1;
    activo = 1;
    llamando = 0;
    pasoX = 3;
    pasoXAnterior = 3;
    posicionInicial();
}

void JefeFase1::iniciar() {
    reiniciar();
    barraVida->setTotalVida(impactos);
}

void JefeFase1::posicionInicial() {
    xBase = 150;
    yBase = -25;
    for (const Parte& p : partes) {
        (this->*p.sprite)->setX(float(xBase + p.x));
        (this->*p.sprite)->setY(float(yBase + p.y));
    }
}

void JefeFase1::addX(int dx) {
    xBase += dx;
    for (const Parte& p : partes) (this->*p.sprite)->addX(float(dx));
}

void JefeFase1::mover() {
    // Every 100 cycles it toggles between walking and standing. A pause zeroes pasoX below, so
    // resuming restores pasoXAnterior.
    if (contador % 100 == 0) {
        if (andando == 1) {
            andando = 0;
        } else {
            andando = 1;
            pasoX = pasoXAnterior;
        }
    }
    if (andando == 1 && llamando == 0) {
        // The bounds are tested before the step: xBase runs from -3 to 201.
        if (xBase < 0) pasoX = pasoXAnterior = 3;
        if (xBase > 200) pasoX = pasoXAnterior = -3;
        addX(pasoX);
    } else {
        pasoX = 0;
    }
}

void JefeFase1::crearDisparo(DisparosEnemigos* disparos, Audio* audio) {
    // The block counts down on every call, the call entry included.
    const bool bloqueado = bloqueoDisparos > 0;
    if (bloqueado) bloqueoDisparos--;
    // A power blocks shots only: the timeline always starts again, so the
    // crab keeps fighting and calling after a bomb or the balls.
    if (contador == cicloLlamada) {
        llamando = 1;
        // Restarting at 0 makes the next dibujar count 1, so the call ends at the 100th draw, when
        // contador % duracionLlamada is 0.
        contador = 0;
        if (audio) audio->playSonido(EfectoSonido::castanuelas);
        return;
    }
    if (bloqueado || !disparos) return;
    lineaTirosJefe::disparar(disparos, contador, cicloLlamada, boca->getCentroX(), boca->getCentroY());
}

void JefeFase1::dibujar(SDL_Surface* surface) {
    // finLLamada stays 1 from the draw that ends a call until the start of the next draw, so
    // getFinLLamada can read it in between.
    if (finLLamada == 1) finLLamada = 0;
    contador++;
    barraVida->dibujar(surface);

    if (contador % 140 == 0) moviendoBrazos = moviendoBrazos == 1 ? 0 : 1;
    if (contador % 3 == 0 && pasoX != 0) {
        pataIz->selSiguienteFrame();
        pataDe->selSiguienteFrame();
    }
    if (llamando == 1) {
        if (contador % 3 == 0)
            for (Elemento* brazo : {brazoIz, brazoDe}) brazo->selFrame(brazo->getActualFrame() == 3 ? 4 : 3);
        if (contador % duracionLlamada == 0) {
            llamando = 0;
            finLLamada = 1;
            brazoIz->selFrame(0);
            brazoDe->selFrame(0);
        }
    } else if (moviendoBrazos == 1) {
        if (contador % 7 == 0) brazoDe->selSiguienteFrame_ReboteHasta(3);
        if (contador % 6 == 0) brazoIz->selSiguienteFrame_ReboteHasta(3);
    }
    // A blink starts every 70 cycles but shows only while standing: the eyes stay closed for five
    // draws as parpadeoOjos runs from 1 to 5.
    if (contador % 70 == 0) parpadeoOjos = 1;

    for (Elemento* e : {sombra, pataIz, pataDe, brazoDe, brazoIz}) e->dibujar(surface);
    // The mouth shows its hit picture for one draw after a hit.
    boca->selFrame(impacto == 1 ? 1 : 0);
    impacto = 0;
    boca->dibujar(surface);

    if (pasoX > 0) {
        ojos->selFrame(2);
    } else if (pasoX < 0) {
        ojos->selFrame(3);
    } else if (parpadeoOjos > 0) {
        ojos->selFrame(1);
        if (++parpadeoOjos > 5) parpadeoOjos = 0;
    } else {
        ojos->selFrame(0);
    }
    ojos->dibujar(surface);
}

int JefeFase1::colision(Elemento* e) { return boca->colision(e) ? 1 : 0; }

int JefeFase1::colisionConJugador(Jugador* j) { return boca->colision(j) ? 1 : 0; }

int JefeFase1::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    impactosParaMorir--;
    barraVida->actualizarVida(impactosParaMorir);
    impacto = 1;
    if (impactosParaMorir <= 0) {
        Enemigo::premiarMuerte(audio, juego, EfectoSonido::exp_jefes, puntos);
        activo = 0;
        // A dead crab is no longer drawn, so nothing else would clear a
        // call that ended in this very cycle.
        finLLamada = 0;
        if (explosion) explosion->crearExplosionJefe1(float(xBase), float(yBase));
    }
    return impactosParaMorir;
}

void JefeFase1::unLoad() {
    for (const Parte& p : partes) Fotos::liberar({this->*p.sprite});
}
