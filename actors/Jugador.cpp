/*
 * Loads the hero's pictures and his helper sprites from one archive, turns each cycle's keyboard
 * and joystick state into movement, shot bursts and power use, and animates his lean, entry, fall
 * and active power. comprobarTeclas sets movidoIzquierda, movidoDerecha and ejeX; moverJugador,
 * called from dibujar, consumes them to pick the lean picture. dibujar then hands over to
 * dibujarPoder, which advances the power timer held in Juego and draws the shield, the clones or
 * the flare. The helper sprites stay null until cargarSprites runs, and every use checks for that.
 */
#include "Jugador.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "Audio.h"
#include "Joystick.h"
#include "Juego.h"

namespace {

// Every picture of the hero and his helpers is read from this one archive by entry name.
const char* const archivoHeroe = "data/zambomelon.zim";

// The hero's pictures.
namespace Foto {
// These indices follow the order of addFrame in cargarSprites: zambomelon0 to zambomelon5 become 0
// to 5, and the two zambomelonexp entries become the fall pictures 6 and 7.
enum : int { nivelada0 = 0, nivelada1 = 1, derechaLeve = 2, derecha = 3, izquierdaLeve = 4, izquierda = 5, caida0 = 6, caida1 = 7 };
}

// Values of `inclinacion`.
namespace Inclinacion {
enum : int { izquierda = 0, derecha = 1, nivelada = 2, volviendoIzquierda = 3, volviendoDerecha = 4 };
}

// A lean to one side, indexed by Inclinacion::izquierda and derecha.
struct Lado {
    int contraria;
    int fotoLeve;
    int fotoTotal;
};
// Row 0 is the left lean, whose opposite is the right and whose pictures are 4 and 5; row 1 is the
// mirror of it.
const Lado lados[] = {
    {Inclinacion::derecha, Foto::izquierdaLeve, Foto::izquierda},
    {Inclinacion::izquierda, Foto::derechaLeve, Foto::derecha},
};

// The number of consecutive lean steps shown on the slight picture. The first step sets the
// counter to 10 and later steps count down, so the full lean shows from the 11th step on.
const int ciclosInclinacionLeve = 10;
// An axis must pass plus or minus 3200 to count as a direction, which leaves a dead zone around
// the stick's centre.
const int umbralEje = 3200;
// Holding fire gives at most 8 volleys, one every 4 cycles. Releasing the button resets both
// counters.
const int voleasPorRafaga = 8;
const int ciclosEntreVoleas = 4;
const int cortinillaClon = 10;
const int caidaPorCiclo = 15;
// A power lasts 400 draws. At draw 320 a warning voice plays and the effect starts to blink.
const int duracionPoder = 400;
const int avisoFinPoder = 320;
const int numFotosFlare = 20;
const int numFotosBarrera = 3;

// Twelve voices, picked with rand() % 12.
const int vocesMuerte[] = {
    EfectoSonido::muerte_0, EfectoSonido::muerte_1, EfectoSonido::muerte_2,  EfectoSonido::muerte_3,
    EfectoSonido::muerte_4, EfectoSonido::muerte_5, EfectoSonido::muerte_6,  EfectoSonido::muerte_7,
    EfectoSonido::muerte_8, EfectoSonido::muerte_9, EfectoSonido::muerte_10, EfectoSonido::muerte_11,
};
const int avisosFinPoder[] = {EfectoSonido::desact_poder0, EfectoSonido::desact_poder1, EfectoSonido::desact_poder2};

// Tolerates a null Audio, so the code runs without sound.
void sonar(Audio* audio, int efecto) {
    if (audio) audio->playSonido(efecto);
}

// A null joystick reads as a released button.
bool boton(Joystick* joystick, int b) { return joystick && joystick->comprobarBotonJoystick(b); }

Frame foto(const char* entrada) {
    Frame f;
    f.loadFromRAR(archivoHeroe, entrada);
    return f;
}

// Makes an Elemento with `capacidad` slots and adds the entries in the order given.
Elemento* sprite(int capacidad, std::initializer_list<const char*> entradas) {
    Elemento* e = new Elemento(capacidad);
    for (const char* entrada : entradas) e->addFrame(foto(entrada));
    return e;
}

// A plain blit of the whole picture at a truncated position.
void blit(SDL_Surface* s, SDL_Surface* destino, int px, int py) {
    if (!s || !destino) return;
    // The position is clamped to the Sint16 range of SDL 1.2's SDL_Rect. SDL_BlitSurface reads
    // only x and y of the destination rectangle, so the zero width and height do not matter.
    SDL_Rect lugar = {Sint16(std::max(-32768, std::min(32767, px))), Sint16(std::max(-32768, std::min(32767, py))),
                      0, 0};
    SDL_BlitSurface(s, nullptr, destino, &lugar);
}

// Each slot holds a picture of its own.
void liberarFotos(Elemento* e) {
    for (Frame& f : e->listaFrames) f.unLoad();
}

}  // namespace

