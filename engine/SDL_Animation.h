#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CacheFuentes.h"
#include "LecturaAparte.h"
#include "LecturaGuion.h"
#include "Objeto.h"
#include "ObjetoForeground.h"
#include "Sonido.h"

// A timed background entry: the fill colour and, optionally, a picture.
struct Fondo {
    int ciclo = -1;
    int rojo = 0, verde = 0, azul = 0;
    int posicion = -1;  // position code, -1 for no picture
    Objeto* objeto = nullptr;
};

// A full-area layer drawn over the objects from cicloIn to cicloOut.
struct Foreground {
    int cicloIn = 0;
    int cicloOut = 0;
    int fadeOut = 0;
    int cortinillaHOut = 0;
    int cortinillaVOut = 0;
    int zoomOut = 0;
    double zoomOutFactorBegin = 0;
    double zoomOutFactorEnd = 0;
    ObjetoForeground* objeto = nullptr;
};

// The player of one scripted animation. Made for a target surface it does
// not own; owns every object, sound and picture the script made.
class SDL_Animation {
public:
    SDL_Animation(SDL_Surface* screen, int ancho, int alto);
    ~SDL_Animation();
    SDL_Animation(const SDL_Animation&) = delete;
    SDL_Animation& operator=(const SDL_Animation&) = delete;

    void inVariable(std::string nombre, std::string valor);
    std::string outVariable(std::string nombre);
    std::string convertirRuta(std::string texto);
    void loadBuffer(std::string texto, const char* archivo);
    // The same load by steps: begun here, read on by continuarCarga, ended
    // at the latest by the first DrawAnimation.
    void empezarCarga(std::string texto, const char* archivo);
    // Reads on until `piezas` more pieces are made (see getPiezas); true
    // when the script has been read.
    bool continuarCarga(int piezas);
    bool cargaTerminada() const { return !lectura; }
    // The load by steps with the script's pictures and sounds read and
    // decoded aside, on a thread, from now on: the steps only convert them.
    void empezarCargaAparte(std::string texto, const char* archivo);
    // Reads on up to `piezas` pieces, but stops before one that would wait
    // for the thread; true when the script has been read.
    bool continuarCargaSinEsperar(int piezas);
    // Reads on until the script has been read or SDL_GetTicks() reaches
    // `limite`, waiting for the thread at most until then; the first piece
    // is read when it is ready even past the limit. True when read.
    bool continuarCargaHasta(Uint32 limite);
    // Waits until the thread has decoded all it decodes.
    void esperarLectura();
    // The pieces made so far: pictures read, texts written, sounds read and
    // layers built, each the cost of a few milliseconds at most.
    long long getPiezas() const { return piezas; }
    bool DrawAnimation();
    void unLoad();
    void cambiarCicloAnimacion(int c);
    void setTrabajo(int t) { trabajo = t; }
    void setCicloFin(int c) { cicloFin = c; }
    void setEmpezarEnCiclo(int c) { empezarEnCiclo = c; }
    void setFuenteTTFParaDevelop(const char* ruta) { fuenteTTFParaDevelop = ruta ? ruta : ""; }
    void setSalirConTodasLasTeclas(bool s) { salirConTodasLasTeclas = s; }
    void imprimirValoresObjeto(const char* nombre);
    void imprimirValoresTodosLosObjeto();
    void imprimirVariables();

    // Pictures and sounds.
    void crearElemento(const char* nombre, const char* archivo, int alpha);
    void crearElementoAnimacion(const char* nombre, int numFrames, int ciclosEntreFrames, int tipoRotacion);
    void crearElementoAnimacion(const char* nombre, int numFrames, int ciclosEntreFrames, int tipoRotacion,
                                const char* prefijo, const char* extension, int alpha);
    void addImagenElementoAnimacion(const char* nombre, const char* archivo, int alpha);
    // The same with the picture already read; it is freed when not taken.
    void addFrameElementoAnimacion(const char* nombre, FrameObjeto frame, int alpha);
    // One picture of the script's archive (a name ending "zimp") or of the disk.
    FrameObjeto cargarFrame(const char* archivo, int alpha);
    void crearLoading(const char* archivo, int alpha);
    void crearSonido(const char* nombre, const char* archivo, int volumen);
    void addEsquema(const char* nombre, int cicloIn, int cicloOut, int tiempoFadeIn, int tiempoFadeOut, int loops);
    void activarMusica();

    // Texts.
    void crearTexto(const char* nombre, const char* texto, int tamano, const char* fuenteTTF, int alineacion,
                    int transparente, int separacion, int x, int y, int fgR, int fgG, int fgB, int bgR, int bgG,
                    int bgB);
    SDL_Surface* surfaceLinea(const char* fuenteTTF, int tamano, const char* linea, int transparente, int fgR,
                              int fgG, int fgB, int bgR, int bgG, int bgB);
    void escribirTexto(SDL_Surface* destino, int align, int valign, int tamano, const char* texto, int fgR,
                       int fgG, int fgB, int bgR, int bgG, int bgB, int x, int y);

