/*
 * Runs a script-driven SDL animation. It keeps named objects, sounds, backgrounds, foregrounds and
 * string variables, and the script reader fills them through the crear*, add* and addForeground*
 * calls, with most lookups going by name. A script is read either whole through parseBuffer or
 * step by step through a LecturaGuion, with a LecturaAparte that can prepare pictures and sounds
 * ahead of the steps. Each DrawAnimation call plays one cycle in a fixed order: stop check,
 * sounds, background choice, moving, drawing, then keys. unLoad frees only pictures and sounds,
 * and the destructor deletes everything the player owns.
 */
#include "SDL_Animation.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "ParserXML.h"

// Opens SDL_ttf, fixes the clear area to the given size and builds the develop panel, which
// DrawAnimation draws under the info lines.
SDL_Animation::SDL_Animation(SDL_Surface* s, int anchoArea, int altoArea)
    : ancho(anchoArea), alto(altoArea), screen(s) {
    std::memset(&evento, 0, sizeof evento);
    // ttfIniciado records success so that the destructor calls TTF_Quit only after a successful
    // TTF_Init.
    if (TTF_Init() == -1)
        std::printf("No se puede iniciar SDL_TTF: %s\n", SDL_GetError());
    else
        ttfIniciado = true;

    // Without a screen the colour stays 0; dibujar returns early in that case, so the colour is
    // never used.
    colorFondo = screen ? SDL_MapRGB(screen->format, 0, 0, 0) : 0;
    rectFondo.x = 0;
    rectFondo.y = 0;
    // Width and height are clamped to what a Uint16 holds, so -5 becomes 0 and 70000 becomes
    // 65535.
    rectFondo.w = Uint16(std::max(0, std::min(65535, ancho)));
    rectFondo.h = Uint16(std::max(0, std::min(65535, alto)));

    // The develop panel is a 110x60 picture drawn at (7,7) with alpha 100, behind the info text.
    SDL_Surface* panel = SDL_CreateRGBSurface(SDL_SWSURFACE, 110, 60, 32, 0, 0, 0, 0);
    if (!panel) std::printf("El surface no se ha creado\n");
    FrameObjeto frame;
    frame.loadSurface(panel);
    if (panel) SDL_FreeSurface(panel);
    panelDevelop = new Objeto();
    panelDevelop->addFrame(frame);
    panelDevelop->setX(7);
    panelDevelop->setY(7);
    panelDevelop->setAlpha(100);
}

SDL_Animation::~SDL_Animation() {
    // Pictures and sounds are released before the objects that hold them are deleted.
    unLoad();
    for (Objeto* o : objetos) delete o;
    for (Sonido* s : sonidos) delete s;
    for (Fondo& f : fondos) delete f.objeto;
    for (Foreground& f : foregrounds) delete f.objeto;
    delete textoStop;
    delete objetoCarga;
    delete panelDevelop;
    // Fonts are closed before TTF_Quit, because SDL_ttf must not be used after it has been shut
    // down.
    fuentes.cerrar();
    if (ttfIniciado) TTF_Quit();
}

// ---- Variables ------------------------------------------------------------

void SDL_Animation::inVariable(std::string nombre, std::string valor) {
    // Setting a name that already exists replaces its earlier value.
    variables[nombre] = valor;
}

std::string SDL_Animation::outVariable(std::string nombre) {
    auto it = variables.find(nombre);
    // An unknown name gives an empty string, which is the same result as a variable holding one.
    return it == variables.end() ? std::string() : it->second;
}

// Splits the text at each '$'. Every piece that names a variable with a non-empty value is
// replaced by that value, and every other piece is kept as written. The '$' signs are dropped.
// With dir = "img", "$dir$/a.png" splits into "", "dir" and "/a.png" and gives "img/a.png".
// Because the loop runs while inicio <= size, the last piece is still read, and inicio = size + 1
// ends the loop.
std::string SDL_Animation::convertirRuta(std::string texto) {
    std::string resultado;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find('$', inicio);
        if (fin == std::string::npos) fin = texto.size();
        std::string trozo = texto.substr(inicio, fin - inicio);
        if (!trozo.empty()) {
            auto it = variables.find(trozo);
            resultado += (it != variables.end() && !it->second.empty()) ? it->second : trozo;
        }
        inicio = fin + 1;
    }
    return resultado;
}

void SDL_Animation::imprimirVariables() {
    for (const auto& v : variables) std::printf("%s : %s\n", v.first.c_str(), v.second.c_str());
}

// ---- Loading and playing --------------------------------------------------

void SDL_Animation::loadBuffer(std::string texto, const char* archivo) {
    // The archive name is stored before parsing, because cargarFrame and crearSonido read it while
    // the script is being parsed.
    archivoComprimido = archivo ? archivo : "";
    // A failed parse does not stop the caller here. DrawAnimation later sees guionFallido,
    // unloads, and reports the animation as finished.
    if (!parseBuffer(this, texto)) guionFallido = true;
}

void SDL_Animation::empezarCarga(std::string texto, const char* archivo) {
    archivoComprimido = archivo ? archivo : "";
    // Replaces any reading already in progress. The pieces are made as continuarCarga advances.
    lectura.reset(new LecturaGuion(this, std::move(texto)));
}

