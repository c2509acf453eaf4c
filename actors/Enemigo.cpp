/*
 * Implements the rules every enemy kind shares, driven by the enemy's own cycle counter. The
 * movement table holds entries with absolute end cycles; addMovimiento chains each new entry after
 * the last one's end. Each kind's mover calls avanzarMovimiento first to pick the active entry,
 * then pasoMovimiento for its step. The shot table is polled by exact cycle, and volcar turns the
 * float position into SDL's 16-bit rectangle. Death is split: premiarMuerte gives the rewards
 * alone, and morir adds deactivation and the explosion.
 */
#include "Enemigo.h"

#include <algorithm>
#include <cmath>

#include "Audio.h"
#include "Explosion.h"
#include "Juego.h"

namespace {

// Toward zero, with wild values clamped so that the conversion stays defined.
int truncar(float v) {
    // NaN is mapped to 0 here. Left to the clamps below, it would come out as 1e9, because
    // std::min returns its first argument when the comparison is false.
    if (std::isnan(v)) return 0;
    return int(std::max(-1e9f, std::min(1e9f, v)));
}

// SDL_Rect coordinates are Sint16, so 40000 becomes 32767 rather than wrapping to a negative
// value.
Sint16 aSint16(int v) { return Sint16(std::max(-32768, std::min(32767, v))); }

}  // namespace

Enemigo::Enemigo() {}

Enemigo::Enemigo(int n) : Elemento(n) {}

void Enemigo::addDisparo(int ciclo, int tipo, int mov, int cantidad, int intervalo) {
    // Entries go behind disparoActual, which never passes numDisparos - 1,
    // so bounding the count bounds the index too.
    for (int i = 0; i < cantidad; i++) {
        if (numDisparos >= maxDisparos || disparoActual + 1 >= maxDisparos) return;
        disparoActual++;
        disparos[disparoActual] = {ciclo + intervalo * i, tipo, mov};
        numDisparos++;
    }
}

bool Enemigo::comprobarDisparo() {
    for (int i = 0; i < numDisparos; i++) {
        // Only an exact match counts, so a shot is fired only if this is called on its due cycle;
        // when entries share a cycle, the lowest index wins.
        if (disparos[i].ciclo == ciclos) {
            disparoActual = i;
            return true;
        }
    }
    return false;
}

// disparoActual stays -1 until a shot is stored or found due, and then the result is 0.
int Enemigo::getTipo_Disparo() { return disparoActual >= 0 ? disparos[disparoActual].tipo : 0; }

int Enemigo::getMov_Disparo() { return disparoActual >= 0 ? disparos[disparoActual].mov : 0; }

int Enemigo::getMovimiento_Tipo(int i) { return i >= 0 && i < numMovimientos ? movimientos[i].tipo : 0; }

int Enemigo::getMovimiento_Ciclos(int i) { return i >= 0 && i < numMovimientos ? movimientos[i].ciclos : 0; }

int Enemigo::getMovimiento_X(int i) { return i >= 0 && i < numMovimientos ? movimientos[i].x : 0; }

int Enemigo::getMovimiento_Y(int i) { return i >= 0 && i < numMovimientos ? movimientos[i].y : 0; }

int Enemigo::getMovimiento_nFrame(int i) { return i >= 0 && i < numMovimientos ? movimientos[i].nFrame : 0; }

void Enemigo::addMovimiento(int tipo, int duracion, int dx, int dy, int nFrame) {
    guardarMovimiento(tipo, finMovimiento(duracion), dx, dy, nFrame);
}

int Enemigo::finMovimiento(int duracion) {
    if (duracion == -1) return sinFin;
    // With durations 10 and then 5, the two entries end at cycles 10 and 15.
    return numMovimientos > 0 ? movimientos[numMovimientos - 1].ciclos + duracion : duracion;
}

