// The main loop and its states.
#include "Pantalla.h"

#include <SDL_mixer.h>
#include <cstdlib>

#include "Audio.h"
#include "Configuracion.h"
#include "Intercom.h"
#include "Juego.h"
#include "LecturaSonidos.h"
#include "Joystick.h"
#include "Opciones.h"
#include "Pools.h"
#include "SDL_Animation.h"

using namespace EstadoPantalla;

namespace {

// A key press or a joystick button press, as the main loop's states read
// them; `eje` is -1 or 1 for axis 0 of an axis motion beyond 3200.
struct Pulsacion {
    // Stays SDLK_UNKNOWN for joystick events, so they never match a key test.
    SDLKey tecla = SDLK_UNKNOWN;
    int eje = 0;
};

// Returns true for any key press or joystick button, and for any axis motion when conEjes is set.
// Axes other than 0, and motion within ±3200, still return true but with eje 0. For example, -5000
// gives -1 and 1000 gives 0.
bool leerPulsacion(const SDL_Event& e, bool conEjes, Pulsacion& p) {
    p = Pulsacion();
    switch (e.type) {
    case SDL_KEYDOWN:
        p.tecla = e.key.keysym.sym;
        return true;
    case SDL_JOYBUTTONDOWN:
        return true;
    case SDL_JOYAXISMOTION:
        if (!conEjes) return false;
        if (e.jaxis.axis == 0) p.eje = e.jaxis.value < -3200 ? -1 : e.jaxis.value > 3200 ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// Both shift keys open and confirm the power selection.
bool esShift(SDLKey k) { return k == SDLK_LSHIFT || k == SDLK_RSHIFT; }

}  // namespace

// One state pass per tick: after each pass the loop sleeps the rest of the tick and then sets the
// next deadline from the moment it wakes. At 45 ms a 30 ms pass sleeps 15, while a 60 ms pass
// sleeps 0.
void Pantalla::ejecutar() {
    empezarBucle();
    while (!bucle.salir) {
        MEDIR_EMPEZAR(estado, juego ? juego->getCiclos() : 0, velocidadJuego);
        pasada();
        MEDIR_TERMINAR();
        SDL_Delay(timeLeft());
        nextTime();
    }
#ifdef ZAMBOMELON_MEDIR_FOTOGRAMAS
    MedidaFotogramas::resumen();
#endif
}

void Pantalla::empezarBucle() {
    // Clears salir, the saved state, the yes/no answer and the typed name, so a restarted loop
    // inherits nothing.
    bucle = Bucle();
    estado = enPortada;
    nextTime();
}

void Pantalla::pasada() {
    if (!screen) {  // the video mode was lost and could not be set again
        bucle.salir = true;
        return;
    }
    // An unknown state does nothing, and the loop keeps ticking in it.
    switch (estado) {
    case enPausa: pasadaEnPausa(); break;
    case enPortada: pasadaEnPortada(); break;
    case enJuego: pasadaEnJuego(); break;
    case enFinPartida: pasadaEnFinPartida(); break;
    case enOpciones: pasadaEnOpciones(); break;
    case enGameOver: pasadaEnGameOver(); break;
    case enRecord: pasadaEnRecord(); break;
    case enSalirPartida: pasadaEnSalirPartida(); break;
    case enIntercom: pasadaEnIntercom(); break;
    case enMensaje: pasadaEnMensaje(); break;
    case enSel_Poder: pasadaEnSel_Poder(); break;
    case enComoJugar: pasadaEnComoJugar(); break;
    default: break;
    }
}

// Channel -1 halts every SDL_mixer channel. The prepared versus and diary are dropped first, so
// none survives into the menu.
void Pantalla::volverAlMenu() {
    estado = enOpciones;
    descartarEscenasPreparadas();
    Mix_HaltChannel(-1);
    audio->empezarMusica(Musica::opciones);
    seleccionDibujada = -1;
}

// Axes are ignored here. A joystick button passes leerPulsacion but has no key, so only Escape or
// P resumes.
void Pantalla::pasadaEnPausa() {
    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, false, p)) continue;
        if (p.tecla == SDLK_ESCAPE || p.tecla == SDLK_p) estado = bucle.estadoGuardado;
    }
}

