/*
 * Runs the game screen. The constructor sets up SDL, the configuration, the video mode, fonts, the
 * menu and the cover animation. ejecutar then calls pasada once per tick, and pasada dispatches on
 * estado to one handler per screen; each handler draws its scene, polls events and may change
 * estado. Overlay screens draw over a frame that guardarImg saved to img.bmp and dibujarImg
 * reloads. iniciarPantalla resets the loaded mission's pools and counters, and the destructor
 * frees every sprite with its pictures, freeing pooled pictures once.
 */
#include "Pantalla.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Barra.h"
#include "BarraDeCarga.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Configuracion.h"
#include "Construcciones.h"
#include "DisparosEnemigos.h"
#include "ElCano.h"
#include "Elemento.h"
#include "Explosion.h"
#include "Fuente.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Intercom.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "Marinos.h"
#include "Mina.h"
#include "Opciones.h"
#include "SDL_Animation.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace EstadoPantalla;

// Used as both the window title and the icon title.
const char* const Pantalla::titulo = "Zambomelon: El super-heroe del puerto";

// A reassignable pointer through which modoScreen sets every mode; by default it is
// SDL_SetVideoMode.
SDL_Surface* (*Pantalla::fijarModoVideo)(int, int, int, Uint32) = SDL_SetVideoMode;

namespace {

// Frees the distinct pictures of an element's frame list.
void liberarFotos(Elemento* e) {
    // Frames may share a surface, so each distinct one is freed once, and every slot is nulled so
    // no frame keeps a freed pointer.
    std::vector<SDL_Surface*> liberadas;
    for (Frame& f : e->listaFrames) {
        if (f.surface && std::find(liberadas.begin(), liberadas.end(), f.surface) == liberadas.end()) {
            liberadas.push_back(f.surface);
            SDL_FreeSurface(f.surface);
        }
        f.surface = nullptr;
    }
}

// A sprite and its pictures.
template <class T>
void liberar(T*& e) {
    // Null-safe and resets the pointer, so a second call on the same member does nothing.
    if (!e) return;
    liberarFotos(e);
    delete e;
    e = nullptr;
}

// The members of a pool share the pictures of member 0.
template <class T, int N>
void liberarPool(T* (&pool)[N]) {
    // Only member 0's pictures are freed; the other members are deleted without touching their
    // frames, which hold the same surfaces.
    liberar(pool[0]);
    for (int i = 1; i < N; i++) delete pool[i];
    std::fill(pool, pool + N, nullptr);
}

template <class T, int N>
void iniciarPool(T* (&pool)[N]) {
    for (T* e : pool)
        if (e) e->iniciar();
}

// Each index of several pools in turn: pools[0][i], pools[1][i], ...
template <class T, int N>
void iniciarPorIndice(std::initializer_list<T* (*)[N]> pools) {
    // Index-major order: for pools A and B the calls go A[0], B[0], A[1], B[1], and so on.
    for (int i = 0; i < N; i++)
        for (T* (*pool)[N] : pools)
            if ((*pool)[i]) (*pool)[i]->iniciar();
}

template <class T>
void borrar(T*& p) {
    delete p;
    p = nullptr;
}

// A key press or a joystick button press, as the main loop's states read
// them; `eje` is -1 or 1 for axis 0 of an axis motion beyond 3200.
struct Pulsacion {
    SDLKey tecla = SDLK_UNKNOWN;
    int eje = 0;
};

bool leerPulsacion(const SDL_Event& e, bool conEjes, Pulsacion& p) {
    // Reset first, so a press without a key leaves tecla as SDLK_UNKNOWN and eje as 0.
    p = Pulsacion();
    switch (e.type) {
    case SDL_KEYDOWN:
        p.tecla = e.key.keysym.sym;
        return true;
    case SDL_JOYBUTTONDOWN:
        // Any joystick button counts as a press; which button it was is read separately through
        // botonJoystick.
        return true;
    case SDL_JOYAXISMOTION:
        // Axis motion is a press only for the screens that ask for it; otherwise it is ignored.
        if (!conEjes) return false;
        // Only axis 0 sets eje, and within ±3200 eje stays 0; a motion of axis 1 is still reported
        // as a press, with eje 0.
        if (e.jaxis.axis == 0) p.eje = e.jaxis.value < -3200 ? -1 : e.jaxis.value > 3200 ? 1 : 0;
        return true;
    default:
        return false;
    }
}

bool esShift(SDLKey k) { return k == SDLK_LSHIFT || k == SDLK_RSHIFT; }

}  // namespace

