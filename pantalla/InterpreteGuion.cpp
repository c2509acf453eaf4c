#include "InterpreteGuion.h"

#include <algorithm>
#include <cassert>

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "ElCano.h"
#include "EnemigoConTorreta.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Intercom.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Marinos.h"
#include "Mina.h"
#include "Pantalla.h"
#include "Recorridos.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Yate.h"

using namespace recorridos;

namespace {

// How a pool's class takes a row: its movement entries (through the
// addMovimiento of the class or of its nearest base that has one), its
// model, and whether it leads formations.
struct ClaseDePool {
    int codigo;
    void (*movimiento)(Elemento*, const PasoGuion&);  // null: the class takes none
    void (*modelo)(Elemento*, int);                   // null: the class has none
    bool guiaFormacion;
};

template <class C>
void moverComo(Elemento* e, const PasoGuion& m) {
    static_cast<C*>(e)->addMovimiento(m.a, m.b, m.c, m.d, m.e);
}

void modeloCoche(Elemento* e, int m) { static_cast<CocheSimple*>(e)->selCoche(m); }
void modeloCarroza(Elemento* e, int m) { static_cast<Carroza*>(e)->selCarroza(m); }

namespace T = TipoElemento;

const ClaseDePool clases[] = {
    {T::gaviota1, &moverComo<GeneralNivel1>, nullptr, true},
    {T::gaviota2, &moverComo<GeneralNivel1>, nullptr, true},
    {T::navepeq, &moverComo<GeneralNivel1>, nullptr, true},
    {T::mediana1, &moverComo<GeneralNivel2>, nullptr, false},
    {T::mediana2, &moverComo<GeneralNivel2>, nullptr, false},
    {T::abispa, &moverComo<GeneralNivel2>, nullptr, false},
    {T::navegrande, &moverComo<GeneralNivel3>, nullptr, false},
    {T::zepelin, &moverComo<GeneralNivel3>, nullptr, false},
    {T::rascasio, &moverComo<GeneralNivel3>, nullptr, false},
    {T::cangrebot, nullptr, nullptr, false},
    {T::purpito, nullptr, nullptr, false},
    {T::lancha, &moverComo<GeneralNivel1>, nullptr, false},
    {T::caseta, nullptr, nullptr, false},
    {T::mina, nullptr, nullptr, false},
    {T::cpolicia, &moverComo<CochePolicia>, nullptr, false},
    {T::tanque, &moverComo<EnemigoConTorreta>, nullptr, false},
    {T::barkito, &moverComo<EnemigoConTorreta>, nullptr, false},
    {T::taxi, &moverComo<Taxi>, nullptr, false},
    {T::cocheSimple, &moverComo<CocheSimple>, &modeloCoche, false},
    {T::barrera0, nullptr, nullptr, false},
    {T::barrera1, nullptr, nullptr, false},
    {T::barrera2, nullptr, nullptr, false},
    {T::barrera3, nullptr, nullptr, false},
    {T::carroza, nullptr, &modeloCarroza, false},
    {T::helicoptero, &moverComo<GeneralNivel1>, nullptr, false},
    {T::konsha, &moverComo<Concha>, nullptr, false},
    {T::agregador, nullptr, nullptr, false},
};

const ClaseDePool* claseDe(int codigo) {
    for (const ClaseDePool& c : clases)
        if (c.codigo == codigo) return &c;
    return nullptr;
}

// A placement measured on the element placed, or on the member with the
// same slot of another pool.
float colocar(Pantalla& p, const Colocacion& c, Elemento* e, int slot) {
    Elemento* medida = c.medidaDe >= 0 ? InterpreteGuion::miembro(p, c.medidaDe, slot) : e;
    if (!medida) medida = e;
    return float(valorColocacion(c, medida->getAncho(), medida->getAlto(), p.anchoJuego, p.altoJuego));
}

}  // namespace

std::vector<std::pair<const Guion*, int>>* InterpreteGuion::etiquetasEjecutadas = nullptr;

Elemento* InterpreteGuion::miembro(Pantalla& p, int codigo, int i) {
    const ClaseDePool* c = claseDe(codigo);
    const Pool* pool = c ? poolDeCodigo(codigo) : nullptr;
    if (!pool || i < 0 || i >= pool->tamano) return nullptr;
    return pool->miembro(p, i);
}

void InterpreteGuion::ejecutar(Pantalla& p, const Guion& guion, int ciclo) {
    const FilaGuion* fin = guion.filas + guion.numFilas;
    // A label is found by its cycle: the rows must come in ascending order.
    assert(std::is_sorted(guion.filas, fin, [](const FilaGuion& a, const FilaGuion& b) { return a.ciclo < b.ciclo; }));
    const FilaGuion* f = std::lower_bound(guion.filas, fin, ciclo,
                                          [](const FilaGuion& fila, int c) { return fila.ciclo < c; });
    if (etiquetasEjecutadas && f != fin && f->ciclo == ciclo) etiquetasEjecutadas->emplace_back(&guion, ciclo);
    for (; f != fin && f->ciclo == ciclo; ++f) ejecutarFila(p, guion, *f);
}

Elemento* InterpreteGuion::aparecer(Pantalla& p, const FilaGuion& f) {
    const ClaseDePool* clase = claseDe(f.codigo);
    if (!clase || f.codigo == TipoElemento::agregador) return nullptr;
    const int slot = p.elementoLibre(f.codigo);
    if (slot < 0) return nullptr;
    Elemento* e = poolDeCodigo(f.codigo)->miembro(p, slot);
    if (!e) return nullptr;
    Enemigo* enemigo = static_cast<Enemigo*>(e);

    if (f.regalo >= 0) enemigo->setTipoRegalo(f.regalo);
    if (f.modelo >= 0 && clase->modelo) clase->modelo(e, f.modelo);
    e->setX(colocar(p, f.x, e, slot));
    e->setY(colocar(p, f.y, e, slot));
    if (f.codigo == TipoElemento::mina && f.direccion >= 0) static_cast<Mina*>(e)->direccion(f.direccion);
    e->setActivo(1);
    for (const PasoGuion& paso : f.pasos) {
        if (paso.tipo == PasoGuion::movimiento && clase->movimiento)
            clase->movimiento(e, paso);
        else if (paso.tipo == PasoGuion::disparo)
            enemigo->addDisparo(paso.a, paso.b, paso.c, paso.d, paso.e);
    }
    // Last: the followers copy the leader's place and whole movement table.
    if (clase->guiaFormacion && f.formacion.cantidad > 0)
        p.crearFormacionEnFila(static_cast<GeneralNivel1*>(e), f.formacion.cantidad, f.formacion.retardo,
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
        if (f.parado >= 0) p.juego->setMapaParado(f.parado != 0);
        break;
    case AccionGuion::entraBarco:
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
        a->setAgX(int(colocar(p, f.x, a, slot)));
        a->setAgY(int(colocar(p, f.y, a, slot)));
        a->setAgDX(f.pasos[0].c);
        a->setAgDY(f.pasos[0].d);
        break;
    }
    case AccionGuion::usarPoder:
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
        p.estado = EstadoPantalla::enOpciones;
        break;
    default:
        break;
    }
}
