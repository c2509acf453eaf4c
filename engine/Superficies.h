// Pixel work on SDL 1.2 surfaces that the animation objects' drawing needs.
#pragma once
#include <SDL.h>

namespace superficies {

// Locks a surface that must be locked for as long as it lives.
class Bloqueo {
public:
    explicit Bloqueo(SDL_Surface* s) : s_(s) {
        if (SDL_MUSTLOCK(s_)) ok_ = SDL_LockSurface(s_) == 0;
    }
    ~Bloqueo() {
        if (SDL_MUSTLOCK(s_) && ok_) SDL_UnlockSurface(s_);
    }
    Bloqueo(const Bloqueo&) = delete;
    Bloqueo& operator=(const Bloqueo&) = delete;
    bool ok() const { return ok_; }

private:
    SDL_Surface* s_;
    bool ok_ = true;
};

// A new 32-bit surface with an alpha channel, blended when blitted.
SDL_Surface* crearRGBA(int w, int h);
// A copy of a 32-bit picture, pixel for pixel (alpha included).
SDL_Surface* copiaExacta(SDL_Surface* s);
// Multiplies the alpha channel of a 32-bit picture by alpha / 255.
void escalarAlpha(SDL_Surface* s, int alpha);
// A transformed picture T laid on the frame's transparent colour, which is
// keyed out: one surface without alpha channel that a whole-surface opacity
// can blend. The colour was recorded in the frame's own format.
SDL_Surface* aplanar(SDL_Surface* t, SDL_Surface* frame, Uint32 transparente);
// The transforms return 32-bit pictures with their own alpha; no key.
SDL_Surface* listaParaMezclar(SDL_Surface* s);

}  // namespace superficies