// Returns true once no reading is pending. When avanzar reports the end, an error marks the script
// as failed, and the reader is dropped together with the LecturaAparte that fed it.
bool SDL_Animation::continuarCarga(int n) {
    if (!lectura) return true;
    if (!lectura->avanzar(n)) return false;
    if (!lectura->correcta()) guionFallido = true;
    lectura.reset();
    aparte.reset();
    return true;
}

void SDL_Animation::empezarCargaAparte(std::string texto, const char* archivo) {
    // The LecturaAparte is built from a copy of the text before the text is moved into
    // empezarCarga. empezarCarga does not reset aparte, so it survives that call.
    aparte.reset(new LecturaAparte(texto, FrameObjeto::rutaArchivo(archivo ? archivo : "")));
    empezarCarga(std::move(texto), archivo);
}

bool SDL_Animation::continuarCargaSinEsperar(int n) {
    // Takes single steps and returns false as soon as the LecturaAparte has not caught up, so it
    // never blocks. It returns true only when the reading is over.
    for (int k = 0; k < n && lectura; k++) {
        if (aparte && !aparte->alDia()) return false;
        continuarCarga(1);
    }
    return !lectura;
}

// limite is an absolute tick count. queda is the signed difference, so a limit already passed
// gives a negative value: limite 1000 at tick 1010 gives -10.
bool SDL_Animation::continuarCargaHasta(Uint32 limite) {
    for (bool primera = true; lectura; primera = false) {
        const Sint32 queda = Sint32(limite - SDL_GetTicks());
        // When the LecturaAparte is behind, waits for it for the time left at most. If no time is
        // left, or the wait fails, the loop stops. When it is up to date, the first step is always
        // taken, so each call makes progress even after the limit.
        if (aparte && !aparte->alDia()) {
            if (queda <= 0 || !aparte->esperar(Uint32(queda))) break;
        } else if (queda <= 0 && !primera) {
            break;
        }
        continuarCarga(1);
    }
    return !lectura;
}

void SDL_Animation::esperarLectura() {
    // Blocks until the LecturaAparte has prepared all its work; does nothing when there is none.
    if (aparte) aparte->esperarTodas();
}

// Returns true once the animation has ended, and from then on on every call. A reading still in
// progress is first finished in full, so a frame is never drawn from a partly read script.
bool SDL_Animation::DrawAnimation() {
    if (lectura) continuarCarga(INT_MAX);
    if (terminado) return true;
    if (guionFallido) {
        unLoad();
        terminado = true;
        return true;
    }

    // A script may begin past cycle 0 (begin-animation): the first call
    // jumps there, every object's clock with it.
    if (ciclo == 0 && ciclo != empezarEnCiclo) cambiarCicloAnimacion(empezarEnCiclo);

    // While paused nothing moves or draws, but keys are still read below so that 'p' can resume.
    if (!pausa) {
        // A stop freezes the cycle and shows only the stop text. It returns before
        // comprobarTeclas, so the stop key is not read twice.
        if (hacerStop()) {
            if (textoStop) textoStop->dibujar(screen);
            return false;
        }
        activarMusica();
        comprobarFondo();
        mover();
        dibujar();
        if (ciclo < INT_MAX) ciclo++;  // a script's extreme start cycle must not overflow
        // The info panel shows when trabajo is 0 and 'c' has turned it on; it needs
        // fuenteTTFParaDevelop to write its lines.
        if (trabajo == 0 && mostrarInfo) {
            if (panelDevelop) panelDevelop->dibujar(screen);
            char linea[64];
            // The cycle rounded down to tens, negative cycles too: a readable
            // figure that changes only every ten frames.
            long long decena = ciclo - (((ciclo % 10) + 10LL) % 10);
            // Cycle 37 shows 30, and cycle -3 gives (-3 % 10 + 10) % 10 = 7, so it shows -10.
            std::snprintf(linea, sizeof linea, "ciclo: %lld", decena);
            // The three lines are 17 pixels apart, starting at (10,10) over the panel.
            escribirTexto(screen, 0, 0, 12, linea, 255, 255, 255, 0, 0, 0, 10, 10);
            std::snprintf(linea, sizeof linea, "objetos: %d", numObjetos);
            escribirTexto(screen, 0, 0, 12, linea, 255, 255, 255, 0, 0, 0, 10, 27);
            std::snprintf(linea, sizeof linea, "sonidos: %d", numSonidos);
            escribirTexto(screen, 0, 0, 12, linea, 255, 255, 255, 0, 0, 0, 10, 44);
        }
    }

    comprobarTeclas();

    // The end cycle is compared with the cycle already advanced by this frame. terminar can come
    // from comprobarTeclas or from ESC during a stop.
    if (ciclo == cicloFin || terminar) {
        unLoad();
        terminado = true;
        return true;
    }
    return false;
}

// Frees the pictures and sounds only: the objects themselves live until
// the player is destroyed.
void SDL_Animation::unLoad() {
    for (Objeto* o : objetos) o->unLoad();
    for (Sonido* s : sonidos) s->unLoad();
    for (Fondo& f : fondos)
        if (f.objeto) f.objeto->unLoad();
    for (Foreground& f : foregrounds)
        if (f.objeto) f.objeto->unLoad();
    if (textoStop) textoStop->unLoad();
    if (objetoCarga) objetoCarga->unLoad();
    if (panelDevelop) panelDevelop->unLoad();
}

void SDL_Animation::cambiarCicloAnimacion(int c) {
    // Moves the player and every object's clock together, so their timelines stay in step.
    ciclo = c;
    for (Objeto* o : objetos) o->setCiclo(c);
}

