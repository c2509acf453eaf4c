/*
 * Runs the game's menu: the main menu, options, controls test, high scores, mission codes and
 * credits. Each tick, escena() either plays a scene or draws every sprite once and hands the
 * queued events to the handler for the current pantallaMenu. Screens change by gliding. A
 * posInicial* method places the entering screen's sprites off screen and sets where they glide to,
 * and a posFinal* method sends the leaving screen's sprites away. Because dibujar() moves and
 * draws all sprites on every call, inactive screens simply sit off screen. Handlers return
 * RespuestaMenu values, or the speed tick from saving.
 */
#include "Opciones.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "Audio.h"
#include "ClavesMision.h"
#include "Configuracion.h"
#include "Elemento.h"
#include "Fotos.h"
#include "Fuente.h"
#include "Joystick.h"
#include "Juego.h"
#include "SDL_Animation.h"
#include "TextoConSombra.h"

using namespace PantallaMenu;
using namespace RespuestaMenu;

namespace {

// Every menu picture made by nuevoSprite is read from this archive.
const char* const archivoMenu = "data/opciones.zim";

// The main menu's items, top to bottom, and their words.
namespace Accion {
// The values are the indices held in opcion, and they match palabrasOpciones item for item.
// accionPrincipal switches on them.
enum : int { jugar, opciones, controles, puntuaciones, claves, comoJugar, creditos, salir, numAcciones };
}
static_assert(Accion::numAcciones == Opciones::numOpciones, "");
// Each word names its item's two pictures, for example "jugar_off.zimp" and "jugar_on.zimp".
const char* const palabrasOpciones[Opciones::numOpciones] = {
    "jugar", "opciones", "controles", "puntuaciones", "claves", "comojugar", "creditos", "salir",
};
// The option rows' pictures are "opc_<word>_off.zimp" and "opc_<word>_on.zimp". The first
// numGrupos rows hold values, and the last two are the save and back rows.
const char* const palabrasFilas[Opciones::numFilas] = {
    "vol_musica", "vol_sonido", "hardware", "vel_juego", "fullscreen", "color", "guardar", "volver_menu",
};
// Index of "guardar" in palabrasFilas; filaVolver is the index of "volver_menu".
const int filaGuardar = 6;
const int filaVolver = 7;

// The rows with values are the options, in the same order.
const char* const* const clavesGrupos = ClaveOpcion::todas;
// Each value-holding row needs exactly one configuration key.
static_assert(std::size(ClaveOpcion::todas) == Opciones::numGrupos, "una fila por opción");
// These lists are indexed by the stored value. For example, volume 2 gives "medio" and the picture
// "opc_medio_off.zimp". Music and sound share this list.
const char* const palabrasVolumen[] = {"nulo", "bajo", "medio", "alto"};
const char* const palabrasNoSi[] = {"no", "si"};
const char* const palabrasVelocidad[] = {"lento", "normal", "rapido"};
const char* const palabrasBpp[] = {"16bpp", "24bpp", "32bpp"};

// The tick that saving gives for each game speed.
const int ticksVelocidad[] = {velocidadLento, velocidadNormal, velocidadRapido};

// Axis values beyond this count as a push.
const int umbralEje = 3200;
// The number of drawn frames a joystick button's caption stays up. dibujarPruebaJoystick counts it
// down.
const int ciclosLeyendaBoton = 30;
// The number of drawn frames the unknown-code message stays up after a failed lookup.
const int ciclosMensajeClave = 40;
const char* const mensajeClave = "Esta clave no pertenece a ninguna mision";

namespace Direccion {
// The value ninguna stands for any event that is not a direction.
enum : int { ninguna, arriba, abajo, izquierda, derecha };
}

// Key and button releases do not count as presses. Axis motion does, and direccion sorts out
// whether it passes the threshold.
bool esPulsacion(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_JOYAXISMOTION || e.type == SDL_JOYBUTTONDOWN;
}

// Key symbols come from key presses only.
SDLKey tecla(const SDL_Event& e) { return e.type == SDL_KEYDOWN ? e.key.keysym.sym : SDLK_UNKNOWN; }

// Only a button press of that exact button number matches.
bool esBoton(const SDL_Event& e, int boton) { return e.type == SDL_JOYBUTTONDOWN && e.jbutton.button == boton; }

// Arrow keys are checked first. Otherwise joystick axis 1 is read as vertical and axis 0 as
// horizontal. For example, axis 1 at -5000 gives arriba, while 1000 gives ninguna, so a stick
// returning to centre does nothing. Any other axis gives ninguna.
int direccion(const SDL_Event& e) {
    switch (tecla(e)) {
    case SDLK_UP: return Direccion::arriba;
    case SDLK_DOWN: return Direccion::abajo;
    case SDLK_LEFT: return Direccion::izquierda;
    case SDLK_RIGHT: return Direccion::derecha;
    default: break;
    }
    if (e.type != SDL_JOYAXISMOTION) return Direccion::ninguna;
    const int v = e.jaxis.value;
    if (e.jaxis.axis == 1)
        return v < -umbralEje ? Direccion::arriba : v > umbralEje ? Direccion::abajo : Direccion::ninguna;
    if (e.jaxis.axis == 0)
        return v < -umbralEje ? Direccion::izquierda : v > umbralEje ? Direccion::derecha : Direccion::ninguna;
    return Direccion::ninguna;
}

// Enter on the keyboard or the joystick fire button both confirm.
bool confirma(const SDL_Event& e) {
    return tecla(e) == SDLK_RETURN || esBoton(e, BotonJoystick::botonDisparo);
}

// A sprite of `entradas.size()` frames read from the menu's archive.
Elemento* nuevoSprite(std::initializer_list<const char*> entradas, int align, int valign) {
    // Frames are added in list order, so frame 0 is the first entry (the "_off" picture) and
    // selFrame(1) shows the second (the "_on" picture).
    Elemento* e = new Elemento(int(entradas.size()));
    for (const char* entrada : entradas) e->addFrame(Fotos::cargar(archivoMenu, entrada));
    e->setAlign(align);
    e->setVAlign(valign);
    return e;
}

// Wraps a surface in a Frame so it can be added to a sprite or replace one of its frames.
Frame frameDe(SDL_Surface* s) {
    Frame f;
    f.loadSurface(s);
    return f;
}

}  // namespace

