#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "ControlMovJugadorComoJugar.h"
#include "MedidaFotogramas.h"
#include "TipoElemento.h"

class Agregador;
class Audio;
class AutoMarino;
class Barra;
class BarraDeCarga;
class BioPic;
class Carroza;
class CochePolicia;
class CocheSimple;
class Concha;
class Configuracion;
class Construcciones;
class DisparosEnemigos;
class ElCano;
class Elemento;
class Explosion;
class Fuente;
class GeneralNivel1;
class GeneralNivel2;
class GeneralNivel3;
class Helicoptero;
class Intercom;
class JefeFase1;
class JefeFase2;
class JefeFase3;
class Joystick;
class Juego;
class LecturaSonidos;
class Jugador;
class Mapa;
class MapaAgua;
class Marinos;
class Mina;
class Opciones;
class SDL_Animation;
class Tanque;
class Taxi;
class Tiempo;
class TorreBalneario;
class Yate;

// The states of the main loop.
namespace EstadoPantalla {
enum : int {
    enPausa = 0,
    enPortada = 1,
    enJuego = 2,
    enFinPartida = 3,
    enOpciones = 4,
    enGameOver = 5,
    enRecord = 6,
    enSalirPartida = 7,
    enIntercom = 8,
    enMensaje = 9,
    enSel_Poder = 10,
    enComoJugar = 11,
};
}

// The game screen: owns every long-lived object of the game and runs the
// main loop. Its members are public: the loaders fill them. Its methods
// are spread over pantalla/, one file per topic.
class Pantalla {
public:
    static const int numGeneralNivel1 = 15;
    static const int numGeneralNivel2 = 4;
    static const int numGeneralNivel3 = 2;
    static const int numMarinos = 4;
    static const int numAutoMarinos = 4;
    static const int numConstrucciones = 4;
    static const int numMinas = 8;
    static const int numCochesPolicia = 4;
    static const int numTanques = 2;
    static const int numYates = 2;
    static const int numTaxis = 4;
    static const int numCochesSimples = 6;
    static const int numCarrozas = 4;
    static const int numHelicopteros = 15;
    static const int numConchas = 4;
    static const int numAgregadores = 4;
    static const int numChispas = 10;
    static const int numJefesFase3 = 3;

    static const char* const titulo;

    Pantalla();
    // Frees everything the game screen owns; the program itself ends
    // without it, after unLoad().
    ~Pantalla();
    Pantalla(const Pantalla&) = delete;
    Pantalla& operator=(const Pantalla&) = delete;

    // Entry, video mode, timing (core).
    void modoScreen();
    void cargarConfiguracion();
    unsigned timeLeft();
    void nextTime();
    int xEnPantalla(int n, int i) { return i * (anchoJuego / n); }
    int yEnPantalla(int n, int i) { return i * (altoJuego / n); }
    int xEnPantalla(int v) { return anchoJuego == 520 ? v : v * anchoJuego / 520; }
    int yEnPantalla(int v) { return altoJuego == 480 ? v : v * altoJuego / 480; }
    void unLoad();

    // The video mode setter; tests put their own in its place.
    static SDL_Surface* (*fijarModoVideo)(int ancho, int alto, int bpp, Uint32 flags);

    // Main loop (core): ejecutar() runs empezarBucle() and then pasada()
    // once per tick until the player quits.
    void ejecutar();
    void empezarBucle();
    void pasada();
    bool getSalir() { return bucle.salir; }

    // Frames (core).
    // Clips drawing to the play area, or leaves the whole screen open for
    // one frame when the last one asked for a HUD redraw.
    void recortarJuego();
    void Escena();
    void EscenaFinal();
    void EscenaEnComoJugar();
    void crearElemento();
    void dibujarNubes();
    void dibujarElTiempo();
    void comprobarScreenShot();
    void dibujarBarra();
    // What sets one frame's closing steps apart from another's.
    struct CierreFotograma {
        bool enemigosAireTrasExplosiones = false;  // the air enemies move over the air explosions
        std::function<void()> trasDisparosEnemigos;  // once the enemy shots have moved
        bool chispasAntesDelJugador = false;         // the sparks drawn before `trasColisiones` and the hero
        std::function<void()> trasColisiones;        // the mission script, or the hits on a boss
        bool titulo = false;                         // the mission's sliding title
    };
    // The closing steps of a gameplay frame, from the air explosions to the
    // HUD, each named in the frame log.
    void cerrarFotograma(const CierreFotograma& c);
    // The two panels that close over the screen: started from outside it,
    // with their sound, then stepped to the middle and drawn each frame.
    void empezarCierrePaneles();
    void moverPaneles();

