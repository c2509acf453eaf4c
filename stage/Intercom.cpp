#include "Intercom.h"

#include <cstdio>
#include <cstdlib>

#include "Audio.h"
#include "Configuracion.h"
#include "Fotos.h"
#include "SDL_Animation.h"

using namespace PersonajeIntercom;

namespace {

const char* const archivoConversaciones = "data/conversaciones.zc";

// Rows (conversation, level, caller); level 0 holds the random ones. For
// level 2's second call the variant picks the caller instead.
const tConversacion tablaConversaciones[] = {
    {1, 1, personajeChano}, {2, 1, personajeChano},    {1, 2, personajeChano},    {2, 2, personajeChano},
    {1, 3, personajeChano}, {2, 3, personajeMelindro}, {0, 0, personajeSuperman}, {1, 0, personajeSuperman},
    {2, 0, personajeMadre}, {3, 0, personajeMadre},    {4, 0, personajeMadre},
};
const int llamantesFase2Conversacion2[] = {personajeChano, personajeMelindro, personajeMadre};

const char* const nombres[] = {"Zambomelon", "Chano Brisa", "Melindro", "TV Puerto", "Mamá", "Supermán"};

}  // namespace

Intercom::Intercom(Configuracion* c)
    : configuracion(c), conversaciones(std::begin(tablaConversaciones), std::end(tablaConversaciones)) {}

Intercom::~Intercom() { delete animacion; }

void Intercom::abrirIntercom(int f, int c, Audio* audio) {
    intercomAbierto = true;
    conversacion = c == conversacionAleatoria ? obtenerAleatoria() : c;
    fase = f;
    for (const tConversacion& t : conversaciones)
        if (t.fase == fase && t.conversacion == conversacion) personajeIntercom = t.personaje;
    variante = std::rand() % 3;
    if (fase == 2 && conversacion == 2) personajeIntercom = llamantesFase2Conversacion2[variante];
    if (audio) audio->empezarIntercom();
}

void Intercom::abrirIntercomComoJugar(Audio* audio) {
    intercomAbierto = true;
    conversacion = 0;
    fase = 0;
    personajeIntercom = personajeChano;
    if (audio) audio->empezarIntercom();
}

void Intercom::cerrarIntercom(Audio* audio) {
    intercomAbierto = false;
    if (audio) audio->terminarIntercom();
}

int Intercom::obtenerAleatoria() {
    bool todas = true;
    for (int u : usadas) todas = todas && u == 1;
    if (todas)
        for (int& u : usadas) u = 0;
    int r;
    do {
        r = std::rand() % numAleatorias;
    } while (usadas[r] == 1);
    usadas[r] = 1;
    return r;
}

std::string Intercom::getEntradaConversacion() {
    char entrada[48];
    if (fase != 0)
        std::snprintf(entrada, sizeof entrada, "fase%d_%d_%d.zxml", fase, conversacion, variante);
    else
        std::snprintf(entrada, sizeof entrada, "aleatoria%d.zxml", conversacion);
    return entrada;
}

void Intercom::cargar(const std::string& entrada) {
    // The player of the last conversation has ended; it goes with its pictures.
    delete animacion;
    animacion = new SDL_Animation(screen, 640, 480);
    animacion->inVariable("fuente", "data/verabd.zttf");
    animacion->inVariable("conf_ruta", configuracion ? configuracion->getDirectorio() : "data");
    // An unreadable script leaves the player empty: it ends in its first cycle.
    animacion->loadBuffer(BufferFromRar(archivoConversaciones, entrada.c_str()), "intercom.zim");
}

void Intercom::cargarAnimacion() { cargar(getEntradaConversacion()); }

void Intercom::cargarAnimacionComoJugar() { cargar("comojugar.zxml"); }

int Intercom::dibujarAnimacion() {
    if (!animacion) return 1;
    // The player reads every pending event and drops a window close: the
    // close waits aside for the main loop's next state that reads events.
    SDL_PumpEvents();
    SDL_Event cierre;
    const bool cerrar = SDL_PeepEvents(&cierre, 1, SDL_GETEVENT, SDL_QUITMASK) > 0;
    const int fin = animacion->DrawAnimation() ? 1 : 0;
    if (cerrar) SDL_PushEvent(&cierre);
    return fin;
}

const char* Intercom::getNombrePersonajeIntercom(int personaje) {
    const int n = int(sizeof(nombres) / sizeof(nombres[0]));
    return personaje >= 0 && personaje < n ? nombres[personaje] : "";
}

std::string Intercom::BufferFromRar(const char* archivo, const char* entrada) {
    std::string bytes;
    Fotos::leer(archivo, entrada, "Error al descomprimir!: %s - %s\n", bytes);
    return bytes;
}