// ---- Construction, video mode, timing ---------------------------------------

Pantalla::Pantalla() {
    // Seeds rand once for the whole run: the random talk cycle and the bomb sound draw from it.
    std::srand(unsigned(std::time(nullptr)));
    clipJuego = {0, 0, Uint16(anchoJuego), Uint16(altoJuego)};

    configuracion = new Configuracion();
    // The configuration is read first, since the video mode, the game speed and the cover depend
    // on its options.
    configuracion->configurar();

    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        std::printf("No se puede iniciar SDL: %s\n", SDL_GetError());
        // Without video nothing can be drawn: SDL_main stops in order.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(titulo, titulo);

    intercom = new Intercom(configuracion);
    modoScreen();
    // Without a video mode nothing further is built; pasada later ends the loop on the null
    // screen.
    if (!screen) return;

    fuente = new Fuente();
    // Comparing TTF_WasInit before and after shows whether this init took effect, so the
    // destructor calls TTF_Quit only then.
    const int usos = TTF_WasInit();
    fuente->initFuente();
    ttfIniciado = TTF_WasInit() > usos;
    opciones = new Opciones(this);

    const int vel = configuracion->getOpcion("vel_juego");
    // Milliseconds per tick: 55 when slow, 35 when fast, 45 otherwise; a larger value gives fewer
    // passes per second.
    velocidadJuego = vel == VelJuego::lento ? 55 : vel == VelJuego::rapido ? 35 : 45;

    animacionPortada = new SDL_Animation(screen, 640, 480);
    animacionPortada->inVariable("fuente", "data/verabd.zttf");
    animacionPortada->inVariable("conf_ruta", configuracion->getDirectorio());
    // Without a script the cover ends on its first cycle.
    animacionPortada->loadBuffer(BufferFromRar("data/portada.zin", "portada.zxml"), "portada.zin");
}

// Deletes the animations and the menu first, then frees every pool, then the single sprites with
// their pictures. Audio and joystick are unloaded before they are deleted, and TTF quits only
// after the font is gone.
Pantalla::~Pantalla() {
    borrar(animacionPortada);
    borrar(animacion);
    borrar(animacionDiario);
    borrar(opciones);

    liberarPool(generalNivel1A);
    liberarPool(generalNivel1B);
    liberarPool(generalNivel1C);
    liberarPool(generalNivel2A);
    liberarPool(generalNivel2B);
    liberarPool(generalNivel2C);
    liberarPool(generalNivel3A);
    liberarPool(generalNivel3B);
    liberarPool(generalNivel3C);
    liberarPool(marinosA);
    liberarPool(marinosB);
    liberarPool(autoMarinos);
    liberarPool(construccionesA);
    liberarPool(minas);
    liberarPool(cochesPolicia);
    liberarPool(tanques);
    liberarPool(yates);
    liberarPool(taxis);
    liberarPool(construccionesB);
    liberarPool(construccionesC);
    liberarPool(construccionesD);
    liberarPool(construccionesE);
    liberarPool(cochesSimples);
    liberarPool(carrozas);
    liberarPool(helicopteros);
    liberarPool(conchas);
    liberarPool(agregadores);
    liberarPool(chispas);
    liberarPool(jefesFase3);

    // Taken by the address of each member, so that liberar can null it.
    for (Elemento** e : {&fondoSelPoderes, &iconoEscudo, &iconoClonacion, &iconoAmarillo, &iconoBomba,
                         &fondoTitulo, &negro, &logoArriba, &logoAbajo, &mitadArriba, &mitadAbajo, &flashRojo,
                         &flashAmarillo, &estelaBomba, &cargando, &tierra, &puente, &espuma, &tituloNumeroFase,
                         &tituloNombreFase, &fondoPresentacion, &carteles, &flechas, &pulsa, &txtSalir,
                         &txtContinuar, &txtEscondio, &txtFracasada, &txtPausa, &txtSi, &txtNo, &caja})
        liberar(*e);
    liberar(jugador);
    liberar(elCano);
    borrar(explosion);
    borrar(mapa);
    borrar(mapaAgua);
    borrar(tiempo);
    borrar(disparosEnemigos);
    borrar(barra);
    borrar(jefeFase1);
    liberar(torreBalnearioA);
    liberar(torreBalnearioB);
    borrar(jefeFase2);
    borrar(barraDeCarga);
    borrar(intercom);
    borrar(juego);
    if (audio) audio->unLoadSonido();
    borrar(audio);
    if (joystick) joystick->unLoadJoystick();
    borrar(joystick);
    borrar(fuente);
    if (ttfIniciado) TTF_Quit();
    borrar(configuracion);
}

