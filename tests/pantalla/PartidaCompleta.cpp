#include "PartidaCompleta.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "Audio.h"
#include "Ayudas.h"
#include "Configuracion.h"

namespace conductor {

void PartidaCompletaTest::TearDown() {
    c.reset();
    MisionRealTest::TearDown();
}

void PartidaCompletaTest::empezarPartida(unsigned semilla) {
    const std::string usuario = std::string(std::getenv("HOME")) + "/.zambomelon";
    mkdir(usuario.c_str(), 0700);
    ayudas::escribir(usuario + "/opciones.dat",
                     "vol_musica:2\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:" +
                         std::to_string(ProfundidadColor::bpp32) + "\n");
    salidaCarga = comun::salidaDe([&] {
        p = new Pantalla();
        if (!p->screen) return;
        p->setVelocidadJuego(0);
        std::srand(semilla);
        p->empezarBucle();
        p->initElementosComunes();
    });
    ASSERT_NE(p->screen, nullptr) << salidaCarga;
    ASSERT_EQ(p->screen->format->BitsPerPixel, 32);
    p->estado = EstadoPantalla::enOpciones;
    p->audio->empezarMusica(Musica::opciones);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    c.reset(new ConductorPartida(*p));
}

}  // namespace conductor
