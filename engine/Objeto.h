/*
 * Declares the element an animation is built from. Objeto keeps its frames, a float position, its
 * own cycle count, a timeline of Movimiento segments and a list of ControlAnimation entries, plus
 * the live state of each effect. The timeline setters fill those records. The effect starters and
 * the *_EnMovimientoActual setters arm single effects. dibujar draws the selected frame through
 * the protected steps declared below. Each timed effect has a counter field beside a *Total field.
 * Movimiento and ControlAnimation are plain records, stored by value in the object's vectors.
 */
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "FrameObjeto.h"

// One timeline segment: placement, straight motion and the effects it starts.
struct Movimiento {
    // The segment spans cicloInicio to cicloFin and carries the object from (xInicio, yInicio) to
    // (xFin, yFin).
    int cicloInicio = 0, cicloFin = 0;
    int xInicio = 0, yInicio = 0;
    int xFin = 0, yFin = 0;
    // Length in cycles of each fade, with the alpha each fade starts and ends at.
    int fadeIn = 0, fadeOut = 0;
    int fadeInAlphaBegin = 0, fadeInAlphaEnd = 0, fadeOutAlphaBegin = 0, fadeOutAlphaEnd = 0;
    // Curtain lengths in cycles. Each sentido flag starts true and sets the direction of the
    // matching curtain; the script reader clears it for down-up or right-left.
    int cortinillaHIn = 0, cortinillaHOut = 0, cortinillaVIn = 0, cortinillaVOut = 0;
    bool sentidoVIn = true, sentidoHIn = true, sentidoVOut = true, sentidoHOut = true;
    // Zoom and rotation lengths start at -1, while fade and curtain lengths start at 0.
    int zoomIn = -1;
    double zoomInFactorBegin = 0, zoomInFactorEnd = 0;
    int zoomOut = -1;
    double zoomOutFactorBegin = 0, zoomOutFactorEnd = 0;
    int rotateIn = -1, rotateOut = -1;
    // Rotation direction as a sign. The script reader stores -1 for its clockwise spelling and 1
    // for any other value.
    int rotateInSentido = 1, rotateOutSentido = 1;
    int rotateInAngleBegin = 0, rotateInAngleEnd = 0, rotateOutAngleBegin = 0, rotateOutAngleEnd = 0;
};

// Stops (play 0) or restarts (play 1) the frame sequence at an object cycle;
// a stop may also show frame `frame` (1-based; -1 or 0 keeps the frame).
struct ControlAnimation {
    int play = 0;
    int ciclo = 0;
    int frame = -1;
};

// One visual element of an animation: its frames, its own clock, its
// timeline and the effects the timeline starts and the drawing runs down.
class Objeto {
public:
    Objeto();
    explicit Objeto(int capacidad);
    ~Objeto();
    // Copying is disabled, so the raw SDL_Surface pointers in copiasTransformables are never held
    // by two objects.
    Objeto(const Objeto&) = delete;
    Objeto& operator=(const Objeto&) = delete;

    // Frames.
    void addFrame(FrameObjeto frame);
    void modificarFrameN(FrameObjeto frame, int n);
    void selFrame(int n);
    void selSiguienteFrame();
    void selSiguienteFrame_Rebote();
    int getAncho() const;
    int getAlto() const;
    void unLoad();
    static Uint32 SDL_GetPixel(SDL_Surface* s, int x, int y);

    // Timeline.
    void setMovimiento(int cicloInicio, int cicloFin, int xInicio, int yInicio, int xFin, int yFin,
                       int desaparecer, int fadeIn, int fadeInAlphaBegin, int fadeInAlphaEnd, int fadeOut,
                       int fadeOutAlphaBegin, int fadeOutAlphaEnd, int cortinillaHIn, int cortinillaHOut,
                       int cortinillaVIn, int cortinillaVOut);
    void setCortinillaVIn_EnMovimientoActual(int n, bool sentido);
    void setCortinillaHIn_EnMovimientoActual(int n, bool sentido);
    void setCortinillaVOut_EnMovimientoActual(int n, bool sentido);
    void setCortinillaHOut_EnMovimientoActual(int n, bool sentido);
    void setZoomIn_EnMovimientoActual(int n, double begin, double end);
    void setZoomOut_EnMovimientoActual(int n, double begin, double end);
    void setRotateIn_EnMovimientoActual(int n, int a0, int a1, int sentido);
    void setRotateOut_EnMovimientoActual(int n, int a0, int a1, int sentido);
    // The control is taken by value and kept in controles.
    void addControlAnimation(ControlAnimation c);
    void comprobarMovimiento();
    void mover();