// A stop cycle holds the animation until a key is pressed. The key is
// consumed here, so that it does not also end the animation; ESC does both.
bool SDL_Animation::hacerStop() {
    // Returns true, holding the frame, while the current cycle is a stop cycle and no key has been
    // pressed. Since ciclo is not advanced, the next call checks again. Events that are not key
    // presses are read and lost. After a key, the frame proceeds and the increment moves past the
    // stop.
    if (std::find(ciclosStop.begin(), ciclosStop.end(), ciclo) == ciclosStop.end()) return false;
    while (SDL_PollEvent(&evento)) {
        if (evento.type == SDL_KEYDOWN) {
            if (evento.key.keysym.sym == SDLK_ESCAPE) terminar = true;
            return false;
        }
    }
    return true;
}

void SDL_Animation::comprobarTeclas() {
    // Only key and joystick button presses count; window-close requests and
    // every other event are read and dropped.
    while (SDL_PollEvent(&evento)) {
        bool tecla = evento.type == SDL_KEYDOWN;
        bool boton = evento.type == SDL_JOYBUTTONDOWN;
        if (!tecla && !boton) continue;
        // With trabajo 0, 'c' toggles the info panel and 'p' toggles pause, printing every
        // object's values when pausing. Every other key or button ends the animation. Otherwise
        // the animation ends on any key when salirConTodasLasTeclas is set, and on ESC or joystick
        // button 0 when it is not.
        if (trabajo == 0) {
            if (tecla && evento.key.keysym.sym == SDLK_c) {
                mostrarInfo = !mostrarInfo;
            } else if (tecla && evento.key.keysym.sym == SDLK_p) {
                if (!pausa) imprimirValoresTodosLosObjeto();
                pausa = !pausa;
            } else {
                terminar = true;  // a joystick button counts as any other key
            }
        } else if (salirConTodasLasTeclas || (tecla && evento.key.keysym.sym == SDLK_ESCAPE) ||
                   (boton && evento.jbutton.button == 0)) {
            terminar = true;
        }
    }
}

void SDL_Animation::mover() {
    // An object's birth is the start of its first segment; it shows from
    // the cycle after.
    for (Objeto* o : objetos) {
        // The widening to long long keeps a birth cycle of INT_MAX from overflowing. With birth 10
        // the object turns active at cycle 11. Death is checked second, so when both match the
        // object ends up inactive.
        if (ciclo == (long long)o->getCicloNacimiento() + 1) o->setActivo(1);
        if (ciclo == o->getCicloMuerte()) o->setActivo(0);
        // Every object is moved on every frame, active or not, so its timeline advances even while
        // hidden.
        o->mover();
    }
}

void SDL_Animation::dibujar() {
    if (!screen) return;
    // The drawing order, colour fill, background, active objects and then foregrounds, puts each
    // later layer on top of the earlier ones.
    SDL_Rect area = rectFondo;  // SDL_FillRect clips its argument in place
    SDL_FillRect(screen, &area, colorFondo);

    if (fondoActual != -1) {
        Fondo& f = fondos[size_t(fondoActual)];
        Objeto* o = f.objeto;
        // Position 5 tiles the picture over the area. The w > 0 && h > 0 guard prevents an endless
        // loop on an empty picture. In a 320x240 area a 100x100 tile is drawn at x 0, 100, 200 and
        // 300 and y 0, 100 and 200, which makes 12 copies.
        if (o && f.posicion == 5) {
            int w = o->getAncho(), h = o->getAlto();
            for (int y = 0; w > 0 && h > 0 && y < alto; y += h)
                for (int x = 0; x < ancho; x += w) {
                    o->setX(x);
                    o->setY(y);
                    o->dibujar(screen);
                }
        } else if (o) {
            o->dibujar(screen);
        }
    }

    for (Objeto* o : objetos)
        if (o->getActivo() == 1) o->dibujar(screen);

    dibujarForegrounds();
}

// ---- Object operations ----------------------------------------------------

int SDL_Animation::posicionNombreObjeto(const char* nombre) {
    // Returns the first match in creation order, so with repeated names the later objects cannot
    // be reached by name.
    for (size_t i = 0; i < objetos.size(); i++)
        if (std::strcmp(objetos[i]->getNombre(), nombre) == 0) return int(i);
    return -1;
}

int SDL_Animation::posicionNombreSonido(const char* nombre) {
    for (size_t i = 0; i < sonidos.size(); i++)
        if (std::strcmp(sonidos[i]->getNombre(), nombre) == 0) return int(i);
    return -1;
}

Objeto* SDL_Animation::buscarObjeto(const char* nombre) {
    int i = posicionNombreObjeto(nombre);
    if (i < 0) {
        // Every add* operation on an unknown name prints this line and then does nothing.
        std::printf("El nombre %s no corresponde a ningún elemento\n", nombre);
        return nullptr;
    }
    return objetos[size_t(i)];
}

