// Pools, enemy movement and enemy fire.
#include "Pantalla.h"

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparosEnemigos.h"
#include "ElCano.h"
#include "Enemigo2Frames.h"
#include "EnemigoConTorreta.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Juego.h"
#include "Jugador.h"
#include "Marinos.h"
#include "Mina.h"
#include "Recorridos.h"
#include "Tanque.h"
#include "Taxi.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace recorridos;

namespace {

// ---- The pools and their codes ----------------------------------------------

struct PoolConCodigo {
    int codigo;
    Pool pool;
};

const PoolConCodigo poolsPorCodigo[] = {
    {TipoElemento::gaviota1, pool<&Pantalla::generalNivel1A>()},
    {TipoElemento::gaviota2, pool<&Pantalla::generalNivel1B>()},
    {TipoElemento::navepeq, pool<&Pantalla::generalNivel1C>()},
    {TipoElemento::mediana1, pool<&Pantalla::generalNivel2A>()},
    {TipoElemento::mediana2, pool<&Pantalla::generalNivel2B>()},
    {TipoElemento::abispa, pool<&Pantalla::generalNivel2C>()},
    {TipoElemento::navegrande, pool<&Pantalla::generalNivel3A>()},
    {TipoElemento::zepelin, pool<&Pantalla::generalNivel3B>()},
    {TipoElemento::rascasio, pool<&Pantalla::generalNivel3C>()},
    {TipoElemento::cangrebot, pool<&Pantalla::marinosA>()},
    {TipoElemento::purpito, pool<&Pantalla::marinosB>()},
    {TipoElemento::lancha, pool<&Pantalla::autoMarinos>()},
    {TipoElemento::caseta, pool<&Pantalla::construccionesA>()},
    {TipoElemento::mina, pool<&Pantalla::minas>()},
    {TipoElemento::cpolicia, pool<&Pantalla::cochesPolicia>()},
    {TipoElemento::tanque, pool<&Pantalla::tanques>()},
    {TipoElemento::barkito, pool<&Pantalla::yates>()},
    {TipoElemento::taxi, pool<&Pantalla::taxis>()},
    {TipoElemento::barrera0, pool<&Pantalla::construccionesB>()},
    {TipoElemento::barrera1, pool<&Pantalla::construccionesC>()},
    {TipoElemento::barrera2, pool<&Pantalla::construccionesD>()},
    {TipoElemento::barrera3, pool<&Pantalla::construccionesE>()},
    {TipoElemento::cocheSimple, pool<&Pantalla::cochesSimples>()},
    {TipoElemento::carroza, pool<&Pantalla::carrozas>()},
    {TipoElemento::helicoptero, pool<&Pantalla::helicopteros>()},
    {TipoElemento::konsha, pool<&Pantalla::conchas>()},
    {TipoElemento::agregador, pool<&Pantalla::agregadores>()},
    {TipoElemento::chispa, pool<&Pantalla::chispas>()},
};

}  // namespace

const Pool* recorridos::poolDeCodigo(int codigo) {
    for (const PoolConCodigo& p : poolsPorCodigo)
        if (p.codigo == codigo) return &p.pool;
    return nullptr;
}

