/*
 * Runs mission-script rows on the game screen. ejecutar finds the rows of one cycle label by
 * binary search and passes each to ejecutarFila, which dispatches on the row's action. Spawn rows
 * go to aparecer: it takes a free slot of the code's pool, applies gift, model, placement,
 * scripted steps and formation, and activates the member. miembro and the local colocar let a
 * placement be measured on the member with the same slot in another pool. When etiquetasEjecutadas
 * is set, every label that runs is recorded in it.
 */
#include "InterpreteGuion.h"

#include <algorithm>
#include <cassert>

#include "Agregador.h"
#include "Audio.h"
#include "ElCano.h"
#include "GeneralNivel1.h"
#include "Intercom.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Mina.h"
#include "Pantalla.h"
#include "Recorridos.h"

using namespace recorridos;

namespace {

// A placement measured on the element placed, or on the member with the
// same slot of another pool.
float colocar(Pantalla& p, const Colocacion& c, Elemento* e, int slot) {
    // With medidaDe set, the size comes from member `slot` of that code's pool. For example, with
    // slot 3 it is member 3 of the other pool, not of this one.
    Elemento* medida = c.medidaDe >= 0 ? InterpreteGuion::miembro(p, c.medidaDe, slot) : e;
    // Falls back to the placed element when that code is not scripted or its pool has no member
    // `slot`.
    if (!medida) medida = e;
    return float(valorColocacion(c, medida->getAncho(), medida->getAlto(), p.anchoJuego, p.altoJuego));
}

}  // namespace

std::vector<std::pair<const Guion*, int>>* InterpreteGuion::etiquetasEjecutadas = nullptr;

Elemento* InterpreteGuion::miembro(Pantalla& p, int codigo, int i) {
    const FichaCodigo* ficha = fichaDeCodigo(codigo);
    // Null for unknown codes, codes not marked enGuion, and any i outside 0 to tamano - 1.
    if (!ficha || !ficha->enGuion || i < 0 || i >= ficha->pool.tamano) return nullptr;
    return ficha->pool.miembro(p, i);
}

void InterpreteGuion::ejecutar(Pantalla& p, const Guion& guion, int ciclo) {
    const FilaGuion* fin = guion.filas + guion.numFilas;
    // A label is found by its cycle: the rows must come in ascending order.
    assert(std::is_sorted(guion.filas, fin, [](const FilaGuion& a, const FilaGuion& b) { return a.ciclo < b.ciclo; }));
    // Points at the first row whose cycle is not below `ciclo`. With rows at cycles 10, 20, 20, 30
    // and ciclo 20, it lands on the first 20 and both rows run. With ciclo 25 it lands on 30, so
    // no row runs and nothing is recorded.
    const FilaGuion* f = std::lower_bound(guion.filas, fin, ciclo,
                                          [](const FilaGuion& fila, int c) { return fila.ciclo < c; });
    // Recorded once per label, and only when at least one row carries it.
    if (etiquetasEjecutadas && f != fin && f->ciclo == ciclo) etiquetasEjecutadas->emplace_back(&guion, ciclo);
    for (; f != fin && f->ciclo == ciclo; ++f) ejecutarFila(p, guion, *f);
}

Elemento* InterpreteGuion::aparecer(Pantalla& p, const FilaGuion& f) {
    const FichaCodigo* clase = fichaDeCodigo(f.codigo);
    // Aggregators are never spawned here; they come only from the agregador and agregadorColocado
    // actions.
    if (!clase || !clase->enGuion || f.codigo == TipoElemento::agregador) return nullptr;
    const int slot = p.elementoLibre(f.codigo);
    // With no free slot the row is dropped without any trace.
    if (slot < 0) return nullptr;
    Elemento* e = clase->pool.miembro(p, slot);
    if (!e) return nullptr;
    // Every spawnable scripted code is handled as an Enemigo; in debug builds como asserts that
    // the kind allows it.
    Enemigo* enemigo = como<Enemigo>(e);

    if (f.regalo >= 0) enemigo->setTipoRegalo(f.regalo);
    if (f.modelo >= 0 && clase->modelo) clase->modelo(e, f.modelo);
    e->setX(colocar(p, f.x, e, slot));
    e->setY(colocar(p, f.y, e, slot));
    if (f.codigo == TipoElemento::mina && f.direccion >= 0) como<Mina>(e)->direccion(f.direccion);
    e->setActivo(1);
    for (const PasoGuion& paso : f.pasos) {
        // Movement steps need the class's movimiento handler. Without one they are skipped, as are
        // steps of any other type.
        if (paso.tipo == PasoGuion::movimiento && clase->movimiento)
            clase->movimiento(e, paso);
        else if (paso.tipo == PasoGuion::disparo)
            enemigo->addDisparo(paso.a, paso.b, paso.c, paso.d, paso.e);
    }
    // Last: the followers copy the leader's place and whole movement table.
    if (clase->guiaFormacion && f.formacion.cantidad > 0)
        p.crearFormacionEnFila(como<GeneralNivel1>(e), f.formacion.cantidad, f.formacion.retardo,
                               f.formacion.codigo, f.formacion.pasoX, f.formacion.pasoY);
    return e;
}