void Pantalla::modoScreen() {
    std::printf("Configuramos pantalla\n");
    // Hardware surfaces only when ace_hardware is 1; double buffering is always requested.
    Uint32 flags = SDL_DOUBLEBUF | (configuracion->getOpcion("ace_hardware") == 1 ? SDL_HWSURFACE : SDL_SWSURFACE);
    const int color = configuracion->getOpcion("bpp");
    // The bpp option maps to 24 or 32, and any other value to 16.
    int bpp = color == ProfundidadColor::bpp24 ? 24 : color == ProfundidadColor::bpp32 ? 32 : 16;
    if (configuracion->getOpcion("fullscreen") == 1) {
        flags |= SDL_FULLSCREEN;
        const char* home = std::getenv("HOME");
        // In fullscreen, a missing or empty HOME forces the depth to 24.
        if (!home || !*home) bpp = 24;
    }

    // Whether a mode was already in use decides whether a failure may fall back to it.
    const bool habiaModo = screen != nullptr;
    // The window is 120 pixels wider than the game area that clipJuego covers.
    SDL_Surface* s = fijarModoVideo(anchoJuego + 120, altoJuego, bpp, flags);
    if (s) {
        // The mode is remembered only once it is set, so a failed request later falls back to the
        // last working mode.
        bppModo = bpp;
        flagsModo = flags;
    } else {
        std::printf("No se puede iniciar el modo gráfico: %s\n", SDL_GetError());
        // A mode the menu asked for that cannot be set: back to the one in use.
        if (habiaModo) s = fijarModoVideo(anchoJuego + 120, altoJuego, bppModo, flagsModo);
    }
    // screen is null when both attempts fail; pasada then stops the loop.
    screen = s;
    // The intercom draws to this same surface, so it is updated after every mode change.
    intercom->setScreen(screen);
    std::printf("Terminada configuracion de pantalla\n");
}

void Pantalla::cargarConfiguracion() {
    if (audio) audio->establecerVolumenes();
    // Applies changed options: the volumes first, then the video mode again.
    modoScreen();
}

unsigned Pantalla::timeLeft() {
    const Uint32 ahora = SDL_GetTicks();
    // The subtraction happens only while the deadline lies ahead, so a late tick waits 0 instead
    // of wrapping round to a huge delay.
    return tiempoSiguiente > ahora ? tiempoSiguiente - ahora : 0;
}

// The deadline counts from the end of the delay, so each tick lasts at least velocidadJuego and a
// slow pass is not made up by the next one.
void Pantalla::nextTime() { tiempoSiguiente = SDL_GetTicks() + velocidadJuego; }

void Pantalla::unLoad() {
    // Unloads member 0 of the general pools, and calls Elemento's version of unLoad explicitly for
    // agregadores[0].
    if (jugador) jugador->unLoad();
    for (Elemento* e : {static_cast<Elemento*>(generalNivel1A[0]), static_cast<Elemento*>(generalNivel1B[0]),
                        static_cast<Elemento*>(generalNivel1C[0]), static_cast<Elemento*>(generalNivel2A[0]),
                        static_cast<Elemento*>(generalNivel2B[0]), static_cast<Elemento*>(generalNivel2C[0])})
        if (e) e->unLoad();
    for (GeneralNivel3* e : {generalNivel3A[0], generalNivel3B[0], generalNivel3C[0]})
        if (e) e->unLoad();
    if (agregadores[0]) agregadores[0]->Elemento::unLoad();
    if (fuente) fuente->unLoadFuente();
    if (audio) audio->unLoadSonido();
    if (joystick) joystick->unLoadJoystick();
    if (fondoTitulo) fondoTitulo->unLoad();
    if (negro) negro->unLoad();
}

// ---- Accessors ----------------------------------------------------------------

void Pantalla::setSalirFase(int c) {
    salirFase = c;
    // Every call, including the reset to 0, also sets the player's fantasma to 1.
    if (jugador) jugador->setFantasma(1);
}

void Pantalla::setHacerClip(int v) { juego->setHacerClip(v); }

void Pantalla::setFinal(int c) {
    // Marks juego as enFinal for any value of c, even 0.
    juego->setEnFinal(true);
    final = c;
}

int Pantalla::getVidas() { return juego->getVidas(); }

int Pantalla::getCiclos() { return juego->getCiclos(); }

void Pantalla::setCiclos(int c) { juego->setCiclos(c); }