// The order is required. posInicialOpciones needs the logo, the box and the menu items to exist
// already. cargarValoresConfiguracion reads the grupos table that crearGrupos fills.
// cargarPuntuaciones replaces frames in the sprites that crearPuntuaciones makes.
Opciones::Opciones(std::unique_ptr<ServiciosMenu> servicios) : pantalla(std::move(servicios)) {
    clave[0] = '\0';
    // vacio holds the terminator that backspace writes over the last typed letter.
    vacio[0] = '\0';
    const int ancho = pantalla->getAnchoPantalla();
    crearImagenes();
    crearMenuPrincipal(ancho);
    posInicialOpciones();
    crearFilas();
    crearGrupos(ancho);
    cargarValoresConfiguracion(pantalla.get());
    crearPuntuaciones();
    cargarPuntuaciones();
}

void Opciones::crearImagenes() {
    // The single pictures, each where it waits for its screen.
    struct Imagen {
        const char* entrada;
        // A pointer to member, so a single loop can fill a different Opciones field from each
        // table row.
        Elemento* Opciones::*sprite;
        int align, valign;
        int x, y;
        bool fuera;  // above the top-left corner, wholly off the screen
    };
    using namespace Align;
    using namespace VAlign;
    static const Imagen imagenes[] = {
        {"opc_joy_conect.zimp", &Opciones::joyConectado, alignCentro, vAlignCentro, 482, 215, false},
        {"opc_joy_noconect.zimp", &Opciones::joyNoConectado, alignCentro, vAlignCentro, 482, 215, false},
        {"opc_disparo.zimp", &Opciones::textoDisparo, alignCentro, vAlignCentro, 482, 405, false},
        {"opc_usar_poder.zimp", &Opciones::textoUsarPoder, alignCentro, vAlignCentro, 482, 405, false},
        {"opc_sel_poder.zimp", &Opciones::textoSelPoder, alignCentro, vAlignCentro, 482, 405, false},
        {"opc_intercom.zimp", &Opciones::textoIntercom, alignCentro, vAlignCentro, 482, 405, false},
        {"fondo.zimj", &Opciones::imagenFondo, alignIzquierda, vAlignArriba, 0, 0, false},
        {"caja.zimp", &Opciones::imagenCaja, alignIzquierda, vAlignArriba, 10, 480, false},
        {"zambomelon.zimp", &Opciones::imagenLogo, alignDerecha, vAlignArriba, 640, 480, false},
        {"teclado.zimp", &Opciones::imagenTeclado, alignIzquierda, vAlignArriba, 0, 0, true},
        {"joystick.zimp", &Opciones::imagenJoystick, alignIzquierda, vAlignArriba, 0, 0, true},
        {"cruz.zimp", &Opciones::imagenCruz, alignIzquierda, vAlignArriba, 465, 285, false},
        {"puntuaciones.zimp", &Opciones::tituloPuntuaciones, alignCentro, vAlignArriba, 320, 480, false},
        {"creditos.zimp", &Opciones::imagenCreditos, alignCentro, vAlignArriba, 320, 480, false},
        {"opciones.zimp", &Opciones::tituloOpciones, alignCentro, vAlignArriba, 320, 480, false},
        {"clave.zimp", &Opciones::tituloClave, alignCentro, vAlignArriba, 320, 480, false},
    };
    for (const Imagen& i : imagenes) {
        Elemento* e = nuevoSprite({i.entrada}, i.align, i.valign);
        // An off-screen picture sits at minus its own size. For example, a width of 300 gives x =
        // -300, which puts its right edge at 0. posInicialControles later moves the keyboard and
        // joystick pictures to their start places.
        e->setX(i.fuera ? -e->getAncho() : i.x);
        e->setY(i.fuera ? -e->getAlto() : i.y);
        this->*i.sprite = e;
    }
}