    // Backgrounds and foregrounds.
    void addFondo(int ciclo, int rojo, int verde, int azul, const char* archivo, int alpha, int posicion);
    void comprobarFondo();
    void addForeground(int cicloIn, int cicloOut, int rojo, int verde, int azul, const char* archivo, int alpha,
                       int posicion, bool transparente);
    void addForeground_FadeIn(int ciclos);
    void addForeground_FadeOut(int ciclos);
    void addForeground_ZoomIn(int ciclos, double begin, double end);
    void addForeground_ZoomOut(int ciclos, double begin, double end);
    void addForeground_CurtainVIn(int ciclos);
    void addForeground_CurtainHIn(int ciclos);
    void addForeground_CurtainVOut(int ciclos);
    void addForeground_CurtainHOut(int ciclos);

    // Object operations, by name.
    int posicionNombreObjeto(const char* nombre);
    int posicionNombreSonido(const char* nombre);
    void addMovimiento(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1, int desaparecer);
    void addMovimiento_FadeIn(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1,
                              int desaparecer, int ciclos, int alphaBegin, int alphaEnd);
    void addMovimiento_FadeOut(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1,
                               int desaparecer, int ciclos, int alphaBegin, int alphaEnd);
    void addMovimiento_FadeIn_FadeOut(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1,
                                      int desaparecer, int ciclosIn, int ciclosOut, int inBegin, int inEnd,
                                      int outBegin, int outEnd);
    void addPosicion(const char* nombre, int ciclo, int x, int y);
    void addFadeIn(const char* nombre, int begin, int end, int x, int y, int desaparecer, int ciclos,
                   int alphaBegin, int alphaEnd);
    void addFadeOut(const char* nombre, int begin, int end, int x, int y, int desaparecer, int ciclos,
                    int alphaBegin, int alphaEnd);
    void addFadeIn_FadeOut(const char* nombre, int begin, int end, int x, int y, int desaparecer, int ciclosIn,
                           int ciclosOut, int inBegin, int inEnd, int outBegin, int outEnd);
    void addCortinillaIn_Vertical(const char* nombre, int ciclos, bool sentido);
    void addCortinillaIn_Horizontal(const char* nombre, int ciclos, bool sentido);
    void addCortinillaOut_Vertical(const char* nombre, int ciclos, bool sentido);
    void addCortinillaOut_Horizontal(const char* nombre, int ciclos, bool sentido);
    void addZoomIn(const char* nombre, int ciclos, double begin, double end);
    void addZoomOut(const char* nombre, int ciclos, double begin, double end);
    void addRotateIn(const char* nombre, int ciclos, int a0, int a1, int sentido);
    void addRotateOut(const char* nombre, int ciclos, int a0, int a1, int sentido);
    void addRotateInicial(const char* nombre, int grados);
    void addZoomInicial(const char* nombre, double factor);
    void addAlineacion(const char* nombre, int align, int valign);
    void addControlAnimation(const char* nombre, ControlAnimation control);
    void addDesaparicion(const char* nombre, int ciclo);

    // State, in the order of the player's data model. The reader writes the
    // stop text and the stop cycles directly.
    std::vector<Objeto*> objetos;
    int numObjetos = 0;
    Objeto* objetoCarga = nullptr;
    int ancho;
    int alto;
    int trabajo = 1;
    Objeto* panelDevelop = nullptr;
    Uint32 colorFondo = 0;
    SDL_Rect rectFondo;
    int ciclo = 0;
    int numSonidos = 0;
    std::vector<Sonido*> sonidos;
    std::vector<Fondo> fondos;
    int numFondos = 0;
    int fondoActual = -1;
    std::map<std::string, std::string> variables;
    int cicloFin = -1;
    std::vector<Foreground> foregrounds;
    int numForegrounds = 0;
    std::string fuenteTTFParaDevelop;
    bool mostrarInfo = true;
    bool pausa = false;
    bool terminar = false;
    int empezarEnCiclo = 0;
    SDL_Event evento;
    bool salirConTodasLasTeclas = true;
    SDL_Surface* screen;
    std::vector<int> ciclosStop;
    Objeto* textoStop = nullptr;

    // The script could not be read: the animation ends at its first call.
    bool guionFallido = false;
    // The animation has ended and released its pictures and sounds.
    bool terminado = false;

private:
    Objeto* buscarObjeto(const char* nombre);
    bool hacerStop();
    void comprobarTeclas();
    void mover();
    void dibujar();
    void dibujarForegrounds();
    void colocar(Objeto* o, int posicion);

    bool ttfIniciado = false;
    CacheFuentes fuentes;
    // File name (no folder) of the archive of the script being loaded, set
    // by loadBuffer: every picture and sound is loaded while the script is
    // read.
    std::string archivoComprimido;
    // The script being read by steps, until it ends.
    std::unique_ptr<LecturaGuion> lectura;
    // The pictures and sounds read aside for it, until it ends.
    std::unique_ptr<LecturaAparte> aparte;
    long long piezas = 0;
};