void Pantalla::pasadaEnPortada() {
    // A null cover counts as finished.
    const bool terminada = !animacionPortada || animacionPortada->DrawAnimation();
    SDL_Flip(screen);
    // After the first frame, so that the cover shows at once; the menu is
    // ready by the cover's end, as a skipped cover ends at this pass. The
    // sound archive is read meanwhile, for the common load to decode.
    if (!audio && !lecturaSonidos) lecturaSonidos = new LecturaSonidos();
    crearMenu();
    if (!terminada) return;
    // The cover plays once: its pictures go before the common load.
    pools::borrar(animacionPortada);
    initElementosComunes();
    estado = enOpciones;
    audio->empezarMusica(Musica::opciones);
}

void Pantalla::pasadaEnJuego() {
#ifdef ZAMBOMELON_MEDIR_FOTOGRAMAS
    // Measurement runs keep the hero in play.
    static const bool vidasSinFin = std::getenv("ZAMBOMELON_MEDIR_VIDAS") != nullptr;
    if (vidasSinFin && juego->getVidas() < 2) juego->setVidas(4);
#endif
    Escena();
    MEDIR_PASO("eventos");
    // A life count below zero ends the game: play sounds stop and the next pass runs the
    // end-of-game step.
    if (juego->getVidas() < 0) {
        juego->setHacerClip(1);
        estado = enFinPartida;
        Mix_HaltChannel(-1);
    }
    if (getVolverAOpciones()) volverAlMenu();

    SDL_Event e;
    Pulsacion p;
    // botonJoystick reads the button's current state for each accepted event, so a button held
    // down counts on every event of the pass.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, false, p)) continue;
        if (p.tecla == SDLK_ESCAPE) {
            if (salirFase > 0) {
                // On the last mission, Escape with an exit pending returns to the menu on a later
                // check of getVolverAOpciones.
                if (juego->getNivel() < Nivel::nivel3)
                    cargarSiguienteFase();
                else
                    setVolverAOpciones(true);
            } else {
                guardarImg();
                estado = enSalirPartida;
            }
        }
        // The pause and the power selection never open over each other: the
        // one would then return to the other for ever.
        if (p.tecla == SDLK_p && estado != enPausa && estado != enSel_Poder) {
            bucle.estadoGuardado = estado;
            estado = enPausa;
            EscenaEnPausa();
        }
        if ((p.tecla == SDLK_SPACE || botonJoystick(BotonJoystick::botonIntercom)) && intercom->getIntercomAbierto()) {
            guardarImg();
            estado = enIntercom;
            MEDIR_PASO("contestar");
            intercom->contestar();
            audio->terminarIntercom();
        }
        // Only while no power is active; the frozen frame is saved before the selection draws over
        // it.
        if ((esShift(p.tecla) || botonJoystick(BotonJoystick::botonSelPoder)) && !juego->getPoderActivo() &&
            estado != enPausa && estado != enSel_Poder) {
            guardarImg();
            MEDIR_PASO("EscenaEnSel_Poder");
            EscenaEnSel_Poder();
            bucle.estadoGuardado = estado;
            estado = enSel_Poder;
        }
    }
}

void Pantalla::pasadaEnFinPartida() {
    descartarEscenasPreparadas();
    guardarImg();
    // The score must strictly beat the lowest stored one: lowest 1200 with 1500 points gives the
    // record screen, while 1200 points gives game over.
    estado = configuracion->getPuntuacionMenor() < juego->getPuntos() ? enRecord : enGameOver;
}