    // Overlay screens and frozen frames (core).
    void guardarImg();
    // The darkening picture of the overlays: read by every mission's load
    // when it is not held yet, kept from then on, and drawn over the screen.
    void leerNegro();
    void dibujarNegro();
    // True when the frame was saved.
    bool guardarImgTemblor();
    void dibujarImg();
    void EscenaEnPausa();
    void EscenaEnSel_Poder();
    void EscenaEnGameOver(int eleccion);
    void EscenaEnSalirPartida(int eleccion);
    void EscenaEnMensaje();
    void EscenaEnRecord(const char* nombre);
    bool EscenaEnIntercom();

    // Mission start and reset (core).
    void iniciarPantalla();
    void iniciarJuego();
    void empezarFaseEnTrozo(int trozo);
    void empezarMusica(int nivel);
    void empezarMusicaFase();
    void empezarMusicaFinal();
    void entradaJugador();

    // Pools, enemy movement and enemy fire.
    int elementoLibre(int codigo);
    void crearFormacionEnFila(GeneralNivel1* guia, int cantidad, int retardo, int codigo, int pasoX, int pasoY);
    void moverEnemigoTierra();
    void moverEnemigoAire();
    void crearDisparoEnemigo();
    // The hero's centre x as the steering enemies take it.
    int centroJugadorX();

    // Collisions.
    void comprobarColisiones();

    // Hero, powers, pick-ups and sparks on the play field.
    void morirJugador();
    void dibujarJugador();
    void usarPoder();
    void eliminarEnemigosPantalla();
    void comprobarEstelaBomba();
    void comprobarBalones();
    // The pick-up put in a free slot, or null when there is none.
    Agregador* crearAgregador(int tipo, int x, int y);
    void crearAgregador(int tipo, int x, int y, int dx, int dy);
    void dibujarAgregadores();
    void crearChispa(float x, float y);
    void dibujarChispas();

    // Test seam: when set, every step of a gameplay frame writes its name.
    std::vector<std::string>* registroFrame = nullptr;

    // Loading, level change and mission scripts (levels).
    void initElementosComunes();
    // Builds the menu unless it is built.
    void crearMenu();
    void initNivelComoJugar();
    void initNivel1();
    void initNivel2();
    void initNivel3();
    void initMarinos();
    void initAutomoviles();
    std::string BufferFromRar(const char* archivo, const char* entrada);
    void initSpriteNivel(int n);
    void unLoadSpriteNivel(int nivel);
    void presentacion();
    void cargarSiguienteFase();
    void initFinalNivel1();
    void initFinalNivel2();
    void initFinalNivel3();
    void cargarIntro();
    void cargarVS();
    void cargarDiario();
    // The versus and the diary begun in the frames before they play, their
    // pictures and sounds decoded aside; each frame reads a few pieces on.
    void prepararVS();
    void prepararDiario();
    // The versus and the diary begun and not played yet go, with their
    // threads: a game over, the way back to the menu or another mission
    // gives them up.
    void descartarEscenasPreparadas();
    static constexpr int piezasPorFrameEscena = 3;
    void cargarMitadVersus();
    void dibujarFinal();
    void dibujarFinal1();
    void dibujarFinal2();
    void dibujarFinal3();
    void crearElementoComoJugar();
    // Sign n of the how-to-play mission over a darkened copy of the frame.
    void dibujarCartelComoJugar(int n);
    void crearElementoNivel1();
    void crearElementoNivel2();
    void crearElementoNivel3();
    void comprobarConversacionAleatoria();

