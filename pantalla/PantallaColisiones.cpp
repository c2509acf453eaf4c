// Collisions: every hit test of the play field, in one fixed order.
#include "Pantalla.h"

#include <cstdlib>

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "BioPic.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "Enemigo2Frames.h"
#include "EnemigoConTorreta.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "JefeFase3.h"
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

// What follows a projectile's hit, in this order.
enum : unsigned {
    // The flags are bits joined with |, and proyectil tests each one with &. A hit comes first.
    // The gift and the reset act only inside the hit branch, and only once the hit leaves the
    // target with no hits to spare. The spark and the spending come last. Without golpear, or with
    // a null golpe, regalo and reiniciar do nothing.
    golpear = 1,    // the target's class takes one hit
    regalo = 2,     // a dead target drops its gift at its centre
    reiniciar = 4,  // a dead target is reset (GeneralNivel3)
    // The spark is placed at the projectile's own x and y, read before the projectile is switched
    // off.
    chispa = 8,     // a spark where the projectile was
    // A spent projectile is switched off. Every later target in the same frame skips it, because
    // proyectil checks bala->getActivo() first. Without this flag, one bullet can go on to hit
    // further targets.
    gastar = 16,    // the projectile is spent
};

// One row of a table run by Colisiones::pasos. The bala and balon fields hold flag sets from the
// enum above, so bullets and balls can have different effects on the same target.
struct PasoColision {
    Grupo grupo;
    // With this set, compartidos gathers member i of every pool in the group and tests each
    // projectile against them in order. Once a gastar target is hit, the next target at that index
    // no longer sees the projectile.
    bool compartido;  // index by index, both targets share each projectile
    Golpe golpe;      // null: the target takes no hit
    unsigned bala;    // consequences of a bullet
    unsigned balon;   // consequences of a ball
    // While p.final <= 0, the row is skipped.
    bool soloEnFinal;
};

// Body tests: the hero dies on contact; `escudoSalva` when the shield saves
// him; `golpe` (may be null) hits the enemy before or after his death.
struct PasoCuerpo {
    Grupo grupo;
    Golpe golpe;
    // When true, the enemy is hit before morirJugador runs. When false, the hit comes after it.
    bool golpeAntes;
    // When true and the shield power is running, the hero survives. The enemy is still hit.
    bool escudoSalva;
    bool soloEnFinal;
};

// hss spends the projectile with a spark; hs spends it with no spark.
const unsigned hss = golpear | chispa | gastar;
const unsigned hs = golpear | gastar;

// Four construction pools grouped index by index, listed in the order C, B, E, D.
const Grupo barrerasCBED = porIndice(pool<&Pantalla::construccionesC>(), pool<&Pantalla::construccionesB>(),
                                     pool<&Pantalla::construccionesE>(), pool<&Pantalla::construccionesD>());
// The mission-3 boss pool. Each of its rows is soloEnFinal.
const Grupo dioses = uno(pool<&Pantalla::jefesFase3>());
const Grupo bioPic = uno(unico<&Pantalla::bioPic>());

// Mines have no golpe. They cannot be destroyed by shots, but they still spark and spend every
// projectile that touches them.
const PasoColision colisionesNivel1[] = {
    {uno(pool<&Pantalla::marinosA>()), false, &golpe<Marinos>, hss, hss, false},
    {uno(pool<&Pantalla::autoMarinos>()), false, &golpe<Enemigo2Frames>, hs, hs, false},
    {uno(pool<&Pantalla::construccionesA>()), false, &golpe<Construcciones>, hss, hss, false},
    {uno(pool<&Pantalla::minas>()), false, nullptr, chispa | gastar, chispa | gastar, false},
};
// Touching a mine kills the hero. No shield saves him and the mine takes no hit.
const PasoCuerpo cuerposNivel1[] = {
    {uno(pool<&Pantalla::minas>()), nullptr, false, false, false},
};
// The two towers are tested after the mine body test, and only once the boss part has begun.
const PasoColision torresNivel1[] = {
    {uno(unico<&Pantalla::torreBalnearioA>()), false, &golpe<TorreBalneario>, hss, hss, true},
    {uno(unico<&Pantalla::torreBalnearioB>()), false, &golpe<TorreBalneario>, hss, hss, true},
};

