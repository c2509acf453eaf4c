/*
 * Runs a god boss as one Enemigo whose timeline and wreck offsets depend on dios, with a life bar
 * made by crearBarraVida. Each dibujar wraps and advances ciclos, then picks a frame: a wreck
 * shows its exploded frame and burns, a party dances, and otherwise it poses and starts one of
 * three attacks on schedule. crearDisparo fires every table entry that matches dios and ciclos,
 * from the body's centre, unless it is blocked, partying or wrecked. The last hit makes it a wreck
 * and sets off six explosions.
 */
#include "JefeFase3.h"

#include <cstdlib>

#include "Audio.h"
#include "BarraVidaEnemigo.h"
#include "DisparosEnemigos.h"
#include "Explosion.h"
#include "TipoElemento.h"

namespace {

// The three timelines, by the counter value just drawn (1 to 481).
struct Tiro {
    int dios, ciclos, tipo, mov;
};

// Each draw scans the whole table, so entry order does not matter; every entry whose god and cycle
// match fires.
const Tiro lineas[] = {
    {Dios::baco, 30, 0, MovDisparo::cuatroRafagas},
    {Dios::baco, 80, TipoElemento::balaenemigo3, MovDisparo::abanico5},
    {Dios::baco, 180, TipoElemento::balaRotatoria, MovDisparo::abanico5},
    {Dios::baco, 200, TipoElemento::balaRotatoria, MovDisparo::abanico5},
    {Dios::baco, 330, TipoElemento::balaenemigo1, MovDisparo::abanico3},
    {Dios::baco, 410, TipoElemento::balaenemigo3, MovDisparo::abanico3Estrecho},
    {Dios::baco, 450, TipoElemento::balaRotatoria, MovDisparo::abanico5},
    {Dios::baco, 470, TipoElemento::balaRotatoria, MovDisparo::abanico3Estrecho},
    {Dios::hercules, 20, TipoElemento::balaRotatoria, MovDisparo::dobleVertical},
    {Dios::hercules, 40, TipoElemento::balaRotatoria, MovDisparo::dobleVertical},
    {Dios::hercules, 60, TipoElemento::balaRotatoria, MovDisparo::dobleVertical},
    {Dios::hercules, 160, TipoElemento::balaenemigo1, MovDisparo::dobleVertical},
    {Dios::hercules, 180, TipoElemento::balaenemigo1, MovDisparo::dobleVertical},
    {Dios::hercules, 200, TipoElemento::balaRotatoria, MovDisparo::dobleVertical},
    {Dios::hercules, 260, 0, MovDisparo::dosRafagas},
    {Dios::hercules, 360, TipoElemento::balaRotatoria, MovDisparo::barrido},
    {Dios::hercules, 400, TipoElemento::balaRotatoria, MovDisparo::barrido},
    {Dios::hercules, 440, TipoElemento::balaenemigo1, MovDisparo::abanico5},
    {Dios::hercules, 460, TipoElemento::balaenemigo1, MovDisparo::abanico5},
    {Dios::neptuno, 100, TipoElemento::balaenemigo2, MovDisparo::abanico3},
    {Dios::neptuno, 120, TipoElemento::balaenemigo2, MovDisparo::abanico3},
    {Dios::neptuno, 160, TipoElemento::balaRotatoria, MovDisparo::abanico5},
    {Dios::neptuno, 180, TipoElemento::balaRotatoria, MovDisparo::abanico5},
    {Dios::neptuno, 260, TipoElemento::balaenemigo3, MovDisparo::estrella6},
    {Dios::neptuno, 380, TipoElemento::balaenemigo3, MovDisparo::estrella6},
    {Dios::neptuno, 280, TipoElemento::balaenemigo3, MovDisparo::diagonales},
    {Dios::neptuno, 320, TipoElemento::balaenemigo3, MovDisparo::diagonales},
    {Dios::neptuno, 300, TipoElemento::balaenemigo3, MovDisparo::cruz},
    {Dios::neptuno, 340, TipoElemento::balaenemigo3, MovDisparo::cruz},
    {Dios::neptuno, 410, 0, MovDisparo::dosRafagas},
    {Dios::neptuno, 440, TipoElemento::balaenemigo2, MovDisparo::abanico5},
    {Dios::neptuno, 460, TipoElemento::balaenemigo2, MovDisparo::abanico5},
};

// The wreck's fire and smoke, from the god's position.
struct Restos {
    int fuegoX, fuegoY, humoX, humoY;
};
// Rows are chosen by dios, with row 0 for any value outside 0 to 2. With row 0, the fire burns at
// the god's position plus (85, 65).
const Restos restos[] = {{85, 65, 125, 40}, {70, 60, 110, 45}, {110, 80, 205, 70}};

// The six explosions of its death, from its centre, in this order.
struct Estallido {
    int tipo, x, y;
};
// From a centre at (300, 200), the first burst lands at (220, 160).
const Estallido estallidos[] = {
    {TipoElemento::expNavemed, -80, -40}, {TipoElemento::expMed0, 30, -80}, {TipoElemento::expNavemed, -30, -80},
    {TipoElemento::expgrande, 30, -20},   {TipoElemento::expgrande, 20, -40}, {TipoElemento::expMed1, -20, -30},
};

}  // namespace

