// The game screen: construction, video mode, timing, release and accessors.
#include "Pantalla.h"

#include <SDL_ttf.h>
#include <malloc.h>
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
#include "Configuracion.h"
#include "Concha.h"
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
#include "LecturaSonidos.h"
#include "Jugador.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "Marinos.h"
#include "MenuPantalla.h"
#include "Mina.h"
#include "Opciones.h"
#include "Pools.h"
#include "SDL_Animation.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace pools;


// Passed as both the window title and the icon title in the constructor's SDL_WM_SetCaption call.
const char* const Pantalla::titulo = "Zambomelon: El super-heroe del puerto";

// modoScreen sets every mode through this pointer, both the mode asked for and the fallback. A
// replacement put in before construction therefore also covers the constructor's first mode.
SDL_Surface* (*Pantalla::fijarModoVideo)(int, int, int, Uint32) = SDL_SetVideoMode;

// Each early return below leaves screen null. pasada reads that as the end of the loop at its
// first pass, so a half-built screen never draws.
Pantalla::Pantalla() {
    // Seeded once per run; the power selection's bomb sound draws from std::rand.
    std::srand(unsigned(std::time(nullptr)));
    // The play area is 520x480 at the origin. The mode is 120 pixels wider, and that strip lies
    // outside this clip.
    clipJuego = {0, 0, Uint16(anchoJuego), Uint16(altoJuego)};

    // Tunes and whole-screen pictures come and go with the missions: blocks
    // this big are always mapped, so that each goes back to the system when
    // freed instead of staying in a heap (glibc's threshold would move up).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);

    // The configuration comes before SDL and the mode, because modoScreen reads the depth,
    // fullscreen and hardware options from it.
    configuracion = new Configuracion();
    configuracion->configurar();

    // SDL_Init can fail on audio or joystick alone and still leave video running; only a missing
    // video subsystem stops construction here.
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        std::printf("No se puede iniciar SDL: %s\n", SDL_GetError());
        // Without video nothing can be drawn: SDL_main stops in order.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(titulo, titulo);

    // Built before the first mode, since modoScreen hands each new screen to intercom->setScreen.
    intercom = new Intercom(configuracion);
    modoScreen();
    // With no mode, the font, tick length and cover are never made and stay at their defaults.
    if (!screen) return;

    fuente = new Fuente();
    // The SDL_ttf init count is read before and after initFuente: 0 then 1 marks this screen as
    // the owner of the later TTF_Quit, while 1 then 1 does not.
    const int usos = TTF_WasInit();
    fuente->initFuente();
    ttfIniciado = TTF_WasInit() > usos;
    // The menu is built once the cover's first frame is on screen.

    const int vel = configuracion->getOpcion(ClaveOpcion::velJuego);
    // Tick length in milliseconds, added by nextTime: slow 55, fast 35, any other value 45. At 45
    // the loop makes about 22 passes a second.
    velocidadJuego = vel == VelJuego::lento ? 55 : vel == VelJuego::rapido ? 35 : 45;

    // The cover fills the whole 640x480 mode, not just the 520-wide play area.
    animacionPortada = new SDL_Animation(screen, 640, 480);
    animacionPortada->inVariable("fuente", "data/verabd.zttf");
    animacionPortada->inVariable("conf_ruta", configuracion->getDirectorio());
    // Without a script the cover ends on its first cycle.
    animacionPortada->loadBuffer(BufferFromRar("data/portada.zin", "portada.zxml"), "portada.zin");
}

void Pantalla::crearMenu() {
    // Idempotent; it is called on every cover pass and every menu pass. The menu receives this
    // screen as its services, and Opciones takes ownership of them through the unique_ptr.
    if (!opciones) opciones = new Opciones(std::unique_ptr<ServiciosMenu>(new MenuPantalla(this)));
}

Pantalla::~Pantalla() {
    // The loaded mission's objects share pictures among themselves: its own
    // release frees each once. So do the big flyers' extra sprites.
    if (juego && tiempo) unLoadSpriteNivel(juego->getNivel());
    // Only slot 0 of each flyer pool is looked at. Its extras' pictures are freed before the pools
    // below delete the objects that hold them.
    for (GeneralNivel3* e : {generalNivel3A[0], generalNivel3B[0], generalNivel3C[0]})
        if (e)
            for (Elemento* extra : {e->sombra, e->fuego0, e->fuego1}) liberarFotos(extra);
    // The animation players and the menu go before the pools and pictures.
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
    borrar(lecturaSonidos);
    // Sounds and the joystick are unloaded before their owners are deleted.
    if (audio) audio->unLoadSonido();
    borrar(audio);
    if (joystick) joystick->unLoadJoystick();
    borrar(joystick);
    borrar(fuente);
    // Runs after the font is deleted, so SDL_ttf stops only once nothing of it is open.
    if (ttfIniciado) TTF_Quit();
    // Last, because the intercom was built with this configuration and is deleted before it.
    borrar(configuracion);
}

