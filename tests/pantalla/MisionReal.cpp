#include "MisionReal.h"

#include <unistd.h>

#include <cstdlib>

#include "Juego.h"

using namespace ayudas;

namespace misionReal {

void MisionRealTest::SetUp() {
    home_.reset(new DirectorioTemporal());
    trabajo_.reset(new DirectorioTemporal());
    variableHome_.reset(new VariableEntorno("HOME", home_->ruta().c_str()));
    ASSERT_EQ(symlink(DATA_DIR, (trabajo_->ruta() + "/data").c_str()), 0);
    cd_.reset(new CarpetaDeTrabajo(trabajo_->ruta()));
}

void MisionRealTest::TearDown() {
    delete p;
    p = nullptr;
    SDL_Quit();
    cd_.reset();
    variableHome_.reset();
    trabajo_.reset();
    home_.reset();
}

void MisionRealTest::crearPantalla() {
    salidaCarga = salidaDe([&] {
        p = new Pantalla();
        if (!p->screen) return;
        p->setVelocidadJuego(0);
        p->empezarBucle();
        p->initElementosComunes();
    });
    ASSERT_NE(p->screen, nullptr) << salidaCarga;
    p->estado = EstadoPantalla::enOpciones;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

void MisionRealTest::empezarMision(int nivel) {
    if (!p) crearPantalla();
    salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(nivel);
        p->iniciarPantalla();
        p->iniciarJuego();
        p->juego->establecerContinue();
        p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
        p->empezarMusicaFase();
    });
    p->estado = EstadoPantalla::enJuego;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

void MisionRealTest::jugarHasta(int ciclo, const std::function<void()>& antes) {
    salidaDe([&] {
        while (p->juego->getCiclos() < ciclo && p->getFinal() == 0) {
            if (antes) antes();
            p->Escena();
        }
    });
}

void MisionRealTest::guardarFotograma(const std::string& nombre) {
    const char* carpeta = std::getenv("ZAMBOMELON_FOTOGRAMAS");
    if (!carpeta || !*carpeta) return;
    SDL_SaveBMP(p->screen, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
}

void saltarAnimacion() { comun::pulsarTecla(SDLK_ESCAPE); }

}  // namespace misionReal