// Items alternate sides: even indices start left of the screen at -width-250, odd ones at
// ancho+250, and each sits at y = 240 + separacionOpciones × i. posInicialOpciones sets the same
// places and then the glide to x 185.
void Opciones::crearMenuPrincipal(int ancho) {
    char off[64], on[64];
    for (int i = 0; i < numOpciones; i++) {
        // The word is copied and truncated to largoPalabra-1 characters; the picture names are
        // built from the copy.
        std::snprintf(nombresOpciones[i], largoPalabra, "%s", palabrasOpciones[i]);
        std::snprintf(off, sizeof off, "%s_off.zimp", nombresOpciones[i]);
        std::snprintf(on, sizeof on, "%s_on.zimp", nombresOpciones[i]);
        Elemento* e = elementosOpciones[i] = nuevoSprite({off, on}, Align::alignCentro, VAlign::vAlignCentro);
        e->setX(i % 2 == 0 ? -e->getAncho() - 250 : ancho + 250);
        e->setY(240 + separacionOpciones * i);
    }
}

// Rows start off screen to the left at y = 180 + 34 × i, so row 3 is at 282. crearGrupos uses the
// same y for the matching group's values.
void Opciones::crearFilas() {
    char off[64], on[64];
    for (int i = 0; i < numFilas; i++) {
        std::snprintf(nombresOpciones_Opciones[i], largoPalabra, "%s", palabrasFilas[i]);
        std::snprintf(off, sizeof off, "opc_%s_off.zimp", nombresOpciones_Opciones[i]);
        std::snprintf(on, sizeof on, "opc_%s_on.zimp", nombresOpciones_Opciones[i]);
        Elemento* e = elementosOpciones_Opciones[i] =
            nuevoSprite({off, on}, Align::alignIzquierda, VAlign::vAlignCentro);
        e->setX(-e->getAncho() - 250);
        e->setY(180 + 34 * i);
    }
}

void Opciones::crearGrupos(int ancho) {
    // Each Grupo ties together the member that holds the value, its sprites, its name buffers, its
    // number of values and its configuration key. Index fila is also the row's index in
    // crearFilas.
    const Grupo g[numGrupos] = {
        {&opcionMusica, elementosMusica, nombresMusica, 4, clavesGrupos[0]},
        {&opcionSonido, elementosSonido, nombresSonido, 4, clavesGrupos[1]},
        {&opcionHardware, elementosHardware, nombresHardware, 2, clavesGrupos[2]},
        {&opcionVelocidadJuego, elementosVelocidadJuego, nombresVelocidadJuego, 3, clavesGrupos[3]},
        {&opcionFullScreen, elementosFullScreen, nombresFullScreen, 2, clavesGrupos[4]},
        {&opcionBpp, elementosBpp, nombresBpp, 3, clavesGrupos[5]},
    };
    // These lists run parallel to g. Each list's length matches the numValores beside it (4, 4, 2,
    // 3, 2, 3), and the loop below indexes within it.
    const char* const* palabras[numGrupos] = {palabrasVolumen, palabrasVolumen, palabrasNoSi,
                                              palabrasVelocidad, palabrasNoSi, palabrasBpp};
    char off[64], on[64];
    for (int fila = 0; fila < numGrupos; fila++) {
        // The group is copied into the member table, which every later method reads.
        grupos[fila] = g[fila];
        for (int i = 0; i < g[fila].numValores; i++) {
            std::snprintf(g[fila].nombres[i], largoPalabra, "%s", palabras[fila][i]);
            std::snprintf(off, sizeof off, "opc_%s_off.zimp", g[fila].nombres[i]);
            std::snprintf(on, sizeof on, "opc_%s_on.zimp", g[fila].nombres[i]);
            Elemento* e = g[fila].elementos[i] = nuevoSprite({off, on}, Align::alignDerecha, VAlign::vAlignCentro);
            // All values of a row are stacked at the same right-aligned place. Only the one for
            // the current value is drawn.
            e->setX(ancho + 200);
            e->setY(180 + 34 * fila);
        }
    }
}

// Builds each high-score row as a white name sprite and a points sprite at y = 215 + 40 × i, both
// off screen. cargarPuntuaciones later redraws the names in yellow.
void Opciones::crearPuntuaciones() {
    Configuracion* conf = pantalla->getConfiguracion();
    conf->ordenarPuntuaciones();
    char puntos[16];
    for (int i = 0; i < numPuntuaciones; i++) {
        Elemento* e = nombresPuntuaciones[i] = new Elemento(1);
        e->addFrame(frameDe(crearTextoConSombra(conf->getPuntuacionNombre(i), 0)));
        e->setVAlign(VAlign::vAlignCentro);
        e->setX(-e->getAncho() - 250);
        e->setY(215 + 40 * i);
        std::snprintf(puntos, sizeof puntos, "%d", conf->getPuntuacionPuntos(i));
        e = puntosPuntuaciones[i] = new Elemento(1);
        e->addFrame(frameDe(crearTextoConSombra(puntos, 0)));
        e->setVAlign(VAlign::vAlignCentro);
        // The points sprite also starts left of the screen. posInicialPuntuaciones moves it to the
        // right side before its glide.
        e->setX(-e->getAncho());
        e->setY(215 + 40 * i);
    }
}