Jugador::Jugador(int n) : Elemento(n) {}

Jugador::~Jugador() {
    // Each helper sprite has its pictures freed and is then deleted. A null pointer is skipped,
    // which is the case when cargarSprites never ran.
    for (Elemento* e : {sombra, barrera, clonDerecho, clonIzquierdo, flare}) {
        if (!e) continue;
        liberarFotos(e);
        delete e;
    }
    delete disparoJugador;
    // The game screen frees the hero's own pictures before deleting him;
    // what is left of them goes here.
    liberarFotos(this);
}

void Jugador::cargarSprites(SDL_Surface*) {
    // A second call returns at once, so the sprites are built only once.
    if (disparoJugador) return;  // loaded once
    disparoJugador = new DisparoJugador();
    for (const char* entrada : {"zambomelon0.zimp", "zambomelon1.zimp", "zambomelon2.zimp", "zambomelon3.zimp",
                                "zambomelon4.zimp", "zambomelon5.zimp", "zambomelonexp_0.zimp",
                                "zambomelonexp_1.zimp"})
        addFrame(foto(entrada));
    sombra = sprite(1, {"sombra0.zimp"});
    barrera = sprite(numFotosBarrera, {"barrera0.zimp", "barrera1.zimp", "barrera2.zimp"});
    clonIzquierdo = sprite(1, {"clon.zimp"});
    // Both clones start with the same cortinilla value, 10. dibujar restores it on entry and
    // dibujarPoder restores it when a power ends.
    clonIzquierdo->setCortinilla(cortinillaClon);
    clonDerecho = sprite(1, {"clon.zimp"});
    clonDerecho->setCortinilla(cortinillaClon);
    flare = new Elemento(numFotosFlare);
    char entrada[32];
    // The flare's pictures are named flare0 to flare19 and loaded in that order.
    for (int i = 0; i < numFotosFlare; i++) {
        std::snprintf(entrada, sizeof entrada, "flare%d.zimp", i);
        flare->addFrame(foto(entrada));
    }
}

int Jugador::comprobarTeclas(Juego* juego, Joystick* joystick, Audio* audio, bool mover, bool disparar,
                             bool poderes) {
    // On the how-to-play level no input is read at all.
    if (juego->getNivel() == Nivel::nivelComoJugar) return 0;
    // SDL_GetKeyState returns SDL's own key array, indexed by SDLK values.
    teclado = SDL_GetKeyState(nullptr);

    if (mover) {
        // Without the joystick subsystem SDL has no joystick list to update.
        if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickUpdate();
        ejeX = joystick ? joystick->leerEje(0) : 0;
        ejeY = joystick ? joystick->leerEje(1) : 0;
        // Keys and axes are tested on their own, so diagonals work and opposite inputs can both
        // act in one cycle.
        if (teclado[teclaArriba] || ejeY < -umbralEje) moverArriba();
        if (teclado[teclaAbajo] || ejeY > umbralEje) moverAbajo();
        if (teclado[teclaIzquierda] || ejeX < -umbralEje) moverIzquierda();
        if (teclado[teclaDerecha] || ejeX > umbralEje) moverDerecha();
    }

    if (disparar) {
        if (teclado[teclaDisparo1] || teclado[teclaDisparo2] || boton(joystick, BotonJoystick::botonDisparo)) {
            // Example of the timing: a volley fires with the wait at 0 and sets it to 4. The
            // decrement below then takes it to 3, 2, 1 and 0 over the next cycles, so the next
            // volley fires on the fifth cycle. After 8 volleys the wait keeps going negative but
            // nothing fires.
            if (esperaDisparo <= 0 && disparosRafaga < voleasPorRafaga) {
                crearDisparo(juego, audio);
                disparosRafaga++;
                esperaDisparo = ciclosEntreVoleas;
            }
            esperaDisparo--;
        } else {
            disparosRafaga = 0;
            esperaDisparo = 0;
        }

        const bool poder = teclado[teclaPoder1] || teclado[teclaPoder2] || boton(joystick, BotonJoystick::botonPoder);
        // A power is used only with stock left and none active. The stock is taken only on the
        // first cycle of a press, and the 1 returned tells the caller to start the power.
        if (poder && juego->getPoderes() > 0 && !juego->getPoderActivo()) {
            setMostrarFlare(1);
            if (teclaPoderPulsada == 0) {
                juego->removePoderes();
                teclaPoderPulsada = 1;
                return 1;
            }
        } else {
            teclaPoderPulsada = 0;
        }
    }

    if (poderes) {
        if (juego->getPoderes() > 0 && !juego->getPoderActivo()) {
            const int teclasSel[] = {teclaPoderSel1, teclaPoderSel2, teclaPoderSel3, teclaPoderSel4};
            // Keys 1 to 4 select powers 1 to 4, each with a beep. If several are held, the highest
            // number wins.
            for (int n = 1; n <= 4; n++) {
                if (!teclado[teclasSel[n - 1]]) continue;
                juego->setPoderSel(n);
                sonar(audio, EfectoSonido::beep1);
            }
            // X moves to the next power and Z to the previous one, once per press. X is checked
            // first.
            if (teclado[SDLK_x]) {
                if (teclaSelPulsada == 0) {
                    sonar(audio, EfectoSonido::beep1);
                    juego->addPoderSel();
                    teclaSelPulsada = 1;
                }
            } else if (teclado[SDLK_z]) {
                if (teclaSelPulsada == 0) {
                    sonar(audio, EfectoSonido::beep1);
                    juego->removePoderSel();
                    teclaSelPulsada = 1;
                }
            } else {
                teclaSelPulsada = 0;
            }
        } else {
            // Clearing the latch here lets a press made while no power can be chosen count once
            // choosing is possible again.
            teclaSelPulsada = 0;
        }
    }
    return 0;
}

