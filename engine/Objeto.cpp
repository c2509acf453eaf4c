#include "Objeto.h"

#include <SDL_rotozoom.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Superficies.h"

using namespace superficies;

namespace {

// Beyond this many pixels a side a zoomed picture is not made.
const double ladoMaximo = 4096.0;

int acotar(long long v) {
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

int enteroDe(double v) {
    if (!(v == v)) return 0;
    return int(std::max<double>(INT_MIN, std::min<double>(INT_MAX, std::trunc(v))));
}

}  // namespace

Objeto::Objeto() : Objeto(1) {}

Objeto::Objeto(int capacidad) {
    capacidadFrames = std::max(0, capacidad);
    transparentes.assign(size_t(capacidadFrames), 0);
    listaFrames.assign(size_t(capacidadFrames), FrameObjeto());
    copiasTransformables.assign(size_t(capacidadFrames), nullptr);
}

Objeto::~Objeto() {
    unLoad();
}

// ---- Frames ---------------------------------------------------------------

Uint32 Objeto::SDL_GetPixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    Bloqueo b(s);
    if (!b.ok()) return 0;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<const Uint16*>(p);
    case 3:
        return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    case 4:
        return *reinterpret_cast<const Uint32*>(p);
    default:
        return 0;
    }
}

SDL_Surface* Objeto::getSuperficie(int n) const {
    if (n < 0 || n >= capacidadFrames) return nullptr;
    return listaFrames[size_t(n)].superficie;
}

void Objeto::addFrame(FrameObjeto frame) {
    if (framesCargados >= capacidadFrames) {
        frame.unLoad();  // the object owns what it is given
        return;
    }
    size_t n = size_t(framesCargados);
    // A picture that failed to load leaves its slot empty: never drawn.
    transparentes[n] = frame.superficie ? SDL_GetPixel(frame.superficie, 0, 0) : 0;
    listaFrames[n] = frame;
    framesCargados++;
}

void Objeto::modificarFrameN(FrameObjeto frame, int n) {
    if (n < 0 || n >= capacidadFrames) {
        frame.unLoad();
        return;
    }
    liberarCopia(n);
    if (listaFrames[size_t(n)].superficie != frame.superficie) listaFrames[size_t(n)].unLoad();
    listaFrames[size_t(n)] = frame;
}

void Objeto::selFrame(int n) {
    if (n >= 0 && n < capacidadFrames) actualFrame = n;
}

void Objeto::selSiguienteFrame() {
    if (actualFrame >= framesCargados - 1)
        actualFrame = 0;
    else
        actualFrame++;
}

void Objeto::selSiguienteFrame_Rebote() {
    if (framesCargados <= 1) {  // one frame (or none): nothing to bounce between
        actualFrame = 0;
        return;
    }
    if (actualFrame > framesCargados - 2) sentidoRebote = -1;
    if (actualFrame <= 0) sentidoRebote = 1;
    actualFrame += sentidoRebote;
}

int Objeto::getAncho() const {
    SDL_Surface* s = getSuperficie(actualFrame);
    return s ? s->w : 0;
}

int Objeto::getAlto() const {
    SDL_Surface* s = getSuperficie(actualFrame);
    return s ? s->h : 0;
}

void Objeto::liberarCopia(int n) {
    SDL_Surface*& c = copiasTransformables[size_t(n)];
    if (c) SDL_FreeSurface(c);
    c = nullptr;
}

void Objeto::unLoad() {
    for (int n = 0; n < capacidadFrames; n++) {
        liberarCopia(n);
        listaFrames[size_t(n)].unLoad();
    }
}