// Every sprite made in the constructor is gathered into one list. Fotos::liberar releases their
// pictures first, and only then are the sprites deleted.
Opciones::~Opciones() {
    delete animacion;
    std::vector<Elemento*> sprites = {joyConectado, joyNoConectado, textoDisparo, textoUsarPoder, textoSelPoder,
                                      textoIntercom, imagenFondo, imagenCruz, imagenCaja, imagenLogo,
                                      imagenTeclado, imagenJoystick, tituloPuntuaciones, tituloClave,
                                      tituloOpciones, imagenCreditos};
    sprites.insert(sprites.end(), elementosOpciones, elementosOpciones + numOpciones);
    sprites.insert(sprites.end(), elementosOpciones_Opciones, elementosOpciones_Opciones + numFilas);
    for (const Grupo& g : grupos) sprites.insert(sprites.end(), g.elementos, g.elementos + g.numValores);
    sprites.insert(sprites.end(), nombresPuntuaciones, nombresPuntuaciones + numPuntuaciones);
    sprites.insert(sprites.end(), puntosPuntuaciones, puntosPuntuaciones + numPuntuaciones);
    Fotos::liberar(sprites);
    for (Elemento* e : sprites) delete e;
}

// ---- Values and high scores ---------------------------------------------------

void Opciones::cargarValoresConfiguracion(ServiciosMenu* p) {
    Configuracion* conf = p->getConfiguracion();
    // Copies each group's stored configuration value into its member, dropping any unsaved change.
    for (const Grupo& g : grupos) *g.valor = conf->getOpcion(g.clave);
}

// Scores are sorted again and frame 0 of each row's sprite is replaced, so the screen shows
// current scores each time it is entered.
void Opciones::cargarPuntuaciones() {
    Configuracion* conf = pantalla->getConfiguracion();
    conf->ordenarPuntuaciones();
    char puntos[16];
    for (int i = 0; i < numPuntuaciones; i++) {
        // An empty name gives no picture: its sprite draws nothing.
        Fotos::poner(nombresPuntuaciones[i], 0, frameDe(crearTextoConSombra(conf->getPuntuacionNombre(i), 1)));
        std::snprintf(puntos, sizeof puntos, "%d", conf->getPuntuacionPuntos(i));
        Fotos::poner(puntosPuntuaciones[i], 0, frameDe(crearTextoConSombra(puntos, 0)));
    }
}

// Any non-zero amarillo picks the yellow style; zero picks white.
SDL_Surface* Opciones::crearTextoConSombra(const char* texto, int amarillo) {
    return ::crearTextoConSombra(pantalla->getFuente(), pantalla->getScreen(), texto,
                                 amarillo ? EstilosSombra::amarillo : EstilosSombra::blanco);
}

// ---- Drawing --------------------------------------------------------------------

void Opciones::pasoDeDibujo() {
    SDL_Surface* s = pantalla->getScreen();
    // Without a screen surface nothing is drawn or flipped.
    if (!s) return;
    SDL_Rect todo = {0, 0, 800, 600};
    // The clip is reset to the full area before drawing, and SDL_Flip presents the result.
    SDL_SetClipRect(s, &todo);
    dibujar();
    SDL_Flip(s);
}

// Every call advances each glide by one mover() step, so one call is one animation step. Drawing
// runs back to front: background, box, logo, main items, option rows and values, controls, scores,
// code title and credits.
void Opciones::dibujar() {
    SDL_Surface* s = pantalla->getScreen();
    if (!s) return;
    auto deslizar = [s](Elemento* e) {
        e->mover();
        e->dibujar(s);
    };
    imagenFondo->dibujar(s);
    deslizar(imagenCaja);
    dibujarLogo();
    for (int i = 0; i < numOpciones; i++) {
        elementosOpciones[i]->mover();
        // The highlighted item shows frame 1, its "_on" picture.
        elementosOpciones[i]->selFrame(i == opcion ? 1 : 0);
        elementosOpciones[i]->dibujar(s);
    }
    deslizar(tituloOpciones);
    for (int i = 0; i < numFilas; i++) {
        elementosOpciones_Opciones[i]->mover();
        elementosOpciones_Opciones[i]->selFrame(i == opcion_Opcion ? 1 : 0);
        elementosOpciones_Opciones[i]->dibujar(s);
    }
    // The current value is drawn once per member of its group, as the
    // members glide; a value out of range (a hand-edited options file) has
    // no picture to draw.
    for (int fila = 0; fila < numGrupos; fila++) {
        const Grupo& g = grupos[fila];
        const bool dentro = *g.valor >= 0 && *g.valor < g.numValores;
        for (int i = 0; i < g.numValores; i++) {
            // Every value sprite of the highlighted row switches to its "_on" frame.
            g.elementos[i]->selFrame(opcion_Opcion == fila ? 1 : 0);
            g.elementos[i]->mover();
            if (dentro) g.elementos[*g.valor]->dibujar(s);
        }
    }
    deslizar(imagenTeclado);
    deslizar(imagenJoystick);
    // The joystick test and the typed code are drawn only while their own screen is active.
    if (pantallaMenu == menuControles) dibujarPruebaJoystick(s);
    deslizar(tituloPuntuaciones);
    for (int i = 0; i < numPuntuaciones; i++) {
        deslizar(nombresPuntuaciones[i]);
        deslizar(puntosPuntuaciones[i]);
    }
    deslizar(tituloClave);
    if (pantallaMenu == menuClave) dibujarClave(s);
    deslizar(imagenCreditos);
}

