// Pools, enemy movement and enemy fire.
#include "Pantalla.h"

#include <cassert>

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
#include "Guion.h"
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


// ---- The codes ----------------------------------------------------------------

// How a code's class takes a script row, beyond its place and gift.
enum Toma : unsigned {
    // Bits of Toma, combined with | in the template argument of ficha.
    soloSitio = 0,
    movimientos = 1,   // movement entries, through its class's addMovimiento
    guia = 2,          // leads formations
    fueraDeGuion = 4,  // no spawn row names it
};

// Passes the row's five values to the class's own addMovimiento.
template <class C>
void moverComo(Elemento* e, const PasoGuion& m) {
    como<C>(e)->addMovimiento(m.a, m.b, m.c, m.d, m.e);
}

// Picks the variant of the sprite from the row's number.
void modeloCoche(Elemento* e, int m) { como<CocheSimple>(e)->selCoche(m); }
void modeloCarroza(Elemento* e, int m) { como<Carroza>(e)->selCarroza(m); }

// The row of a code, its class taken from its pool.
template <auto Miembros, unsigned toma = soloSitio>
constexpr FichaCodigo ficha(int codigo, void (*modelo)(Elemento*, int) = nullptr) {
    using C = ClaseDe<Miembros>;
    // Without the movimientos bit, the movement hook stays null.
    void (*movimiento)(Elemento*, const PasoGuion&) = nullptr;
    if constexpr ((toma & movimientos) != 0) movimiento = &moverComo<C>;
    // Code, pool, class mask of the pool's class, movement hook, model hook, whether it leads
    // flocks, and whether spawn rows may name it (true unless fueraDeGuion is set).
    return {codigo, pool<Miembros>(), clasesDe<C>(ClasesComprobadas{}), movimiento, modelo, (toma & guia) != 0,
            (toma & fueraDeGuion) == 0};
}

namespace T = TipoElemento;
using P = Pantalla;

// One row per code, searched in order. If a code were listed twice, the earlier row would shadow
// the later one.
const FichaCodigo fichas[] = {
    ficha<&P::generalNivel1A, movimientos | guia>(T::gaviota1),
    ficha<&P::generalNivel1B, movimientos | guia>(T::gaviota2),
    ficha<&P::generalNivel1C, movimientos | guia>(T::navepeq),
    ficha<&P::generalNivel2A, movimientos>(T::mediana1),
    ficha<&P::generalNivel2B, movimientos>(T::mediana2),
    ficha<&P::generalNivel2C, movimientos>(T::abispa),
    ficha<&P::generalNivel3A, movimientos>(T::navegrande),
    ficha<&P::generalNivel3B, movimientos>(T::zepelin),
    ficha<&P::generalNivel3C, movimientos>(T::rascasio),
    ficha<&P::marinosA>(T::cangrebot),
    ficha<&P::marinosB>(T::purpito),
    ficha<&P::autoMarinos, movimientos>(T::lancha),
    ficha<&P::construccionesA>(T::caseta),
    ficha<&P::minas>(T::mina),
    ficha<&P::cochesPolicia, movimientos>(T::cpolicia),
    ficha<&P::tanques, movimientos>(T::tanque),
    ficha<&P::yates, movimientos>(T::barkito),
    ficha<&P::taxis, movimientos>(T::taxi),
    ficha<&P::construccionesB>(T::barrera0),
    ficha<&P::construccionesC>(T::barrera1),
    ficha<&P::construccionesD>(T::barrera2),
    ficha<&P::construccionesE>(T::barrera3),
    ficha<&P::cochesSimples, movimientos>(T::cocheSimple, &modeloCoche),
    ficha<&P::carrozas>(T::carroza, &modeloCarroza),
    ficha<&P::helicopteros, movimientos>(T::helicoptero),
    ficha<&P::conchas, movimientos>(T::konsha),
    ficha<&P::agregadores>(T::agregador),
    ficha<&P::chispas, fueraDeGuion>(T::chispa),
};

// The classes some code hands out, and their bases.
unsigned clasesDeCodigos() {
    // OR of the class masks of all rows.
    unsigned r = 0;
    for (const FichaCodigo& f : fichas) r |= f.clases;
    return r;
}

}  // namespace

// Linear search; an unknown code gives nullptr.
const FichaCodigo* recorridos::fichaDeCodigo(int codigo) {
    for (const FichaCodigo& f : fichas)
        if (f.codigo == codigo) return &f;
    return nullptr;
}

bool recorridos::admite(int tipo, unsigned bit) {
    // A class no code hands out (a tower, a god) is a single sprite made by
    // its loader, whose kind says nothing of it.
    static const unsigned deCodigos = clasesDeCodigos();
    // A class bit that no row carries is accepted for any kind.
    if ((deCodigos & bit) == 0) return true;
    const FichaCodigo* f = fichaDeCodigo(tipo);
    // Otherwise the kind must have a row that carries the bit; an unknown kind is refused.
    return f && (f->clases & bit) != 0;
}