// The menu cannot see the game screen's states: it answers with their numbers.
static_assert(int(RespuestaMenu::enJuego) == int(EstadoPantalla::enJuego), "");
static_assert(int(RespuestaMenu::enComoJugar) == int(EstadoPantalla::enComoJugar), "");

// The answer is either the quit code, a tick length that changes only the speed, no change, or a
// state number taken as the new state.
void Pantalla::pasadaEnOpciones() {
    crearMenu();
    const int r = opciones->escena();
    if (r == RespuestaMenu::salir)
        bucle.salir = true;
    else if (RespuestaMenu::esDuracionTick(r))
        setVelocidadJuego(unsigned(r));
    else if (r != RespuestaMenu::sinCambio)
        estado = r;
}

// The state turns into the message first, yet this pass still draws the game-over screen and reads
// its events, so Escape can still lead to the menu.
void Pantalla::pasadaEnGameOver() {
    // With no continue left the message follows, and no confirmation of
    // this pass may restart the game.
    const bool sinContinues = juego->getContinue() <= 0;
    if (sinContinues) estado = enMensaje;
    EscenaEnGameOver(bucle.eleccion);

    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, true, p)) continue;
        if (p.tecla == SDLK_ESCAPE) {
            estado = enOpciones;
            audio->empezarMusica(Musica::opciones);
        }
        if (p.tecla == SDLK_LEFT || p.tecla == SDLK_RIGHT || p.eje != 0) {
            bucle.eleccion = !bucle.eleccion;
        } else if ((p.tecla == SDLK_RETURN || botonJoystick(BotonJoystick::botonDisparo)) && !sinContinues) {
            // The answer is 0 for yes, which continues, and 1 for no, which returns to the menu.
            if (bucle.eleccion != 0)
                volverAlMenu();
            else if (juego->getContinue() > 0)  // a second confirmation in this pass finds it spent
                continuarPartida();
        }
    }
}

// The game and the screen are reset first; the zone reached then decides where play resumes, and
// one continue is spent in every case.
void Pantalla::continuarPartida() {
    // Where each mission's boss part starts, for a continue at the boss.
    struct InicioJefe {
        int ciclo;
        void (Pantalla::*iniciar)();
    };
    // Rows follow nivel1, nivel2 and nivel3 and are picked by nivel - 1. The cycle counter is set
    // to the row's cycle before the boss part starts.
    static const InicioJefe jefes[] = {
        {4780, &Pantalla::initFinalNivel1},
        {4550, &Pantalla::initFinalNivel2},
        {4550, &Pantalla::initFinalNivel3},
    };

    estado = enJuego;
    seleccionDibujada = -1;
    iniciarJuego();
    iniciarPantalla();
    switch (juego->getZonaSobrepasada()) {
    case ZonaSobrepasada::zonaNinguna:
        empezarMusicaFase();
        break;
    case ZonaSobrepasada::zonaMitad:
        // The mission resumes at piece 8, with its music and the hero's entry.
        empezarFaseEnTrozo(8);
        empezarMusicaFase();
        entradaJugador();
        break;
    case ZonaSobrepasada::zonaFinal: {
        const int nivel = juego->getNivel();
        if (nivel >= Nivel::nivel1 && nivel <= Nivel::nivel3) {
            const InicioJefe& j = jefes[nivel - 1];
            setCiclos(j.ciclo);
            (this->*j.iniciar)();
        }
        break;
    }
    default:
        break;
    }
    juego->removeContinue();
}

// The name is drawn each pass, and keys edit it; only key presses are read.
void Pantalla::pasadaEnRecord() {
    EscenaEnRecord(bucle.nombre.c_str());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (e.type != SDL_KEYDOWN) continue;
        const SDLKey k = e.key.keysym.sym;
        if (k == SDLK_RETURN) {
            // Saved once: a second Enter in this pass would enter the score twice.
            if (!bucle.nombre.empty() && estado == enRecord) {
                configuracion->guardarPuntuacion(bucle.nombre.c_str(), juego->getPuntos());
                estado = enGameOver;
            }
        } else if (k == SDLK_BACKSPACE) {
            if (!bucle.nombre.empty()) bucle.nombre.pop_back();
        } else if (Opciones::teclaValida(k) && bucle.nombre.size() <= 14) {
            bucle.nombre += SDL_GetKeyName(k);
        }
    }
}