// 0 when there is no joystick object.
int Pantalla::botonJoystick(int boton) { return joystick ? joystick->comprobarBotonJoystick(boton) : 0; }

// ---- Main loop ----------------------------------------------------------------

void Pantalla::ejecutar() {
    empezarBucle();
    while (!bucle.salir) {
        pasada();
        // Sleeps out what is left of the tick.
        SDL_Delay(timeLeft());
        nextTime();
    }
}

void Pantalla::empezarBucle() {
    // A fresh Bucle clears the exit flag, the saved state, the choice and the typed name before
    // the cover starts.
    bucle = Bucle();
    estado = enPortada;
    nextTime();
}

void Pantalla::pasada() {
    if (!screen) {  // the video mode was lost and could not be set again
        bucle.salir = true;
        return;
    }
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

void Pantalla::volverAlMenu() {
    estado = enOpciones;
    // Halts every mixer channel before the menu music starts; seleccionDibujada -1 forces the next
    // yes/no screen to redraw.
    Mix_HaltChannel(-1);
    audio->empezarMusica(Musica::opciones);
    seleccionDibujada = -1;
}

void Pantalla::pasadaEnPausa() {
    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, false, p)) continue;
        // Returns to whichever state opened the pause.
        if (p.tecla == SDLK_ESCAPE || p.tecla == SDLK_p) estado = bucle.estadoGuardado;
    }
}

void Pantalla::pasadaEnPortada() {
    const bool terminada = animacionPortada->DrawAnimation();
    SDL_Flip(screen);
    // The common elements load only once the cover animation has ended, and then the menu starts.
    if (!terminada) return;
    initElementosComunes();
    estado = enOpciones;
    audio->empezarMusica(Musica::opciones);
}

void Pantalla::pasadaEnJuego() {
    Escena();
    // Lives below zero end the game: the effects stop and hacerClip is set to 1 for the next
    // frame.
    if (juego->getVidas() < 0) {
        juego->setHacerClip(1);
        estado = enFinPartida;
        Mix_HaltChannel(-1);
    }
    // A request to return to the menu is handled after the frame and before this pass's events.
    if (getVolverAOpciones()) volverAlMenu();

    SDL_Event e;
    Pulsacion p;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        if (!leerPulsacion(e, false, p)) continue;
        if (p.tecla == SDLK_ESCAPE) {
            // After the mission is won (salirFase above 0), Escape skips ahead to the next
            // mission, or to the menu after level 3; otherwise it saves the frame and asks whether
            // to quit.
            if (salirFase > 0) {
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
        // botonJoystick reads the held state, so this fires on any key or button press made while
        // the intercom button is held.
        if ((p.tecla == SDLK_SPACE || botonJoystick(BotonJoystick::botonIntercom)) && intercom->getIntercomAbierto()) {
            guardarImg();
            estado = enIntercom;
            intercom->cargarAnimacion();
            audio->terminarIntercom();
        }
        // The frame is saved and the selection drawn before estado changes, so
        // bucle.estadoGuardado records the state that the selection returns to.
        if ((esShift(p.tecla) || botonJoystick(BotonJoystick::botonSelPoder)) && !juego->getPoderActivo() &&
            estado != enPausa && estado != enSel_Poder) {
            guardarImg();
            EscenaEnSel_Poder();
            bucle.estadoGuardado = estado;
            estado = enSel_Poder;
        }
    }
}

void Pantalla::pasadaEnFinPartida() {
    guardarImg();
    // Record entry only when the score beats the lowest stored one; a tie goes to game over.
    estado = configuracion->getPuntuacionMenor() < juego->getPuntos() ? enRecord : enGameOver;
}

void Pantalla::pasadaEnOpciones() {
    const int r = opciones->escena();
    // The menu's answer doubles as a command: salir ends the loop, values above 30 go to
    // setVelocidadJuego, and any other value except sinCambio becomes the next state.
    if (r == RespuestaMenu::salir)
        bucle.salir = true;
    else if (r > 30)
        setVelocidadJuego(unsigned(r));
    else if (r != RespuestaMenu::sinCambio)
        estado = r;
}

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
            // Escape sets the menu state and music directly, without the channel halt and redraw
            // reset of volverAlMenu.
            estado = enOpciones;
            audio->empezarMusica(Musica::opciones);
        }
        if (p.tecla == SDLK_LEFT || p.tecla == SDLK_RIGHT || p.eje != 0) {
            // Left, right or a horizontal axis swing toggles the choice between 0 and 1;
            // confirming 0 continues, and any other choice returns to the menu.
            bucle.eleccion = !bucle.eleccion;
        } else if ((p.tecla == SDLK_RETURN || botonJoystick(BotonJoystick::botonDisparo)) && !sinContinues) {
            if (bucle.eleccion != 0)
                volverAlMenu();
            else if (juego->getContinue() > 0)  // a second confirmation in this pass finds it spent
                continuarPartida();
        }
    }
}

