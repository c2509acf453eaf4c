#include "Elemento.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Positions are floats; drawing and hit tests truncate them toward zero.
// Wild values are clamped first so that the conversion stays defined.
int truncar(float v) {
    if (std::isnan(v)) return 0;
    const float limite = 1e9f;
    return int(std::max(-limite, std::min(limite, v)));
}

Sint16 aSint16(int v) { return Sint16(std::max(-32768, std::min(32767, v))); }

Uint32 leerPixel(SDL_Surface* s, int px, int py) { return MascaraChoque::leerPixel(s, px, py); }

// RLE and hardware surfaces have no readable pixels until locked.
bool bloquear(SDL_Surface* s) { return !SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0; }
void desbloquear(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// SDL's encoded blit copies a picture's opaque pixels with their alpha into
// the spare byte of a 32-bit target, where the key would not match them.
void soloColor(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !bloquear(s)) return;
    const Uint32 color = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    for (int y = 0; y < s->h; y++) {
        Uint32* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) fila[x] &= color;
    }
    desbloquear(s);
}

// One side of a hit test: its mask, or else its surface, locked, and key.
struct Lado {
    SDL_Surface* s;
    const MascaraChoque* m;
    Uint32 clave;
    bool solido(int px, int py) const { return m ? m->solido(px, py) : leerPixel(s, px, py) != clave; }
    bool abrir() {
        if (m) return true;
        if (!bloquear(s)) return false;
        if (s->pixels) return true;
        desbloquear(s);
        return false;
    }
    void cerrar() {
        if (!m) desbloquear(s);
    }
};

bool chocan(Lado a, int ax, int ay, Lado b, int bx, int by) {
    if (!a.s || !b.s) return false;
    if (bx + b.s->w < ax || ax + a.s->w < bx || by + b.s->h < ay || ay + a.s->h < by) return false;
    if (a.m && b.m) return MascaraChoque::chocan(*a.m, ax, ay, *b.m, bx, by);
    const int arriba = std::max(ay, by), abajo = std::min(ay + a.s->h, by + b.s->h);
    const int izquierda = std::max(ax, bx), derecha = std::min(ax + a.s->w, bx + b.s->w);
    if (arriba >= abajo || izquierda >= derecha) return false;
    if (!a.abrir()) return false;
    if (!b.abrir()) {
        a.cerrar();
        return false;
    }
    bool choque = false;
    for (int fila = arriba; fila < abajo && !choque; fila++)
        for (int col = izquierda; col < derecha; col++)
            if (a.solido(col - ax, fila - ay) && b.solido(col - bx, fila - by)) {
                choque = true;
                break;
            }
    b.cerrar();
    a.cerrar();
    return choque;
}

}  // namespace

Elemento::Elemento() : Elemento(1, 1) {}

Elemento::Elemento(int n) : Elemento(n, 1) {}

Elemento::Elemento(int n, int impactos)
    : frames(std::max(n, 0)), impactosParaMorir(impactos), transparentes(frames, 0), listaFrames(frames) {}

void Elemento::addFrame(Frame f) {
    if (framesCargados >= frames) return;
    listaFrames[framesCargados] = f;
    transparentes[framesCargados] = clave(f);
    framesCargados++;
}

void Elemento::addFrame(int i, Frame f) {
    if (i < 0 || i >= frames) return;
    listaFrames[i] = f;
    transparentes[i] = clave(f);
}

// An encoded picture is not read again: its key is its mask's.
Uint32 Elemento::clave(const Frame& f) { return f.mascara ? f.mascara->clave() : SDL_GetPixel(f.surface, 0, 0); }

void Elemento::selFrame(int i) {
    if (i < 0 || i >= frames) return;
    framePrevio = actualFrame;
    actualFrame = i;
}

void Elemento::selSiguienteFrame() { actualFrame = actualFrame < framesCargados - 1 ? actualFrame + 1 : 0; }

void Elemento::selSiguienteFrame_Rebote() { selSiguienteFrame_ReboteHasta(framesCargados); }

void Elemento::selSiguienteFrame_ReboteHasta(int n) {
    if (actualFrame > n - 2) sentidoRebote = -1;
    if (actualFrame <= 0) sentidoRebote = 1;
    actualFrame += sentidoRebote;
}

void Elemento::conmutaFantasma() { fantasma = !fantasma; }

void Elemento::mover() {
    switch (tipoCoordenadas) {
        case TipoCoordenadas::polares:
            addX(dPolarDistancia * dPolarCoseno);
            addY(dPolarDistancia * dPolarSeno);
            break;
        case TipoCoordenadas::porPosicion:
            // x closes in by float thirds; y by whole thirds, so it stops
            // short of the target once it is less than 3 pixels away.
            if (x != posicionX) addX((posicionX - x) / 3);
            if (y != posicionY) addY(float(truncar((posicionY - y) / 3)));
            break;
        default:
            addX(dx);
            addY(dy);
            break;
    }
}