// The logo glides with mover() until its y is strictly between 80 and 90. From then on it swings:
// it switches to cartesian coordinates, moves by velocidadBalanceo each frame, and reverses below
// 80 or above 90. posFinalOpciones turns the swing off and makes the speed positive so the logo
// can glide away.
void Opciones::dibujarLogo() {
    Elemento* logo = imagenLogo;
    if (balanceoLogo) {
        logo->setTipoCoordenadas(TipoCoordenadas::cartesianas);
        if (logo->getY() < 80) velocidadBalanceo = -velocidadBalanceo;
        if (logo->getY() > 90) velocidadBalanceo = -velocidadBalanceo;
        logo->addY(velocidadBalanceo);
    } else {
        logo->mover();
    }
    if (logo->getY() > 80 && logo->getY() < 90) balanceoLogo = true;
    logo->dibujar(pantalla->getScreen());
}

void Opciones::dibujarPruebaJoystick(SDL_Surface* s) {
    Sint16 a = 0, b = 0;
    // A false result means no joystick is read. Otherwise a and b hold the horizontal and vertical
    // axis values.
    if (!pantalla->leerJoystick(a, b)) {
        joyNoConectado->dibujar(s);
    } else {
        joyConectado->dibujar(s);
        Elemento* cruz = imagenCruz;
        // The cross moves 7 pixels per frame while the stick is held. It moves only while inside
        // the box around its start at (465, 285), so it can end up to 6 pixels past a bound.
        if (b < -umbralEje && cruz->getY() > 256) cruz->addY(-7);
        if (b > umbralEje && cruz->getY() < 308) cruz->addY(7);
        if (a < -umbralEje && cruz->getX() > 435) cruz->addX(-7);
        if (a > umbralEje && cruz->getX() < 499) cruz->addX(7);
        cruz->dibujar(s);
    }
    // The caption of the button last pressed, by button number.
    Elemento* const leyendas[] = {textoDisparo, textoSelPoder, textoUsarPoder, textoIntercom};
    // Other buttons draw no caption. A caption stays up until ciclosBoton reaches zero, and then
    // ultimoBoton is cleared.
    if (ultimoBoton >= 0 && ultimoBoton < 4) {
        leyendas[ultimoBoton]->dibujar(s);
        if (--ciclosBoton == 0) ultimoBoton = -1;
    }
}

void Opciones::dibujarClave(SDL_Surface* s) {
    Fuente* f = pantalla->getFuente();
    if (!f) return;
    const int centro = pantalla->getAnchoPantalla() / 2;
    // A black copy drawn 5 pixels right and down acts as the shadow. The yellow copy centred at
    // (centro, 300) is drawn over it.
    f->escribirTexto(s, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, tamTextoAmarillo, clave, 0, 0,
                     0, 0, 0, 30, centro + 5, 305);
    f->escribirTexto(s, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, tamTextoAmarillo, clave, 255,
                     230, 23, 0, 0, 0, centro, 300);
    // The message is shown while the counter set by a failed lookup lasts, one frame per call.
    if (ciclosMensaje > 0) {
        f->escribirTexto(s, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 14, mensajeClave, 255, 230,
                         23, 0, 0, 0, centro, 360);
        ciclosMensaje--;
    }
}

// ---- Glides ---------------------------------------------------------------------

void Opciones::posInicialOpciones() {
    // Main items return to alternating sides and glide to x 185. The logo starts past the right
    // edge and glides to (screen width, 85). The box rises to y 100.
    for (int i = 0; i < numOpciones; i++) {
        Elemento* e = elementosOpciones[i];
        e->setX(i % 2 == 0 ? -e->getAncho() - 250 : pantalla->getAnchoPantalla() + 250);
        e->setY(240 + separacionOpciones * i);
        e->setPorPosicionX(185);
    }
    imagenLogo->setX(imagenLogo->getAncho() + anchoMenu);
    imagenLogo->setY(altoMenu);
    imagenLogo->setPorPosicion(pantalla->getAnchoPantalla(), 85);
    imagenCaja->setY(altoMenu);
    imagenCaja->setPorPosicionY(100);
}