void Pantalla::continuarPartida() {
    // Where each mission's boss part starts, for a continue at the boss.
    struct InicioJefe {
        int ciclo;
        void (Pantalla::*iniciar)();
    };
    static const InicioJefe jefes[] = {
        {4780, &Pantalla::initFinalNivel1},
        {4550, &Pantalla::initFinalNivel2},
        {4550, &Pantalla::initFinalNivel3},
    };

    estado = enJuego;
    seleccionDibujada = -1;
    // Points, lives and powers are reset, but the level and the checkpoint are kept.
    iniciarJuego();
    iniciarPantalla();
    // zonaMitad starts from map piece 8 (cycle 2080), starts the music and sends the player in
    // again. zonaFinal sets the boss cycle of level n from entry n - 1 and calls that entry's
    // init, without starting the mission music here.
    switch (juego->getZonaSobrepasada()) {
    case ZonaSobrepasada::zonaNinguna:
        empezarMusicaFase();
        break;
    case ZonaSobrepasada::zonaMitad:
        empezarFaseEnTrozo(8);
        empezarMusicaFase();
        entradaJugador();
        break;
    case ZonaSobrepasada::zonaFinal: {
        const int nivel = juego->getNivel();
        // The level check keeps jefes[nivel - 1] within its three entries.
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
    // The continue is spent last, after the restart.
    juego->removeContinue();
}

void Pantalla::pasadaEnRecord() {
    EscenaEnRecord(bucle.nombre.c_str());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) bucle.salir = true;
        // Only key presses edit the name; joystick events do nothing here.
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
            // Here choice 0 quits to the menu and any other choice resumes play; seleccionDibujada
            // -1 makes a later question redraw.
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
    // Runs the intercom animation on each pass until it reports done. It then closes the intercom
    // and returns to the tutorial or to play, with hacerClip 0 so that the next frame is drawn
    // unclipped.
    if (!EscenaEnIntercom()) return;
    intercom->cerrarIntercom(audio);
    estado = juego->getNivel() == Nivel::nivelComoJugar ? enComoJugar : enJuego;
    juego->setHacerClip(0);
}

void Pantalla::pasadaEnMensaje() {
    EscenaEnMensaje();
    SDL_Event e;
    // SDL_WaitEvent blocks until an event arrives, so this state does not tick. Only a key, a
    // button or quit leaves it; any other event just redraws the message.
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
        // Escape, Enter, Shift or the held select button confirms: the chosen power's sound plays
        // (one of two at random for the bomb) and estado returns to the saved state.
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
        // Right, or the axis to the right, steps forward with a wrap from 4 to 1; left steps back.
        // Each step beeps and redraws the selection.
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

// ---- Frames -------------------------------------------------------------------

void Pantalla::Escena() {
    // The cycle count advances before drawing, so the cycle-keyed events below see the new value.
    juego->addCiclos();
    // hacerClip 1 clips drawing to the game area. With 0 this frame is drawn unclipped, and the
    // flag is set back to 1 for the next frame.
    if (juego->getHacerClip() == 1) {
        SDL_Rect clip = clipJuego;
        SDL_SetClipRect(screen, &clip);
    } else {
        SDL_SetClipRect(screen, nullptr);
        juego->setHacerClip(1);
    }
    // During the end sequence only the flip happens each frame.
    if (final >= 1) {
        EscenaFinal();
        comprobarScreenShot();
        return;
    }

    mapa->dibujarMapa(screen);
    dibujarNubes();
    mapa->dibujarElementos(screen, juego);
    dibujarElTiempo();
    crearElemento();

    // The title shows for the 100 frames that iniciarPantalla sets. With 10 frames left,
    // setPorPosicionX gives both titles positions beyond opposite sides of the game area.
    if (ciclosTitulo > 0) {
        fondoTitulo->dibujar(screen);
        tituloNumeroFase->mover();
        tituloNumeroFase->dibujar(screen);
        tituloNombreFase->mover();
        tituloNombreFase->dibujar(screen);
        if (ciclosTitulo == 10) {
            tituloNombreFase->setPorPosicionX(-tituloNombreFase->getAncho() - 50);
            tituloNumeroFase->setPorPosicionX(anchoJuego + 50);
        }
        ciclosTitulo--;
    }

    barra->dibujarBarra(screen, juego, intercom);
    comprobarScreenShot();
    SDL_Flip(screen);
}

void Pantalla::EscenaFinal() { SDL_Flip(screen); }

// The tutorial frame draws the map and the bar and spawns elements; it draws no map elements,
// weather or title.
void Pantalla::EscenaEnComoJugar() {
    juego->addCiclos();
    mapa->dibujarMapa(screen);
    barra->dibujarBarra(screen, juego, intercom);
    crearElemento();
    SDL_Flip(screen);
}

void Pantalla::crearElemento() {
    switch (juego->getNivel()) {
    case Nivel::nivelComoJugar: crearElementoComoJugar(); break;
    case Nivel::nivel1: crearElementoNivel1(); break;
    case Nivel::nivel2: crearElementoNivel2(); break;
    case Nivel::nivel3: crearElementoNivel3(); break;
    default: break;
    }
}

void Pantalla::dibujarNubes() {
    if (juego->getNivel() != Nivel::nivel1) return;
    // Clouds start at cycle 2300, and only in level 1.
    if (juego->getCiclos() == 2300) tiempo->playNubes();
    tiempo->dibujarNubes(screen);
}

void Pantalla::dibujarElTiempo() {
    const int c = juego->getCiclos();
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        // Each effect starts on its exact cycle, and all four draw calls run on every frame
        // whatever the level.
        if (c == 150 || c == 3800) tiempo->playNiebla();
        break;
    case Nivel::nivel2:
        if (c == 1300) tiempo->playNiebla();
        break;
    case Nivel::nivel3:
        if (c == 2400) tiempo->playCarnaval();
        if (c == 3150) tiempo->stopCarnaval();
        break;
    default:
        break;
    }
    tiempo->dibujarNiebla(screen);
    tiempo->dibujarNieve(screen);
    tiempo->dibujarLluvia(screen);
    tiempo->dibujarCarnaval(screen);
}

void Pantalla::comprobarScreenShot() {
    const Uint8* teclas = SDL_GetKeyState(nullptr);
    // A shot is saved on every frame while S is held, each under the next free number.
    if (!teclas[SDLK_s]) return;
    // Numbering goes on from the first free name: no earlier screenshot,
    // of this run or of another, is overwritten.
    for (;;) {
        const std::string ruta =
            std::string(configuracion->getDirectorio()) + "/screenshot" + std::to_string(contadorScreenShot) + ".bmp";
        // Mode "x" opens only a file that does not exist yet; an existing name fails with EEXIST,
        // and the next number is tried.
        std::FILE* f = std::fopen(ruta.c_str(), "wbx");
        if (f) {
            // With 1, SDL_RWFromFP closes the file along with the stream; when no stream can be
            // made, the file is closed here.
            if (SDL_RWops* rw = SDL_RWFromFP(f, 1))
                SDL_SaveBMP_RW(screen, rw, 1);
            else
                std::fclose(f);
            contadorScreenShot++;
            return;
        }
        if (errno != EEXIST) return;  // no user folder or no room: nothing is saved
        contadorScreenShot++;
    }
}

void Pantalla::dibujarBarra() { barra->dibujarBarra(screen, juego, intercom); }

// ---- Overlay screens and frozen frames ------------------------------------------

void Pantalla::guardarImg() {
    // negro is drawn over the frame first, so the saved frame, and every overlay built on it,
    // includes it.
    negro->dibujar(screen);
    guardarImgTemblor();
}

void Pantalla::guardarImgTemblor() {
    // Saved before the flip: with a hardware double buffer the flip hands
    // back the other buffer.
    const std::string ruta = std::string(configuracion->getDirectorio()) + "/img.bmp";
    // A failed save leaves any earlier img.bmp for dibujarImg to read.
    if (SDL_RWops* rw = SDL_RWFromFile(ruta.c_str(), "wb")) SDL_SaveBMP_RW(screen, rw, 1);
    SDL_Flip(screen);
}

void Pantalla::dibujarImg() {
    const std::string ruta = std::string(configuracion->getDirectorio()) + "/img.bmp";
    SDL_RWops* rw = SDL_RWFromFile(ruta.c_str(), "rb");
    // With no readable image nothing is blitted, and the overlay is drawn over whatever the screen
    // holds.
    SDL_Surface* img = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!img) return;
    SDL_Rect lugar = {0, 0, 0, 0};
    SDL_BlitSurface(img, nullptr, screen, &lugar);
    SDL_FreeSurface(img);
}