// marinosA and marinosB are tested in pairs that share each projectile. Several rows spark only
// for balls: hs for bullets, hss for balls.
const PasoColision colisionesNivel2[] = {
    {porIndice(pool<&Pantalla::marinosA>(), pool<&Pantalla::marinosB>()), true, &golpe<Marinos>, hss, hss, false},
    {uno(pool<&Pantalla::autoMarinos>()), false, &golpe<Enemigo2Frames>, hs, hss, false},
    {uno(pool<&Pantalla::yates>()), false, &golpe<EnemigoConTorreta>, hss, hss, false},
    {uno(pool<&Pantalla::cochesPolicia>()), false, &golpe<CochePolicia>, hss, hss, false},
    {uno(pool<&Pantalla::conchas>()), false, &golpe<Concha>, hss, hss, false},
    {uno(pool<&Pantalla::tanques>()), false, &golpe<EnemigoConTorreta>, hss, hss, false},
    {uno(pool<&Pantalla::taxis>()), false, &golpe<Taxi>, hss, hss, false},
    {uno(pool<&Pantalla::cochesSimples>()), false, &golpe<CocheSimple>, hs, hss, false},
    {barrerasCBED, false, &golpe<Construcciones>, hs, hss, false},
};

// Floats carry regalo, so a float killed by a shot drops its gift at its centre.
const PasoColision colisionesNivel3[] = {
    {uno(pool<&Pantalla::cochesPolicia>()), false, &golpe<CochePolicia>, hss, hss, false},
    {uno(pool<&Pantalla::tanques>()), false, &golpe<EnemigoConTorreta>, hss, hss, false},
    {uno(pool<&Pantalla::taxis>()), false, &golpe<Taxi>, hss, hss, false},
    {uno(pool<&Pantalla::cochesSimples>()), false, &golpe<CocheSimple>, hs, hs, false},
    {uno(pool<&Pantalla::carrozas>()), false, &golpe<Carroza>, hss | regalo, hss | regalo, false},
    {barrerasCBED, false, &golpe<Construcciones>, hs, hss, false},
    {dioses, false, &golpe<JefeFase3>, hss, hss, true},
};
const PasoCuerpo cuerposNivel3[] = {
    {dioses, nullptr, false, false, true},
};
// The BioPic row has no golpe. During the final it only absorbs shots.
const PasoColision bioPicNivel3[] = {
    {bioPic, false, nullptr, chispa | gastar, chispa | gastar, true},
};
const PasoCuerpo cuerpoBioPicNivel3[] = {
    {bioPic, nullptr, false, false, true},
};

// A GeneralNivel3 killed by a shot drops its gift and is then restarted with iniciar.
const unsigned grande = hss | regalo | reiniciar;
// These flyer tables run at every level, after the pick-ups and the enemy shots.
const PasoColision colisionesVoladores[] = {
    {uno(pool<&Pantalla::generalNivel1A>()), false, &golpe<GeneralNivel1>, hs, hs, false},
    {uno(pool<&Pantalla::generalNivel1B>()), false, &golpe<GeneralNivel1>, hs, hs, false},
    {uno(pool<&Pantalla::generalNivel1C>()), false, &golpe<GeneralNivel1>, hs, hs, false},
    {uno(pool<&Pantalla::helicopteros>()), false, &golpe<Enemigo2Frames>, hs, hs, false},
    {uno(pool<&Pantalla::generalNivel2A>()), false, &golpe<GeneralNivel2>, hss, hss, false},
    {uno(pool<&Pantalla::generalNivel2B>()), false, &golpe<GeneralNivel2>, hss, hss, false},
    {uno(pool<&Pantalla::generalNivel2C>()), false, &golpe<GeneralNivel2>, hss, hss, false},
    {uno(pool<&Pantalla::generalNivel3A>()), false, &golpe<GeneralNivel3>, grande, grande, false},
    {uno(pool<&Pantalla::generalNivel3B>()), false, &golpe<GeneralNivel3>, grande, grande, false},
    {uno(pool<&Pantalla::generalNivel3C>()), false, &golpe<GeneralNivel3>, grande, grande, false},
};
// Level-3 and level-2 generals take their hit before the hero dies, and no shield saves him from
// them. Helicopters and level-1 generals take their hit after, and the shield can save him.
const PasoCuerpo cuerposVoladores[] = {
    {uno(pool<&Pantalla::generalNivel3A>()), &golpeReiniciando<GeneralNivel3>, true, false, false},
    {uno(pool<&Pantalla::generalNivel3B>()), &golpeReiniciando<GeneralNivel3>, true, false, false},
    {uno(pool<&Pantalla::generalNivel3C>()), &golpeReiniciando<GeneralNivel3>, true, false, false},
    {uno(pool<&Pantalla::generalNivel2A>()), &golpe<GeneralNivel2>, true, false, false},
    {uno(pool<&Pantalla::generalNivel2B>()), &golpe<GeneralNivel2>, true, false, false},
    {uno(pool<&Pantalla::generalNivel2C>()), &golpe<GeneralNivel2>, true, false, false},
    {uno(pool<&Pantalla::helicopteros>()), &golpe<Enemigo2Frames>, false, true, false},
    {uno(pool<&Pantalla::generalNivel1C>()), &golpe<GeneralNivel1>, false, true, false},
    {uno(pool<&Pantalla::generalNivel1A>()), &golpe<GeneralNivel1>, false, true, false},
    {uno(pool<&Pantalla::generalNivel1B>()), &golpe<GeneralNivel1>, false, true, false},
};