void Jugador::moverArriba() {
    if (y > 0) y -= velocidad;
}

void Jugador::moverAbajo() {
    // These bounds give a play area 520 wide and 480 high. The check comes before the step of
    // `velocidad`.
    if (y < 480 - getAlto()) y += velocidad;
}

void Jugador::moverIzquierda() {
    if (x > 0) x -= velocidad;
    movidoIzquierda = true;
}

void Jugador::moverDerecha() {
    if (x < 520 - getAncho()) x += velocidad;
    movidoDerecha = true;
}

void Jugador::inclinar(int lado) {
    const Lado& l = lados[lado];
    // Switching straight to the other side restarts the slight lean.
    if (inclinacion == l.contraria) reiniciarInclinacion = true;
    inclinacion = lado;
    if (reiniciarInclinacion) {
        contadorInclinacion = ciclosInclinacionLeve;
        reiniciarInclinacion = false;
    } else {
        contadorInclinacion--;
    }
    selFrame(contadorInclinacion <= 0 ? l.fotoTotal : l.fotoLeve);
}

void Jugador::moverJugador(Juego* juego) {
    // Coming back takes two draws: one to the slight picture, then level flight. alternarYa makes
    // level flight swap its picture on the very next level draw.
    if (inclinacion == Inclinacion::volviendoDerecha || inclinacion == Inclinacion::volviendoIzquierda) {
        // Back through the slight lean before level flight.
        const int leve = inclinacion == Inclinacion::volviendoDerecha ? Foto::derechaLeve : Foto::izquierdaLeve;
        alternarYa = true;
        if (actualFrame == leve)
            inclinacion = Inclinacion::nivelada;
        else
            selFrame(leve);
    } else if (movidoIzquierda) {
        inclinar(Inclinacion::izquierda);
        movidoIzquierda = false;
    } else if (movidoDerecha || ejeX > 10) {
        inclinar(Inclinacion::derecha);
        movidoDerecha = false;
    } else {
        // With no input, the next lean starts again from the slight picture.
        reiniciarInclinacion = true;
        if (inclinacion == Inclinacion::izquierda) {
            inclinacion = Inclinacion::volviendoIzquierda;
        } else if (inclinacion == Inclinacion::derecha) {
            inclinacion = Inclinacion::volviendoDerecha;
        } else {
            inclinacion = Inclinacion::nivelada;
            // In level flight the picture flaps between 0 and 1 every 20 game cycles.
            if (juego->getCiclos() % 20 == 0 || alternarYa) {
                alternarYa = false;
                selFrame(actualFrame == Foto::nivelada0 ? Foto::nivelada1 : Foto::nivelada0);
            }
        }
    }
}

void Jugador::crearDisparo(Juego* juego, Audio* audio) {
    if (disparoJugador) disparoJugador->crear(audio, this, juego);
}

void Jugador::morir(Audio* audio) {
    // The voice plays only on the first call, so more hits while falling stay silent.
    if (estado != EstadoJugador::muriendo) sonar(audio, vocesMuerte[std::rand() % 12]);
    setEstado(EstadoJugador::muriendo);
}

void Jugador::setEstado(int e) {
    estado = e;
    if (e == EstadoJugador::entrando) {
        // He is centred at x 260, the middle of the 520-wide area, and placed just below the
        // bottom edge. For example, 100 px wide gives x = 210 and y = 480 plus his height.
        x = float(260 - getAncho() / 2);
        y = float(480 + getAlto());
    }
}