void Pantalla::EscenaEnPausa() {
    negro->dibujar(screen);
    caja->dibujar(screen);
    txtPausa->dibujar(screen);
    // The clip is cleared only after drawing, so the overlay is drawn inside any clip that Escena
    // set, and later drawing is unclipped.
    SDL_SetClipRect(screen, nullptr);
    SDL_Flip(screen);
}

void Pantalla::EscenaEnSel_Poder() {
    dibujarImg();
    fondoSelPoderes->dibujar(screen);
    Elemento* const iconos[] = {iconoEscudo, iconoBomba, iconoClonacion, iconoAmarillo};  // by TipoPoder - 1
    for (Elemento* i : iconos) i->selFrame(0);
    const int sel = juego->getPoderSel();
    // A selection outside 1 to 4 highlights no icon.
    if (sel >= TipoPoder::escudo && sel <= TipoPoder::amarillo) iconos[sel - 1]->selFrame(1);
    for (Elemento* i : iconos) i->dibujar(screen);
    dibujarBarra();
    SDL_SetClipRect(screen, nullptr);
    SDL_Flip(screen);
}

void Pantalla::EscenaEnGameOver(int eleccion) { dibujarPreguntaSiNo(txtContinuar, eleccion); }

void Pantalla::EscenaEnSalirPartida(int eleccion) { dibujarPreguntaSiNo(txtSalir, eleccion); }

