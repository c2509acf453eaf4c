#include "Carroza.h"

#include "Audio.h"
#include "Explosion.h"
#include "TipoElemento.h"

namespace {

const char* const archivoCarrozas = "data/carrozas.zim";

const int puntos = 500;
const int framesPorModelo = 4;
const int frameRestos = 3;  // of a model's four
const int periodoAnimacion = 8;

// The float's slow stretch, in its own cycles (after the first, up to the
// second).
const int inicioLento = 90, finLento = 189;

// The five explosions of its death, from its centre.
const struct {
    int tipo;
    float dx, dy;
} estallidos[] = {
    {TipoElemento::expMed0, -40, -20}, {TipoElemento::expNavemed, 30, -80}, {TipoElemento::expNavemed, -10, -60},
    {TipoElemento::expgrande, 0, 0},   {TipoElemento::expMed1, 0, 80},
};

}  // namespace

Carroza::Carroza() { crearSprites(); }

Carroza::Carroza(int n) : Enemigo(n) { crearSprites(); }

void Carroza::crearSprites() {
    impactosParaMorir = impactos;
    tractor = new Elemento(1);
    Frame f;
    f.loadFromRAR(archivoCarrozas, "tractor.zimp");
    tractor->addFrame(f);
    fuego0 = new Elemento(3);
    fuego1 = new Elemento(3);
    humo = new Elemento(3);
}

Carroza::~Carroza() {
    // The tractor's picture is this float's own; the fires' are shared.
    tractor->listaFrames[0].unLoad();
    delete tractor;
    delete fuego0;
    delete fuego1;
    delete humo;
}

void Carroza::selCarroza(int k) {
    modelo = k;
    selFrame(framesPorModelo * k);
}

void Carroza::mover(int) {
    ciclos++;
    addY(ciclos > inicioLento && ciclos <= finLento ? 1.0f : 3.0f);
}

void Carroza::dibujar(SDL_Surface* destino) {
    if (fueraLimitesDePantalla()) iniciar();

    tractor->x = x + float(getAncho() / 2 - tractor->getAncho() / 2);
    tractor->y = y + float(getAlto());
    tractor->dibujar(destino);

    const int primero = framesPorModelo * modelo;
    if (impactosParaMorir <= 0) {
        selFrame(primero + frameRestos);
    } else {
        if (ciclos % periodoAnimacion == 0) selFrame(actualFrame + paso);
        if (actualFrame == primero) paso = 1;
        if (actualFrame == primero + 2) paso = -1;
    }
    volcar(destino, true);

    // Damage sprites: shown from these hits left down, next frame on their
    // own period, placed by model (c_demonio is wider).
    static const struct {
        Elemento* Carroza::*sprite;
        int impactos, periodo;
        int xDemonio, yDemonio, x, y;
    } danos[] = {
        {&Carroza::fuego0, 24, 3, 65, 5, 10, 5},
        {&Carroza::humo, 17, 8, 145, 55, 70, 55},
        {&Carroza::fuego1, 9, 3, 70, 95, 60, 95},
    };
    for (const auto& d : danos) {
        if (impactosParaMorir > d.impactos) continue;
        Elemento* e = this->*d.sprite;
        if (ciclos % d.periodo == 0) e->selSiguienteFrame();
        const bool demonio = modelo == ModeloCarroza::c_demonio;
        e->x = x + float(demonio ? d.xDemonio : d.x);
        e->y = y + float(demonio ? d.yDemonio : d.y);
        e->dibujar(destino);
    }
}

int Carroza::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    // A wreck is dead already: nothing scores, sounds or explodes again.
    if (impactosParaMorir <= 0) return impactosParaMorir;
    impactosParaMorir--;
    if (impactosParaMorir > 0) return impactosParaMorir;
    const float cx = getCentroX(), cy = getCentroY();
    premiarMuerte(audio, juego, EfectoSonido::exp_jefes, puntos);
    setFantasma(1);
    if (explosion)
        for (const auto& e : estallidos) explosion->crearExplosion(e.tipo, cx + e.dx, cy + e.dy);
    return impactosParaMorir;
}

void Carroza::iniciar() {
    Enemigo::iniciar();
    impactosParaMorir = impactos;
    selFrame(0);
    paso = 1;
    setFantasma(0);
}