void InterpreteGuion::ejecutarFila(Pantalla& p, const Guion& guion, const FilaGuion& f) {
    switch (f.accion) {
    case AccionGuion::aparecer:
        aparecer(p, f);
        break;
    case AccionGuion::agregador: {
        const int slot = p.elementoLibre(TipoElemento::agregador);
        if (slot < 0) break;
        p.agregadores[slot]->setTipo(f.valor);
        p.agregadores[slot]->setActivo(1);
        break;
    }
    case AccionGuion::abrirConversacion:
        // Opens only the conversation the game state expects for this phase; any other value does
        // nothing.
        if (p.juego->getConversacionParaAbrirEnFase() == f.valor)
            p.intercom->abrirIntercom(p.juego->getNivel(), f.valor, p.audio);
        break;
    case AccionGuion::cerrarConversacion:
        p.juego->setHacerClip(0);
        p.intercom->cerrarIntercom(p.audio);
        break;
    case AccionGuion::puntoControl:
        p.juego->setZonaSobrepasada(ZonaSobrepasada::zonaMitad);
        break;
    case AccionGuion::inicioJefe:
        // Only levels 1 to 3 have a boss start; any other level ignores the row.
        if (guion.nivel == Nivel::nivel1) p.initFinalNivel1();
        if (guion.nivel == Nivel::nivel2) p.initFinalNivel2();
        if (guion.nivel == Nivel::nivel3) p.initFinalNivel3();
        break;
    case AccionGuion::musicaSecundaria:
        p.audio->empezarMusicaSecundaria(f.valor);
        break;
    case AccionGuion::finMusicaSecundaria:
        p.audio->terminarMusicaSecundaria();
        break;
    case AccionGuion::velocidadMapa:
        p.mapa->setVelocidad(f.valor);
        // A negative parado leaves the map-stopped flag as it is; 0 clears it and any other value
        // sets it.
        if (f.parado >= 0) p.juego->setMapaParado(f.parado != 0);
        break;
    case AccionGuion::entraBarco:
        // On screens without elCano the ship rows are skipped.
        if (!p.elCano) break;
        p.elCano->iniciar();
        p.elCano->setActivo(1);
        break;
    case AccionGuion::velocidadBarco:
        if (p.elCano) p.elCano->setVelocidad(f.valor);
        break;
    case AccionGuion::rampaBarco:
        if (p.elCano) p.elCano->setRampaAbierta(f.valor != 0);
        break;
    case AccionGuion::cartel:
        p.dibujarCartelComoJugar(f.valor);
        break;
    case AccionGuion::disparoJugador:
        p.jugador->crearDisparo(p.juego, p.audio);
        break;
    case AccionGuion::agregadorColocado: {
        const int slot = p.elementoLibre(TipoElemento::agregador);
        if (slot < 0) break;
        Agregador* a = p.agregadores[slot];
        a->setTipo(f.valor);
        a->setActivo(1);
        // Placed like a spawn, measured on the aggregator itself or on another pool's same slot.
        // The row must carry at least one step, whose c and d go to setAgDX and setAgDY.
        a->setAgX(int(colocar(p, f.x, a, slot)));
        a->setAgY(int(colocar(p, f.y, a, slot)));
        a->setAgDX(f.pasos[0].c);
        a->setAgDY(f.pasos[0].d);
        break;
    }
    case AccionGuion::usarPoder:
        // The power is selected first, so usarPoder acts on the scripted one.
        p.juego->setPoderSel(f.valor);
        p.usarPoder();
        break;
    case AccionGuion::llamadaComoJugar:
        p.intercom->abrirIntercomComoJugar(p.audio);
        break;
    case AccionGuion::conversacionComoJugar:
        // Answered as SPACE answers a call in a mission.
        p.guardarImg();
        p.estado = EstadoPantalla::enIntercom;
        p.intercom->cargarAnimacionComoJugar();
        p.audio->terminarIntercom();
        break;
    case AccionGuion::cerrarPaneles:
        p.empezarCierrePaneles();
        break;
    case AccionGuion::volverAlMenu:
        // Only the state changes; the main loop acts on it.
        p.estado = EstadoPantalla::enOpciones;
        break;
    default:
        break;
    }
}