// The answer is shared with the game-over screen and keeps its last value; 0 quits to the menu,
// and 1 goes back to play.
void Pantalla::pasadaEnSalirPartida() {
    EscenaEnSalirPartida(bucle.eleccion);
    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, true, p)) continue;
        if (p.tecla == SDLK_LEFT || p.tecla == SDLK_RIGHT || p.eje != 0) {
            bucle.eleccion = !bucle.eleccion;
        } else if (p.tecla == SDLK_RETURN || botonJoystick(BotonJoystick::botonDisparo)) {
            if (bucle.eleccion == 0) {
                volverAlMenu();
            } else {
                estado = enJuego;
                seleccionDibujada = -1;
            }
        }
    }
}

void Pantalla::pasadaEnIntercom() {
    // EscenaEnIntercom returns true once the conversation has ended.
    if (!EscenaEnIntercom()) return;
    intercom->cerrarIntercom(audio);
    // The game returns to the how-to-play mission or to normal play, matching the level that
    // opened the call.
    estado = juego->getNivel() == Nivel::nivelComoJugar ? enComoJugar : enJuego;
    juego->setHacerClip(0);
}

void Pantalla::pasadaEnMensaje() {
    EscenaEnMensaje();
    SDL_Event e;
    // SDL_WaitEvent blocks, so the message waits here for an event with no tick timing. Events
    // other than a key, a button or quit just lead to a redraw on the next pass.
    if (!SDL_WaitEvent(&e)) return;
    if (e.type == SDL_KEYDOWN || e.type == SDL_JOYBUTTONDOWN)
        volverAlMenu();
    else if (e.type == SDL_QUIT)
        bucle.salir = true;
}

void Pantalla::pasadaEnSel_Poder() {
    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, true, p)) continue;
        // Each of these confirms the choice: the chosen power's sound plays and the state saved
        // before the selection returns.
        if (p.tecla == SDLK_ESCAPE || p.tecla == SDLK_RETURN || esShift(p.tecla) ||
            botonJoystick(BotonJoystick::botonSelPoder)) {
            switch (juego->getPoderSel()) {
            case TipoPoder::escudo: audio->playSonido(EfectoSonido::act_escudo); break;
            case TipoPoder::bomba:
                audio->playSonido(std::rand() % 2 == 0 ? EfectoSonido::act_bomba0 : EfectoSonido::act_bomba1);
                break;
            case TipoPoder::clonacion: audio->playSonido(EfectoSonido::act_clonacion); break;
            case TipoPoder::amarillo: audio->playSonido(EfectoSonido::act_amarillo); break;
            default: break;
            }
            estado = bucle.estadoGuardado;
        }
        // The selection moves through Juego's add and remove calls and is redrawn after each step.
        if (p.tecla == SDLK_RIGHT || p.eje > 0) {
            audio->playSonido(EfectoSonido::beep1);
            juego->addPoderSel();
            EscenaEnSel_Poder();
        }
        if (p.tecla == SDLK_LEFT || p.eje < 0) {
            audio->playSonido(EfectoSonido::beep1);
            juego->removePoderSel();
            EscenaEnSel_Poder();
        }
    }
}

// Only Escape is read here and leads back to the menu; the mission's own frame comes from
// EscenaEnComoJugar.
void Pantalla::pasadaEnComoJugar() {
    EscenaEnComoJugar();
    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, false, p)) continue;
        if (p.tecla == SDLK_ESCAPE) volverAlMenu();
    }
}