// The yes/no screens redraw only when the choice differs from the one drawn.
void Pantalla::dibujarPreguntaSiNo(Elemento* pregunta, int eleccion) {
    // Callers set seleccionDibujada to -1 to force a redraw.
    if (eleccion == seleccionDibujada) return;
    dibujarImg();
    caja->dibujar(screen);
    pregunta->dibujar(screen);
    // Choice 0 shows txtSi in frame 0 and txtNo in frame 1; any other choice swaps the two.
    txtSi->selFrame(eleccion == 0 ? 0 : 1);
    txtNo->selFrame(eleccion == 0 ? 1 : 0);
    txtSi->dibujar(screen);
    txtNo->dibujar(screen);
    SDL_Flip(screen);
    seleccionDibujada = eleccion;
}

void Pantalla::EscenaEnMensaje() {
    dibujarImg();
    caja->dibujar(screen);
    txtEscondio->dibujar(screen);
    txtFracasada->dibujar(screen);
    SDL_Flip(screen);
}

void Pantalla::EscenaEnRecord(const char* nombre) {
    dibujarImg();
    caja->dibujar(screen);
    // The texts are centred on the middle column of the game area.
    const int x = anchoJuego / 2;
    fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 20, "Nuevo record",
                          255, 230, 23, 62, 102, 157, x, 190);
    fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 17,
                          "Inserte su nombre", 255, 255, 255, 62, 102, 157, x, 220);
    fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 22, nombre, 255, 255,
                          255, 62, 102, 157, x, 280);
    SDL_Flip(screen);
}

bool Pantalla::EscenaEnIntercom() {
    const bool terminada = intercom->dibujarAnimacion() == 1;
    SDL_SetClipRect(screen, nullptr);
    SDL_Flip(screen);
    return terminada;
}

// ---- Mission start and reset ------------------------------------------------------