    // Effect starters.
    void setFadeIn(int n, int b, int e);
    void setFadeOut(int n, int b, int e);
    void setCortinillaVIn(int n);
    void setCortinillaVIn(int n, bool sentido);
    void setCortinillaHIn(int n);
    void setCortinillaHIn(int n, bool sentido);
    void setCortinillaVOut(int n);
    void setCortinillaVOut(int n, bool sentido);
    void setCortinillaHOut(int n);
    void setCortinillaHOut(int n, bool sentido);
    void setZoomIn(int n);
    void setZoomOut(int n);
    // These four write zoom factors straight into the live effect state, not into a Movimiento.
    void setZoomInFactorBegin(double f) { zoomInFactorBegin = f; }
    void setZoomInFactorEnd(double f) { zoomInFactorEnd = f; }
    void setZoomOutFactorBegin(double f) { zoomOutFactorBegin = f; }
    void setZoomOutFactorEnd(double f) { zoomOutFactorEnd = f; }
    void setRotateIn(int n);
    void setRotateOut(int n);
    void setRotateInAngles(int a0, int a1, int r);
    void setRotateOutAngles(int a0, int a1, int r);
    // zoom starts at 1.0 and rotate at -1. Both are kept apart from the timed zoom and rotation
    // counters.
    void setZoom(double f) { zoom = f; }
    void setRotate(int grados) { rotate = grados; }

    // Draws the current frame and runs down the effects.
    void dibujar(SDL_Surface* destino);

    // Plain accessors.
    float getX() const { return x; }
    float getY() const { return y; }
    void setX(int v) { x = float(v); }
    void setY(int v) { y = float(v); }
    int getActivo() const { return activo; }
    void setActivo(int a) { activo = a; }
    int getCiclo() const { return ciclo; }
    void setCiclo(int c) { ciclo = c; }
    int getCicloNacimiento() const { return cicloNacimiento; }
    void setCicloNacimiento(int c) { cicloNacimiento = c; }
    int getCicloMuerte() const { return cicloMuerte; }
    void setCicloMuerte(int c) { cicloMuerte = c; }
    // The pointer is nombre's own buffer, valid only until the next setNombre or the object's
    // destruction. A null name is stored as an empty string.
    const char* getNombre() const { return nombre.c_str(); }
    void setNombre(const char* n) { nombre = n ? n : ""; }
    void setAlign(int a) { align = a; }
    void setVAlign(int a) { vAlign = a; }
    int getAlign() const { return align; }
    int getVAlign() const { return vAlign; }
    void setAlpha(int a) { alpha = a; }
    int getAlpha() const { return alpha; }
    bool getImagen_ConAlpha() const { return imagen_ConAlpha; }
    void setImagen_ConAlpha(bool a) { imagen_ConAlpha = a; }
    int getCiclosEntreFrames() const { return ciclosEntreFrames; }
    void setCiclosEntreFrames(int c) { ciclosEntreFrames = c; }
    int getTipoRotacion() const { return tipoRotacion; }
    void setTipoRotacion(int t) { tipoRotacion = t; }
    // These only set animacionParada; the selected frame is left as it is.
    void playAnimacion() { animacionParada = false; }
    void stopAnimacion() { animacionParada = true; }
    bool getAnimacionParada() const { return animacionParada; }
    void setDPolarSeno(float v) { dPolarSeno = v; }
    void setDPolarCoseno(float v) { dPolarCoseno = v; }
    void setDPolarDistancia(float v) { dPolarDistancia = v; }
    int getFadeIn() const { return fadeIn; }
    int getFadeOut() const { return fadeOut; }
    int getZoomIn() const { return zoomIn; }
    int getZoomOut() const { return zoomOut; }
    int getRotateIn() const { return rotateIn; }
    int getRotateOut() const { return rotateOut; }
    int getCortinillaVIn() const { return cortinillaVIn; }
    int getCortinillaHIn() const { return cortinillaHIn; }
    int getCortinillaVOut() const { return cortinillaVOut; }
    int getCortinillaHOut() const { return cortinillaHOut; }
    double getZoomInFactorBegin() const { return zoomInFactorBegin; }
    double getZoomInFactorEnd() const { return zoomInFactorEnd; }
    double getZoomOutFactorBegin() const { return zoomOutFactorBegin; }
    double getZoomOutFactorEnd() const { return zoomOutFactorEnd; }
    double getZoom() const { return zoom; }
    int getRotate() const { return rotate; }
    int getActualFrame() const { return actualFrame; }
    int getCapacidadFrames() const { return capacidadFrames; }
    int getFramesCargados() const { return framesCargados; }
    int getMovimientoActual() const { return movimientoActual; }
    const std::vector<Movimiento>& getMovimientos() const { return movimientos; }
    const std::vector<ControlAnimation>& getControles() const { return controles; }
    SDL_Surface* getSuperficie(int n) const;

protected:
    // The steps of dibujar, in order.
    struct Pintura;
    // The steps that take a Pintura by reference can change it for the steps after them.
    // avanzarSecuencia and correrFundidos take no argument and work on the object's own fields.
    void correrCortinillas(Pintura& p);
    void correrZoom(Pintura& p);
    void correrRotacion(Pintura& p);
    void avanzarSecuencia();
    void correrFundidos();
    void volcar(Pintura& p, SDL_Surface* destino);
    void zoomar(Pintura& p, double factor);
    void rotar(Pintura& p, double angulo);
    void volcarTransformada(Pintura& p, SDL_Rect& origen, SDL_Surface* destino, SDL_Rect& donde);
    void volcarConAlpha(SDL_Surface* s, SDL_Rect& origen, SDL_Surface* destino, SDL_Rect& donde);
    void volcarConClave(SDL_Surface* s, SDL_Rect& origen, SDL_Surface* destino, SDL_Rect& donde);

