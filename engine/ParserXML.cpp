/*
 * Reads an animation script through Expat-style start and end callbacks that share one UserData.
 * Four flags (enMotion, enLocation, enFrames, enSounds) send the children of a list element to
 * their own readers, and the top-level elements write into UserData or act on the player at once.
 * Scratch records in aux collect a list child's attributes, and its end tag appends the record to
 * a list and resets aux. The end of an object replays everything collected into SDL_Animation; the
 * end of a control builds the text-stop. leerEntero and leerNumero are saturating number readers
 * used for every numeric attribute.
 */
#include "ParserXML.h"

#include <expat.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LecturaGuion.h"
#include "SDL_Animation.h"

using guion::leerEntero;
using guion::leerNumero;

namespace {

// Each pre-read frame is unloaded before the vector drops it. Frames already handed to the player
// were reset to an empty FrameObjeto, so they are not unloaded twice.
void liberarFramesLeidos(UserData* ud) {
    for (FrameObjeto& f : ud->framesLeidos) f.unLoad();
    ud->framesLeidos.clear();
}

bool igual(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// Any other word, including center, gives 4. crearForeground centres the picture for 4 and tiles
// it for 5.
int posicionDe(const char* v) {
    if (igual(v, "top-left")) return 0;
    if (igual(v, "top-right")) return 1;
    if (igual(v, "bottom-left")) return 2;
    if (igual(v, "bottom-right")) return 3;
    if (igual(v, "mosaic")) return 5;
    return 4;
}

// center gives 1 and the given second word gives 2. Anything else, including left or top, gives 0.
// For example, align="right" gives 2.
int alineacionDe(const char* v, const char* segunda) {
    if (igual(v, "center")) return 1;
    if (igual(v, segunda)) return 2;
    return 0;
}

// How a motion child's attribute sets its field: a number read into one
// field (or two), or a keyword value that sets a fixed one.
enum class Forma { entero, numero, apagarSi, signoSi, unoSi };

// One table row: which element and attribute it answers and which member pointers its form writes
// through.
struct AtributoMotion {
    const char* elemento;
    const char* atributo;
    Forma forma;
    int XMLMotion::*entero = nullptr;  // entero, signoSi (-1 for `palabra`, else 1), unoSi
    int XMLMotion::*otro = nullptr;    // entero: a second field given the same value
    float XMLMotion::*numero = nullptr;
    bool XMLMotion::*bandera = nullptr;  // apagarSi: false for `palabra`
    const char* palabra = nullptr;
};

// Each helper fills only the members its form reads and leaves the other pointers null.
constexpr AtributoMotion entero(const char* e, const char* a, int XMLMotion::*f, int XMLMotion::*otro = nullptr) {
    return {e, a, Forma::entero, f, otro};
}
constexpr AtributoMotion numero(const char* e, const char* a, float XMLMotion::*f) {
    return {e, a, Forma::numero, nullptr, nullptr, f};
}
constexpr AtributoMotion apagarSi(const char* e, const char* a, const char* palabra, bool XMLMotion::*f) {
    return {e, a, Forma::apagarSi, nullptr, nullptr, nullptr, f, palabra};
}
constexpr AtributoMotion signoSi(const char* e, const char* a, const char* palabra, int XMLMotion::*f) {
    return {e, a, Forma::signoSi, f, nullptr, nullptr, nullptr, palabra};
}
constexpr AtributoMotion unoSi(const char* e, const char* a, const char* palabra, int XMLMotion::*f) {
    return {e, a, Forma::unoSi, f, nullptr, nullptr, nullptr, palabra};
}

using M = XMLMotion;
// The table is scanned in order and the first row matching both names is used. Each element and
// attribute pair appears once, so the order only affects speed.
const AtributoMotion atributosDeMotion[] = {
    entero("cycle", "begin", &M::begin),
    entero("cycle", "end", &M::end),
    entero("coord-begin", "x", &M::xBegin),
    entero("coord-begin", "y", &M::yBegin),
    entero("coord-end", "x", &M::xEnd),
    entero("coord-end", "y", &M::yEnd),
    entero("fade-in", "cycles", &M::fadeInCycles),
    entero("fade-in", "opacity-begin", &M::fadeInOpacityBegin),
    entero("fade-in", "opacity-end", &M::fadeInOpacityEnd),
    entero("fade-out", "cycles", &M::fadeOutCycles),
    entero("fade-out", "opacity-begin", &M::fadeOutOpacityBegin),
    entero("fade-out", "opacity-end", &M::fadeOutOpacityEnd),
    entero("curtain-in-vertical", "cycles", &M::curtainInVertical),
    apagarSi("curtain-in-vertical", "vertical", "down-up", &M::downInVertical),
    entero("curtain-out-vertical", "cycles", &M::curtainOutVertical),
    apagarSi("curtain-out-vertical", "vertical", "down-up", &M::downOutVertical),
    entero("curtain-in-horizontal", "cycles", &M::curtainInHorizontal),
    apagarSi("curtain-in-horizontal", "horizontal", "right-left", &M::downInHorizontal),
    entero("curtain-out-horizontal", "cycles", &M::curtainOutHorizontal),
    apagarSi("curtain-out-horizontal", "horizontal", "right-left", &M::downOutHorizontal),
    // The two-way curtains set both directions' fields.
    entero("curtain-in", "cycles", &M::curtainInVertical, &M::curtainInHorizontal),
    apagarSi("curtain-in", "vertical", "down-up", &M::downInVertical),
    apagarSi("curtain-in", "horizontal", "right-left", &M::downInHorizontal),
    entero("curtain-out", "cycles", &M::curtainOutVertical, &M::curtainOutHorizontal),
    apagarSi("curtain-out", "vertical", "down-up", &M::downOutVertical),
    apagarSi("curtain-out", "horizontal", "right-left", &M::downOutHorizontal),
    entero("zoom-in", "cycles", &M::zoomInCycles),
    numero("zoom-in", "factor-begin", &M::zoomInFactorBegin),
    numero("zoom-in", "factor-end", &M::zoomInFactorEnd),
    entero("zoom-out", "cycles", &M::zoomOutCycles),
    numero("zoom-out", "factor-begin", &M::zoomOutFactorBegin),
    numero("zoom-out", "factor-end", &M::zoomOutFactorEnd),
    entero("rotate-in", "cycles", &M::rotateInCycles),
    entero("rotate-in", "angle-begin", &M::rotateInAngleBegin),
    entero("rotate-in", "angle-end", &M::rotateInAngleEnd),
    // The scripts spell clockwise one way on the way in and another on the
    // way out; each direction knows only its own spelling.
    signoSi("rotate-in", "rotation", "cw", &M::rotateInRotation),
    entero("rotate-out", "cycles", &M::rotateOutCycles),
    entero("rotate-out", "angle-begin", &M::rotateOutAngleBegin),
    entero("rotate-out", "angle-end", &M::rotateOutAngleEnd),
    signoSi("rotate-out", "rotation", "clockwise", &M::rotateOutRotation),
    unoSi("disappear-to-end", "value", "true", &M::disappearToEnd),
};

// Unknown element and attribute pairs change nothing. apagarSi and unoSi only write on their word
// and otherwise keep the earlier value. signoSi always writes: on rotate-in, rotation="cw" gives
// -1, while rotation="clockwise" gives 1.
void atributosMotion(XMLMotion& m, const char* e, const char* a, const char* v) {
    for (const AtributoMotion& f : atributosDeMotion) {
        if (!igual(e, f.elemento) || !igual(a, f.atributo)) continue;
        switch (f.forma) {
        case Forma::entero:
            m.*f.entero = leerEntero(v);
            // The second field copies the already-clamped value. For example, curtain-in
            // cycles="20" sets both the vertical and the horizontal curtain to 20.
            if (f.otro) m.*f.otro = m.*f.entero;
            break;
        case Forma::numero: m.*f.numero = leerNumero(v); break;
        case Forma::apagarSi:
            if (igual(v, f.palabra)) m.*f.bandera = false;
            break;
        case Forma::signoSi: m.*f.entero = igual(v, f.palabra) ? -1 : 1; break;
        case Forma::unoSi:
            if (igual(v, f.palabra)) m.*f.entero = 1;
            break;
        }
        return;
    }
}

// A location is a still segment. The end coordinates equal the beginning, and the end cycle is
// begin + 2 capped at INT_MAX. For example, begin="100" gives 100 to 102; begin="2147483647" keeps
// both at INT_MAX.
void atributosLocation(XMLMotion& m, const char* e, const char* a, const char* v) {
    if (igual(e, "cycle")) {
        if (igual(a, "begin")) {
            m.begin = leerEntero(v);
            m.end = int(std::min<long long>(INT_MAX, (long long)m.begin + 2));
        }
    } else if (igual(e, "coord-begin")) {
        if (igual(a, "x")) m.xBegin = m.xEnd = leerEntero(v);
        else if (igual(a, "y")) m.yBegin = m.yEnd = leerEntero(v);
    }
}

// The attributes of `data` and `text-stop`.
void atributosDatos(UserData* ud, const char* a, const char* v) {
    // File and font paths pass through convertirRuta. background-transparent is set to 0 by any
    // value other than true. rotation-circle and image-with-alpha are only ever set to 1.
    SDL_Animation* an = ud->animacion;
    if (igual(a, "volumen")) ud->volumen = leerEntero(v);
    else if (igual(a, "align")) ud->align = alineacionDe(v, "right");
    else if (igual(a, "valign")) ud->vAlign = alineacionDe(v, "bottom");
    else if (igual(a, "text-align")) ud->textAlign = alineacionDe(v, "right");
    else if (igual(a, "file")) ud->archivo = an->convertirRuta(v);
    else if (igual(a, "text")) ud->texto = v;
    else if (igual(a, "font-ttf")) ud->fuenteTTF = an->convertirRuta(v);
    else if (igual(a, "font-size")) ud->tamFuente = leerEntero(v);
    else if (igual(a, "background-transparent")) ud->fondoTransparente = igual(v, "true") ? 1 : 0;
    else if (igual(a, "separate-line")) ud->separacionLineas = leerEntero(v);
    else if (igual(a, "x")) ud->x = leerEntero(v);
    else if (igual(a, "y")) ud->y = leerEntero(v);
    else if (igual(a, "fgR")) ud->fgR = leerEntero(v);
    else if (igual(a, "fgG")) ud->fgG = leerEntero(v);
    else if (igual(a, "fgB")) ud->fgB = leerEntero(v);
    else if (igual(a, "bgR")) ud->bgR = leerEntero(v);
    else if (igual(a, "bgG")) ud->bgG = leerEntero(v);
    else if (igual(a, "bgB")) ud->bgB = leerEntero(v);
    else if (igual(a, "cycles-between-frames")) ud->ciclosEntreFrames = leerEntero(v);
    else if (igual(a, "rotation-circle")) { if (igual(v, "true")) ud->rotacionCircular = 1; }
    else if (igual(a, "image-with-alpha")) { if (igual(v, "true")) ud->imagenConAlpha = 1; }
    else if (igual(a, "rotate")) ud->rotate = leerEntero(v);
    else if (igual(a, "zoom")) ud->zoom = leerNumero(v);
}

void atributosNivelSuperior(UserData* ud, const char* e, const char* a, const char* v) {
    // auxControlAnimation and auxFondo are references into aux, so these writes land in the
    // records that the end tags of stop-animation, play-animation and background append.
    SDL_Animation* an = ud->animacion;
    ControlAnimation& auxControlAnimation = ud->aux.auxControlAnimation;
    XMLBackground& auxFondo = ud->aux.auxFondo;
    if (igual(e, "object")) {
        if (igual(a, "name")) ud->nombre = v;
        else if (igual(a, "type")) ud->tipo = v;
    } else if (igual(e, "data") || igual(e, "text-stop")) {
        atributosDatos(ud, a, v);
    } else if (igual(e, "stop-animation")) {
        if (igual(a, "cycle")) auxControlAnimation.ciclo = leerEntero(v);
        else if (igual(a, "frame")) auxControlAnimation.frame = leerEntero(v);
    } else if (igual(e, "play-animation")) {
        if (igual(a, "cycle")) auxControlAnimation.ciclo = leerEntero(v);
    } else if (igual(e, "disappear")) {
        if (igual(a, "cycle")) ud->cicloDesaparicion = leerEntero(v);
    } else if (igual(e, "background")) {
        if (igual(a, "cycle")) auxFondo.ciclo = leerEntero(v);
        else if (igual(a, "red")) auxFondo.red = leerEntero(v);
        else if (igual(a, "green")) auxFondo.green = leerEntero(v);
        else if (igual(a, "blue")) auxFondo.blue = leerEntero(v);
        else if (igual(a, "file")) auxFondo.archivo = an->convertirRuta(v);
        else if (igual(a, "position")) auxFondo.posicion = posicionDe(v);
        else if (igual(a, "image-with-alpha") && igual(v, "true")) auxFondo.conAlpha = 1;
    } else if (igual(e, "foreground")) {
        if (igual(a, "red")) ud->foregroundRed = leerEntero(v);
        else if (igual(a, "green")) ud->foregroundGreen = leerEntero(v);
        else if (igual(a, "blue")) ud->foregroundBlue = leerEntero(v);
        else if (igual(a, "file")) ud->foregroundArchivo = an->convertirRuta(v);
        else if (igual(a, "position")) ud->foregroundPosicion = posicionDe(v);
        else if (igual(a, "background-transparent")) ud->fondoTransparente = igual(v, "true") ? 1 : 0;
        else if (igual(a, "image-with-alpha") && igual(v, "true")) ud->foregroundConAlpha = 1;
    } else if (igual(e, "key-quit")) {
        // key-quit, work, begin-animation and end act on the player as soon as their attributes
        // are read, not when an object closes.
        if (igual(a, "value") && igual(v, "ESCAPE")) an->setSalirConTodasLasTeclas(false);
    } else if (igual(e, "variable")) {
        if (igual(a, "name")) ud->aux.auxVariable.name = v;
        else if (igual(a, "value")) ud->aux.auxVariable.value = v;
    } else if (igual(e, "work")) {
        if (igual(a, "value") && igual(v, "develop")) an->setTrabajo(0);
        else if (igual(a, "font-ttf")) an->setFuenteTTFParaDevelop(an->convertirRuta(v).c_str());
    } else if (igual(e, "begin-animation")) {
        if (igual(a, "cycle")) an->setEmpezarEnCiclo(leerEntero(v));
    } else if (igual(e, "stop")) {
        // stops survive iniciarUserData, so every stop read so far reaches the player when a
        // control closes.
        if (igual(a, "cycle")) ud->stops.push_back(leerEntero(v));
    } else if (igual(e, "end")) {
        if (igual(a, "cycle")) an->setCicloFin(leerEntero(v));
    } else if (igual(e, "load")) {
        if (igual(a, "file")) ud->archivo = an->convertirRuta(v);
        else if (igual(a, "image-with-alpha") && igual(v, "true")) ud->imagenConAlpha = 1;
    }
}

// The type picks the creator. The foreground type and unknown types create nothing here, but an
// unknown type still attaches sounds, frames, controls and segments under its name.
void construirObjeto(UserData* ud) {
    SDL_Animation* an = ud->animacion;
    const char* nombre = ud->nombre.c_str();
    const std::string& tipo = ud->tipo;
    if (tipo == "image") {
        an->crearElemento(nombre, ud->archivo.c_str(), ud->imagenConAlpha);
    } else if (tipo == "animation") {
        an->crearElementoAnimacion(nombre, int(ud->frames.size()), ud->ciclosEntreFrames, ud->rotacionCircular);
    } else if (tipo == "text") {
        an->crearTexto(nombre, ud->texto.c_str(), ud->tamFuente, ud->fuenteTTF.c_str(), ud->textAlign,
                       ud->fondoTransparente, ud->separacionLineas, 0, 0, ud->fgR, ud->fgG, ud->fgB, ud->bgR,
                       ud->bgG, ud->bgB);
    } else if (tipo == "sound") {
        an->crearSonido(nombre, ud->archivo.c_str(), ud->volumen);
    }

    if (tipo != "foreground") {
        for (const XMLSound& s : ud->sounds)
            an->addEsquema(nombre, s.cycleIn, s.cycleOut, s.timeFadeIn, s.timeFadeOut, s.loops);
        for (size_t i = 0; i < ud->frames.size(); i++) {
            const XMLFrames& f = ud->frames[i];
            // A pre-read frame is handed over and its slot is reset, so the UserData destructor
            // does not unload what the player now holds. Frames past the pre-read count are loaded
            // from their file by name.
            if (i < ud->framesLeidos.size()) {
                an->addFrameElementoAnimacion(nombre, ud->framesLeidos[i], f.conAlpha);
                ud->framesLeidos[i] = FrameObjeto();
            } else {
                an->addImagenElementoAnimacion(nombre, f.archivo.c_str(), f.conAlpha);
            }
        }
        for (const ControlAnimation& c : ud->controls) an->addControlAnimation(nombre, c);
        for (const XMLBackground& b : ud->backgrounds)
            an->addFondo(b.ciclo, b.red, b.green, b.blue, b.archivo.c_str(), b.conAlpha, b.posicion);
        if (ud->rotate != 0) an->addRotateInicial(nombre, ud->rotate);
        if (ud->zoom != 1.0f) an->addZoomInicial(nombre, ud->zoom);
        for (const XMLMotion& m : ud->motions) {
            // An xEnd or yEnd of exactly 999999 is replaced by the begin coordinate, so that axis
            // does not move.
            int xEnd = m.xEnd == 999999 ? m.xBegin : m.xEnd;
            int yEnd = m.yEnd == 999999 ? m.yBegin : m.yEnd;
            bool fadeIn = m.fadeInCycles > 0, fadeOut = m.fadeOutCycles > 0;
            // The fade lengths pick one of four segment calls. For example, fade-in cycles 10 and
            // fade-out cycles 0 give addMovimiento_FadeIn.
            if (fadeIn && fadeOut)
                an->addMovimiento_FadeIn_FadeOut(nombre, m.begin, m.end, m.xBegin, m.yBegin, xEnd, yEnd,
                                                 m.disappearToEnd, m.fadeInCycles, m.fadeOutCycles,
                                                 m.fadeInOpacityBegin, m.fadeInOpacityEnd, m.fadeOutOpacityBegin,
                                                 m.fadeOutOpacityEnd);
            else if (fadeIn)
                an->addMovimiento_FadeIn(nombre, m.begin, m.end, m.xBegin, m.yBegin, xEnd, yEnd, m.disappearToEnd,
                                         m.fadeInCycles, m.fadeInOpacityBegin, m.fadeInOpacityEnd);
            else if (fadeOut)
                an->addMovimiento_FadeOut(nombre, m.begin, m.end, m.xBegin, m.yBegin, xEnd, yEnd,
                                          m.disappearToEnd, m.fadeOutCycles, m.fadeOutOpacityBegin,
                                          m.fadeOutOpacityEnd);
            else
                an->addMovimiento(nombre, m.begin, m.end, m.xBegin, m.yBegin, xEnd, yEnd, m.disappearToEnd);
            // Each effect call follows its own segment's call and is made only when its length is
            // above zero.
            if (m.curtainInVertical > 0) an->addCortinillaIn_Vertical(nombre, m.curtainInVertical, m.downInVertical);
            if (m.curtainInHorizontal > 0)
                an->addCortinillaIn_Horizontal(nombre, m.curtainInHorizontal, m.downInHorizontal);
            if (m.curtainOutVertical > 0)
                an->addCortinillaOut_Vertical(nombre, m.curtainOutVertical, m.downOutVertical);
            if (m.curtainOutHorizontal > 0)
                an->addCortinillaOut_Horizontal(nombre, m.curtainOutHorizontal, m.downOutHorizontal);
            if (m.zoomInCycles > 0) an->addZoomIn(nombre, m.zoomInCycles, m.zoomInFactorBegin, m.zoomInFactorEnd);
            if (m.zoomOutCycles > 0)
                an->addZoomOut(nombre, m.zoomOutCycles, m.zoomOutFactorBegin, m.zoomOutFactorEnd);
            if (m.rotateInCycles > 0)
                an->addRotateIn(nombre, m.rotateInCycles, m.rotateInAngleBegin, m.rotateInAngleEnd,
                                m.rotateInRotation);
            if (m.rotateOutCycles > 0)
                an->addRotateOut(nombre, m.rotateOutCycles, m.rotateOutAngleBegin, m.rotateOutAngleEnd,
                                 m.rotateOutRotation);
            // Alignment is sent once per segment, so an object without motion or location gets
            // none.
            if (ud->align != 0 || ud->vAlign != 0) an->addAlineacion(nombre, ud->align, ud->vAlign);
        }
        // -1 means no disappear element set a cycle.
        if (ud->cicloDesaparicion != -1) an->addDesaparicion(nombre, ud->cicloDesaparicion);
    } else if (ud->motions.empty()) {
        // Its window comes from its first segment: without one it has none.
        std::printf("El foreground %s no tiene motion ni location: no se crea\n", nombre);
    } else {
        // A foreground takes only its first segment's cycles and effects. Its position, rotation
        // and any later segments are not used.
        const XMLMotion& m = ud->motions.front();
        an->addForeground(m.begin, m.end, ud->foregroundRed, ud->foregroundGreen, ud->foregroundBlue,
                          ud->foregroundArchivo.c_str(), ud->foregroundConAlpha, ud->foregroundPosicion,
                          ud->fondoTransparente != 0);
        if (m.fadeInCycles > 0) an->addForeground_FadeIn(m.fadeInCycles);
        if (m.fadeOutCycles > 0) an->addForeground_FadeOut(m.fadeOutCycles);
        if (m.zoomInCycles > 0) an->addForeground_ZoomIn(m.zoomInCycles, m.zoomInFactorBegin, m.zoomInFactorEnd);
        if (m.zoomOutCycles > 0)
            an->addForeground_ZoomOut(m.zoomOutCycles, m.zoomOutFactorBegin, m.zoomOutFactorEnd);
        if (m.curtainInVertical > 0) an->addForeground_CurtainVIn(m.curtainInVertical);
        if (m.curtainInHorizontal > 0) an->addForeground_CurtainHIn(m.curtainInHorizontal);
        if (m.curtainOutVertical > 0) an->addForeground_CurtainVOut(m.curtainOutVertical);
        if (m.curtainOutHorizontal > 0) an->addForeground_CurtainHOut(m.curtainOutHorizontal);
    }
}

void construirTextoStop(UserData* ud) {
    SDL_Animation* an = ud->animacion;
    // The text is always created under the name text-stop, at the x and y read from text-stop,
    // unlike objects, which are created at 0, 0.
    an->crearTexto("text-stop", ud->texto.c_str(), ud->tamFuente, ud->fuenteTTF.c_str(), ud->textAlign,
                   ud->fondoTransparente, ud->separacionLineas, ud->x, ud->y, ud->fgR, ud->fgG, ud->fgB, ud->bgR,
                   ud->bgG, ud->bgB);
    if (an->textoStop) {
        an->textoStop->setAlign(ud->align);
        an->textoStop->setVAlign(ud->vAlign);
    }
    // Every stop read since the start of the script is appended to ciclosStop at this control's
    // end.
    for (int c : ud->stops) an->ciclosStop.push_back(c);
}

}  // namespace

UserData::UserData() = default;
// Frames pre-read for an object that never closed are unloaded here.
UserData::~UserData() { liberarFramesLeidos(this); }

namespace guion {

// Skips leading spaces, reads an optional sign and then digits up to the first non-digit. Text
// without digits gives 0, and "12abc" gives 12.
int leerEntero(const char* texto) {
    const char* p = texto;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) p++;
    bool negativo = false;
    if (*p == '+' || *p == '-') negativo = *p++ == '-';
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        // The value stops at INT_MAX + 1, so the long long cannot overflow and "-2147483648" still
        // reaches INT_MIN. "2147483648" is clamped to INT_MAX, and "-99999999999" gives INT_MIN.
        if (v > (long long)INT_MAX + 1) v = (long long)INT_MAX + 1;
    }
    if (negativo) v = -v;
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

// Copies only the valid prefix before calling strtod. Text such as "-" or "." with no digits gives
// 0. For example, "3.5e-2" gives 0.035.
float leerNumero(const char* texto) {
    const char* p = texto;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) p++;
    std::string aceptado;
    if (*p == '+' || *p == '-') aceptado += *p++;
    bool digitos = false;
    for (; *p >= '0' && *p <= '9'; p++, digitos = true) aceptado += *p;
    if (*p == '.') {
        aceptado += *p++;
        for (; *p >= '0' && *p <= '9'; p++, digitos = true) aceptado += *p;
    }
    if (!digitos) return 0.0f;
    // The exponent is kept only when a digit follows it, so "1e" and "2e+" read as 1 and 2.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        std::string exponente = "e";
        if (*q == '+' || *q == '-') exponente += *q++;
        if (*q >= '0' && *q <= '9') {
            for (; *q >= '0' && *q <= '9'; q++) exponente += *q;
            aceptado += exponente;
        }
    }
    double v = std::strtod(aceptado.c_str(), nullptr);
    // Values out of float range saturate. For example, "1e40" gives FLT_MAX, and "-1e400", which
    // strtod turns into negative infinity, gives -FLT_MAX.
    if (!std::isfinite(v) || v > FLT_MAX) return v < 0 ? -FLT_MAX : FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return float(v);
}

}  // namespace guion