JefeFase3::JefeFase3() : JefeFase3(1) {}

JefeFase3::JefeFase3(int n) : Enemigo(n) {
    // No life bar is made here; crearBarraVida makes one, and every use checks for null.
    impactosParaMorir = impactos;
    activo = 1;
    ciclos = 0;
    fuego = new Elemento(3);
    humo = new Elemento(3);
}

JefeFase3::~JefeFase3() {
    delete fuego;
    delete humo;
    delete barraVida;
}

void JefeFase3::crearBarraVida(SDL_Surface* screen, const char* nombre, int total, int x, int y) {
    // A second call replaces the bar, deleting the old one.
    delete barraVida;
    barraVida = new BarraVidaEnemigo(screen, nombre, total, x, y);
}

void JefeFase3::setMovimientoPrincipal(int i, int frame) {
    // Indices outside 0 to 3 are ignored.
    if (i >= 0 && i < 4) movimientoPrincipal[i] = frame;
}

void JefeFase3::setFiesta(bool b) {
    fiesta = b;
    // Entering or leaving the party jumps to the first dance frame.
    selFrame(movimientoFiesta[0]);
}

void JefeFase3::iniciar() {
    fantasma = 0;
    fiesta = false;
    tiempoFiesta = drawsFiesta;
    pasoFiesta = 1;
    impactosParaMorir = impactos;
    if (barraVida) barraVida->setTotalVida(impactos);
    impacto = 0;
    activo = 1;
    indicePrincipal = 0;
    ciclos = 0;
    enAtaque = false;
    tipoAtaque = 1;
    // Attacks start where ciclos is a multiple of 140: at 140, 280 and 420 while ciclos runs from
    // 1 to 481.
    ciclosRealizarAtaque = 140;
    bloqueoDisparos = 0;
}

// Any type other than 1 or 2 gives the third attack.
const int* JefeFase3::ataque(int tipo) const { return tipo == 1 ? ataque1 : tipo == 2 ? ataque2 : ataque3; }

void JefeFase3::dibujar(SDL_Surface* surface) {
    // Wrapping before the increment keeps ciclos between 1 and cicloMaximo, the range the
    // timelines are keyed on.
    if (ciclos >= cicloMaximo) ciclos = 0;
    ciclos++;
    if (barraVida) barraVida->dibujar(surface);
    // One branch each: a wreck neither dances nor attacks.
    if (fantasma)
        selFrame(frameExplotado);
    else if (fiesta)
        bailar();
    else
        posar();
    volcar(surface, false);
    if (fantasma) arder(surface);
}