void Pantalla::modoScreen() {
    std::printf("Configuramos pantalla\n");
    // SDL_ANYFORMAT: where the display lacks the depth asked for, draw in the
    // display's own rather than through a shadow screen converted every flip.
    Uint32 flags = SDL_DOUBLEBUF | SDL_ANYFORMAT |
                   (configuracion->getOpcion(ClaveOpcion::aceHardware) == 1 ? SDL_HWSURFACE : SDL_SWSURFACE);
    const int color = configuracion->getOpcion(ClaveOpcion::bpp);
    // bpp24 maps to 24, bpp32 to 32, and any other value to 16.
    int bpp = color == ProfundidadColor::bpp24 ? 24 : color == ProfundidadColor::bpp32 ? 32 : 16;
    if (configuracion->getOpcion(ClaveOpcion::fullscreen) == 1) {
        flags |= SDL_FULLSCREEN;
        const char* home = std::getenv("HOME");
        // In fullscreen with HOME unset or empty, 24 bits are asked for whatever the option says.
        if (!home || !*home) bpp = 24;
    }

    // Captured before the call. On the first mode there is nothing to fall back to, so a failure
    // leaves screen null.
    const bool habiaModo = screen != nullptr;
    // The width is 520 + 120 = 640 with the default sizes.
    SDL_Surface* s = fijarModoVideo(anchoJuego + 120, altoJuego, bpp, flags);
    if (s) {
        // Only a mode that was actually set becomes the fallback for a later failure.
        bppModo = bpp;
        flagsModo = flags;
    } else {
        std::printf("No se puede iniciar el modo gráfico: %s\n", SDL_GetError());
        // A mode the menu asked for that cannot be set: back to the one in use.
        if (habiaModo) s = fijarModoVideo(anchoJuego + 120, altoJuego, bppModo, flagsModo);
    }
    // This may be null when both tries fail; the intercom receives the same value, and pasada then
    // ends the loop.
    screen = s;
    intercom->setScreen(screen);
    std::printf("Terminada configuracion de pantalla\n");
}

void Pantalla::cargarConfiguracion() {
    // audio stays null until the common load, so a change made from the menu before that applies
    // only the mode.
    if (audio) audio->establecerVolumenes();
    modoScreen();
}

// Milliseconds until the next tick's deadline. For example, a deadline of 1045 at 1030 gives 15,
// and at 1050 gives 0 rather than an unsigned wraparound.
unsigned Pantalla::timeLeft() {
    const Uint32 ahora = SDL_GetTicks();
    return tiempoSiguiente > ahora ? tiempoSiguiente - ahora : 0;
}

// Counted from now rather than from the last deadline, so a late pass does not shorten the next
// one: at 1050 with 45 the deadline becomes 1095.
void Pantalla::nextTime() { tiempoSiguiente = SDL_GetTicks() + velocidadJuego; }

void Pantalla::unLoad() {
    // No thread reads on past this: SDL and the archive reader's caches go next.
    if (intercom) intercom->descartarAnimaciones();
    borrar(animacion);
    borrar(animacionDiario);
    // The markers go back to "none" together with the players they described.
    vsPreparadoPara = diarioPreparadoPara = -1;
    borrar(lecturaSonidos);
    if (jugador) jugador->unLoad();
    // Only slot 0 of each pool is unloaded.
    for (Elemento* e : {static_cast<Elemento*>(generalNivel1A[0]), static_cast<Elemento*>(generalNivel1B[0]),
                        static_cast<Elemento*>(generalNivel1C[0]), static_cast<Elemento*>(generalNivel2A[0]),
                        static_cast<Elemento*>(generalNivel2B[0]), static_cast<Elemento*>(generalNivel2C[0])})
        if (e) e->unLoad();
    for (GeneralNivel3* e : {generalNivel3A[0], generalNivel3B[0], generalNivel3C[0]})
        if (e) e->unLoad();
    // The qualified call runs Elemento's unLoad itself, bypassing any override in Agregador.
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
    // A positive salirFase is what makes Escape during play move on to the next mission instead of
    // asking to quit.
    if (jugador) jugador->setFantasma(1);
}

// Like the other forwarders below, this needs juego to exist.
void Pantalla::setHacerClip(int v) { juego->setHacerClip(v); }

void Pantalla::setFinal(int c) {
    // final is the value prepararVS later records as vsPreparadoPara.
    juego->setEnFinal(true);
    final = c;
}

int Pantalla::getVidas() { return juego->getVidas(); }

int Pantalla::getCiclos() { return juego->getCiclos(); }

void Pantalla::setCiclos(int c) { juego->setCiclos(c); }

// Without a joystick every button reads 0, so the button tests in the loop fall through to the
// keys.
int Pantalla::botonJoystick(int boton) { return joystick ? joystick->comprobarBotonJoystick(boton) : 0; }
