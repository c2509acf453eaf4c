/*
 * Keeps the hero's bullet pool. The constructor builds 40 bullets sharing two pictures and 25
 * balls sharing three; the destructor frees each shared set once, through the first sprite. crear
 * reads the shot type from Juego and puts one bullet per entry of the matching volley into free
 * slots. It also adds the clones' pair while that power runs. mover advances and draws each active
 * bullet and frees those past the top.
 */
#include "DisparoJugador.h"

#include "Audio.h"
#include "Juego.h"
#include "Jugador.h"
#include "TipoElemento.h"

namespace {

const char* const archivoBalas = "data/balas.zim";

// One bullet of a volley: its place from the hero's top-left corner, its
// speed and its picture.
struct Bala {
    int x, y;
    int dx, dy;
    int foto;
};

struct Volea {
    const Bala* balas;
    int n;
};

const Bala normal[] = {{16, 10, 0, -25, 0}};
const Bala laser[] = {{12, 20, 0, -35, 1}};
const Bala triple[] = {{16, 10, 0, -25, 0}, {8, 10, -10, -20, 0}, {22, 10, 10, -20, 0}};
// Offsets from the hero's top-left corner: the clones' bullets start 70 px right and 30 px left of
// him, 80 px down.
const Bala clones[] = {{70, 80, 0, -25, 0}, {-30, 80, 0, -25, 0}};

// Indexed by TipoDisparoJugador.
const Volea voleas[] = {{normal, 1}, {laser, 1}, {triple, 3}};
// A shot type outside 0 to 2 matches no volley and fires no bullet in crear.
const int numTipos = sizeof(voleas) / sizeof(voleas[0]);
const Volea voleaClones = {clones, 2};

Frame foto(const char* entrada) {
    Frame f;
    f.loadFromRAR(archivoBalas, entrada);
    return f;
}

void liberarFotos(Elemento* e) {
    for (Frame& f : e->listaFrames) f.unLoad();
}

}  // namespace

DisparoJugador::DisparoJugador() {
    // Each picture is loaded once and the Frames are copied into every sprite, which is why the
    // destructor unloads only the first one's.
    const Frame fotosBala[] = {foto("bala1.zimp"), foto("bala2.zimp")};
    for (Elemento*& b : balas) {
        b = new Elemento(2);
        for (const Frame& f : fotosBala) b->addFrame(f);
    }
    const Frame fotosBalon[] = {foto("balon0.zimp"), foto("balon1.zimp"), foto("balon2.zimp")};
    for (Balon*& b : balones) {
        b = new Balon(3);
        for (const Frame& f : fotosBalon) b->addFrame(f);
        b->setTipoElemento(TipoElemento::balon);
        b->selFrame(0);
    }
}

DisparoJugador::~DisparoJugador() {
    // Every bullet and every ball share the pictures of the first.
    liberarFotos(balas[0]);
    liberarFotos(balones[0]);
    for (Elemento* b : balas) delete b;
    for (Balon* b : balones) delete b;
}

void DisparoJugador::crear(Audio* audio, Jugador* jugador, Juego* juego) {
    const int tipo = juego->getTipoDisparo();
    // Starting from 70, the counter drops below 0 on the 71st triple volley. tipo was read first,
    // so that volley still fires triple, and the following ones are laser.
    if (tipo == TipoDisparoJugador::disparoTriple && --contadorTriple < 0) {
        juego->setTipoDisparo(TipoDisparoJugador::disparoLaser);  // from the next volley on
        contadorTriple = voleasTriples;
    }

    auto disparar = [&](const Volea& v) {
        for (int i = 0; i < v.n; i++) {
            const int libre = elementoLibre();
            // A full pool drops only this bullet; the rest of the volley still looks for slots.
            if (libre < 0) continue;
            const Bala& b = v.balas[i];
            Elemento* bala = balas[libre];
            bala->setActivo(1);
            bala->x = jugador->x + b.x;
            bala->y = jugador->y + b.y;
            bala->setDX(float(b.dx));
            bala->setDY(float(b.dy));
            bala->selFrame(b.foto);
        }
    };
    if (tipo >= 0 && tipo < numTipos) disparar(voleas[tipo]);
    if (juego->getPoderActivo() && juego->getPoderSel() == TipoPoder::clonacion) disparar(voleaClones);
    // The sound plays even when no bullet found a slot.
    if (audio) audio->playSonido(EfectoSonido::disparo);
}

void DisparoJugador::mover(SDL_Surface* destino) {
    for (Elemento* b : balas) {
        if (!b->getActivo()) continue;
        b->x += b->dx;
        b->y += b->dy;
        b->dibujar(destino);
        // Freed only once it is wholly above the top edge, after this call's draw.
        if (b->y < -b->getAlto()) b->setActivo(0);
    }
}

void DisparoJugador::iniciar() {
    for (Elemento* b : balas) b->setActivo(0);
    contadorTriple = voleasTriples;
}

int DisparoJugador::elementoLibre() {
    // Searches from the top index down, so the pool fills from 39 downward.
    for (int i = numDisparos - 1; i >= 0; i--)
        if (!balas[i]->getActivo()) return i;
    return -1;
}