// A target is open only when it is non-null, not a ghost and active. Empty pool slots are passed
// over this way.
bool abierto(Elemento* e) { return e && !e->getFantasma() && e->getActivo(); }

class Colisiones {
public:
    // Built anew on each comprobarColisiones call. It keeps the screen and the hero's shot set for
    // that frame's tests.
    explicit Colisiones(Pantalla& p) : p(p), disparos(p.jugador->getDisparoJugador()) {}

    template <size_t N>
    void pasos(const PasoColision (&tabla)[N]) {
        for (const PasoColision& paso : tabla) {
            // Boss-only rows wait until p.final is above 0.
            if (paso.soloEnFinal && p.final <= 0) continue;
            if (paso.compartido)
                compartidos(paso);
            else
                recorrer(p, paso.grupo, [&](Elemento* e) {
                    // A lone target is wrapped in a one-element array, so single and shared rows
                    // go through the same pasadas.
                    Elemento* uno[1] = {e};
                    pasadas(paso, uno, 1);
                });
        }
    }

    template <size_t N>
    void cuerpos(const PasoCuerpo (&tabla)[N]) {
        for (const PasoCuerpo& paso : tabla) {
            if (paso.soloEnFinal && p.final <= 0) continue;
            recorrer(p, paso.grupo, [&](Elemento* e) {
                // The row is skipped when the enemy is closed, when the hero is not in the playing
                // state, when he is a ghost (1), or when the two do not touch.
                if (!abierto(e) || p.jugador->getEstado() != EstadoJugador::jugando ||
                    p.jugador->getFantasma() == 1 || !e->colision(p.jugador))
                    return;
                if (paso.golpe && paso.golpeAntes) paso.golpe(e, p.audio, p.juego, p.explosion);
                // The hero dies unless the row allows the shield and the shield is running.
                if (!paso.escudoSalva || !escudado()) p.morirJugador();
                if (paso.golpe && !paso.golpeAntes) paso.golpe(e, p.audio, p.juego, p.explosion);
            });
        }
    }

    void agregadores() {
        for (Agregador* a : p.agregadores) {
            // Only open pick-ups that touch the hero are collected.
            if (!abierto(a) || !a->colision(p.jugador)) continue;
            Juego* juego = p.juego;
            switch (a->getTipo()) {
            case TipoAgregador::agPoder:
                juego->addBarraPoder();
                // The check reads the bar after the increment. A value of 1 or 2 plays the plain
                // sound. At 3 or more, a power is added and one of three sounds is played.
                if (juego->getBarraPoder() <= 2) {
                    p.audio->playSonido(EfectoSonido::ag_poder);
                } else {
                    juego->addPoderes();
                    static const int tope[3] = {EfectoSonido::energiatope0, EfectoSonido::energiatope1,
                                                EfectoSonido::energiatope2};
                    // rand() % 3 picks index 0, 1 or 2 of tope.
                    p.audio->playSonido(tope[std::rand() % 3]);
                }
                break;
            case TipoAgregador::agVida:
                juego->addVidas();
                p.audio->playSonido(EfectoSonido::ag_vidagratis);
                break;
            case TipoAgregador::agDisparo:
                juego->addTipoDisparo();
                // Only shot types 1 and 2 have a pick-up sound; any other value stays silent.
                if (juego->getTipoDisparo() == 1) p.audio->playSonido(EfectoSonido::ag_disparo_laser);
                if (juego->getTipoDisparo() == 2) p.audio->playSonido(EfectoSonido::ag_disparo_triple);
                break;
            default:
                break;
            }
            // Every collected pick-up is restarted with iniciar, whatever its type.
            a->iniciar();
        }
    }