    // The picture the transforms start from: 32 bits with alpha, the pixels
    // of the frame's colour key transparent (the frame itself when it has
    // its own alpha).
    SDL_Surface* superficieTransformable(int n);
    void liberarCopia(int n);

    // The position is a float, while the public setters write whole pixels into it.
    float x = 0, y = 0;
    std::vector<Movimiento> movimientos;
    std::vector<ControlAnimation> controles;
    bool animacionParada = false;
    int numMovimientos = 0;
    float dPolarCoseno = 0, dPolarSeno = 0, dPolarDistancia = 0;
    std::string nombre;
    // actualFrame is the index selected in listaFrames. capacidadFrames starts at 1 and
    // framesCargados at 0.
    int actualFrame = 0;
    int capacidadFrames = 1;
    int framesCargados = 0;
    int activo = 0;
    std::vector<Uint32> transparentes;  // pixel (0, 0) of each frame, taken by addFrame
    int sentidoRebote = 1;
    int ciclo = 0;
    // movimientoActual starts at -1, an index no segment has. The *_EnMovimientoActual setters
    // write into the segment it names.
    int movimientoActual = -1;
    // Both cycles start at -1 until setCicloNacimiento or setCicloMuerte sets them.
    int cicloNacimiento = -1;
    int cicloMuerte = -1;
    int ciclosEntreFrames = 0;
    int tipoRotacion = 0;
    // alpha starts at -1 rather than at a value in the usual 0 to 255 range.
    int alpha = -1;
    // Each timed effect has a counter and a *Total field. Fades and curtains start at 0; zoom and
    // rotation counters start at -1.
    int fadeIn = 0, fadeOut = 0;
    int fadeInTotal = 0, fadeOutTotal = 0;
    int fadeInAlphaBegin = 0, fadeInAlphaEnd = 0, fadeOutAlphaBegin = 0, fadeOutAlphaEnd = 0;
    int cortinillaVIn = 0, cortinillaVInTotal = 0;
    int cortinillaHIn = 0, cortinillaHInTotal = 0;
    int cortinillaVOut = 0, cortinillaVOutTotal = 0;
    int cortinillaHOut = 0, cortinillaHOutTotal = 0;
    // Directions of the live curtains, copied from the sentido parameters of the curtain setters.
    bool sentidoVIn = true, sentidoHIn = true, sentidoVOut = true, sentidoHOut = true;
    int zoomIn = -1, zoomOut = -1;
    int zoomInTotal = 0, zoomOutTotal = 0;
    double zoomInFactorBegin = 0, zoomInFactorEnd = 0, zoomOutFactorBegin = 0, zoomOutFactorEnd = 0;
    double zoom = 1.0;
    int rotateIn = -1, rotateOut = -1;
    int rotateInTotal = 0, rotateOutTotal = 0;
    int rotateInSentido = 1, rotateOutSentido = 1;
    int rotateInAngleBegin = 0, rotateInAngleEnd = 0, rotateOutAngleBegin = 0, rotateOutAngleEnd = 0;
    // rotate starts at -1, like the timed rotation counters.
    int rotate = -1;
    int align = 0, vAlign = 0;
    bool imagen_ConAlpha = false;
    std::vector<FrameObjeto> listaFrames;
    std::vector<SDL_Surface*> copiasTransformables;
    bool avisoTamano = false;
};