bool Enemigo::guardarMovimiento(int tipo, int fin, int dx, int dy, int nFrame) {
    if (tablaMovimientosLlena()) return false;
    movimientos[numMovimientos] = {tipo, fin, dx, dy, nFrame};
    numMovimientos++;
    return true;
}

// i may equal numMovimientos, which gives the start of an entry not yet appended.
int Enemigo::inicioMovimiento(int i) { return i > 0 && i <= numMovimientos ? movimientos[i - 1].ciclos : 0; }

MovimientoEnemigo* Enemigo::avanzarMovimiento() {
    // The count rises first, so the first call works on cycle 1.
    ciclos++;
    if (numMovimientos == 0) return nullptr;
    // Both bounds strict: on an entry's end cycle none matches and the one
    // before stays; where windows overlap the later entry wins.
    for (int i = 0; i < numMovimientos; i++)
        if (inicioMovimiento(i) < ciclos && ciclos < movimientos[i].ciclos) movimientoActual = i;
    // With ends at 10 and 15, cycle 10 keeps entry 0, cycle 11 selects entry 1, and from cycle 15
    // on entry 1 simply stays active.
    return movimientoActual >= 0 ? &movimientos[movimientoActual] : nullptr;
}

bool Enemigo::pasoMovimiento(int* pasoX, int* pasoY) {
    // Divisors of (dx, dy) up to the 4th cycle of the entry and after it.
    static const struct {
        int tipo, hasta4, despues;
    } pasos[] = {
        {TipoMovimiento::recto, 1, 1},
        {TipoMovimiento::rectoApuntando, 1, 1},
        {TipoMovimiento::frenar, 2, 3},
        {TipoMovimiento::acelerar, 3, 2},
    };
    if (movimientoActual < 0 || movimientoActual >= numMovimientos) return false;
    const MovimientoEnemigo& m = movimientos[movimientoActual];
    // For frenar with dx 6 starting at cycle 10: cycles 11 to 14 give s of 1 to 4 and a step of 3;
    // from cycle 15 the step is 2. Integer division truncates, so a dx of 1 halves to 0.
    const int s = ciclos - inicioMovimiento(movimientoActual);
    for (const auto& p : pasos) {
        if (p.tipo != m.tipo) continue;
        const int divisor = s <= 4 ? p.hasta4 : p.despues;
        *pasoX = m.x / divisor;
        *pasoY = m.y / divisor;
        return true;
    }
    return false;
}

void Enemigo::iniciar() {
    activo = 0;
    ciclos = 0;
    numMovimientos = 0;
    movimientoActual = -1;
    numDisparos = 0;
    disparoActual = -1;
    tipoRegalo = TipoAgregador::ninguno;
}

void Enemigo::morir(Audio* audio, Juego* juego, Explosion* explosion, int sonido, int puntos, int tipoExplosion) {
    const float cx = getCentroX(), cy = getCentroY();
    premiarMuerte(audio, juego, sonido, puntos);
    activo = 0;
    if (explosion) explosion->crearExplosion(tipoExplosion, cx, cy);
}

void Enemigo::premiarMuerte(Audio* audio, Juego* juego, int sonido, int puntos) {
    if (audio) audio->playSonido(sonido);
    if (juego) {
        juego->addPuntos(puntos);
        juego->setHacerClip(0);
    }
}

void Enemigo::volcar(SDL_Surface* destino, bool conAlpha) {
    SDL_Surface* s = getSurface();
    if (!s || !destino) return;
    if (conAlpha) SDL_SetAlpha(s, SDL_SRCALPHA | (s->flags & SDL_RLEACCELOK), Uint8(alpha & 0xFF));
    // Width and height are ignored: with a null source rectangle the whole frame is blitted, and
    // SDL writes the clipped size back into lugar.
    SDL_Rect lugar = {aSint16(truncar(x)), aSint16(truncar(y)), 0, 0};
    SDL_UpperBlit(s, nullptr, destino, &lugar);
}