void iniciarUserData(UserData* ud) {
    // The player, the count, the stops, the six records and the step hook
    // outlive objects.
    SDL_Animation* animacion = ud->animacion;
    int contador = ud->contadorObjetos;
    std::vector<int> stops = std::move(ud->stops);
    UserData::Auxiliares aux = std::move(ud->aux);
    std::function<void()> trasElemento = std::move(ud->trasElemento);
    // Pre-read frames are unloaded before the reset, because the assignment would drop them
    // without unLoad.
    liberarFramesLeidos(ud);
    *ud = UserData();
    ud->animacion = animacion;
    ud->contadorObjetos = contador;
    ud->stops = std::move(stops);
    ud->aux = std::move(aux);
    ud->trasElemento = std::move(trasElemento);
    // The default name uses the object count: with 3 objects built, it is object3. startXML reads
    // attributes after this reset, so a name attribute replaces it.
    ud->nombre = "object" + std::to_string(contador);
}

void iniciarAuxiliares(UserData* ud) {
    // All six scratch records are reset together after any list child or background closes.
    ud->aux = UserData::Auxiliares();
}

void startXML(void* datos, const char* nombre, const char** atributos) {
    UserData* ud = static_cast<UserData*>(datos);
    UserData::Auxiliares& x = ud->aux;
    const char* e = nombre;

    // Inside a list element its children are read on their own terms; the
    // top-level names mean nothing there.
    if (ud->enMotion) {
        for (int i = 0; atributos[i]; i += 2) atributosMotion(x.auxMotion, e, atributos[i], atributos[i + 1]);
        return;
    }
    if (ud->enLocation) {
        for (int i = 0; atributos[i]; i += 2) atributosLocation(x.auxMotion, e, atributos[i], atributos[i + 1]);
        return;
    }
    if (ud->enFrames) {
        // Inside frames only frame elements are read; other children are ignored.
        if (!igual(e, "frame")) return;
        for (int i = 0; atributos[i]; i += 2) {
            const char *a = atributos[i], *v = atributos[i + 1];
            if (igual(a, "file")) x.auxFrame.archivo = ud->animacion->convertirRuta(v);
            else if (igual(a, "image-with-alpha") && igual(v, "true")) x.auxFrame.conAlpha = 1;
        }
        return;
    }
    if (ud->enSounds) {
        if (!igual(e, "sound")) return;
        for (int i = 0; atributos[i]; i += 2) {
            const char *a = atributos[i], *v = atributos[i + 1];
            if (igual(a, "cycle-in")) x.auxSonido.cycleIn = leerEntero(v);
            else if (igual(a, "cycle-out")) x.auxSonido.cycleOut = leerEntero(v);
            else if (igual(a, "time-fadein")) x.auxSonido.timeFadeIn = leerEntero(v);
            else if (igual(a, "time-fadeout")) x.auxSonido.timeFadeOut = leerEntero(v);
            else if (igual(a, "loops")) x.auxSonido.loops = leerEntero(v);
        }
        return;
    }

    // The reset runs before the attributes are read, so an object's own name, type and file
    // attributes survive it.
    if (igual(e, "object") || igual(e, "control")) iniciarUserData(ud);
    else if (igual(e, "motion")) ud->enMotion = true;
    else if (igual(e, "location")) ud->enLocation = true;
    else if (igual(e, "frames")) ud->enFrames = true;
    else if (igual(e, "sounds")) ud->enSounds = true;
    else if (igual(e, "stop-animation")) x.auxControlAnimation.play = 0;
    else if (igual(e, "play-animation")) x.auxControlAnimation.play = 1;

    for (int i = 0; atributos[i]; i += 2) atributosNivelSuperior(ud, e, atributos[i], atributos[i + 1]);

    // load acts as soon as its attributes are read, using ud->archivo. A file attribute read
    // earlier stays there if load has none.
    if (igual(e, "load")) ud->animacion->crearLoading(ud->archivo.c_str(), ud->imagenConAlpha);
}