void Opciones::posFinalOpciones() {
    // Items glide down to y = 530 + 50 × i, so lower items travel farther and they leave
    // staggered.
    for (int i = 0; i < numOpciones; i++) elementosOpciones[i]->setPorPosicionY(530 + 50 * i);
    imagenCaja->setPorPosicionY(altoMenu);
    balanceoLogo = false;
    velocidadBalanceo = std::fabs(velocidadBalanceo);
    // The logo glides up until it is 100 pixels above its own height off the top.
    imagenLogo->setPorPosicionY(-imagenLogo->getAlto() - 100);
}

// Rows glide in from the left to x 85. Values glide in from the right to 85 pixels from the right
// edge, since they are right-aligned. The title rises from the bottom to y 110.
void Opciones::posInicialOpciones_Opciones() {
    for (Elemento* e : elementosOpciones_Opciones) {
        e->setX(-e->getAncho() - 250);
        e->setPorPosicionX(85);
    }
    for (const Grupo& g : grupos)
        for (int i = 0; i < g.numValores; i++) {
            g.elementos[i]->setX(pantalla->getAnchoJuego() + 250);
            g.elementos[i]->setPorPosicionX(pantalla->getAnchoPantalla() - 85);
        }
    tituloOpciones->setY(pantalla->getAltoPantalla());
    tituloOpciones->setPorPosicionY(110);
}

// Reverses posInicialOpciones_Opciones, sending rows left, values right and the title down.
void Opciones::posFinalOpciones_Opciones() {
    for (Elemento* e : elementosOpciones_Opciones) e->setPorPosicionX(-e->getAncho() - 250);
    for (const Grupo& g : grupos)
        for (int i = 0; i < g.numValores; i++) g.elementos[i]->setPorPosicionX(pantalla->getAnchoPantalla() + 200);
    tituloOpciones->setPorPosicionY(pantalla->getAltoPantalla());
}

// The keyboard picture glides in from the left to x 10 and the joystick picture from the right to
// x 325, both at y 120.
void Opciones::posInicialControles() {
    imagenTeclado->setX(-imagenTeclado->getAncho());
    imagenTeclado->setY(120);
    imagenTeclado->setPorPosicionX(10);
    imagenJoystick->setX(pantalla->getAnchoPantalla());
    imagenJoystick->setY(120);
    imagenJoystick->setPorPosicionX(325);
}

void Opciones::posFinalControles() {
    imagenTeclado->setPorPosicionX(-imagenTeclado->getAncho());
    imagenJoystick->setPorPosicionX(pantalla->getAnchoPantalla());
}

// Names glide in from the left to x 150 and points from the right to x 390. The title rises to y
// 110.
void Opciones::posInicialPuntuaciones() {
    for (int i = 0; i < numPuntuaciones; i++) {
        nombresPuntuaciones[i]->setX(-nombresPuntuaciones[i]->getAncho() - 250);
        nombresPuntuaciones[i]->setPorPosicionX(150);
        puntosPuntuaciones[i]->setX(pantalla->getAnchoPantalla() + 250);
        puntosPuntuaciones[i]->setPorPosicionX(390);
    }
    tituloPuntuaciones->setY(pantalla->getAltoPantalla());
    tituloPuntuaciones->setPorPosicionY(110);
}

void Opciones::posFinalPuntuaciones() {
    for (int i = 0; i < numPuntuaciones; i++) {
        nombresPuntuaciones[i]->setPorPosicionX(-nombresPuntuaciones[i]->getAncho() - 250);
        puntosPuntuaciones[i]->setPorPosicionX(pantalla->getAnchoPantalla() + 250);
    }
    tituloPuntuaciones->setPorPosicionY(pantalla->getAltoPantalla());
}

void Opciones::posInicialCreditos() {
    imagenCreditos->setY(pantalla->getAltoPantalla());
    imagenCreditos->setPorPosicionY(110);
}

void Opciones::posFinalCreditos() { imagenCreditos->setPorPosicionY(pantalla->getAltoPantalla()); }

void Opciones::posInicialClave() {
    // Clears the message counter so a message left from an earlier visit does not show.
    ciclosMensaje = 0;
    tituloClave->setY(pantalla->getAltoPantalla());
    tituloClave->setPorPosicionY(110);
}

void Opciones::posFinalClave() { tituloClave->setPorPosicionY(pantalla->getAltoPantalla()); }

// ---- Events ---------------------------------------------------------------------