void Pantalla::iniciarPantalla() {
    combateFinal = false;
    vsEnCurso = false;
    final = 0;
    seleccionDibujada = -1;
    volverAOpciones = false;

    // A pool that the loaded mission did not create stays empty.
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        iniciarPool(marinosA);
        iniciarPool(autoMarinos);
        iniciarPool(construccionesA);
        iniciarPool(minas);
        iniciarPool(yates);
        if (torreBalnearioA) torreBalnearioA->iniciar();
        if (torreBalnearioB) torreBalnearioB->iniciar();
        if (jefeFase1) jefeFase1->iniciar();
        break;
    case Nivel::nivel2:
        // Level 2 starts its own pools and then falls through to the street pools it shares with
        // level 3.
        iniciarPorIndice<Marinos, numMarinos>({&marinosA, &marinosB});
        iniciarPool(autoMarinos);
        iniciarPool(yates);
        [[fallthrough]];
    case Nivel::nivel3:
        iniciarPool(cochesPolicia);
        iniciarPool(tanques);
        iniciarPool(cochesSimples);
        iniciarPool(taxis);
        iniciarPorIndice<Construcciones, numConstrucciones>(
            {&construccionesB, &construccionesC, &construccionesE, &construccionesD});
        // The shared branch then splits: level 2 gets conchas and elCano, while level 3 gets
        // carrozas and sets every level-3 boss inactive.
        if (juego->getNivel() == Nivel::nivel2) {
            iniciarPool(conchas);
            if (elCano) elCano->iniciar();
        } else {
            iniciarPool(carrozas);
            for (JefeFase3* j : jefesFase3)
                if (j) j->setActivo(0);
        }
        break;
    default:
        break;
    }

    // The general pools and the helicopters are started whatever the mission, skipping empty
    // slots; the helicopters use the level-1 count.
    for (int i = 0; i < numGeneralNivel1; i++) {
        for (GeneralNivel1* e : {generalNivel1A[i], generalNivel1B[i], generalNivel1C[i]})
            if (e) e->iniciar();
        if (helicopteros[i]) helicopteros[i]->iniciar();
    }
    iniciarPorIndice<GeneralNivel2, numGeneralNivel2>({&generalNivel2A, &generalNivel2B, &generalNivel2C});
    iniciarPorIndice<GeneralNivel3, numGeneralNivel3>({&generalNivel3A, &generalNivel3B, &generalNivel3C});
    iniciarPool(agregadores);
    disparosEnemigos->iniciar();
    jugador->getDisparoJugador()->iniciar();

    final = 0;
    pausaDisparoEnemigo = 0;

    tiempo->iniciar();
    intercom->cerrarIntercom(audio);
    // Portrait 0 of the bar goes back to its first frame.
    barra->retratos[0]->selFrame(0);

    // Cycles and map restart at 0; continuarPartida may move both afterwards.
    juego->setCiclos(0);
    mapa->iniciar(0);
    explosion->iniciar();

    // The title slides in for 100 frames, the number from the left and the name from the right,
    // both toward the centre.
    ciclosTitulo = 100;
    tituloNombreFase->setX(float(anchoJuego + 250));
    tituloNombreFase->setPorPosicionX(anchoJuego / 2);
    tituloNumeroFase->setX(float(-tituloNumeroFase->getAncho() - 250));
    tituloNumeroFase->setPorPosicionX(anchoJuego / 2);

    juego->setHacerClip(1);
    intercom->setIntercomAbierto(false);
    setFinal(0);
    // Undoes the enFinal that setFinal(0) has just set.
    juego->setEnFinal(false);
    setSalirFase(0);
    juego->setCicloConversarionAleatoria();
    juego->setConversacionParaAbrirEnFase();
    // The player's entry clears hacerClip again, so the first frame is drawn unclipped.
    entradaJugador();
    balonesActivos = false;
    juego->setMapaParado(false);
}

void Pantalla::iniciarJuego() {
    juego->setPuntos(0);
    // A new game: 2 lives, 2 powers, an empty bar, the shield selected and no points.
    juego->setVidas(2);
    juego->setPoderes(2);
    juego->setBarraPoder(0);
    juego->setPoderSel(TipoPoder::escudo);
}

void Pantalla::empezarFaseEnTrozo(int trozo) {
    // Each map piece is 260 cycles, so piece 8 starts at cycle 2080.
    juego->setCiclos(trozo * 260);
    mapa->iniciar(trozo);
}

void Pantalla::empezarMusica(int nivel) {
    switch (nivel) {
    case Nivel::nivelComoJugar:
    // The tutorial uses the level-1 music.
    case Nivel::nivel1: audio->empezarMusica(Musica::fase1); break;
    case Nivel::nivel2: audio->empezarMusica(Musica::fase2); break;
    case Nivel::nivel3: audio->empezarMusica(Musica::fase3); break;
    default: break;
    }
}

void Pantalla::empezarMusicaFase() { empezarMusica(juego->getNivel()); }

void Pantalla::empezarMusicaFinal() {
    switch (juego->getNivel()) {
    case Nivel::nivel1: audio->empezarMusica(Musica::final1); break;
    case Nivel::nivel2: audio->empezarMusica(Musica::final2); break;
    case Nivel::nivel3: audio->empezarMusica(Musica::final3); break;
    default: break;
    }
}

void Pantalla::entradaJugador() {
    juego->setTiempoPoder(0);
    juego->setTipoDisparo(0);
    juego->setPoderActivo(false);
    juego->setHacerClip(0);
    jugador->setFantasma(1);
    jugador->setEstado(EstadoJugador::entrando);
    // The entry lasts 110 cycles from now.
    cicloFinEntrada = juego->getCiclos() + 110;
}