namespace {

// ---- Moving, drawing and recycling -------------------------------------------

// What the ground and air passes do to an active member: its class's move,
// draw and reset.
struct Acciones {
    void (*mover)(Pantalla&, Elemento*);
    void (*dibujar)(Pantalla&, Elemento*);
    void (*iniciar)(Elemento*);
};

template <class C>
void moverHaciaJugador(Pantalla& p, Elemento* e) {
    static_cast<C*>(e)->mover(p.centroJugadorX());
}
template <class C>
void moverSolo(Pantalla&, Elemento* e) {
    static_cast<C*>(e)->mover();
}
template <class C>
void dibujarComo(Pantalla& p, Elemento* e) {
    static_cast<C*>(e)->dibujar(p.screen);
}
void dibujarTorreta(Pantalla& p, Elemento* e) { static_cast<EnemigoConTorreta*>(e)->dibujar(p.screen, p.jugador); }
template <class C>
void iniciarComo(Elemento* e) {
    static_cast<C*>(e)->iniciar();
}

template <class C>
constexpr Acciones propias() {
    return {&moverSolo<C>, &dibujarComo<C>, &iniciarComo<C>};
}
template <class C>
constexpr Acciones propiasHaciaJugador() {
    return {&moverHaciaJugador<C>, &dibujarComo<C>, &iniciarComo<C>};
}

const Acciones marinos = propias<Marinos>();
const Acciones construcciones = propias<Construcciones>();
const Acciones conchas = propias<Concha>();
const Acciones minas = propias<Mina>();
const Acciones lanchas = {&moverHaciaJugador<GeneralNivel1>, &dibujarComo<Enemigo2Frames>, &iniciarComo<GeneralNivel1>};
const Acciones policias = {&moverHaciaJugador<GeneralNivel1>, &dibujarComo<Enemigo2Frames>, &iniciarComo<CochePolicia>};
const Acciones torretas = {&moverHaciaJugador<GeneralNivel1>, &dibujarTorreta, &iniciarComo<EnemigoConTorreta>};
const Acciones taxis = {&moverHaciaJugador<GeneralNivel1>, &dibujarComo<Elemento>, &iniciarComo<Taxi>};
const Acciones coches = propiasHaciaJugador<CocheSimple>();
const Acciones carrozas = propiasHaciaJugador<Carroza>();
const Acciones voladores = {&moverHaciaJugador<GeneralNivel1>, &dibujarComo<Elemento>, &iniciarComo<GeneralNivel1>};
const Acciones helicopteros = {&moverHaciaJugador<GeneralNivel1>, &dibujarComo<Enemigo2Frames>,
                               &iniciarComo<GeneralNivel1>};
const Acciones medianos = propiasHaciaJugador<GeneralNivel2>();
const Acciones grandes = propiasHaciaJugador<GeneralNivel3>();

struct PasoMovimiento {
    Grupo grupo;
    const Acciones* acciones;
};

const Grupo barreras = porIndice(pool<&Pantalla::construccionesB>(), pool<&Pantalla::construccionesC>(),
                                 pool<&Pantalla::construccionesD>(), pool<&Pantalla::construccionesE>());

const PasoMovimiento tierraNivel1[] = {
    {uno(pool<&Pantalla::marinosA>()), &marinos},
    {uno(pool<&Pantalla::autoMarinos>()), &lanchas},
    {uno(pool<&Pantalla::construccionesA>()), &construcciones},
};
const PasoMovimiento tierraNivel2[] = {
    {porIndice(pool<&Pantalla::marinosA>(), pool<&Pantalla::marinosB>()), &marinos},
    {uno(pool<&Pantalla::autoMarinos>()), &lanchas},
    {uno(pool<&Pantalla::yates>()), &torretas},
    {uno(pool<&Pantalla::cochesPolicia>()), &policias},
    {uno(pool<&Pantalla::conchas>()), &conchas},
    {uno(pool<&Pantalla::tanques>()), &torretas},
    {uno(pool<&Pantalla::taxis>()), &taxis},
    {uno(pool<&Pantalla::cochesSimples>()), &coches},
    {barreras, &construcciones},
};
const PasoMovimiento tierraNivel3[] = {
    {uno(pool<&Pantalla::cochesPolicia>()), &policias},
    {uno(pool<&Pantalla::tanques>()), &torretas},
    {uno(pool<&Pantalla::taxis>()), &taxis},
    {uno(pool<&Pantalla::cochesSimples>()), &coches},
    {uno(pool<&Pantalla::carrozas>()), &carrozas},
    {barreras, &construcciones},
};
const PasoMovimiento minasNivel1[] = {
    {uno(pool<&Pantalla::minas>()), &minas},
};
const PasoMovimiento aire[] = {
    {uno(pool<&Pantalla::generalNivel1A>()), &voladores},
    {uno(pool<&Pantalla::generalNivel1B>()), &voladores},
    {uno(pool<&Pantalla::generalNivel1C>()), &voladores},
    {uno(pool<&Pantalla::helicopteros>()), &helicopteros},
    {uno(pool<&Pantalla::generalNivel2A>()), &medianos},
    {uno(pool<&Pantalla::generalNivel2B>()), &medianos},
    {uno(pool<&Pantalla::generalNivel2C>()), &medianos},
    {uno(pool<&Pantalla::generalNivel3A>()), &grandes},
    {uno(pool<&Pantalla::generalNivel3B>()), &grandes},
    {uno(pool<&Pantalla::generalNivel3C>()), &grandes},
};

template <size_t N>
void mover(Pantalla& p, const PasoMovimiento (&pasos)[N]) {
    for (const PasoMovimiento& paso : pasos)
        recorrer(p, paso.grupo, [&](Elemento* e) {
            if (e->getActivo() != 1) return;
            paso.acciones->mover(p, e);
            paso.acciones->dibujar(p, e);
            if (e->fueraLimitesDePantalla()) paso.acciones->iniciar(e);
        });
}

// ---- Enemy fire ------------------------------------------------------------------

// How a member fires: from its centre, from a turret's muzzle of this
// length, or from its centre but only while it is not a wreck.
enum class Tiro { centro, torreta, sinFantasma };

struct PasoDisparo {
    Grupo grupo;
    Tiro tiro;
    int canon;          // muzzle length of a turret
    bool soloEnFinal;   // only once the boss part has begun
};

const PasoDisparo disparoNivel1[] = {
    {uno(pool<&Pantalla::marinosA>()), Tiro::centro, 0, false},
    {uno(pool<&Pantalla::autoMarinos>()), Tiro::centro, 0, false},
    {uno(pool<&Pantalla::construccionesA>()), Tiro::centro, 0, false},
    {uno(unico<&Pantalla::torreBalnearioA>()), Tiro::centro, 0, true},
    {uno(unico<&Pantalla::torreBalnearioB>()), Tiro::centro, 0, true},
};
const PasoDisparo disparoNivel2[] = {
    {porIndice(pool<&Pantalla::marinosA>(), pool<&Pantalla::marinosB>()), Tiro::centro, 0, false},
    {uno(pool<&Pantalla::autoMarinos>()), Tiro::centro, 0, false},
    {uno(pool<&Pantalla::yates>()), Tiro::torreta, 10, false},
    {uno(pool<&Pantalla::conchas>()), Tiro::centro, 0, false},
    {uno(pool<&Pantalla::tanques>()), Tiro::torreta, 55, false},
};
const PasoDisparo disparoNivel3[] = {
    {uno(pool<&Pantalla::tanques>()), Tiro::torreta, 55, false},
    {uno(pool<&Pantalla::carrozas>()), Tiro::sinFantasma, 0, false},
};
const PasoDisparo disparoComun[] = {
    {porIndice(pool<&Pantalla::generalNivel2A>(), pool<&Pantalla::generalNivel2B>(),
               pool<&Pantalla::generalNivel2C>()),
     Tiro::centro, 0, false},
    {porIndice(pool<&Pantalla::generalNivel3B>(), pool<&Pantalla::generalNivel3A>(),
               pool<&Pantalla::generalNivel3C>()),
     Tiro::centro, 0, false},
};

template <size_t N>
void disparar(Pantalla& p, const PasoDisparo (&pasos)[N]) {
    for (const PasoDisparo& paso : pasos) {
        if (paso.soloEnFinal && p.final <= 0) continue;
        recorrer(p, paso.grupo, [&](Elemento* e) {
            Enemigo* enemigo = static_cast<Enemigo*>(e);
            if (enemigo->getActivo() != 1) return;
            if (paso.tiro == Tiro::sinFantasma && enemigo->getFantasma() != 0) return;
            if (!enemigo->comprobarDisparo()) return;
            const float cx = enemigo->getCentroX(), cy = enemigo->getCentroY();
            if (paso.tiro != Tiro::torreta) {
                p.disparosEnemigos->crearDisparo(enemigo->getTipo_Disparo(), enemigo->getMov_Disparo(), cx, cy, 0,
                                                 0);
                return;
            }
            const int dir = static_cast<EnemigoConTorreta*>(enemigo)->getPosTorreta();
            const int x = int(cx + int(p.disparosEnemigos->getCoseno(2 * dir) * paso.canon));
            const int y = int(cy - int(p.disparosEnemigos->getSeno(2 * dir) * paso.canon));
            p.disparosEnemigos->crearDisparo(enemigo->getTipo_Disparo(), enemigo->getMov_Disparo(), float(x),
                                             float(y), 0, dir);
        });
    }
}

}  // namespace

