/*
 * Runs the game's main loop one pass at a time for tests, giving each state the input a player
 * would give and recording what happened. The constructor hooks the screen's frame log and the
 * interpreter's label list into this driver. Before each pass antesDeLaPasada clears both lists
 * and presses keys for the current state. Only failure lines of the pass's printed output are
 * kept. Afterwards despuesDeLaPasada counts state entries, adds labels and boss steps to the last
 * Mision, and opens a new Mision when play starts from the menu or the level changes, resetting
 * combate_, contestada_ and animacionSaltada_.
 */
#include "ConductorPartida.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "CartelComoJugar.h"
#include "ContadorSuperficies.h"
#include "DisparoJugador.h"
#include "Elemento.h"
#include "GuionComoJugar.h"
#include "GuionNivel1.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "Intercom.h"
#include "InterpreteGuion.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "MapaAgua.h"
#include "Opciones.h"
#include "comun/Eventos.h"
#include "comun/Memoria.h"

#ifdef CON_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// gcc ships no header for it, but its AddressSanitizer has the same call.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

using namespace EstadoPantalla;

namespace conductor {

#ifdef CON_ASAN
const bool conSanitizador = true;
#else
const bool conSanitizador = false;
#endif

// Reads the second field of /proc/self/statm, which is resident pages, and multiplies it by the
// page size; gives 0 when the file cannot be opened or parsed.
long memoriaResidente() {
    long paginas = 0, residentes = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
    return residentes * sysconf(_SC_PAGESIZE);
}

long memoriaEnUso() {
#ifdef CON_ASAN
    return long(__sanitizer_get_current_allocated_bytes());
#else
    return long(comun::memoriaEnUso());
#endif
}

namespace {

// The steps of a boss part, as the game screen writes them.
const char* const pasosJefe[] = {"cargarVS",         "versus",       "dibujarFinal", "saliendo",
                                 "cerrarCompuertas", "cargarDiario", "diario"};

bool esPasoJefe(const std::string& s) {
    for (const char* p : pasosJefe)
        if (s == p) return true;
    return false;
}

// Both real missions and the how-to-play count as play, for the pass count and for spotting a new
// mission.
bool enJuego(int estado) { return estado == EstadoPantalla::enJuego || estado == enComoJugar; }

// Lines of the game's output that tell of a failure.
void guardarErrores(const std::string& s, std::string& errores) {
    // Appends while the collected text is under 4000 characters, so it can end one line over that.
    size_t i = 0;
    while (i < s.size()) {
        size_t fin = s.find('\n', i);
        if (fin == std::string::npos) fin = s.size();
        const std::string linea = s.substr(i, fin - i);
        if ((linea.find("Error") != std::string::npos || linea.find("No se") != std::string::npos) &&
            errores.size() < 4000)
            errores += linea + "\n";
        i = fin + 1;
    }
}

}  // namespace

// The destructor undoes both hooks and releases SPACE, which the how-to-play's signs may have left
// held.
ConductorPartida::ConductorPartida(Pantalla& p) : p_(p) {
    p_.registroFrame = &registro_;
    InterpreteGuion::etiquetasEjecutadas = &etiquetas_;
}

ConductorPartida::~ConductorPartida() {
    p_.registroFrame = nullptr;
    InterpreteGuion::etiquetasEjecutadas = nullptr;
    SDL_GetKeyState(nullptr)[SDLK_SPACE] = 0;
}

const Guion* ConductorPartida::guionDe(int nivel) const {
    static const Guion* const guiones[] = {&guionComoJugar, &guionNivel1, &guionNivel2, &guionNivel3};
    // Indexed by level number, 0 being the how-to-play; any other level gives null, so none of its
    // labels are recorded.
    return nivel >= 0 && nivel <= 3 ? guiones[nivel] : nullptr;
}

void ConductorPartida::pasada() {
    const int estado = p_.estado;
    const int nivel = p_.juego ? p_.juego->getNivel() : -1;
    antesDeLaPasada();
    // State and level are read before the pass so despuesDeLaPasada can see what the pass changed.
    guardarErrores(comun::salidaDe([&] { p_.pasada(); }), salida_);
    despuesDeLaPasada(estado, nivel);
}

bool ConductorPartida::pasarHasta(const std::function<bool()>& hecho, int maximo) {
    for (int i = 0; i < maximo; i++) {
        // The condition is checked before each pass and once after the last, so no pass runs if it
        // already holds.
        if (hecho()) return true;
        pasada();
    }
    return hecho();
}

void ConductorPartida::elegirEnMenu(int item) {
    // Down presses needed from the current item, wrapping past the bottom; with six items and the
    // cursor on 4, item 1 takes (1-4+6)%6 = 3 presses.
    const int pasos = (item - p_.opciones->getOpcion() + Opciones::numOpciones) % Opciones::numOpciones;
    for (int i = 0; i < pasos; i++) comun::pulsarTecla(SDLK_DOWN);
    comun::pulsarTecla(SDLK_RETURN);
    // "Jugar" and the how-to-play play their intro within the menu's pass,
    // and it reads what the menu left.
    if (saltarAnimaciones && (item == 0 || item == 5)) comun::pulsarTecla(SDLK_ESCAPE);
    pasada();
}

void ConductorPartida::introducirClave(const char* palabra) {
    elegirEnMenu(4);
    // Each character is pressed as the key with the same code, which matches SDL's key values for
    // lowercase letters and digits.
    for (const char* l = palabra; *l; l++) comun::pulsarTecla(SDLKey(*l));
    comun::pulsarTecla(SDLK_RETURN);
    if (saltarAnimaciones) comun::pulsarTecla(SDLK_ESCAPE);
    pasada();
}

bool ConductorPartida::enAnimacion() {
    const int s = p_.getSalirFase();
    // With the defeat at cycle s = 500, the diary counts from cycle 630 on, when getCiclos()+1
    // first exceeds 630.
    return p_.estado == EstadoPantalla::enJuego &&
           (p_.vsEnCurso || (s > 0 && p_.juego->getCiclos() + 1 > s + 130));
}

Elemento* ConductorPartida::dianaDelJefe() {
    switch (p_.juego->getNivel()) {
    case Nivel::nivel1: return p_.jefeFase1 && p_.jefeFase1->getActivo() ? p_.jefeFase1->boca : nullptr;
    case Nivel::nivel2: return p_.jefeFase2 && p_.jefeFase2->getActivo() ? p_.jefeFase2->cabeza : nullptr;
    case Nivel::nivel3:
        for (JefeFase3* j : p_.jefesFase3)
            if (j && !j->getFantasma()) return j;
        return nullptr;
    default: return nullptr;
    }
}

void ConductorPartida::apuntarAlJefe() {
    // Lives are topped up so the fight does not end in a game over.
    if (p_.juego->getVidas() < 3) p_.juego->setVidas(5);
    Elemento* diana = dianaDelJefe();
    // The hero's left edge is aimed so its middle sits under the target's centre; with no target
    // it heads for x = 260.
    const float objetivo = diana ? diana->getCentroX() - p_.jugador->getAncho() / 2 : 260;
    const float x = p_.jugador->getX();
    // Full deflection outside a dead zone of 4 pixels either side of the aim, none inside it.
    p_.joystick->ejesSimulados[0] = Sint16(x < objetivo - 4 ? 20000 : x > objetivo + 4 ? -20000 : 0);
    p_.joystick->ejesSimulados[1] = 0;
    // Fire is held nine cycles in ten and released on cycles ending in 9.
    p_.joystick->botonesSimulados = p_.juego->getCiclos() % 10 == 9 ? 0 : 1u << BotonJoystick::botonDisparo;
}

// The hits of the crab or the octopus run down to one, and one of the
// hero's bullets put where it meets the target in this frame's move; the
// gods are beaten hit by hit.
void ConductorPartida::rematarJefe() {
    Mision& m = misiones_.back();
    auto bajar = [&](auto* jefe, Elemento* diana) {
        if (!jefe || !jefe->getActivo()) return;
        // Each hit goes through the boss's own method, down to one left, so the last hit comes
        // from a bullet.
        while (jefe->getImpactosParaMorir() > 1) {
            jefe->addImpactosParaMorir(p_.audio, p_.juego, p_.explosion);
            m.golpesDados++;
        }
        Elemento* b = p_.jugador->getDisparoJugador()->getDisparo(0);
        b->setActivo(1);
        // The bullet is set one step back from the target's centre so this frame's move lands it
        // there.
        b->x = diana->getCentroX() - b->getAncho() / 2 - b->dx;
        b->y = diana->getCentroY() - b->getAlto() / 2 - b->dy;
    };
    switch (p_.juego->getNivel()) {
    case Nivel::nivel1:
        if (p_.jefeFase1) bajar(p_.jefeFase1, p_.jefeFase1->boca);
        break;
    case Nivel::nivel2:
        if (p_.jefeFase2) bajar(p_.jefeFase2, p_.jefeFase2->cabeza);
        break;
    case Nivel::nivel3:
        for (JefeFase3* j : p_.jefesFase3)
            while (j && !j->getFantasma()) {
                j->addImpactosParaMorir(p_.audio, p_.juego, p_.explosion);
                m.golpesDados++;
            }
        break;
    default:
        break;
    }
}

void ConductorPartida::antesDeLaPasada() {
    registro_.clear();
    etiquetas_.clear();
    Uint8* teclas = SDL_GetKeyState(nullptr);
    switch (p_.estado) {
    case EstadoPantalla::enJuego: {
        const bool abierto = p_.intercom->getIntercomAbierto();
        // SPACE is pressed only on the first pass the call is seen open; contestada_ stays true
        // while it remains open.
        if (abierto && !contestada_) comun::pulsarTecla(SDLK_SPACE);
        contestada_ = abierto;
        const int s = p_.getSalirFase();
        // combate_ counts passes of the final fight before a defeat; past ciclosCombate,
        // rematarJefe runs on every such pass.
        if (p_.getFinal() > 0 && p_.combateFinal && s <= 0 && ++combate_ > ciclosCombate) rematarJefe();
        // Escape ends the versus or the diary at its next cycle; they read
        // every pending event, so it goes no further.
        const bool animacion = enAnimacion();
        // Escape is pressed once per animation, on the first pass enAnimacion holds.
        if (saltarAnimaciones && animacion && !animacionSaltada_) comun::pulsarTecla(SDLK_ESCAPE);
        animacionSaltada_ = animacion;
        if (jugar) jugar();
        break;
    }
    case enComoJugar: {
        // Every sign is read; the power boxes go by themselves.
        const int c = p_.cartelActual;
        const bool caja = c >= CartelComoJugar::caja_poder_escudo && c <= CartelComoJugar::caja_poder_amarillo;
        // SPACE is set in the key state, not sent as an event, so it stays held until cleared.
        teclas[SDLK_SPACE] = c != CartelComoJugar::ningunCartel && !caja;
        break;
    }
    case enIntercom:
        // Until its first cycle the conversation is read, a piece a pass
        // once its thread has decoded it; a key hangs up from then on.
        if (p_.intercom->leyendoConversacion()) {
            p_.intercom->esperarLectura();
        } else {
            // After the reading, Escape is pressed once; animacionSaltada_ keeps it from
            // repeating.
            if (saltarAnimaciones && !animacionSaltada_) comun::pulsarTecla(SDLK_ESCAPE);
            animacionSaltada_ = true;
        }
        break;
    case enPausa: comun::pulsarTecla(SDLK_p); break;
    case enSel_Poder: comun::pulsarTecla(SDLK_RETURN); break;
    case enSalirPartida:
        // 0 is "Sí".
        if ((p_.bucle.eleccion == 0) != salirAlMenu) comun::pulsarTecla(SDLK_RIGHT);
        comun::pulsarTecla(SDLK_RETURN);
        break;
    case enGameOver:
        if (p_.bucle.eleccion != 0) comun::pulsarTecla(SDLK_RIGHT);
        comun::pulsarTecla(SDLK_RETURN);
        break;
    case enRecord:
        comun::pulsarTecla(SDLK_a);
        comun::pulsarTecla(SDLK_RETURN);
        break;
    case enMensaje:
        // It waits for an event.
        comun::pulsarTecla(SDLK_RETURN);
        break;
    default:
        break;
    }
    // SPACE is released outside the how-to-play so a sign's hold does not reach other states.
    if (p_.estado != enComoJugar) teclas[SDLK_SPACE] = 0;
}

void ConductorPartida::despuesDeLaPasada(int estadoAntes, int nivelAntes) {
    if (enJuego(estadoAntes)) pasadasDeJuego_++;
    // Only changes of state count, and values outside the array are ignored.
    if (p_.estado != estadoAntes && p_.estado >= 0 && p_.estado < numEstados) entradas_[p_.estado]++;
    const int ciclo = p_.juego ? p_.juego->getCiclos() : 0;
    if (!misiones_.empty()) {
        Mision& m = misiones_.back();
        m.pasadas++;
        m.residenteMaximo = std::max(m.residenteMaximo, memoriaResidente());
        const Guion* g = guionDe(m.nivel);
        for (const auto& [guion, etiqueta] : etiquetas_)
            if (guion == g) m.etiquetas.push_back(etiqueta);
        for (const std::string& paso : registro_)
            if (esPasoJefe(paso) && (m.jefe.empty() || m.jefe.back().first != paso))
                // A mission that has just begun has its counter at 0 again.
                m.jefe.emplace_back(paso, p_.juego->getNivel() == m.nivel ? ciclo : -1);
        if (p_.getFinal() > 0) m.final = p_.getFinal();
        if (p_.getSalirFase() > 0) m.salirFase = p_.getSalirFase();
        if (estadoAntes != enIntercom && p_.estado == enIntercom) m.conversaciones++;
    }
    if (!p_.juego) return;
    const int nivel = p_.juego->getNivel();
    // A new mission begins when play starts from the menu, or when the level number changes during
    // play.
    const bool desdeMenu = estadoAntes == enOpciones && enJuego(p_.estado);
    const bool siguiente = enJuego(estadoAntes) && nivel != nivelAntes;
    if (desdeMenu || siguiente) {
        Mision m;
        m.nivel = nivel;
        m.inicio = pasadasDeJuego_;
        m.superficies = contadorSuperficies::vivas();
        // Water-map tiles and the two flashes are not counted, since they persist across missions.
        for (Elemento* t : p_.mapaAgua->tiles) m.superficies -= t->listaFrames[0].surface != nullptr;
        for (Elemento* e : {p_.flashRojo, p_.flashAmarillo}) m.superficies -= e->getSurface() != nullptr;
        m.residente = memoriaResidente();
        m.enUso = memoriaEnUso();
        m.residenteMaximo = m.residente;
        misiones_.push_back(m);
        combate_ = 0;
        contestada_ = false;
        animacionSaltada_ = false;
    }
}

}  // namespace conductor