int Opciones::escena() {
    // While a scene plays, the menu is neither drawn nor polled, so input waits in the queue. A
    // true result from DrawAnimation ends the scene and restarts the menu music.
    if (enAnimacion) {
        // A scene without a script ends at once.
        const bool fin = !animacion || animacion->DrawAnimation();
        if (SDL_Surface* s = pantalla->getScreen()) SDL_Flip(s);
        if (fin) {
            enAnimacion = false;
            pantalla->empezarMusica(Musica::opciones);
        }
        return sinCambio;
    }
    pasoDeDibujo();
    // This tick's handler reads all its events, even after one of them
    // opened another screen.
    switch (pantallaMenu) {
    case menuPrincipal: return eventosPrincipal();
    case menuOpciones: return eventosOpciones();
    case menuControles: return eventosControles();
    case menuPuntuaciones: return eventosVolver(&Opciones::posFinalPuntuaciones);
    case menuClave: return eventosClave();
    case menuCreditos: return eventosVolver(&Opciones::posFinalCreditos);
    default: return sinCambio;
    }
}

// Arrows or the stick move the highlight with a click. Escape or closing the window quits, and
// confirm runs the highlighted item. The menu is redrawn after each event.
int Opciones::eventosPrincipal() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return salir;
        if (!esPulsacion(e)) continue;
        if (tecla(e) == SDLK_ESCAPE) return salir;
        const int d = direccion(e);
        if (d == Direccion::arriba) {
            subirOpcion();
            pantalla->playSonido(EfectoSonido::click);
        } else if (d == Direccion::abajo) {
            bajarOpcion();
            pantalla->playSonido(EfectoSonido::click);
        } else if (confirma(e)) {
            const int r = accionPrincipal();
            if (r != sinCambio) return r;
        }
        pasoDeDibujo();
    }
    return sinCambio;
}

// Each screen change sets the entering screen's glides and the leaving screen's glides, then sets
// pantallaMenu so the next tick goes to that screen's handler. jugar starts mission 1 from the
// beginning, and comoJugar starts the how-to-play mission.
int Opciones::accionPrincipal() {
    switch (opcion) {
    case Accion::jugar:
        pantalla->terminarMusica();
        empezarNivel(Nivel::nivel1, 0, -1);
        return enJuego;
    case Accion::opciones:
        posInicialOpciones_Opciones();
        posFinalOpciones();
        // Reloading drops any change that was left unsaved by pressing Escape on an earlier visit.
        cargarValoresConfiguracion(pantalla.get());
        pantallaMenu = menuOpciones;
        break;
    case Accion::controles:
        posFinalOpciones();
        posInicialControles();
        pantallaMenu = menuControles;
        break;
    case Accion::puntuaciones:
        cargarPuntuaciones();
        posInicialPuntuaciones();
        posFinalOpciones();
        pantallaMenu = menuPuntuaciones;
        break;
    case Accion::claves:
        posInicialClave();
        posFinalOpciones();
        pantallaMenu = menuClave;
        break;
    case Accion::comoJugar:
        pantalla->terminarMusica();
        empezarNivel(Nivel::nivelComoJugar, 0, -1);
        return enComoJugar;
    case Accion::creditos:
        posInicialCreditos();
        posFinalOpciones();
        pantallaMenu = menuCreditos;
        break;
    case Accion::salir: return salir;
    default: break;
    }
    return sinCambio;
}

// Loads the mission's sprites, halts every sound channel and sets up the screen. The start cycle
// and zone are applied in that order, before iniciarJuego. A ciclo of 0 and a zona of -1 keep the
// mission's own start. For example, "nubes" gives mission 1, cycle 2080, zone 8.
void Opciones::empezarNivel(int nivel, int ciclo, int zona) {
    pantalla->initSpriteNivel(nivel);
    Mix_HaltChannel(-1);
    pantalla->iniciarPantalla();
    if (ciclo > 0) pantalla->setCiclos(ciclo);
    if (zona >= 0) pantalla->iniciarMapa(zona);
    pantalla->iniciarJuego();
    pantalla->establecerContinue();
    pantalla->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
    pantalla->empezarMusicaFase();
    // The hero enters again, so that he reaches play 110 cycles from here.
    if (ciclo > 0) pantalla->entradaJugador();
}

// Left and right step the highlighted group's value within 0 to numValores-1. On the save and back
// rows they only click.
int Opciones::eventosOpciones() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return salir;
        if (esPulsacion(e)) {
            const int d = direccion(e);
            if (tecla(e) == SDLK_ESCAPE) {
                volverDeOpciones();
            } else if (d == Direccion::arriba) {
                subirOpcion_Opcion();
                pantalla->playSonido(EfectoSonido::click);
            } else if (d == Direccion::abajo) {
                bajarOpcion_Opcion();
                pantalla->playSonido(EfectoSonido::click);
            } else if (d == Direccion::izquierda || d == Direccion::derecha) {
                if (opcion_Opcion < numGrupos) {
                    const Grupo& g = grupos[opcion_Opcion];
                    if (d == Direccion::izquierda)
                        subir(*g.valor, g.numValores - 1);
                    else
                        bajar(*g.valor, g.numValores - 1);
                }
                pantalla->playSonido(EfectoSonido::click);
            } else if (confirma(e)) {
                if (opcion_Opcion == filaGuardar) {
                    const int tick = guardar();
                    // A non-zero tick from saving is returned at once, ending this tick's event
                    // loop.
                    if (tick) return tick;
                } else if (opcion_Opcion == filaVolver) {
                    volverDeOpciones();
                }
            }
        }
        pasoDeDibujo();
    }
    return sinCambio;
}