    void disparosEnemigos() {
        // colisionConJugador is called first. Its result kills the hero only when he is not a
        // ghost and not shielded.
        if (p.disparosEnemigos->colisionConJugador() && p.jugador->getFantasma() != 1 && !escudado())
            p.morirJugador();
        // Each hero bullet, but no ball, is tested against the enemy shots.
        for (int j = 0; j < DisparoJugador::numDisparos; j++)
            p.disparosEnemigos->colisionConDisparosJugador(disparos->getDisparo(j), p.explosion, p.audio);
    }

private:
    bool escudado() { return p.juego->getPoderActivo() && p.juego->getPoderSel() == TipoPoder::escudo; }

    // A bullet pass and then a ball pass over the targets of one turn.
    void pasadas(const PasoColision& paso, Elemento** objetivos, int n) {
        for (int j = 0; j < DisparoJugador::numDisparos; j++)
            for (int k = 0; k < n; k++) proyectil(paso, paso.bala, objetivos[k], disparos->getDisparo(j));
        // Balls take part only while balonesActivos is set.
        if (!p.balonesActivos) return;
        for (int j = 0; j < DisparoJugador::numBalones; j++)
            for (int k = 0; k < n; k++) proyectil(paso, paso.balon, objetivos[k], disparos->getBalon(j));
    }

    void compartidos(const PasoColision& paso) {
        const Grupo& g = paso.grupo;
        // The size of the first pool bounds the index for every pool in the group. Slots where
        // miembro gives null are left out, so n counts only the present targets, at most 4.
        for (int i = 0; i < g.pools[0].tamano; i++) {
            Elemento* objetivos[4];
            int n = 0;
            for (int k = 0; k < g.numPools; k++)
                if (Elemento* e = g.pools[k].miembro(p, i)) objetivos[n++] = e;
            pasadas(paso, objetivos, n);
        }
    }

    void proyectil(const PasoColision& paso, unsigned efectos, Elemento* objetivo, Elemento* bala) {
        // The test needs an open target, a live projectile and an overlap.
        if (!abierto(objetivo) || !bala->getActivo() || !objetivo->colision(bala)) return;
        if ((efectos & golpear) && paso.golpe) {
            // golpe returns the hits the target has left, and 0 or less means it died. For
            // example, a target left with 1 hit dies on the next shot.
            const int quedan = paso.golpe(objetivo, p.audio, p.juego, p.explosion);
            if (quedan <= 0) {
                Enemigo* enemigo = como<Enemigo>(objetivo);
                // A gift type of ninguno drops nothing.
                if ((efectos & regalo) && enemigo->getTipoRegalo() != TipoAgregador::ninguno)
                    p.crearAgregador(enemigo->getTipoRegalo(), int(enemigo->getCentroX()),
                                     int(enemigo->getCentroY()));
                if (efectos & reiniciar) como<GeneralNivel3>(objetivo)->iniciar();
            }
        }
        // The spark also comes with no golpe, as for mines and BioPic.
        if (efectos & chispa) p.crearChispa(bala->getX(), bala->getY());
        if (efectos & gastar) bala->setActivo(0);
    }

    Pantalla& p;
    DisparoJugador* disparos;
};

}  // namespace

// Tables run in a fixed order, and a projectile spent by an earlier row is inactive for every
// later one. So earlier rows win a bullet that overlaps two targets. Levels outside 1 to 3 get
// only the common steps.
void Pantalla::comprobarColisiones() {
    Colisiones c(*this);
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        c.pasos(colisionesNivel1);
        c.cuerpos(cuerposNivel1);
        c.pasos(torresNivel1);
        break;
    case Nivel::nivel2:
        c.pasos(colisionesNivel2);
        break;
    case Nivel::nivel3:
        c.pasos(colisionesNivel3);
        c.cuerpos(cuerposNivel3);
        c.pasos(bioPicNivel3);
        c.cuerpos(cuerpoBioPicNivel3);
        break;
    default:
        break;
    }
    c.agregadores();
    c.disparosEnemigos();
    c.pasos(colisionesVoladores);
    c.cuerpos(cuerposVoladores);
}