SDL_Surface* Objeto::superficieTransformable(int n) {
    SDL_Surface* f = getSuperficie(n);
    if (!f) return nullptr;
    if (f->format->Amask && f->format->BytesPerPixel == 4) return f;
    SDL_Surface*& copia = copiasTransformables[size_t(n)];
    if (copia) return copia;
    SDL_Surface* c = crearRGBA(f->w, f->h);
    if (!c) return nullptr;
    bool clavePropia = (f->flags & SDL_SRCCOLORKEY) != 0;
    Uint32 clave = f->format->colorkey;
    {
        Bloqueo bc(c);
        Bloqueo bf(f);
        if (!bc.ok() || !bf.ok()) {
            SDL_FreeSurface(c);
            return nullptr;
        }
        for (int y = 0; y < f->h; y++) {
            Uint32* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < f->w; x++) {
                const Uint8* p = static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * f->format->BytesPerPixel;
                Uint32 v = 0;
                switch (f->format->BytesPerPixel) {
                case 1: v = *p; break;
                case 2: v = *reinterpret_cast<const Uint16*>(p); break;
                case 3: v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16; break;
                default: v = *reinterpret_cast<const Uint32*>(p); break;
                }
                if (clavePropia && v == clave) {
                    fila[x] = 0;
                } else {
                    Uint8 r, g, b;
                    SDL_GetRGB(v, f->format, &r, &g, &b);
                    fila[x] = SDL_MapRGBA(c->format, r, g, b, 255);
                }
            }
        }
    }
    copia = c;
    return c;
}

// ---- Timeline -------------------------------------------------------------

void Objeto::setMovimiento(int cicloInicio, int cicloFin, int xInicio, int yInicio, int xFin, int yFin,
                           int desaparecer, int fadeInN, int fadeInB, int fadeInE, int fadeOutN, int fadeOutB,
                           int fadeOutE, int cortHIn, int cortHOut, int cortVIn, int cortVOut) {
    Movimiento m;
    m.cicloInicio = cicloInicio;
    m.cicloFin = cicloFin;
    m.xInicio = xInicio;
    m.yInicio = yInicio;
    m.xFin = xFin;
    m.yFin = yFin;
    m.fadeIn = fadeInN;
    m.fadeInAlphaBegin = fadeInB;
    m.fadeInAlphaEnd = fadeInE;
    m.fadeOut = fadeOutN;
    m.fadeOutAlphaBegin = fadeOutB;
    m.fadeOutAlphaEnd = fadeOutE;
    m.cortinillaHIn = cortHIn;
    m.cortinillaHOut = cortHOut;
    m.cortinillaVIn = cortVIn;
    m.cortinillaVOut = cortVOut;
    movimientos.push_back(m);
    if (movimientos.size() == 1) cicloNacimiento = cicloInicio;
    if (desaparecer == 1) cicloMuerte = cicloFin;
    numMovimientos++;
}

void Objeto::setCortinillaVIn_EnMovimientoActual(int n, bool sentido) {
    if (movimientos.empty()) return;
    movimientos.back().cortinillaVIn = n;
    movimientos.back().sentidoVIn = sentido;
}

void Objeto::setCortinillaHIn_EnMovimientoActual(int n, bool sentido) {
    if (movimientos.empty()) return;
    movimientos.back().cortinillaHIn = n;
    movimientos.back().sentidoHIn = sentido;
}

void Objeto::setCortinillaVOut_EnMovimientoActual(int n, bool sentido) {
    if (movimientos.empty()) return;
    movimientos.back().cortinillaVOut = n;
    movimientos.back().sentidoVOut = sentido;
}

void Objeto::setCortinillaHOut_EnMovimientoActual(int n, bool sentido) {
    if (movimientos.empty()) return;
    movimientos.back().cortinillaHOut = n;
    movimientos.back().sentidoHOut = sentido;
}

void Objeto::setZoomIn_EnMovimientoActual(int n, double begin, double end) {
    if (movimientos.empty()) return;
    Movimiento& m = movimientos.back();
    m.zoomIn = n;
    m.zoomInFactorBegin = begin;
    m.zoomInFactorEnd = end;
}

void Objeto::setZoomOut_EnMovimientoActual(int n, double begin, double end) {
    if (movimientos.empty()) return;
    Movimiento& m = movimientos.back();
    m.zoomOut = n;
    m.zoomOutFactorBegin = begin;
    m.zoomOutFactorEnd = end;
}

