// Without the data folder the shots, the explosions and the floats say which
// pictures they miss and play on without them.
#include <gtest/gtest.h>

#include <string>

#include "Audio.h"
#include "Ayudas.h"
#include "Carroza.h"
#include "DisparosEnemigos.h"
#include "Explosion.h"
#include "Juego.h"
#include "Jugador.h"
#include "TipoElemento.h"

namespace {

// Every test runs in an empty temporary folder as its working directory, so each picture the
// actors ask for is missing. The video mode is set once and shared by the whole suite.
class SinDatos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        pantalla = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
        ASSERT_NE(pantalla, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    static SDL_Surface* pantalla;
    ayudas::DirectorioTemporal vacio;
    // Declared after vacio, so it is built from the folder's path. Being destroyed first, it
    // returns to the previous directory before the folder is removed.
    ayudas::CarpetaDeTrabajo cd{vacio.ruta()};
};

SDL_Surface* SinDatos::pantalla = nullptr;

TEST_F(SinDatos, EnemyShotsFireFlyAndCollideWithoutPictures) {
    Jugador heroe(8);
    heroe.x = 200;
    heroe.y = 300;
    std::string salida;
    DisparosEnemigos* disparos = nullptr;
    // The constructor runs inside salidaDe, so its load-failure lines are captured and can be
    // searched.
    salida = ayudas::salidaDe([&] { disparos = new DisparosEnemigos(&heroe); });
    EXPECT_NE(salida.find("No se cargo la imagen: balaenemigo1_0.zimp"), std::string::npos);
    EXPECT_NE(salida.find("No se cargo la imagen: pompa_peq.zimp"), std::string::npos);

    Explosion* explosion = nullptr;
    salida = ayudas::salidaDe([&] { explosion = new Explosion(pantalla); });
    EXPECT_NE(salida.find("No se cargo la imagen: cangrejo.zimp"), std::string::npos);
    EXPECT_NE(salida.find("No se cargo la imagen: exp_barkito9.zimp"), std::string::npos);

    // Reactivated before every collision check, so each pass tests the shots against a live
    // element.
    Elemento bala(2);
    const int tipos[] = {TipoElemento::balaenemigo1, TipoElemento::balaenemigo2, TipoElemento::balaenemigo3,
                         TipoElemento::balaRotatoria, TipoElemento::pompaGr, TipoElemento::pompaPeq};
    for (int tipo : tipos)
        for (int mov = -1; mov <= 31; mov++) {
            // Every kind gets movement codes from -1 to 31 plus an aimed shot; the last argument
            // is mov % 8, which for mov = -1 is -1 in C++.
            disparos->crearDisparo(tipo, mov, 200, 300, 200, mov % 8);
            // From the hero's own centre, which without a picture is his corner.
            disparos->crearDisparo(tipo, MovDisparo::apuntado, 200, 300, 0, 0);
        }
    // Each of the 120 passes moves, draws and collides every shot; no shot is expected to hit the
    // hero in any pass.
    for (int pasada = 0; pasada < 120; pasada++) {
        disparos->moverDisparo(pantalla);
        explosion->dibujarExplosionTierra(pantalla);
        explosion->dibujarExplosionAire(pantalla);
        bala.setActivo(1);
        disparos->colisionConDisparosJugador(&bala, explosion, nullptr);
        EXPECT_EQ(disparos->colisionConJugador(), 0);
    }
    // Pictureless shots never touch; off the screen they are all freed.
    for (int tipo : tipos) EXPECT_GE(disparos->elementoLibre(tipo), 0) << tipo;
    EXPECT_TRUE(disparos->retardados.empty());

    delete disparos;
    delete explosion;
}

TEST_F(SinDatos, ExplosionsAndBossBurstsPlayWithoutPictures) {
    Explosion* explosion = nullptr;
    ayudas::salidaDe([&] { explosion = new Explosion(pantalla); });
    // Kinds run from -1 to one past expBarkito, so codes beyond both ends are included.
    for (int tipo = -1; tipo <= TipoElemento::expBarkito + 1; tipo++) explosion->crearExplosion(tipo, 260, 240);
    explosion->crearExplosionJefe2(100, 100);
    for (int pasada = 0; pasada < 400; pasada++) {
        explosion->dibujarExplosionTierra(pantalla);
        explosion->dibujarExplosionAire(pantalla);
    }
    // After 400 passes of both layers, iniciar is expected to leave every explosion slot inactive.
    explosion->iniciar();
    for (Elemento* e : explosion->explosiones) EXPECT_FALSE(e->getActivo());
    delete explosion;
}

TEST_F(SinDatos, AFloatWithoutItsTractorStillRollsAndBurns) {
    Carroza* carroza = nullptr;
    const std::string salida = ayudas::salidaDe([&] { carroza = new Carroza(16); });
    EXPECT_NE(salida.find("No se cargo la imagen: tractor.zimp"), std::string::npos);
    Juego juego;
    Explosion* explosion = nullptr;
    ayudas::salidaDe([&] { explosion = new Explosion(pantalla); });
    carroza->setActivo(1);
    carroza->setY(100);
    // Each of the 40 cycles moves, draws and hits the float once. The test expects 500 points in
    // all and the float left with fantasma 1.
    for (int ciclo = 0; ciclo < 40; ciclo++) {
        carroza->mover(0);
        carroza->dibujar(pantalla);
        carroza->addImpactosParaMorir(nullptr, &juego, explosion);
    }
    EXPECT_EQ(juego.getPuntos(), 500);
    EXPECT_EQ(carroza->getFantasma(), 1);
    delete carroza;
    delete explosion;
}

}  // namespace