void endXML(void* datos, const char* nombre) {
    UserData* ud = static_cast<UserData*>(datos);
    UserData::Auxiliares& x = ud->aux;
    const char* e = nombre;
    if (igual(e, "object")) {
        construirObjeto(ud);
        // The count rises after building, so the next object's default name differs.
        ud->contadorObjetos++;
    } else if (igual(e, "control")) {
        construirTextoStop(ud);
    } else if (igual(e, "motion")) {
        // Both list kinds append to motions. For a location, the end values were already set equal
        // to the beginning.
        ud->motions.push_back(x.auxMotion);
        iniciarAuxiliares(ud);
        ud->enMotion = false;
    } else if (igual(e, "location")) {
        ud->motions.push_back(x.auxMotion);
        iniciarAuxiliares(ud);
        ud->enLocation = false;
    } else if (igual(e, "frames")) {
        ud->enFrames = false;
    } else if (igual(e, "sounds")) {
        ud->enSounds = false;
    } else if (igual(e, "frame")) {
        ud->frames.push_back(x.auxFrame);
        // An animation's pictures are read frame by frame, so that a reading
        // by steps may stop between them. Only for a new name: the object
        // the frames go to is then the one this element makes.
        if (ud->tipo == "animation" && ud->framesLeidos.size() + 1 == ud->frames.size() &&
            ud->animacion->posicionNombreObjeto(ud->nombre.c_str()) < 0)
            ud->framesLeidos.push_back(ud->animacion->cargarFrame(x.auxFrame.archivo.c_str(), x.auxFrame.conAlpha));
        iniciarAuxiliares(ud);
    } else if (igual(e, "sound")) {
        ud->sounds.push_back(x.auxSonido);
        iniciarAuxiliares(ud);
    } else if (igual(e, "stop-animation") || igual(e, "play-animation")) {
        ud->controls.push_back(x.auxControlAnimation);
        iniciarAuxiliares(ud);
    } else if (igual(e, "background")) {
        ud->backgrounds.push_back(x.auxFondo);
        iniciarAuxiliares(ud);
    } else if (igual(e, "variable")) {
        // The name and value were read at the start tag and are passed on at the end.
        ud->animacion->inVariable(x.auxVariable.name, x.auxVariable.value);
    }
    // The step hook runs after every end tag, listed or not.
    if (ud->trasElemento) ud->trasElemento();
}

bool parseBuffer(SDL_Animation* animacion, const std::string& texto) {
    LecturaGuion lectura(animacion, texto);
    // The whole script is read in one pass of INT_MAX steps. The result is LecturaGuion's own
    // verdict.
    lectura.avanzar(INT_MAX);
    return lectura.correcta();
}