    // Accessors.
    Intercom* getIntercom() { return intercom; }
    int getSalirFase() { return salirFase; }
    void setSalirFase(int c);
    void setHacerClip(int v);
    Configuracion* getConfiguracion() { return configuracion; }
    void setVelocidadJuego(unsigned ms) { velocidadJuego = ms; }
    bool getVolverAOpciones() { return volverAOpciones; }
    void setVolverAOpciones(bool v) { volverAOpciones = v; }
    Mapa* getMapa() { return mapa; }
    int getFinal() { return final; }
    void setFinal(int c);
    Juego* getJuego() { return juego; }
    int getVidas();
    int getCiclos();
    void setCiclos(int c);

    int estado = EstadoPantalla::enPortada;
    Configuracion* configuracion = nullptr;
    Opciones* opciones = nullptr;
    SDL_Animation* animacion = nullptr;
    SDL_Animation* animacionDiario = nullptr;
    GeneralNivel1* generalNivel1A[numGeneralNivel1] = {};
    GeneralNivel1* generalNivel1B[numGeneralNivel1] = {};
    GeneralNivel1* generalNivel1C[numGeneralNivel1] = {};
    GeneralNivel2* generalNivel2A[numGeneralNivel2] = {};
    GeneralNivel2* generalNivel2B[numGeneralNivel2] = {};
    GeneralNivel2* generalNivel2C[numGeneralNivel2] = {};
    GeneralNivel3* generalNivel3A[numGeneralNivel3] = {};
    GeneralNivel3* generalNivel3B[numGeneralNivel3] = {};
    GeneralNivel3* generalNivel3C[numGeneralNivel3] = {};
    Explosion* explosion = nullptr;
    Mapa* mapa = nullptr;
    MapaAgua* mapaAgua = nullptr;
    Tiempo* tiempo = nullptr;
    Marinos* marinosA[numMarinos] = {};
    Marinos* marinosB[numMarinos] = {};
    AutoMarino* autoMarinos[numAutoMarinos] = {};
    Construcciones* construccionesA[numConstrucciones] = {};
    Mina* minas[numMinas] = {};
    CochePolicia* cochesPolicia[numCochesPolicia] = {};
    Tanque* tanques[numTanques] = {};
    Yate* yates[numYates] = {};
    Taxi* taxis[numTaxis] = {};
    Construcciones* construccionesB[numConstrucciones] = {};
    Construcciones* construccionesC[numConstrucciones] = {};
    Construcciones* construccionesD[numConstrucciones] = {};
    Construcciones* construccionesE[numConstrucciones] = {};
    CocheSimple* cochesSimples[numCochesSimples] = {};
    Carroza* carrozas[numCarrozas] = {};
    Helicoptero* helicopteros[numHelicopteros] = {};
    Concha* conchas[numConchas] = {};
    DisparosEnemigos* disparosEnemigos = nullptr;
    Agregador* agregadores[numAgregadores] = {};
    Elemento* chispas[numChispas] = {};
    Elemento* fondoSelPoderes = nullptr;
    Elemento* iconoEscudo = nullptr;
    Elemento* iconoClonacion = nullptr;
    Elemento* iconoAmarillo = nullptr;
    Elemento* iconoBomba = nullptr;
    Juego* juego = nullptr;
    int contadorScreenShot = 0;
    Barra* barra = nullptr;
    Jugador* jugador = nullptr;
    std::vector<ControlMovJugadorComoJugar> controlMovJugadorComoJugar;
    int cicloFinEntrada = 0;
    bool combateFinal = false;
    bool vsEnCurso = false;
    int final = 0;
    int salirFase = 0;
    // The boss start (`final`) whose versus `animacion` holds, begun by
    // prepararVS, and the defeat (`salirFase`) whose diary
    // `animacionDiario` holds; -1 for none.
    int vsPreparadoPara = -1;
    int diarioPreparadoPara = -1;
    bool volverAOpciones = false;
    int ciclosTitulo = 0;
    SDL_Rect clipJuego = {0, 0, 0, 0};
    Elemento* fondoTitulo = nullptr;
    Elemento* negro = nullptr;
    Elemento* logoArriba = nullptr;
    Elemento* logoAbajo = nullptr;
    Elemento* mitadArriba = nullptr;
    Elemento* mitadAbajo = nullptr;
    Elemento* flashRojo = nullptr;
    Elemento* flashAmarillo = nullptr;
    Elemento* estelaBomba = nullptr;
    int contadorPoder = 0;
    int pausaDisparoEnemigo = 0;
    Elemento* cargando = nullptr;
    JefeFase1* jefeFase1 = nullptr;
    TorreBalneario* torreBalnearioA = nullptr;
    TorreBalneario* torreBalnearioB = nullptr;
    JefeFase3* jefesFase3[numJefesFase3] = {};
    BioPic* bioPic = nullptr;
    JefeFase2* jefeFase2 = nullptr;
    ElCano* elCano = nullptr;
    Elemento* tierra = nullptr;
    Elemento* puente = nullptr;
    Elemento* espuma = nullptr;
    BarraDeCarga* barraDeCarga = nullptr;
    Elemento* tituloNumeroFase = nullptr;
    Elemento* tituloNombreFase = nullptr;
    Elemento* fondoPresentacion = nullptr;
    Intercom* intercom = nullptr;
    unsigned velocidadJuego = 45;
    unsigned tiempoSiguiente = 0;
    // What a scene's reading by steps leaves of a tick for drawing its
    // cycle and flipping, in milliseconds.
    static constexpr unsigned margenDibujo = 10;
    bool fiestaPendiente = false;
    bool balonesActivos = false;
    Elemento* carteles = nullptr;
    Elemento* flechas = nullptr;
    Elemento* pulsa = nullptr;
    int cartelActual = -1;
    Elemento* txtSalir = nullptr;
    Elemento* txtContinuar = nullptr;
    Elemento* txtEscondio = nullptr;
    Elemento* txtFracasada = nullptr;
    Elemento* txtPausa = nullptr;
    Elemento* txtSi = nullptr;
    Elemento* txtNo = nullptr;
    SDL_Animation* animacionPortada = nullptr;
    Elemento* caja = nullptr;
    int seleccionDibujada = -1;
    Fuente* fuente = nullptr;
    Audio* audio = nullptr;
    // The sound archive read ahead during the cover, until the common load.
    LecturaSonidos* lecturaSonidos = nullptr;
    Joystick* joystick = nullptr;
    SDL_Surface* screen = nullptr;
    int anchoJuego = 520;
    int altoJuego = 480;
    int anchoPantalla = 640;
    int altoPantalla = 480;

