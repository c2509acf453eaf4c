#include "Intercom.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Audio.h"
#include "Configuracion.h"
#include "Fotos.h"
#include "SDL_Animation.h"

using namespace PersonajeIntercom;

namespace {

const char* const archivoConversaciones = "data/conversaciones.zc";
const char* const entradaComoJugar = "comojugar.zxml";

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

Intercom::~Intercom() {
    delete animacion;
    delete enPreparacion;
}

void Intercom::abrirIntercom(int f, int c, Audio* audio) {
    intercomAbierto = true;
    llamadaComoJugar = false;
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
    llamadaComoJugar = true;
    conversacion = 0;
    fase = 0;
    personajeIntercom = personajeChano;
    if (audio) audio->empezarIntercom();
}

void Intercom::cerrarIntercom(Audio* audio) {
    intercomAbierto = false;
    if (audio) audio->terminarIntercom();
    descartarPreparada();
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

std::string Intercom::entradaLlamada() { return llamadaComoJugar ? entradaComoJugar : getEntradaConversacion(); }

SDL_Animation* Intercom::empezar(std::string texto) {
    SDL_Animation* a = new SDL_Animation(screen, 640, 480);
    a->inVariable("fuente", "data/verabd.zttf");
    a->inVariable("conf_ruta", configuracion ? configuracion->getDirectorio() : "data");
    // An unreadable script leaves the player empty: it ends in its first cycle.
    a->empezarCargaAparte(std::move(texto), "intercom.zim");
    return a;
}

void Intercom::descartarPreparada() {
    preparada.clear();
    // A thread still reading stops after its entry in hand.
    delete enPreparacion;
    enPreparacion = nullptr;
}

void Intercom::avanzarCarga() {
    if (!intercomAbierto) {
        // A call closed without cerrarIntercom (a mission left) keeps nothing.
        descartarPreparada();
        return;
    }
    const std::string entrada = entradaLlamada();
    if (preparada != entrada) {
        // The call changed since the ring began (or the ring begins): the
        // script is read in this frame, its pieces from the next one.
        descartarPreparada();
        preparada = entrada;
        std::string texto = BufferFromRar(archivoConversaciones, entrada.c_str());
        // A script that shows the frozen frame reads it once the answer has
        // saved it; one with a loading picture would draw it over the play.
        if (texto.find("$conf_ruta$") != std::string::npos || texto.find("<load") != std::string::npos) return;
        enPreparacion = empezar(std::move(texto));
        return;
    }
    if (enPreparacion) enPreparacion->continuarCargaSinEsperar(piezasPorFrame);
}

void Intercom::cargar(const std::string& entrada) {
    SDL_Animation* nueva = nullptr;
    if (enPreparacion && preparada == entrada) std::swap(nueva, enPreparacion);
    descartarPreparada();
    if (!nueva) nueva = empezar(BufferFromRar(archivoConversaciones, entrada.c_str()));
    // The player of the last conversation has ended; it goes with its pictures.
    delete animacion;
    animacion = nueva;
    mostrada = false;
}

void Intercom::cargarAnimacion() {
    cargar(getEntradaConversacion());
    animacion->continuarCarga(INT_MAX);
}

void Intercom::cargarAnimacionComoJugar() { cargar(entradaComoJugar); }

void Intercom::contestar() { cargar(getEntradaConversacion()); }

int Intercom::dibujarAnimacion(Uint32 limite) {
    if (!animacion) return 1;
    if (!animacion->cargaTerminada()) {
        // While it is still being read the screen keeps the frozen frame.
        const bool leida = limite == sinLimite ? animacion->continuarCarga(INT_MAX)
                                               : animacion->continuarCargaHasta(limite);
        // A reading that took the pass's time leaves the first cycle to the next.
        if (!leida || (limite != sinLimite && Sint32(limite - SDL_GetTicks()) <= 0)) return 0;
    }
    if (!mostrada) {
        // The call hangs up on a key from its first cycle on: the keys of
        // the frozen frame are dropped.
        SDL_PumpEvents();
        SDL_Event pulsacion;
        const Uint32 pulsaciones = SDL_EVENTMASK(SDL_KEYDOWN) | SDL_EVENTMASK(SDL_JOYBUTTONDOWN);
        while (SDL_PeepEvents(&pulsacion, 1, SDL_GETEVENT, pulsaciones) > 0) {
        }
        mostrada = true;
    }
    // The player reads every pending event and drops a window close: the
    // close waits aside for the main loop's next state that reads events.
    SDL_PumpEvents();
    SDL_Event cierre;
    const bool cerrar = SDL_PeepEvents(&cierre, 1, SDL_GETEVENT, SDL_QUITMASK) > 0;
    const int fin = animacion->DrawAnimation() ? 1 : 0;
    if (cerrar) SDL_PushEvent(&cierre);
    return fin;
}

bool Intercom::leyendoConversacion() const { return animacion && !mostrada; }

void Intercom::esperarLectura() {
    if (animacion) animacion->esperarLectura();
    if (enPreparacion) enPreparacion->esperarLectura();
}

void Intercom::descartarAnimaciones() {
    descartarPreparada();
    delete animacion;
    animacion = nullptr;
    mostrada = false;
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
