#pragma once
#include <SDL.h>

#include <vector>

#include "Frame.h"

// Movement modes of Elemento::mover(); any other value moves as cartesianas.
namespace TipoCoordenadas {
enum : int { cartesianas = 0, polares = 1, porPosicion = 2 };
}

// Horizontal anchor of Elemento and Fuente; any other value is alignIzquierda.
namespace Align {
enum : int { alignIzquierda = 0, alignCentro = 1, alignDerecha = 2 };
}

// Vertical anchor of Elemento and Fuente; any other value is vAlignArriba.
namespace VAlign {
enum : int { vAlignArriba = 0, vAlignCentro = 1, vAlignAbajo = 2 };
}

// The sprite every visible thing is built on. Subclasses and loaders read and
// write the members directly. A frame slot without a picture (never filled,
// or a picture that failed to load) measures 0 x 0, draws nothing and never
// collides.
class Elemento {
public:
    Elemento();
    explicit Elemento(int n);
    Elemento(int n, int impactos);

    float x = 0;
    float y = 0;
    float xAnterior = 0;
    float yAnterior = 0;
    float dx = 0;
    float dy = 0;
    float dPolarCoseno = 0;
    float dPolarSeno = 0;
    float dPolarDistancia = 0;
    float posicionX = 0;
    float posicionY = 0;
    int tipoCoordenadas = TipoCoordenadas::cartesianas;
    int actualFrame = 0;
    int framePrevio = 0;
    int frames;  // capacity of the frame list, fixed at construction
    int framesCargados = 0;
    int activo = 0;
    int fantasma = 0;
    int impactosParaMorir;
    int alpha = 255;                    // only the low byte reaches SDL
    std::vector<Uint32> transparentes;  // pixel (0, 0) of each slot
    int tipoElemento = 0;
    int sentidoRebote = 1;
    int align = Align::alignIzquierda;
    int vAlign = VAlign::vAlignArriba;
    int contadorDibujo = 0;
    int parpadeo = 0;
    int visibleParpadeo = 1;
    int cortinilla = 0;
    int cortinillaTotal = 0;
    std::vector<Frame> listaFrames;

    void addFrame(Frame f);
    void addFrame(int i, Frame f);
    void selFrame(int i);
    void selSiguienteFrame();
    void selSiguienteFrame_Rebote();
    void selSiguienteFrame_ReboteHasta(int n);
    void conmutaFantasma();
    void mover();
    void dibujar(SDL_Surface* destino);
    bool colision(Elemento* otro);
    bool fueraLimitesDePantalla();
    // Frees the pictures of slots 0 to frames - 2: an element of one frame
    // frees nothing (many one-frame elements may share one picture).
    void unLoad();

    static Uint32 SDL_GetPixel(SDL_Surface* s, int px, int py);
    // The key of a picture: its corner pixel.
    static Uint32 clave(const Frame& f);
    static bool SDL_Collide(SDL_Surface* a, int ax, int ay, Uint32 claveA, SDL_Surface* b, int bx, int by,
                            Uint32 claveB);

    float getX() { return x; }
    float getY() { return y; }
    void setX(float v) { xAnterior = x; x = v; }
    void setY(float v) { yAnterior = y; y = v; }
    void addX(float d) { xAnterior = x; x += d; }
    void addY(float d) { yAnterior = y; y += d; }
    void addDX() { x += dx; }
    void addDY() { y += dy; }
    void setDX(float v) { dx = v; }
    void setDY(float v) { dy = v; }
    void setDPolarCoseno(float v) { dPolarCoseno = v; }
    void setDPolarSeno(float v) { dPolarSeno = v; }
    void setDPolarDistancia(float v) { dPolarDistancia = v; }
    void setTipoCoordenadas(int t) { tipoCoordenadas = t; }
    void setPorPosicion(int px, int py);
    void setPorPosicionX(int px);
    void setPorPosicionY(int py);
    int getActualFrame() { return actualFrame; }
    int getFrames() { return frames; }
    SDL_Surface* getSurface();
    // The hit mask of the current picture, when it has one that matches it.
    const MascaraChoque* getMascara();
    Uint32 getTransparente();
    int getAncho();
    int getAlto();
    float getCentroX() { return x + getAncho() / 2; }
    float getCentroY() { return y + getAlto() / 2; }
    float getCentrarXen(float c) { return c - getAncho() / 2; }
    float getCentrarYen(float c) { return c - getAlto() / 2; }
    int getLimiteIzq() { return -2 * getAncho() - 5; }
    int getLimiteDer() { return 2 * getAncho() + 515; }
    int getLimiteSup() { return -2 * getAlto() - 5; }
    int getLimiteInf() { return 2 * getAlto() + 475; }
    int getActivo() { return activo; }
    void setActivo(int v) { activo = v; }
    int getFantasma() { return fantasma; }
    void setFantasma(int v) { fantasma = v; }
    void setImpactosParaMorir(int n) { impactosParaMorir = n; }
    int getTipoElemento() { return tipoElemento; }
    void setTipoElemento(int t) { tipoElemento = t; }
    void setAlpha(int a) { alpha = a; }
    void setAlign(int a) { align = a; }
    void setVAlign(int v) { vAlign = v; }
    void setParpadeo(int n) { parpadeo = n; }
    void setCortinilla(int n) { cortinillaTotal = n; cortinilla = n; }
};