// Leaves without writing anything; the edited values stay in the members until the next reload.
void Opciones::volverDeOpciones() {
    posInicialOpciones();
    posFinalOpciones_Opciones();
    pantallaMenu = menuPrincipal;
}

// Writes each group's value under its key, saves the file and has the configuration reloaded, then
// returns to the main menu. The returned tick follows the speed value: 0 gives lento, 1 normal and
// 2 rapido.
int Opciones::guardar() {
    Configuracion* conf = pantalla->getConfiguracion();
    for (const Grupo& g : grupos) conf->actualizarOpcion(g.clave, *g.valor);
    conf->guardarOpciones();
    pantalla->cargarConfiguracion();
    pantallaMenu = menuPrincipal;
    pasoDeDibujo();
    posInicialOpciones();
    posFinalOpciones_Opciones();
    // A speed never stepped since a hand-edited file gave it gives no tick.
    return opcionVelocidadJuego >= 0 && opcionVelocidadJuego <= 2 ? ticksVelocidad[opcionVelocidadJuego] : 0;
}

// Any key leaves. Joystick buttons only set the caption, and axis moves are ignored here because
// the cross reads the joystick while drawing.
int Opciones::eventosControles() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN) {
            posInicialOpciones();
            posFinalControles();
            pantallaMenu = menuPrincipal;
            pasoDeDibujo();
        } else if (e.type == SDL_JOYBUTTONDOWN) {
            ultimoBoton = e.jbutton.button;
            ciclosBoton = ciclosLeyendaBoton;
        }
    }
    return sinCambio;
}

// Any key or button leaves, running the given exit glide for the screen being left.
int Opciones::eventosVolver(void (Opciones::*posFinal)()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type != SDL_KEYDOWN && e.type != SDL_JOYBUTTONDOWN) continue;
        posInicialOpciones();
        (this->*posFinal)();
        pantallaMenu = menuPrincipal;
        pasoDeDibujo();
    }
    return sinCambio;
}

// ---- Mission codes --------------------------------------------------------------

int Opciones::eventosClave() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The fire button closes the screen just as Escape does.
        if (e.type != SDL_KEYDOWN && e.type != SDL_JOYBUTTONDOWN) continue;
        const SDLKey k = tecla(e);
        if (k == SDLK_ESCAPE || esBoton(e, BotonJoystick::botonDisparo)) {
            cerrarClave();
        } else if (k == SDLK_RETURN) {
            if (buscarClave() == enJuego) return enJuego;
        } else if (k == SDLK_BACKSPACE) {
            // Backspace overwrites the last letter with vacio[0], which the constructor set to the
            // terminator.
            if (longitudClave > 0) clave[--longitudClave] = vacio[0];
        } else if (teclaValida(k) && longitudClave < maxLetrasClave) {
            // The first character of SDL's key name is appended; for example SDLK_a gives "a", so
            // 'a' is added. Input stops at maxLetrasClave letters.
            const char* nombre = SDL_GetKeyName(k);
            if (nombre && nombre[0]) {
                clave[longitudClave++] = nombre[0];
                clave[longitudClave] = '\0';
            }
        }
        pasoDeDibujo();
    }
    return sinCambio;
}

// Empties the typed code so the next visit starts blank.
void Opciones::cerrarClave() {
    posFinalClave();
    posInicialOpciones();
    pantallaMenu = menuPrincipal;
    clave[0] = '\0';
    longitudClave = 0;
}

// With no match, the message is shown and the typed code is kept. A scene code plays over the code
// screen, and the menu returns to that screen afterwards. A mission code stops the music, closes
// the screen and starts the mission at the code's cycle and zone.
int Opciones::buscarClave() {
    const ClaveMision* c = ClavesMision::buscar(clave);
    if (!c) {
        ciclosMensaje = ciclosMensajeClave;
        return sinCambio;
    }
    if (c->nivel < 0) {
        empezarEscena(*c);
        return sinCambio;
    }
    pantalla->terminarMusica();
    cerrarClave();
    empezarNivel(c->nivel, c->ciclo, c->zona);
    return enJuego;
}

void Opciones::empezarEscena(const ClaveMision& c) {
    // Any earlier animation is deleted before the new one replaces it.
    delete animacion;
    animacion = new SDL_Animation(pantalla->getScreen(), 640, 480);
    animacion->inVariable("fuente", "data/verabd.zttf");
    animacion->inVariable("conf_ruta", pantalla->getConfiguracion()->getDirectorio());
    // The script entry is read from its archive; the resources archive name is passed along so the
    // scene can load its pictures and sounds.
    animacion->loadBuffer(pantalla->BufferFromRar(c.archivo, c.guion), c.recursos);
    // Setting enAnimacion makes escena play the scene from the next tick.
    enAnimacion = true;
    pantalla->terminarMusica();
}