void JefeFase3::bailar() {
    // The timer drops on every draw, but frames change only every third cycle.
    tiempoFiesta--;
    if (ciclos % 3 != 0) return;
    if (tiempoFiesta >= 0) {
        // Up from the first dance frame to one below the last, then back
        // and forth above the first.
        selFrame(actualFrame + pasoFiesta);
        if (actualFrame >= movimientoFiesta[1] - 1)
            pasoFiesta = -1;
        else if (actualFrame <= movimientoFiesta[0] + numFramesMovimientoFiesta)
            pasoFiesta = 1;
        return;
    }
    // Once time is up, the dance steps back one frame every third cycle until the next step would
    // go below the first dance frame; then the party ends and the pose frame returns.
    const int siguiente = actualFrame - 1;
    if (siguiente >= movimientoFiesta[0] && siguiente >= 0) {
        selFrame(siguiente);
        return;
    }
    pasoFiesta = 1;
    tiempoFiesta = drawsFiesta;
    setFiesta(false);
    // Clearing enAtaque lets the pose cycle again.
    enAtaque = false;
    selFrame(movimientoPrincipal[indicePrincipal]);
}

void JefeFase3::posar() {
    if (enAtaque) {
        if (ciclos % 3 == 0) {
            // Attack frames step every third cycle until the attack's last frame, ataque(tipo)[1].
            selFrame(actualFrame + 1);
            if (actualFrame == ataque(tipoAtaque)[1]) enAtaque = false;
        }
    } else if (ciclos % 7 == 0) {
        // Between attacks the pose cycles through its four frames every seventh cycle.
        indicePrincipal = (indicePrincipal + 1) % 4;
        selFrame(movimientoPrincipal[indicePrincipal]);
    }
    // On schedule, even over an attack still running.
    if (ciclosRealizarAtaque > 0 && ciclos % ciclosRealizarAtaque == 0) {
        enAtaque = true;
        tipoAtaque = std::rand() % 3 + 1;
        selFrame(ataque(tipoAtaque)[0]);
    }
}

void JefeFase3::arder(SDL_Surface* surface) {
    // Fire and smoke step every third cycle and are placed on each draw, so they follow the wreck.
    if (ciclos % 3 == 0) {
        fuego->selSiguienteFrame();
        humo->selSiguienteFrame();
    }
    const Restos& r = restos[dios >= 0 && dios < 3 ? dios : 0];
    fuego->setX(x + float(r.fuegoX));
    fuego->setY(y + float(r.fuegoY));
    humo->setX(x + float(r.humoX));
    humo->setY(y + float(r.humoY));
    fuego->dibujar(surface);
    humo->dibujar(surface);
}

void JefeFase3::crearDisparo(DisparosEnemigos* disparos) {
    // The block counts down even during a party or as a wreck.
    if (bloqueoDisparos > 0) {
        bloqueoDisparos--;
        return;
    }
    if (fiesta || fantasma || !disparos) return;
    for (const Tiro& t : lineas)
        if (t.dios == dios && t.ciclos == ciclos)
            disparos->crearDisparo(t.tipo, t.mov, getCentroX(), getCentroY(), 0, 0);
}

int JefeFase3::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    impactosParaMorir--;
    if (barraVida) barraVida->actualizarVida(impactosParaMorir);
    impacto = 1;
    if (impactosParaMorir <= 0) {
        Enemigo::premiarMuerte(audio, juego, EfectoSonido::exp_jefes, puntos);
        // From here on, dibujar shows the exploded frame and burns, and crearDisparo fires no
        // more.
        setFantasma(1);
        // A wreck never runs its attack again: left set, it would hold
        // back every later party.
        enAtaque = false;
        // The centre is read once, before the six bursts.
        const float cx = getCentroX(), cy = getCentroY();
        if (explosion)
            for (const Estallido& e : estallidos) explosion->crearExplosion(e.tipo, cx + float(e.x), cy + float(e.y));
    }
    return impactosParaMorir;
}