void Elemento::dibujar(SDL_Surface* destino) {
    contadorDibujo++;
    if (parpadeo > 0 && contadorDibujo % parpadeo == 0) visibleParpadeo = !visibleParpadeo;
    if (parpadeo > 0 && visibleParpadeo == 0) return;

    SDL_Surface* s = getSurface();
    const int w = getAncho(), h = getAlto();
    SDL_Rect origen = {0, 0, Uint16(w), Uint16(h)};
    if (cortinilla > 0) {
        if (cortinillaTotal > 0) {
            const int paso = std::max(cortinillaTotal - cortinilla, 0);
            origen.w = Uint16((w / cortinillaTotal) * paso);
            origen.h = Uint16((h / cortinillaTotal) * paso);
        }
        cortinilla--;
    }

    int px = truncar(x), py = truncar(y);
    if (align == Align::alignCentro)
        px -= w / 2;
    else if (align == Align::alignDerecha)
        px -= w;
    if (vAlign == VAlign::vAlignCentro)
        py -= h / 2;
    else if (vAlign == VAlign::vAlignAbajo)
        py -= h;
    SDL_Rect lugar = {aSint16(px), aSint16(py), 0, 0};
    if (!s || !destino) return;

    if (alpha == 255) {
        SDL_UpperBlit(s, &origen, destino, &lugar);
        return;
    }
    // Opacity: the frame goes onto a magenta-keyed copy so that its own
    // transparent pixels stay transparent, and the copy is blended.
    const SDL_PixelFormat* f = s->format;
    SDL_Surface* tmp = f->BytesPerPixel == 1
                           ? SDL_CreateRGBSurface(s->flags, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0)
                           : SDL_CreateRGBSurface(s->flags, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!tmp) return;
    const Uint32 magenta = SDL_MapRGB(tmp->format, 255, 0, 255);
    SDL_FillRect(tmp, nullptr, magenta);
    SDL_SetColorKey(tmp, SDL_SRCCOLORKEY, magenta);
    SDL_Rect cero = {0, 0, 0, 0};
    SDL_UpperBlit(s, nullptr, tmp, &cero);
    if (s->flags & SDL_RLEACCEL) soloColor(tmp);
    SDL_SetAlpha(tmp, SDL_SRCALPHA, Uint8(alpha & 0xFF));
    SDL_UpperBlit(tmp, &origen, destino, &lugar);
    SDL_FreeSurface(tmp);
}

// Anchors are not applied here, although dibujar() applies them.
bool Elemento::colision(Elemento* otro) {
    if (!otro) return false;
    return chocan({getSurface(), getMascara(), getTransparente()}, truncar(x), truncar(y),
                  {otro->getSurface(), otro->getMascara(), otro->getTransparente()}, truncar(otro->x),
                  truncar(otro->y));
}

bool Elemento::fueraLimitesDePantalla() {
    return y < getLimiteSup() || y > getLimiteInf() || x < getLimiteIzq() || x > getLimiteDer();
}

void Elemento::unLoad() {
    // A picture put in two slots is freed once.
    std::vector<SDL_Surface*> liberadas;
    for (int i = 0; i < frames - 1; i++) {
        SDL_Surface* s = listaFrames[i].surface;
        if (!s) continue;
        if (std::find(liberadas.begin(), liberadas.end(), s) == liberadas.end()) {
            liberadas.push_back(s);
            listaFrames[i].unLoad();
        }
        listaFrames[i].surface = nullptr;
    }
}

Uint32 Elemento::SDL_GetPixel(SDL_Surface* s, int px, int py) {
    if (!s || px < 0 || py < 0 || px >= s->w || py >= s->h || !bloquear(s)) return 0;
    const Uint32 v = s->pixels ? leerPixel(s, px, py) : 0;
    desbloquear(s);
    return v;
}

bool Elemento::SDL_Collide(SDL_Surface* a, int ax, int ay, Uint32 claveA, SDL_Surface* b, int bx, int by,
                           Uint32 claveB) {
    return chocan({a, nullptr, claveA}, ax, ay, {b, nullptr, claveB}, bx, by);
}

void Elemento::setPorPosicion(int px, int py) {
    posicionX = float(px);
    posicionY = float(py);
    tipoCoordenadas = TipoCoordenadas::porPosicion;
}

void Elemento::setPorPosicionX(int px) {
    posicionX = float(px);
    posicionY = y;
    tipoCoordenadas = TipoCoordenadas::porPosicion;
}

void Elemento::setPorPosicionY(int py) {
    posicionX = x;
    posicionY = float(py);
    tipoCoordenadas = TipoCoordenadas::porPosicion;
}

SDL_Surface* Elemento::getSurface() {
    return actualFrame >= 0 && actualFrame < frames ? listaFrames[actualFrame].surface : nullptr;
}

// A mask taken with another key than the slot's, or of another size than its
// picture, is not the slot's.
const MascaraChoque* Elemento::getMascara() {
    SDL_Surface* s = getSurface();
    if (!s) return nullptr;
    const MascaraChoque* m = listaFrames[actualFrame].mascara.get();
    return m && m->clave() == transparentes[actualFrame] && m->ancho() == s->w && m->alto() == s->h ? m : nullptr;
}

Uint32 Elemento::getTransparente() {
    return actualFrame >= 0 && actualFrame < frames ? transparentes[actualFrame] : 0;
}

int Elemento::getAncho() {
    SDL_Surface* s = getSurface();
    return s ? s->w : 0;
}

int Elemento::getAlto() {
    SDL_Surface* s = getSurface();
    return s ? s->h : 0;
}