void Jugador::dibujar(SDL_Surface* destino, Juego* juego, Joystick*, Audio* audio) {
    const int ciclos = juego->getCiclos();
    switch (estado) {
        case EstadoJugador::entrando:
            moverJugador(juego);
            // While entering he blinks every 3 cycles, the clones get their cortinilla back, and
            // the power effect is made visible.
            if (ciclos % 3 == 0) visible = !visible;
            if (clonIzquierdo) clonIzquierdo->setCortinilla(cortinillaClon);
            if (clonDerecho) clonDerecho->setCortinilla(cortinillaClon);
            poderVisible = true;
            break;
        case EstadoJugador::jugando:
            visible = true;
            moverJugador(juego);
            break;
        case EstadoJugador::muerto:
        case EstadoJugador::saliendo:
            visible = true;
            selFrame(Foto::nivelada0);
            break;
        case EstadoJugador::muriendo:
            visible = true;
            // The first death draw jumps from any flight picture to fall picture 6. Every 4 cycles
            // it moves on to 7 and then stays there.
            if (actualFrame <= Foto::izquierda) selFrame(Foto::caida0);
            if (ciclos % 4 == 0 && actualFrame <= Foto::caida0) selFrame(actualFrame + 1);
            y += caidaPorCiclo;
            // Once the fall leaves the screen, the state becomes `muerto`.
            if (fueraLimitesDePantalla()) estado = EstadoJugador::muerto;
            break;
        default:
            break;
    }
    // During the entry blink the shadow, the hero and the power are all skipped.
    if (!visible) return;

    // The shadow is drawn 50 px right of and 90 px below the hero's corner, before him, so he
    // covers it.
    if (sombra) blit(sombra->listaFrames[0].surface, destino, int(x) + 50, int(y) + 90);
    blit(getSurface(), destino, int(x), int(y));

    if (!juego->getPoderActivo()) return;
    dibujarPoder(destino, juego, audio);
}

void Jugador::dibujarPoder(SDL_Surface* destino, Juego* juego, Audio* audio) {
    const int ciclos = juego->getCiclos();
    // At 400 draws the power ends: the timer and the active flag are cleared, the hero is no
    // longer a ghost, and the clones' cortinilla is reset.
    if (juego->getTiempoPoder() >= duracionPoder) {
        juego->setTiempoPoder(0);
        juego->setPoderActivo(0);
        poderVisible = true;
        setFantasma(0);
        if (clonIzquierdo) clonIzquierdo->setCortinilla(cortinillaClon);
        if (clonDerecho) clonDerecho->setCortinilla(cortinillaClon);
    } else {
        juego->addTiempoPoder();
        // The warning plays only at exactly 320. From then until 400, visibility toggles every 3
        // cycles.
        if (juego->getTiempoPoder() == avisoFinPoder) sonar(audio, avisosFinPoder[std::rand() % 3]);
        if (juego->getTiempoPoder() > avisoFinPoder && ciclos % 3 == 0) poderVisible = !poderVisible;

        if (juego->getPoderSel() == TipoPoder::escudo && barrera) {
            // The shield cycles through its three pictures every 4 cycles and is centred on the
            // hero. It is hidden while the flare plays.
            if (ciclos % 4 == 0) barrera->selFrame((barrera->getActualFrame() + 1) % numFotosBarrera);
            barrera->x = getCentroX() - barrera->getAncho() / 2;
            barrera->y = getCentroY() - barrera->getAlto() / 2;
            if (poderVisible && !mostrarFlare) barrera->dibujar(destino);
        } else if (juego->getPoderSel() == TipoPoder::clonacion && clonIzquierdo && clonDerecho) {
            // The clones sit 40 px to either side of the hero's centre and 15 px below it.
            clonIzquierdo->x = getCentroX() - 40 - getAncho() / 2;
            clonIzquierdo->y = getCentroY() + 15;
            clonDerecho->x = getCentroX() + 40;
            clonDerecho->y = getCentroY() + 15;
            if (poderVisible) {
                clonIzquierdo->dibujar(destino);
                clonDerecho->dibujar(destino);
            }
        }
    }

    // The flare draws one picture per call and then selects the next. When the next would be
    // picture 19, it rewinds to 0 and stops, so pictures 0 to 18 show over 19 draws.
    if (mostrarFlare && flare) {
        flare->x = getCentroX() - flare->getAncho() / 2 - 2;
        flare->y = getCentroY() - flare->getAlto() / 2;
        flare->dibujar(destino);
        flare->selFrame(flare->getActualFrame() + 1);
        if (flare->getActualFrame() == numFotosFlare - 1) {
            flare->selFrame(0);
            mostrarFlare = false;
        }
    }
}

void Jugador::unLoad() {
    Elemento::unLoad();
    for (Elemento* e : {sombra, barrera, clonDerecho, clonIzquierdo})
        if (e) e->unLoad();
}
