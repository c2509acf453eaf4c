#include "Intercom.h"

#include "Audio.h"
#include "Configuracion.h"
#include "SDL_Animation.h"

Intercom::Intercom(Configuracion* c) : configuracion(c) {}

Intercom::~Intercom() { delete animacion; }

void Intercom::cerrarIntercom(Audio* audio) {
    intercomAbierto = false;
    if (audio) audio->terminarIntercom();
}

void Intercom::cargarAnimacion() {
    delete animacion;
    animacion = new SDL_Animation(screen, 640, 480);
    animacion->inVariable("fuente", "data/verabd.zttf");
    animacion->inVariable("conf_ruta", configuracion->getDirectorio());
    // The conversation scripts come with the table of calls; without one
    // the conversation ends on its first cycle.
    animacion->loadBuffer("", "intercom.zim");
}

int Intercom::dibujarAnimacion() { return !animacion || animacion->DrawAnimation() ? 1 : 0; }