int Pantalla::elementoLibre(int codigo) {
    const Pool* pool = poolDeCodigo(codigo);
    if (!pool) return -1;
    for (int i = 0; i < pool->tamano; i++) {
        Elemento* e = pool->miembro(*this, i);
        if (e && !e->getActivo()) {
            if (codigo == TipoElemento::mina) audio->playSonido(EfectoSonido::silbidos);
            return i;
        }
    }
    return -1;
}

void Pantalla::crearFormacionEnFila(GeneralNivel1* guia, int cantidad, int retardo, int codigo, int pasoX,
                                    int pasoY) {
    // Only the three flocks of the first kind follow a leader.
    const bool bandada =
        codigo == TipoElemento::gaviota1 || codigo == TipoElemento::gaviota2 || codigo == TipoElemento::navepeq;
    if (!bandada || !guia) return;
    const Pool* pool = poolDeCodigo(codigo);
    for (int k = 1; k <= cantidad; k++) {
        const int i = elementoLibre(codigo);
        if (i < 0) continue;
        static_cast<GeneralNivel1*>(pool->miembro(*this, i))->duplicarEnFila(guia, k * retardo, k * pasoX, k * pasoY);
    }
}

int Pantalla::centroJugadorX() { return int(jugador->getX() + jugador->getAncho() / 2); }

void Pantalla::moverEnemigoTierra() {
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        mover(*this, tierraNivel1);
        break;
    case Nivel::nivel2:
        // The ship's ramp lies under the enemies, the ship over them.
        if (elCano && elCano->getActivo()) elCano->dibujarRampa(screen);
        mover(*this, tierraNivel2);
        if (elCano && elCano->getActivo()) {
            elCano->mover();
            elCano->dibujar(screen);
            if (elCano->getY() > altoJuego) elCano->iniciar();
        }
        break;
    case Nivel::nivel3:
        mover(*this, tierraNivel3);
        break;
    default:
        break;
    }
}

void Pantalla::moverEnemigoAire() {
    if (juego->getNivel() == Nivel::nivel1) mover(*this, minasNivel1);
    mover(*this, aire);
}

void Pantalla::crearDisparoEnemigo() {
    if (pausaDisparoEnemigo > 0) {
        pausaDisparoEnemigo--;
        return;
    }
    switch (juego->getNivel()) {
    case Nivel::nivel1: disparar(*this, disparoNivel1); break;
    case Nivel::nivel2: disparar(*this, disparoNivel2); break;
    case Nivel::nivel3: disparar(*this, disparoNivel3); break;
    default: break;
    }
    disparar(*this, disparoComun);
}
