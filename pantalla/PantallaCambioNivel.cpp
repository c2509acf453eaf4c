// The level change: titles, the release of the old mission, the new
// mission's loader and its intro; the shortcut to the next mission.
#include <SDL_mixer.h>
#include <malloc.h>

#include <vector>

#include "Audio.h"
#include "AutoMarino.h"
#include "BioPic.h"
#include "CargaFotos.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "ElCano.h"
#include "Elemento.h"
#include "Fotos.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Marinos.h"
#include "Mina.h"
#include "Pantalla.h"
#include "SDL_Animation.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

namespace {

// What a mission's loader made: its pictures, each freed once however many
// sprites show it, and its objects, deleted. Every pointer is left null.
class Liberacion {
public:
    Liberacion() = default;
    Liberacion(const Liberacion&) = delete;
    Liberacion& operator=(const Liberacion&) = delete;
    ~Liberacion() {
        for (SDL_Surface* s : fotos) SDL_FreeSurface(s);
    }

    void fotosDe(Elemento* e) { Fotos::apartar(e, fotos); }

    template <class T>
    void sprite(T*& e) {
        fotosDe(e);
        delete e;
        e = nullptr;
    }

    // The members of a pool show the pictures of member 0.
    template <class T, int N>
    void pool(T* (&p)[N]) {
        fotosDe(p[0]);
        for (T*& e : p) {
            delete e;
            e = nullptr;
        }
    }

private:
    std::vector<SDL_Surface*> fotos;
};

void liberarMarinos(Pantalla& p, Liberacion& l) {
    l.pool(p.marinosA);
    l.pool(p.marinosB);
    l.pool(p.autoMarinos);
    l.pool(p.yates);
}

void liberarAutomoviles(Pantalla& p, Liberacion& l) {
    l.pool(p.cochesPolicia);
    l.pool(p.tanques);
    l.pool(p.taxis);
    l.pool(p.cochesSimples);
    l.pool(p.construccionesB);
    l.pool(p.construccionesC);
    l.pool(p.construccionesD);
    l.pool(p.construccionesE);
}

// Bosses that load and free their own pictures.
template <class T>
void liberarJefe(T*& jefe) {
    if (jefe) jefe->unLoad();
    delete jefe;
    jefe = nullptr;
}

}  // namespace

void Pantalla::initSpriteNivel(int n) {
    descartarEscenasPreparadas();
    if (n != juego->getNivel()) {
        const int anterior = juego->getNivel();
        juego->setNivel(n);
        cargaFotos::rotular(tituloNumeroFase, fuente, juego->getTituloNumeroFase(), 255, 230, 23);
        cargaFotos::rotular(tituloNombreFase, fuente, juego->getTituloNombreFase(), 255, 255, 255);
        if (anterior >= 0) unLoadSpriteNivel(anterior);
        switch (n) {
        case Nivel::nivelComoJugar: initNivelComoJugar(); break;
        case Nivel::nivel1: initNivel1(); break;
        case Nivel::nivel2: initNivel2(); break;
        case Nivel::nivel3: initNivel3(); break;
        default: break;
        }
        // Neither the intro nor the game shows the loading background.
        Fotos::quitar(fondoPresentacion, 0);
    }
    // Read before play: a pause or an answered call would read it in its frame.
    leerNegro();
    // Also for the same mission again: its boss freed some of its tunes.
    if (audio) audio->prepararMusicas(n);
    // What the previous mission held goes back to the system.
    malloc_trim(0);
    cargarIntro();
    presentacion();
}

// Everything the mission's loader made goes: each picture once, and the
// objects, which the next loader makes anew.
void Pantalla::unLoadSpriteNivel(int nivel) {
    Liberacion l;
    switch (nivel) {
    case Nivel::nivelComoJugar:
        l.sprite(pulsa);
        l.sprite(flechas);
        l.sprite(carteles);
        break;
    case Nivel::nivel1:
        liberarMarinos(*this, l);
        l.pool(construccionesA);
        l.pool(minas);
        liberarJefe(jefeFase1);
        // Both towers show the pictures of the first.
        l.sprite(torreBalnearioA);
        l.sprite(torreBalnearioB);
        break;
    case Nivel::nivel2:
        liberarMarinos(*this, l);
        liberarAutomoviles(*this, l);
        l.pool(conchas);
        l.sprite(puente);
        l.sprite(espuma);
        liberarJefe(jefeFase2);
        delete elCano;  // it frees its own pictures
        elCano = nullptr;
        break;
    case Nivel::nivel3:
        liberarAutomoviles(*this, l);
        // The floats' fires and smoke are the gods' too.
        for (Carroza* c : carrozas) {
            if (!c) continue;
            l.fotosDe(c->fuego0);
            l.fotosDe(c->fuego1);
            l.fotosDe(c->humo);
        }
        l.pool(carrozas);
        for (JefeFase3*& j : jefesFase3) {
            if (!j) continue;
            l.fotosDe(j->fuego);
            l.fotosDe(j->humo);
            l.sprite(j);
        }
        l.sprite(bioPic);
        l.sprite(tierra);
        break;
    default:
        break;
    }
    tiempo->unLoad();
}

void Pantalla::presentacion() {
    if (!animacion) return;
    for (;;) {
        // The player reads every pending event and would drop a window
        // close: the close ends the intro and waits for the main loop.
        SDL_PumpEvents();
        SDL_Event cierre;
        if (SDL_PeepEvents(&cierre, 1, SDL_GETEVENT, SDL_QUITMASK) > 0) {
            SDL_PushEvent(&cierre);
            return;
        }
        const bool terminada = animacion->DrawAnimation();
        SDL_SetClipRect(screen, nullptr);
        SDL_Flip(screen);
        SDL_Delay(timeLeft());
        nextTime();
        if (terminada) return;
    }
}

void Pantalla::cargarSiguienteFase() {
    if (juego->getNivel() >= Nivel::nivel3) {
        setVolverAOpciones(true);
        return;
    }
    Mix_HaltChannel(-1);
    iniciarPantalla();
    SDL_SetClipRect(screen, nullptr);
    audio->empezarMusica(Musica::opciones);
    initSpriteNivel(juego->getNivel() + 1);
    // As after a diary: one continue, and no checkpoint of the old mission.
    juego->establecerContinue();
    juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
    empezarMusica(juego->getNivel());
}