void SDL_Animation::addMovimiento(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1,
                                  int desaparecer) {
    if (Objeto* o = buscarObjeto(nombre))
        o->setMovimiento(begin, end, x0, y0, x1, y1, desaparecer, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void SDL_Animation::addMovimiento_FadeIn(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1,
                                         int desaparecer, int ciclos, int alphaBegin, int alphaEnd) {
    if (Objeto* o = buscarObjeto(nombre))
        o->setMovimiento(begin, end, x0, y0, x1, y1, desaparecer, ciclos, alphaBegin, alphaEnd, 0, 0, 0, 0, 0, 0,
                         0);
}

void SDL_Animation::addMovimiento_FadeOut(const char* nombre, int begin, int end, int x0, int y0, int x1, int y1,
                                          int desaparecer, int ciclos, int alphaBegin, int alphaEnd) {
    if (Objeto* o = buscarObjeto(nombre))
        o->setMovimiento(begin, end, x0, y0, x1, y1, desaparecer, 0, 0, 0, ciclos, alphaBegin, alphaEnd, 0, 0, 0,
                         0);
}

void SDL_Animation::addMovimiento_FadeIn_FadeOut(const char* nombre, int begin, int end, int x0, int y0, int x1,
                                                 int y1, int desaparecer, int ciclosIn, int ciclosOut, int inBegin,
                                                 int inEnd, int outBegin, int outEnd) {
    if (Objeto* o = buscarObjeto(nombre))
        o->setMovimiento(begin, end, x0, y0, x1, y1, desaparecer, ciclosIn, inBegin, inEnd, ciclosOut, outBegin,
                         outEnd, 0, 0, 0, 0);
}

void SDL_Animation::addPosicion(const char* nombre, int c, int x, int y) {
    // A fixed position is a two-cycle segment, from c to c + 2, with equal start and end points.
    if (Objeto* o = buscarObjeto(nombre)) o->setMovimiento(c, c + 2, x, y, x, y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void SDL_Animation::addFadeIn(const char* nombre, int begin, int end, int x, int y, int desaparecer, int ciclos,
                              int alphaBegin, int alphaEnd) {
    // A fade with no movement is a segment whose start and end points are the same.
    addMovimiento_FadeIn(nombre, begin, end, x, y, x, y, desaparecer, ciclos, alphaBegin, alphaEnd);
}

void SDL_Animation::addFadeOut(const char* nombre, int begin, int end, int x, int y, int desaparecer, int ciclos,
                               int alphaBegin, int alphaEnd) {
    addMovimiento_FadeOut(nombre, begin, end, x, y, x, y, desaparecer, ciclos, alphaBegin, alphaEnd);
}

void SDL_Animation::addFadeIn_FadeOut(const char* nombre, int begin, int end, int x, int y, int desaparecer,
                                      int ciclosIn, int ciclosOut, int inBegin, int inEnd, int outBegin,
                                      int outEnd) {
    addMovimiento_FadeIn_FadeOut(nombre, begin, end, x, y, x, y, desaparecer, ciclosIn, ciclosOut, inBegin, inEnd,
                                 outBegin, outEnd);
}

void SDL_Animation::addCortinillaIn_Vertical(const char* nombre, int ciclos, bool sentido) {
    // The curtain, zoom and rotation adders only pass their values to the named object's own
    // setters.
    if (Objeto* o = buscarObjeto(nombre)) o->setCortinillaVIn_EnMovimientoActual(ciclos, sentido);
}

void SDL_Animation::addCortinillaIn_Horizontal(const char* nombre, int ciclos, bool sentido) {
    if (Objeto* o = buscarObjeto(nombre)) o->setCortinillaHIn_EnMovimientoActual(ciclos, sentido);
}

void SDL_Animation::addCortinillaOut_Vertical(const char* nombre, int ciclos, bool sentido) {
    if (Objeto* o = buscarObjeto(nombre)) o->setCortinillaVOut_EnMovimientoActual(ciclos, sentido);
}

void SDL_Animation::addCortinillaOut_Horizontal(const char* nombre, int ciclos, bool sentido) {
    if (Objeto* o = buscarObjeto(nombre)) o->setCortinillaHOut_EnMovimientoActual(ciclos, sentido);
}

void SDL_Animation::addZoomIn(const char* nombre, int ciclos, double begin, double end) {
    if (Objeto* o = buscarObjeto(nombre)) o->setZoomIn_EnMovimientoActual(ciclos, begin, end);
}

void SDL_Animation::addZoomOut(const char* nombre, int ciclos, double begin, double end) {
    if (Objeto* o = buscarObjeto(nombre)) o->setZoomOut_EnMovimientoActual(ciclos, begin, end);
}

void SDL_Animation::addRotateIn(const char* nombre, int ciclos, int a0, int a1, int sentido) {
    if (Objeto* o = buscarObjeto(nombre)) o->setRotateIn_EnMovimientoActual(ciclos, a0, a1, sentido);
}

void SDL_Animation::addRotateOut(const char* nombre, int ciclos, int a0, int a1, int sentido) {
    if (Objeto* o = buscarObjeto(nombre)) o->setRotateOut_EnMovimientoActual(ciclos, a0, a1, sentido);
}

void SDL_Animation::addRotateInicial(const char* nombre, int grados) {
    if (Objeto* o = buscarObjeto(nombre)) o->setRotate(grados);
}

void SDL_Animation::addZoomInicial(const char* nombre, double factor) {
    if (Objeto* o = buscarObjeto(nombre)) o->setZoom(factor);
}

void SDL_Animation::addAlineacion(const char* nombre, int align, int valign) {
    if (Objeto* o = buscarObjeto(nombre)) {
        o->setAlign(align);
        o->setVAlign(valign);
    }
}

void SDL_Animation::addControlAnimation(const char* nombre, ControlAnimation control) {
    if (Objeto* o = buscarObjeto(nombre)) o->addControlAnimation(control);
}

void SDL_Animation::addDesaparicion(const char* nombre, int c) {
    if (Objeto* o = buscarObjeto(nombre)) o->setCicloMuerte(c);
}

// ---- Develop print --------------------------------------------------------

void SDL_Animation::imprimirValoresObjeto(const char* nombre) {
    // Looks the object up by name, so with repeated names each call prints the first one.
    Objeto* o = buscarObjeto(nombre);
    if (!o) return;
    std::printf("ELEMENTO: %s\n", o->getNombre());
    std::printf("Ciclo: %d\n", o->getCiclo());
    std::printf("Ciclo comienzo: %d\n", o->getCicloNacimiento());
    std::printf("Ciclo fin: %d\n", o->getCicloMuerte());
    std::printf("Posicion X: %f\n", double(o->getX()));
    std::printf("Posicion Y: %f\n", double(o->getY()));
    std::printf("Activo: %d\n", o->getActivo());
    std::printf("Ancho: %d\n", o->getAncho());
    std::printf("Alto: %d\n", o->getAlto());
    std::printf("Imagen con alpha: %d\n", o->getImagen_ConAlpha() ? 1 : 0);
    std::printf("Ciclos entre frames (solo animacion): %d\n", o->getCiclosEntreFrames());
    std::printf("Fade In: %d\n", o->getFadeIn());
    std::printf("Fade Out: %d\n", o->getFadeOut());
    std::printf("Cortinilla Hor. In: %d\n", o->getCortinillaHIn());
    std::printf("Cortinilla Ver. In: %d\n", o->getCortinillaVIn());
    std::printf("Cortinilla Hor. Out: %d\n", o->getCortinillaHOut());
    std::printf("Cortinilla Ver. Out: %d\n", o->getCortinillaVOut());
    std::printf("Zoom In: %d\n", o->getZoomIn());
    std::printf("Zoom In - Factor comienzo: %f\n", o->getZoomInFactorBegin());
    std::printf("Zoom In - Factor final: %f\n", o->getZoomInFactorEnd());
    std::printf("Zoom Out: %d\n", o->getZoomOut());
    std::printf("Zoom Out - Factor comienzo: %f\n", o->getZoomOutFactorBegin());
    std::printf("Zoom Out - Factor final: %f\n", o->getZoomOutFactorEnd());
    std::printf("Rotate In: %d\n", o->getRotateIn());
    std::printf("Rotate Out: %d\n", o->getRotateOut());
    std::printf("\n");
}

void SDL_Animation::imprimirValoresTodosLosObjeto() {
    std::printf("\n");
    std::printf("===============================\n");
    std::printf("ELEMENTOS EN EL CICLO %d\n", ciclo);
    std::printf("===============================\n");
    std::printf("\n");
    for (Objeto* o : objetos) imprimirValoresObjeto(o->getNombre());
}

// ---- Pictures and sounds --------------------------------------------------

FrameObjeto SDL_Animation::cargarFrame(const char* archivo, int alpha) {
    // When a LecturaAparte holds the picture, it is taken from there. Its callback reports whether
    // extraction worked, and after a failure the message is printed and the conversion runs
    // anyway. Otherwise the picture is read now, with loadAlpha only when alpha is 1.
    FrameObjeto f;
    // The lines are those of a picture read here.
    auto convertir = [&](SDL_Surface* leida, bool extraida) {
        if (!extraida)
            std::printf(FrameObjeto::mensajeFallo, FrameObjeto::rutaArchivo(archivoComprimido).c_str(), archivo);
        f.convertir(archivo, leida, alpha == 1, true);
    };
    if (!aparte || !aparte->usarImagen(archivo, convertir)) {
        if (alpha == 1)
            f.loadAlpha(archivo, archivoComprimido);
        else
            f.load(archivo, archivoComprimido);
    }
    // piezas counts every picture attempted, whether or not it loaded.
    piezas++;
    return f;
}

void SDL_Animation::crearElemento(const char* nombre, const char* archivo, int alpha) {
    Objeto* o = new Objeto();
    o->setNombre(nombre);
    // Only an alpha of 1 marks the object as having alpha; any other value loads without it.
    if (alpha == 1) o->setImagen_ConAlpha(true);
    o->addFrame(cargarFrame(archivo, alpha));
    objetos.push_back(o);
    numObjetos++;
}

// Makes an object with room for numFrames pictures but none loaded. addImagenElementoAnimacion or
// addFrameElementoAnimacion fill it later.
void SDL_Animation::crearElementoAnimacion(const char* nombre, int numFrames, int ciclosEntreFrames,
                                           int tipoRotacion) {
    Objeto* o = new Objeto(numFrames);
    o->setNombre(nombre);
    o->setCiclosEntreFrames(ciclosEntreFrames);
    o->setTipoRotacion(tipoRotacion);
    objetos.push_back(o);
    numObjetos++;
}

void SDL_Animation::crearElementoAnimacion(const char* nombre, int numFrames, int ciclosEntreFrames,
                                           int tipoRotacion, const char* prefijo, const char* extension,
                                           int alpha) {
    crearElementoAnimacion(nombre, numFrames, ciclosEntreFrames, tipoRotacion);
    Objeto* o = objetos.back();
    for (int i = 0; i < numFrames; i++) {
        // Frame files are numbered from 0: prefix "walk", extension "png" and 3 frames give
        // walk0.png, walk1.png and walk2.png.
        std::string archivo = std::string(prefijo) + std::to_string(i) + "." + extension;
        o->addFrame(cargarFrame(archivo.c_str(), alpha));
    }
}

void SDL_Animation::addImagenElementoAnimacion(const char* nombre, const char* archivo, int alpha) {
    Objeto* o = buscarObjeto(nombre);
    if (!o) return;
    // The alpha flag is set even when the picture is then refused because the object is full.
    if (alpha == 1) o->setImagen_ConAlpha(true);
    if (o->getFramesCargados() >= o->getCapacidadFrames()) return;  // addFrame would drop it unseen
    o->addFrame(cargarFrame(archivo, alpha));
}

void SDL_Animation::addFrameElementoAnimacion(const char* nombre, FrameObjeto frame, int alpha) {
    Objeto* o = buscarObjeto(nombre);
    if (!o) {
        // With no object to receive it, the frame's picture is freed here.
        frame.unLoad();
        return;
    }
    if (alpha == 1) o->setImagen_ConAlpha(true);
    o->addFrame(frame);  // frees it when the object is full
}

void SDL_Animation::crearLoading(const char* archivo, int alpha) {
    // A later loading picture replaces and deletes the earlier one.
    delete objetoCarga;
    objetoCarga = new Objeto();
    if (alpha == 1) objetoCarga->setImagen_ConAlpha(true);
    objetoCarga->addFrame(cargarFrame(archivo, alpha));
    // Centred by aligning its middle on the area's centre. It is drawn and flipped at once, so it
    // shows while the rest of the script is read.
    objetoCarga->setX(ancho / 2);
    objetoCarga->setY(alto / 2);
    objetoCarga->setAlign(1);
    objetoCarga->setVAlign(1);
    if (screen) {
        objetoCarga->dibujar(screen);
        SDL_Flip(screen);
    }
}

void SDL_Animation::crearSonido(const char* nombre, const char* archivo, int volumen) {
    Sonido* s = new Sonido(archivo, volumen, archivoComprimido, aparte.get());
    piezas++;
    s->setNombre(nombre);
    // The audio channel is the sound's index, so the first sound uses channel 0.
    s->setCanalAudio(numSonidos);
    sonidos.push_back(s);
    numSonidos++;
}

void SDL_Animation::addEsquema(const char* nombre, int cicloIn, int cicloOut, int tiempoFadeIn,
                               int tiempoFadeOut, int loops) {
    // Sounds are matched by name, first match first, like objects.
    int i = posicionNombreSonido(nombre);
    if (i < 0) {
        std::printf("El nombre %s no corresponde a ningún sonido\n", nombre);
        return;
    }
    sonidos[size_t(i)]->setEsquema(cicloIn, cicloOut, tiempoFadeIn, tiempoFadeOut, loops);
}

void SDL_Animation::activarMusica() {
    // Each sound is given one chance per played cycle to start or stop itself; paused or stopped
    // cycles skip this.
    for (Sonido* s : sonidos) s->activar();
}

// ---- Texts ----------------------------------------------------------------

SDL_Surface* SDL_Animation::surfaceLinea(const char* fuenteTTF, int tamano, const char* linea, int transparente,
                                         int fgR, int fgG, int fgB, int bgR, int bgG, int bgB) {
    // A missing font name or a font that fails to open gives no picture.
    TTF_Font* fuente = fuenteTTF ? fuentes.abrir(fuenteTTF, tamano) : nullptr;
    if (!fuente) return nullptr;
    // Colour values are cast to Uint8, so 256 becomes 0.
    SDL_Color fg = {Uint8(fgR), Uint8(fgG), Uint8(fgB), 0};
    SDL_Color bg = {Uint8(bgR), Uint8(bgG), Uint8(bgB), 0};
    SDL_Surface* s = TTF_RenderUTF8_Shaded(fuente, linea, fg, bg);
    // A transparent line has its background colour keyed out.
    if (s && transparente == 1) SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(s->format, bg.r, bg.g, bg.b));
    return s;
}

void SDL_Animation::crearTexto(const char* nombre, const char* texto, int tamano, const char* fuenteTTF,
                               int alineacion, int transparente, int separacion, int x, int y, int fgR, int fgG,
                               int fgB, int bgR, int bgG, int bgB) {
    std::vector<std::string> lineas;
    std::string todo = texto ? texto : "";
    size_t inicio = 0;
    // Lines are separated by '|', and empty pieces are dropped: "a||b" gives two lines, and "|"
    // gives none and is refused.
    while (inicio <= todo.size()) {
        size_t fin = todo.find('|', inicio);
        if (fin == std::string::npos) fin = todo.size();
        if (fin > inicio) lineas.push_back(todo.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    if (lineas.empty()) {
        std::printf("El parrafo del elemento %s no puede estar vacío\n", nombre);
        return;
    }

    piezas++;
    std::vector<SDL_Surface*> superficies;
    // If any line fails, the whole paragraph is left without a picture.
    bool completo = true;
    for (const std::string& l : lineas) {
        SDL_Surface* s = surfaceLinea(fuenteTTF, tamano, l.c_str(), transparente, fgR, fgG, fgB, bgR, bgG, bgB);
        if (!s) completo = false;
        superficies.push_back(s);
    }

    SDL_Surface* parrafo = nullptr;
    if (!completo) {
        std::printf("No se pudo escribir el texto del elemento %s con la fuente %s\n", nombre, fuenteTTF);
    } else if (superficies.size() == 1) {
        // A single line is used as it is. Its slot is cleared so that the freeing loop below
        // leaves it alone.
        parrafo = superficies[0];
        superficies[0] = nullptr;
    } else {
        int anchoMax = 0;
        for (SDL_Surface* s : superficies) anchoMax = std::max(anchoMax, s->w);
        // Each line takes the first line's height plus the separation. Three 20-pixel lines with
        // separation 4 give 24 per line and 72 in all, with the third line at y 48. The 32767 cap
        // keeps every offset within the Sint16 of SDL_Rect.
        long long altoLinea = (long long)separacion + superficies[0]->h;
        long long altoTotal = altoLinea * (long long)superficies.size();
        if (anchoMax > 0 && altoLinea > 0 && altoTotal <= 32767)
            parrafo = SDL_CreateRGBSurface(SDL_SWSURFACE, anchoMax, int(altoTotal), 32, 0x000000FF, 0x0000FF00,
                                           0x00FF0000, 0xFF000000);
        if (parrafo) {
            Uint32 fondo = SDL_MapRGB(parrafo->format, Uint8(bgR), Uint8(bgG), Uint8(bgB));
            SDL_FillRect(parrafo, nullptr, fondo);
            // The paragraph is always keyed on the background colour, whatever transparente says.
            SDL_SetColorKey(parrafo, SDL_SRCCOLORKEY, fondo);
            for (size_t i = 0; i < superficies.size(); i++) {
                int w = superficies[i]->w;
                // With alineacion 1 a line is centred and with 2 it is right-aligned. With a width
                // of 100, a 60-pixel line starts at 20 when centred and at 40 when right-aligned.
                int px = alineacion == 1 ? anchoMax / 2 - w / 2 : alineacion == 2 ? anchoMax - w : 0;
                SDL_Rect d = {Sint16(px), Sint16(static_cast<long long>(i) * altoLinea), 0, 0};
                SDL_BlitSurface(superficies[i], nullptr, parrafo, &d);
            }
        } else {
            std::printf("El surface no se ha creado\n");
        }
    }
    for (SDL_Surface* s : superficies)
        if (s) SDL_FreeSurface(s);

    // A text that could not be rendered still makes its object, without a
    // picture, so the script's later operations on it find it.
    Objeto* o = new Objeto();
    o->setNombre(nombre);
    FrameObjeto frame;
    frame.loadSurface(parrafo);
    if (parrafo) SDL_FreeSurface(parrafo);
    o->addFrame(frame);
    // "text-stop" becomes the text shown during stops, placed at x,y and kept out of the object
    // list. Only this case uses x and y.
    if (std::strcmp(nombre, "text-stop") == 0) {
        o->setX(x);
        o->setY(y);
        delete textoStop;
        textoStop = o;
    } else {
        objetos.push_back(o);
        numObjetos++;
    }
}

void SDL_Animation::escribirTexto(SDL_Surface* destino, int align, int valign, int tamano, const char* texto,
                                  int fgR, int fgG, int fgB, int bgR, int bgG, int bgB, int x, int y) {
    // Draws nothing without text, a target or a develop font name.
    if (!texto || !*texto || !destino || fuenteTTFParaDevelop.empty()) return;
    TTF_Font* fuente = fuentes.abrir(fuenteTTFParaDevelop, tamano);
    if (!fuente) return;
    SDL_Color fg = {Uint8(fgR), Uint8(fgG), Uint8(fgB), 0};
    SDL_Color bg = {Uint8(bgR), Uint8(bgG), Uint8(bgB), 0};
    SDL_Surface* s = TTF_RenderUTF8_Shaded(fuente, texto, fg, bg);
    if (s) {
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(s->format, bg.r, bg.g, bg.b));
        // align and valign 1 centre the text on x and y, and 2 end it there: a 40-pixel line with
        // align 1 at x 100 starts at 80.
        if (align == 1) x -= s->w / 2;
        else if (align == 2) x -= s->w;
        if (valign == 1) y -= s->h / 2;
        else if (valign == 2) y -= s->h;
        SDL_Rect d = {Sint16(x), Sint16(y), 0, 0};
        SDL_BlitSurface(s, nullptr, destino, &d);
        SDL_FreeSurface(s);
    }
}

// ---- Backgrounds and foregrounds ------------------------------------------

void SDL_Animation::addFondo(int c, int rojo, int verde, int azul, const char* archivo, int alpha, int posicion) {
    Fondo f;
    f.ciclo = c;
    f.rojo = rojo;
    f.verde = verde;
    f.azul = azul;
    // An entry without a file only changes the fill colour; its position is taken only with a
    // picture.
    if (archivo && *archivo) {
        f.objeto = new Objeto();
        if (alpha == 1) f.objeto->setImagen_ConAlpha(true);
        f.objeto->addFrame(cargarFrame(archivo, alpha));
        f.objeto->setX(0);
        f.objeto->setY(0);
        f.posicion = posicion;
    }
    fondos.push_back(f);
    numFondos++;
}

void SDL_Animation::colocar(Objeto* o, int posicion) {
    // Placement uses the size of the first frame. In a 320x240 area a 100x50 picture goes to
    // (220,190) for position 3 and to (110,95) for position 4.
    SDL_Surface* s = o->getSuperficie(0);
    int w = s ? s->w : 0, h = s ? s->h : 0;
    switch (posicion) {
    case 0: o->setX(0); o->setY(0); break;
    case 1: o->setX(ancho - w); o->setY(0); break;
    case 2: o->setX(0); o->setY(alto - h); break;
    case 3: o->setX(ancho - w); o->setY(alto - h); break;
    case 4: o->setX(ancho / 2 - w / 2); o->setY(alto / 2 - h / 2); break;
    default: break;  // mosaic and unknown codes: left where they are
    }
}

void SDL_Animation::comprobarFondo() {
    // Every entry due by this cycle is applied in list order, so the last due one in the list wins
    // rather than the one with the latest cycle. With entries at cycles 0 and 50, both apply at
    // cycle 60 and the second is kept. The placement is redone on every frame.
    for (size_t i = 0; i < fondos.size(); i++) {
        const Fondo& f = fondos[i];
        if (f.ciclo > ciclo) continue;
        if (screen) colorFondo = SDL_MapRGB(screen->format, Uint8(f.rojo), Uint8(f.verde), Uint8(f.azul));
        // A due entry without a picture, or with position -1, clears the background picture but
        // still sets the colour.
        if (f.posicion == -1 || !f.objeto) {
            fondoActual = -1;
        } else {
            fondoActual = int(i);
            colocar(f.objeto, f.posicion);
        }
    }
}

void SDL_Animation::addForeground(int cicloIn, int cicloOut, int rojo, int verde, int azul, const char* archivo,
                                  int alpha, int posicion, bool transparente) {
    // Foregrounds are centred on the area. Here any non-zero alpha marks alpha, unlike the other
    // creators, which need 1.
    ObjetoForeground* o = new ObjetoForeground(screen, ancho, alto);
    o->crearForeground(screen, rojo, verde, azul, archivo, posicion, alpha, transparente);
    piezas++;
    o->setX(ancho / 2);
    o->setY(alto / 2);
    o->setAlign(1);
    o->setVAlign(1);
    if (alpha != 0) o->setImagen_ConAlpha(true);
    Foreground f;
    f.cicloIn = cicloIn;
    f.cicloOut = cicloOut;
    f.objeto = o;
    foregrounds.push_back(f);
    numForegrounds++;
}

void SDL_Animation::addForeground_FadeIn(int ciclos) {
    // Each addForeground_* call changes the most recently added foreground, so it must follow its
    // addForeground. Entry effects go straight to the object; exit effects are stored in the
    // entry.
    if (!foregrounds.empty()) foregrounds.back().objeto->setFadeIn(ciclos, 0, 255);
}

void SDL_Animation::addForeground_FadeOut(int ciclos) {
    if (!foregrounds.empty()) foregrounds.back().fadeOut = ciclos;
}

void SDL_Animation::addForeground_ZoomIn(int ciclos, double begin, double end) {
    if (foregrounds.empty()) return;
    ObjetoForeground* o = foregrounds.back().objeto;
    o->setZoomIn(ciclos);
    o->setZoomInFactorBegin(begin);
    o->setZoomInFactorEnd(end);
}

void SDL_Animation::addForeground_ZoomOut(int ciclos, double begin, double end) {
    if (foregrounds.empty()) return;
    Foreground& f = foregrounds.back();
    f.zoomOut = ciclos;
    f.zoomOutFactorBegin = begin;
    f.zoomOutFactorEnd = end;
}

void SDL_Animation::addForeground_CurtainVIn(int ciclos) {
    if (!foregrounds.empty()) foregrounds.back().objeto->setCortinillaVIn(ciclos);
}

void SDL_Animation::addForeground_CurtainHIn(int ciclos) {
    if (!foregrounds.empty()) foregrounds.back().objeto->setCortinillaHIn(ciclos);
}

void SDL_Animation::addForeground_CurtainVOut(int ciclos) {
    if (!foregrounds.empty()) foregrounds.back().cortinillaVOut = ciclos;
}

void SDL_Animation::addForeground_CurtainHOut(int ciclos) {
    if (!foregrounds.empty()) foregrounds.back().cortinillaHOut = ciclos;
}

void SDL_Animation::dibujarForegrounds() {
    for (Foreground& f : foregrounds) {
        ObjetoForeground* o = f.objeto;
        // A stored exit effect of n cycles starts n cycles before cicloOut: with cicloOut 100 and
        // a 20-cycle fade out, it starts at cycle 80. Zero or negative lengths never start.
        auto empieza = [&](int n) { return n > 0 && (long long)f.cicloOut - n == ciclo; };
        if (empieza(f.fadeOut)) o->setFadeOut(f.fadeOut, 255, 0);
        if (empieza(f.zoomOut)) {
            o->setZoomOut(f.zoomOut);
            o->setZoomOutFactorBegin(f.zoomOutFactorBegin);
            o->setZoomOutFactorEnd(f.zoomOutFactorEnd);
        }
        if (empieza(f.cortinillaHOut)) o->setCortinillaHOut(f.cortinillaHOut);
        if (empieza(f.cortinillaVOut)) o->setCortinillaVOut(f.cortinillaVOut);
        // A foreground is drawn from cicloIn to cicloOut, both included.
        if (f.cicloIn <= ciclo && ciclo <= f.cicloOut) o->dibujar(screen);
    }
}