    // Values that live for the whole run of the main loop.
    struct Bucle {
        bool salir = false;
        int estadoGuardado = 0;      // state to return to from the pause and the power selection
        int eleccion = 0;            // yes/no answer shared by the continue and quit screens: 0 yes, 1 no
        std::string nombre;          // the high-score name typed so far
    };
    Bucle bucle;

private:
    void anotar(const char* paso) {
        if (registroFrame) registroFrame->push_back(paso);
        MEDIR_PASO(paso);
    }
    void dibujarTitulo();
    void bloquearDisparosJefes();
    // The frozen frame drawn whole with its top-left corner at (x, y); not
    // at all when the last one could not be saved.
    void dibujarImgEn(int x, int y);
    // Whether the last frozen frame reached its file: an older or foreign
    // img.bmp is never shown.
    bool imgGuardada = false;

    // Main-loop states.
    void pasadaEnPausa();
    void pasadaEnPortada();
    void pasadaEnJuego();
    void pasadaEnFinPartida();
    void pasadaEnOpciones();
    void pasadaEnGameOver();
    void pasadaEnRecord();
    void pasadaEnSalirPartida();
    void pasadaEnIntercom();
    void pasadaEnMensaje();
    void pasadaEnSel_Poder();
    void pasadaEnComoJugar();
    void volverAlMenu();
    void dibujarPreguntaSiNo(Elemento* pregunta, int eleccion);
    void continuarPartida();
    int botonJoystick(int boton);

    // Whether this screen's renderer started SDL_ttf (the destructor stops it).
    bool ttfIniciado = false;
    // The last video mode set, to go back to when a new one fails.
    int bppModo = 0;
    Uint32 flagsModo = 0;
};

// The one game screen, from the start of SDL_main to its end.
extern Pantalla* pantalla;