void Objeto::setRotateIn_EnMovimientoActual(int n, int a0, int a1, int sentido) {
    if (movimientos.empty()) return;
    Movimiento& m = movimientos.back();
    m.rotateIn = n;
    m.rotateInAngleBegin = a0;
    m.rotateInAngleEnd = a1;
    m.rotateInSentido = sentido;
}

void Objeto::setRotateOut_EnMovimientoActual(int n, int a0, int a1, int sentido) {
    if (movimientos.empty()) return;
    Movimiento& m = movimientos.back();
    m.rotateOut = n;
    m.rotateOutAngleBegin = a0;
    m.rotateOutAngleEnd = a1;
    m.rotateOutSentido = sentido;
}

void Objeto::addControlAnimation(ControlAnimation c) {
    controles.push_back(c);
}

void Objeto::comprobarMovimiento() {
    for (const ControlAnimation& c : controles) {
        if (c.ciclo != ciclo) continue;
        if (c.play == 1) {
            playAnimacion();
        } else {
            stopAnimacion();
            if (c.frame >= 1 && c.frame <= capacidadFrames) selFrame(c.frame - 1);
        }
    }

    // The last segment whose window holds the cycle wins; between windows
    // the object keeps the segment it had, and so its place.
    int eleccion = movimientoActual;
    for (size_t i = 0; i < movimientos.size(); i++)
        if (movimientos[i].cicloInicio <= ciclo && ciclo < movimientos[i].cicloFin) eleccion = int(i);

    if (eleccion != movimientoActual) {
        const Movimiento& m = movimientos[size_t(eleccion)];
        setX(m.xInicio);
        setY(m.yInicio);
        long long dx = (long long)m.xFin - m.xInicio;
        long long dy = (long long)m.yFin - m.yInicio;
        float l = float(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
        // A segment that does not move has no direction.
        dPolarSeno = l > 0 ? float(dx) / l : 0.0f;
        dPolarCoseno = l > 0 ? float(dy) / l : 0.0f;
        dPolarDistancia = l / float(std::llabs((long long)m.cicloFin - m.cicloInicio));
        if (m.fadeIn > 0) setFadeIn(m.fadeIn, m.fadeInAlphaBegin, m.fadeInAlphaEnd);
        if (m.cortinillaHIn > 0) setCortinillaHIn(m.cortinillaHIn, m.sentidoHIn);
        if (m.cortinillaVIn > 0) setCortinillaVIn(m.cortinillaVIn, m.sentidoVIn);
        if (m.zoomIn > 0) {
            setZoomIn(m.zoomIn);
            setZoomInFactorBegin(m.zoomInFactorBegin);
            setZoomInFactorEnd(m.zoomInFactorEnd);
        }
        if (m.rotateIn > 0) {
            setRotateIn(m.rotateIn);
            setRotateInAngles(m.rotateInAngleBegin, m.rotateInAngleEnd, m.rotateInSentido);
        }
    }
    movimientoActual = eleccion;
}

void Objeto::mover() {
    comprobarMovimiento();

    if (movimientoActual >= 0) {
        const Movimiento& m = movimientos[size_t(movimientoActual)];
        // Each axis stops on its own once it reaches its end: the float steps
        // need not land there on the segment's last cycle.
        if ((m.xInicio < m.xFin && x < m.xFin) || (m.xFin < m.xInicio && x > m.xFin))
            x += dPolarDistancia * dPolarSeno;
        if ((m.yInicio < m.yFin && y < m.yFin) || (m.yFin < m.yInicio && y > m.yFin))
            y += dPolarDistancia * dPolarCoseno;
    }

    // The closing effects start so as to end with the segment; before any
    // segment has begun, the first one's are watched.
    const Movimiento* m = nullptr;
    if (movimientoActual >= 0)
        m = &movimientos[size_t(movimientoActual)];
    else if (!movimientos.empty())
        m = &movimientos[0];
    if (m) {
        auto empieza = [&](int n) { return n > 0 && (long long)m->cicloFin - n == ciclo; };
        if (empieza(m->fadeOut)) setFadeOut(m->fadeOut, m->fadeOutAlphaBegin, m->fadeOutAlphaEnd);
        if (empieza(m->cortinillaHOut)) setCortinillaHOut(m->cortinillaHOut, m->sentidoHOut);
        if (empieza(m->cortinillaVOut)) setCortinillaVOut(m->cortinillaVOut, m->sentidoVOut);
        if (empieza(m->zoomOut)) {
            setZoomOut(m->zoomOut);
            setZoomOutFactorBegin(m->zoomOutFactorBegin);
            setZoomOutFactorEnd(m->zoomOutFactorEnd);
        }
        if (empieza(m->rotateOut)) {
            setRotateOut(m->rotateOut);
            setRotateOutAngles(m->rotateOutAngleBegin, m->rotateOutAngleEnd, m->rotateOutSentido);
        }
    }
    if (ciclo < INT_MAX) ciclo++;
}

// ---- Effect starters ------------------------------------------------------

void Objeto::setFadeIn(int n, int b, int e) {
    alpha = b;
    fadeInAlphaBegin = b;
    fadeInAlphaEnd = e;
    fadeIn = fadeInTotal = n;
}

void Objeto::setFadeOut(int n, int b, int e) {
    alpha = b;
    fadeOutAlphaBegin = b;
    fadeOutAlphaEnd = e;
    fadeOut = fadeOutTotal = n;
}

void Objeto::setCortinillaVIn(int n) { cortinillaVIn = cortinillaVInTotal = n; }
void Objeto::setCortinillaVIn(int n, bool sentido) { setCortinillaVIn(n); sentidoVIn = sentido; }
void Objeto::setCortinillaHIn(int n) { cortinillaHIn = cortinillaHInTotal = n; }
void Objeto::setCortinillaHIn(int n, bool sentido) { setCortinillaHIn(n); sentidoHIn = sentido; }
void Objeto::setCortinillaVOut(int n) { cortinillaVOut = cortinillaVOutTotal = n; }
void Objeto::setCortinillaVOut(int n, bool sentido) { setCortinillaVOut(n); sentidoVOut = sentido; }
void Objeto::setCortinillaHOut(int n) { cortinillaHOut = cortinillaHOutTotal = n; }
void Objeto::setCortinillaHOut(int n, bool sentido) { setCortinillaHOut(n); sentidoHOut = sentido; }
void Objeto::setZoomIn(int n) { zoomIn = zoomInTotal = n; }
void Objeto::setZoomOut(int n) { zoomOut = zoomOutTotal = n; }
void Objeto::setRotateIn(int n) { rotateIn = rotateInTotal = n; }
void Objeto::setRotateOut(int n) { rotateOut = rotateOutTotal = n; }

void Objeto::setRotateInAngles(int a0, int a1, int r) {
    rotateInAngleBegin = a0;
    rotateInAngleEnd = a1;
    rotateInSentido = a0 < a1 ? -r : r;
}

void Objeto::setRotateOutAngles(int a0, int a1, int r) {
    rotateOutAngleBegin = a0;
    rotateOutAngleEnd = a1;
    rotateOutSentido = a0 < a1 ? -r : r;
}

// ---- Drawing --------------------------------------------------------------

// What one drawing works on: the part of the picture shown and where it
// goes relative to the anchor, which the curtains cut, and the transformed
// copy that zoom and rotation make.
struct Objeto::Pintura {
    SDL_Surface* frame = nullptr;  // the frame selected before this drawing
    int rx = 0, ry = 0, rw = 0, rh = 0, dx = 0, dy = 0;
    bool cortina = false;
    SDL_Surface* t = nullptr;  // the transformed copy, freed with the drawing
    bool fallo = false;        // a transform failed: nothing is drawn

    Pintura() = default;
    Pintura(const Pintura&) = delete;
    Pintura& operator=(const Pintura&) = delete;
    ~Pintura() {
        if (t) SDL_FreeSurface(t);
    }

    // A new transformed copy replaces the last one; the whole of it shows.
    void poner(SDL_Surface* nueva) {
        if (t) SDL_FreeSurface(t);
        t = listaParaMezclar(nueva);
        if (t) {
            rw = t->w;
            rh = t->h;
        } else {
            fallo = true;
        }
    }
};

void Objeto::dibujar(SDL_Surface* destino) {
    Pintura pintura;
    pintura.frame = getSuperficie(actualFrame);
    pintura.rw = pintura.frame ? pintura.frame->w : 0;
    pintura.rh = pintura.frame ? pintura.frame->h : 0;
    // The effects run down in this order even when nothing can be drawn, so
    // that a script's timing does not depend on its pictures.
    correrCortinillas(pintura);
    correrZoom(pintura);
    correrRotacion(pintura);
    avanzarSecuencia();
    correrFundidos();
    volcar(pintura, destino);
}

void Objeto::correrCortinillas(Pintura& p) {
    const int anchoF = p.rw, altoF = p.rh;
    // The visible share grows or shrinks by whole steps.
    auto paso = [](int lado, int n) { return n > 0 ? lado / n : 0; };
    p.cortina = cortinillaHIn > 0 || cortinillaVIn > 0 || cortinillaHOut > 0 || cortinillaVOut > 0;
    if (cortinillaHIn > 0) {
        int n = cortinillaHInTotal, k = n - cortinillaHIn;
        if (sentidoHIn)
            p.rw = paso(anchoF, n) * k;
        else
            p.rx = p.dx = anchoF - paso(anchoF, n) * k;
        cortinillaHIn--;
    }
    if (cortinillaVIn > 0) {
        int n = cortinillaVInTotal, k = n - cortinillaVIn;
        if (sentidoVIn)
            p.rh = paso(altoF, n) * k;
        else
            p.ry = p.dy = altoF - paso(altoF, n) * k;
        cortinillaVIn--;
    }
    // A closing curtain hides the object for good on its last step.
    if (cortinillaHOut > 0) {
        int n = cortinillaHOutTotal, k = n - cortinillaHOut;
        if (sentidoHOut)
            p.rx = p.dx = paso(anchoF, n) * k;
        else
            p.rw = anchoF - paso(anchoF, n) * k;
        cortinillaHOut--;
        if (cortinillaHOut <= 1) alpha = 0;
    }
    if (cortinillaVOut > 0) {
        int n = cortinillaVOutTotal, k = n - cortinillaVOut;
        if (sentidoVOut)
            p.ry = p.dy = paso(altoF, n) * k;
        else
            p.rh = altoF - paso(altoF, n) * k;
        cortinillaVOut--;
        if (cortinillaVOut <= 1) alpha = 0;
    }
}

// Zoom and rotation work on a copy whose key pixels are transparent, so no
// box of the key colour shows around the transformed picture: it keeps the
// transparency the picture has when drawn as it is.
void Objeto::zoomar(Pintura& p, double f) {
    SDL_Surface* fuente = superficieTransformable(actualFrame);
    if (!fuente) {
        p.poner(nullptr);
        return;
    }
    double lado = std::fabs(f) * std::max(fuente->w, fuente->h);
    if (!std::isfinite(f) || lado > ladoMaximo) {
        // Said once: a script asks for the same zoom on every cycle.
        if (!avisoTamano) std::printf("El zoom del elemento %s es demasiado grande\n", nombre.c_str());
        avisoTamano = true;
        p.poner(nullptr);
        return;
    }
    p.poner(zoomSurface(fuente, f, f, SMOOTHING_OFF));
}

void Objeto::rotar(Pintura& p, double angulo) {
    // A zoomed copy is rotated in turn.
    SDL_Surface* fuente = p.t ? p.t : superficieTransformable(actualFrame);
    if (!fuente) {
        p.poner(nullptr);
        return;
    }
    p.poner(rotozoomSurface(fuente, std::trunc(angulo), 1.0, SMOOTHING_OFF));
}

void Objeto::correrZoom(Pintura& p) {
    auto factor = [](double b, double e, int total, int quedan) {
        return total > 0 ? b + (total - quedan) * (e - b) / total : e;
    };
    if (zoom != 1.0 && zoomIn < 0 && zoomOut < 0) zoomar(p, zoom);
    // A zoom that ends off the natural size stays as the object's own zoom.
    if (zoomIn >= 0) {
        double f = factor(zoomInFactorBegin, zoomInFactorEnd, zoomInTotal, zoomIn);
        zoomar(p, f);
        zoomIn--;
        if (zoomIn == 0 && zoomInFactorEnd != 1.0) zoom = f;
    }
    if (zoomOut >= 0) {
        zoom = 1.0;
        double f = factor(zoomOutFactorBegin, zoomOutFactorEnd, zoomOutTotal, zoomOut);
        zoomar(p, f);
        zoomOut--;
        if (zoomOut == 0 && zoomOutFactorEnd != 1.0) {
            zoom = f;
            zoomOut = -1;
        }
    }
}

void Objeto::correrRotacion(Pintura& p) {
    auto angulo = [](int total, int quedan, int a0, int a1, int sentido) {
        int n = std::max(total, 1);
        double s = (double(a0) - double(a1)) / n;
        int k = n - quedan + 1;
        return sentido > 0 ? s * k : a0 - s * k;
    };
    // The angle a rotation ends at stays, unless it is a whole turn (-1:
    // no rotation).
    auto estatica = [](double a) {
        int e = enteroDe(a);
        return (a == 0 || e % 360 == 0) ? -1 : e;
    };
    if (rotate != -1 && rotateIn < 1 && rotateOut < 1) rotar(p, rotate);
    if (rotateIn > 0) {
        double a = angulo(rotateInTotal, rotateIn, rotateInAngleBegin, rotateInAngleEnd, rotateInSentido);
        rotar(p, a);
        rotateIn--;
        if (rotateIn == 0) rotate = estatica(a);
    }
    if (rotateOut > 0) {
        double a = angulo(rotateOutTotal, rotateOut, rotateOutAngleBegin, rotateOutAngleEnd, rotateOutSentido);
        rotar(p, a);
        rotateOut--;
        if (rotateOut == 0) rotate = estatica(a);
    }
}

void Objeto::avanzarSecuencia() {
    if (capacidadFrames <= 1 || animacionParada) return;
    // A period below 1 counts as 1.
    int periodo = ciclosEntreFrames > 0 ? ciclosEntreFrames : 1;
    if (ciclo % periodo != 0) return;
    if (tipoRotacion == 1)
        selSiguienteFrame();
    else
        selSiguienteFrame_Rebote();
}

void Objeto::correrFundidos() {
    // In whole steps; the last one lands on the end value exactly.
    auto fundido = [](int b, int e, int total, int quedan) {
        long long n = std::max(total, 1), k = n - quedan;
        long long v = b < e ? b + k * (((long long)e - b) / n) : b - k * (((long long)b - e) / n);
        return acotar(v);
    };
    if (fadeIn > 0) {
        fadeIn--;
        alpha = fadeIn == 0 ? fadeInAlphaEnd : fundido(fadeInAlphaBegin, fadeInAlphaEnd, fadeInTotal, fadeIn);
    }
    if (fadeOut > 0) {
        fadeOut--;
        alpha = fadeOut == 0 ? fadeOutAlphaEnd : fundido(fadeOutAlphaBegin, fadeOutAlphaEnd, fadeOutTotal, fadeOut);
    }
}

void Objeto::volcar(Pintura& pintura, SDL_Surface* destino) {
    // An untransformed object shows the frame the sequence just selected,
    // whole unless a curtain cut it.
    SDL_Surface* p = pintura.t ? pintura.t : getSuperficie(actualFrame);
    if (!pintura.t && p && p != pintura.frame && !pintura.cortina) {
        pintura.rw = p->w;
        pintura.rh = p->h;
    }
    if (pintura.fallo || !p || !destino) return;

    // The anchor, and the rectangles SDL 1.2 holds in 16 bits: a place out
    // of their range is not drawn rather than wrapped.
    long long px = enteroDe(x) + (long long)pintura.dx;
    long long py = enteroDe(y) + (long long)pintura.dy;
    if (align == 1) px -= p->w / 2;
    else if (align == 2) px -= p->w;
    if (vAlign == 1) py -= p->h / 2;
    else if (vAlign == 2) py -= p->h;
    bool dentro = px >= -32768 && px <= 32767 && py >= -32768 && py <= 32767;
    SDL_Rect origen;
    origen.x = Sint16(std::max(-32768, std::min(32767, pintura.rx)));
    origen.y = Sint16(std::max(-32768, std::min(32767, pintura.ry)));
    origen.w = Uint16(std::max(0, std::min(65535, pintura.rw)));
    origen.h = Uint16(std::max(0, std::min(65535, pintura.rh)));
    SDL_Rect destinoRect;
    destinoRect.x = Sint16(px);
    destinoRect.y = Sint16(py);
    destinoRect.w = destinoRect.h = 0;
    if (!dentro || alpha == 0 || origen.w == 0 || origen.h == 0) return;

    if (pintura.t)
        volcarTransformada(pintura, origen, destino, destinoRect);
    else if (imagen_ConAlpha || p->format->Amask)
        volcarConAlpha(p, origen, destino, destinoRect);
    else
        volcarConClave(p, origen, destino, destinoRect);
}

// A transformed picture with partial opacity is flattened onto the current
// frame's transparent colour: SDL 1.2 ignores a surface's opacity when the
// surface has an alpha channel of its own.
void Objeto::volcarTransformada(Pintura& pintura, SDL_Rect& origen, SDL_Surface* destino, SDL_Rect& donde) {
    if (!(alpha >= 0 && alpha <= 254)) {
        SDL_BlitSurface(pintura.t, &origen, destino, &donde);
        return;
    }
    SDL_Surface* actual = getSuperficie(actualFrame);
    Uint32 clave = actual ? transparentes[size_t(actualFrame)] : 0;
    SDL_Surface* plana = aplanar(pintura.t, actual ? actual : pintura.frame, clave);
    if (!plana) return;
    SDL_SetAlpha(plana, SDL_SRCALPHA, Uint8(alpha));
    SDL_BlitSurface(plana, &origen, destino, &donde);
    SDL_FreeSurface(plana);
}

// A picture with its own alpha gets the opacity by scaling that alpha, for
// the same reason, so that no pixel of its own that has the key colour is
// lost.
void Objeto::volcarConAlpha(SDL_Surface* p, SDL_Rect& origen, SDL_Surface* destino, SDL_Rect& donde) {
    if (!(alpha >= 0 && alpha <= 254)) {
        SDL_BlitSurface(p, &origen, destino, &donde);
        return;
    }
    SDL_Surface* base = superficieTransformable(actualFrame);
    SDL_Surface* temporal = base ? copiaExacta(base) : nullptr;
    if (!temporal) return;
    escalarAlpha(temporal, alpha);
    SDL_BlitSurface(temporal, &origen, destino, &donde);
    SDL_FreeSurface(temporal);
}

void Objeto::volcarConClave(SDL_Surface* p, SDL_Rect& origen, SDL_Surface* destino, SDL_Rect& donde) {
    // -1 (no opacity set) draws opaque, as 255 does.
    int a = alpha & 0xFF;
    if (a == 255)
        SDL_SetAlpha(p, 0, 255);
    else
        SDL_SetAlpha(p, SDL_SRCALPHA, Uint8(a));
    SDL_BlitSurface(p, &origen, destino, &donde);
}