namespace {

// ---- Moving, drawing and recycling -------------------------------------------

// What the ground and air passes do to an active member: its class's move,
// draw and reset.
struct Acciones {
    // Move step; members that track the hero get his centre X.
    void (*mover)(Pantalla&, Elemento*);
    void (*dibujar)(Pantalla&, Elemento*);
    // Reset, run once a member leaves the screen.
    void (*iniciar)(Elemento*);
};

template <class C>
void moverHaciaJugador(Pantalla& p, Elemento* e) {
    como<C>(e)->mover(p.centroJugadorX());
}
template <class C>
void moverSolo(Pantalla&, Elemento* e) {
    como<C>(e)->mover();
}
template <class C>
void dibujarComo(Pantalla& p, Elemento* e) {
    como<C>(e)->dibujar(p.screen);
}
// Turret enemies are drawn with the hero passed in as well.
void dibujarTorreta(Pantalla& p, Elemento* e) { como<EnemigoConTorreta>(e)->dibujar(p.screen, p.jugador); }
template <class C>
void iniciarComo(Elemento* e) {
    como<C>(e)->iniciar();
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
// These rows mix classes: movement and reset may use one class's method and drawing another's,
// each through its own como cast.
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
    // Pools walked together by recorrer.
    Grupo grupo;
    const Acciones* acciones;
};

// The four barrier pools, walked as one group and all handled as Construcciones.
const Grupo barreras = porIndice(pool<&Pantalla::construccionesB>(), pool<&Pantalla::construccionesC>(),
                                 pool<&Pantalla::construccionesD>(), pool<&Pantalla::construccionesE>());

// Ground tables, one per mission. Rows run in order, so later pools are drawn over earlier ones.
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
// Mines are moved in the air pass of mission one, ahead of the fliers.
const PasoMovimiento minasNivel1[] = {
    {uno(pool<&Pantalla::minas>()), &minas},
};
// Air table, used on every mission.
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
            // Only a flag of exactly 1 counts as active.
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
    // Turret shots start this many pixels from the centre along the turret's direction; unused for
    // the other two kinds.
    int canon;          // muzzle length of a turret
    bool soloEnFinal;   // only once the boss part has begun
};

// The two tower uniques fire only once the boss part has begun.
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
// Common pass, used on every mission after its own table.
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
            Enemigo* enemigo = como<Enemigo>(e);
            if (enemigo->getActivo() != 1) return;
            if (paso.tiro == Tiro::sinFantasma && enemigo->getFantasma() != 0) return;
            if (!enemigo->comprobarDisparo()) return;
            const float cx = enemigo->getCentroX(), cy = enemigo->getCentroY();
            if (paso.tiro != Tiro::torreta) {
                // Centre shots leave from the member's centre with both trailing arguments 0.
                p.disparosEnemigos->crearDisparo(enemigo->getTipo_Disparo(), enemigo->getMov_Disparo(), cx, cy, 0,
                                                 0);
                return;
            }
            // The turret's direction indexes the sine and cosine tables at twice its value.
            const int dir = como<EnemigoConTorreta>(enemigo)->getPosTorreta();
            // Each product is truncated to int before it is added. Y is subtracted because screen
            // Y grows downward, so a positive sine moves the muzzle up. If getCoseno(2 * dir) were
            // 1 and getSeno 0, a tank's shot would start at cx + 55, cy.
            const int x = int(cx + int(p.disparosEnemigos->getCoseno(2 * dir) * paso.canon));
            const int y = int(cy - int(p.disparosEnemigos->getSeno(2 * dir) * paso.canon));
            // Turret shots also carry the direction as their last argument.
            p.disparosEnemigos->crearDisparo(enemigo->getTipo_Disparo(), enemigo->getMov_Disparo(), float(x),
                                             float(y), 0, dir);
        });
    }
}

}  // namespace

// Returns the index of the first inactive, non-null member of the code's pool. It returns -1 for
// an unknown code or a full pool.
int Pantalla::elementoLibre(int codigo) {
    const FichaCodigo* ficha = fichaDeCodigo(codigo);
    if (!ficha) return -1;
    for (int i = 0; i < ficha->pool.tamano; i++) {
        Elemento* e = ficha->pool.miembro(*this, i);
        // The loader gave every member its code's kind, which the casts check
        // against; sparks and pick-ups are made without one and never cast.
        assert(!e || e->getTipoElemento() == codigo || codigo == TipoElemento::chispa ||
               codigo == TipoElemento::agregador);
        if (e && !e->getActivo()) {
            // The whistle plays whenever a free mine slot is found, before the caller uses it.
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
    const Pool& pool = fichaDeCodigo(codigo)->pool;
    // Follower k gets delay k*retardo and offset k*pasoX, k*pasoY. With 3 followers, retardo 10
    // and pasoX 20, the delays are 10, 20, 30 and the X offsets 20, 40, 60. A follower with no
    // free slot is skipped, and the loop goes on.
    for (int k = 1; k <= cantidad; k++) {
        const int i = elementoLibre(codigo);
        if (i < 0) continue;
        como<GeneralNivel1>(pool.miembro(*this, i))->duplicarEnFila(guia, k * retardo, k * pasoX, k * pasoY);
    }
}

// The hero's horizontal centre, truncated to int.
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
    // Mines are handled on mission one only; the common air table follows on any mission.
    if (juego->getNivel() == Nivel::nivel1) mover(*this, minasNivel1);
    mover(*this, aire);
}

void Pantalla::crearDisparoEnemigo() {
    // While the pause counter is above zero, it drops by one and no enemy fires, including the
    // common pass. The bomb and the balls hold it at 40, so fire returns 40 frames after they end.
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
