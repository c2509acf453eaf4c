/*
 * Adds to the enemy field the TrueType library, plus a hero and a shot owner made fresh in each
 * SetUp. tirosDe records what a firing leaves in the shot owner. The probe and the pixel search
 * place sprites on each other's drawn pixels.
 */
#include "MundoJefes.h"

#include <SDL_ttf.h>

#include <cstdlib>

#include "Ayudas.h"

namespace jefes {

void MundoJefes::SetUpTestSuite() {
    // TrueType starts after the base suite and, in teardown, stops before it.
    MundoEnemigos::SetUpTestSuite();
    ASSERT_EQ(TTF_Init(), 0);
}

void MundoJefes::TearDownTestSuite() {
    TTF_Quit();
    MundoEnemigos::TearDownTestSuite();
}

void MundoJefes::SetUp() {
    MundoEnemigos::SetUp();
    // A fixed seed makes anything random in a test repeat from run to run.
    std::srand(1);
    heroe = std::make_unique<Jugador>(8);
    heroe->cargarSprites(nullptr);
    heroe->setX(230);
    heroe->setY(380);
    disparos = std::make_unique<DisparosEnemigos>(heroe.get());
}

MundoJefes::~MundoJefes() {
    if (fotoSonda_) SDL_FreeSurface(fotoSonda_);
}

Tiros MundoJefes::tirosDe(const std::function<void()>& disparar) {
    disparos->iniciar();
    // The same seed for each firing, so two calls that fire alike return equal lists.
    std::srand(77);
    disparar();
    Tiros t;
    Elemento** pools[] = {disparos->balasEnemigo1, disparos->balasEnemigo2, disparos->balasEnemigo3,
                          disparos->balasRotatorias, disparos->pompasGr, disparos->pompasPeq};
    const int tamanos[] = {40, 40, 40, 30, 5, 5};
    for (int p = 0; p < 6; p++)
        for (int i = 0; i < tamanos[p]; i++) {
            Elemento* e = pools[p][i];
            if (e->getActivo())
                t.emplace_back(p, i, int(e->x), int(e->y), int(e->dx * 100), int(e->dy * 100),
                               int(e->dPolarDistancia * 100), int(e->dPolarSeno * 1000),
                               int(e->dPolarCoseno * 1000));
        }
    for (const DisparoRetardado& r : disparos->retardados)
        t.emplace_back(100 + r.tipo, r.mov, r.x, r.y, r.destinoX, r.n, r.ciclo, 0, 0);
    disparos->iniciar();
    return t;
}

Tiros MundoJefes::tirosDeLlamada(int tipo, int mov, float x, float y, float destinoX) {
    return tirosDe([&] { disparos->crearDisparo(tipo, mov, x, y, destinoX, 0); });
}

bool MundoJefes::pixelDibujado(Elemento* e, int* px, int* py, const std::function<bool(int, int)>& vale) {
    SDL_Surface* s = e->getSurface();
    if (!s) return false;
    const Uint32 clave = e->getTransparente();
    // Locked once for the whole scan: each read would otherwise decode a
    // run-length encoded picture and encode it again.
    if (SDL_LockSurface(s) != 0) return false;
    bool hallado = false;
    for (int y = 0; y < s->h && !hallado; y++)
        for (int x = 0; x < s->w && !hallado; x++) {
            // The screen position is the sprite's position plus the pixel's place in the picture.
            const int sx = int(e->x) + x, sy = int(e->y) + y;
            if (Elemento::SDL_GetPixel(s, x, y) != clave && vale(sx, sy)) {
                *px = sx;
                *py = sy;
                hallado = true;
            }
        }
    SDL_UnlockSurface(s);
    return hallado;
}

Elemento* MundoJefes::sondaEn(int x, int y) {
    if (!sonda_) {
        fotoSonda_ = ayudas::laminaAlfa(3, 3, SDL_Rect{1, 1, 1, 1}, 0xFFFFFF);
        sonda_ = std::make_unique<Elemento>();
        Frame f;
        f.loadSurface(fotoSonda_);
        sonda_->addFrame(f);
    }
    // The middle pixel is one right of and one below the probe's corner, so (x - 1, y - 1) lands
    // it on (x, y).
    sonda_->setX(float(x - 1));
    sonda_->setY(float(y - 1));
    return sonda_.get();
}

void MundoJefes::heroeEn(int x, int y) {
    // At (0, 0) the first drawn pixel's screen place equals its place in the picture; a pixel at
    // (5, 7) and a target of (230, 380) put the hero at (225, 373).
    heroe->setX(0);
    heroe->setY(0);
    int hx = 0, hy = 0;
    ASSERT_TRUE(pixelDibujado(heroe.get(), &hx, &hy));
    heroe->setX(float(x - hx));
    heroe->setY(float(y - hy));
}

void guardarFoto(SDL_Surface* s, const std::string& nombre) { ayudas::guardarSiSePide("JEFES_FOTOS", s, nombre); }

}  // namespace jefes
