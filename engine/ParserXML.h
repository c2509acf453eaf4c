#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Objeto.h"

class SDL_Animation;

// One timeline segment as the script gives it.
struct XMLMotion {
    int begin = 0, end = 0;
    int xBegin = 0, yBegin = 0;
    int xEnd = 999999, yEnd = 999999;  // 999999: the begin coordinate of that axis
    int fadeInCycles = -1, fadeOutCycles = -1;
    int fadeInOpacityBegin = 0, fadeInOpacityEnd = 255;
    int fadeOutOpacityBegin = 255, fadeOutOpacityEnd = 0;
    int curtainInVertical = -1, curtainOutVertical = -1, curtainInHorizontal = -1, curtainOutHorizontal = -1;
    int disappearToEnd = 0;
    bool downInVertical = true, downInHorizontal = true, downOutVertical = true, downOutHorizontal = true;
    int zoomInCycles = -1, zoomOutCycles = -1;
    float zoomInFactorBegin = -1.0f, zoomInFactorEnd = -1.0f, zoomOutFactorBegin = -1.0f, zoomOutFactorEnd = -1.0f;
    int rotateInCycles = -1, rotateOutCycles = -1;
    int rotateInRotation = 1, rotateOutRotation = 1;
    int rotateInAngleBegin = 0, rotateInAngleEnd = 0, rotateOutAngleBegin = 0, rotateOutAngleEnd = 0;
};

struct XMLSound {
    int cycleIn = 0, cycleOut = 0, timeFadeIn = 0, timeFadeOut = 0, loops = 0;
};

struct XMLFrames {
    std::string archivo;
    int conAlpha = 0;
};

struct XMLBackground {
    int ciclo = -1;
    int red = 0, green = 0, blue = 0;
    std::string archivo;
    int conAlpha = 0;
    int posicion = 4;
};

struct XMLVariable {
    std::string name;
    std::string value;
};

// The reader's state for one parse: the player being filled and the object
// being read. Texts have no fixed size: long values cannot overflow.
class UserData {
public:
    UserData();
    ~UserData();
    UserData(UserData&&) = default;
    UserData& operator=(UserData&&) = default;

    // One record of each kind gathers one child element at a time; all six
    // are reset together after each child is taken and when a parse starts.
    struct Auxiliares {
        XMLMotion auxMotion;
        XMLSound auxSonido;
        XMLFrames auxFrame;
        XMLBackground auxFondo;
        XMLVariable auxVariable;
        ControlAnimation auxControlAnimation;
    };

    SDL_Animation* animacion = nullptr;
    int contadorObjetos = 0;
    Auxiliares aux;
    std::string nombre;
    std::string tipo;
    int volumen = 0;
    std::string archivo;
    std::string texto;
    int tamFuente = 0;
    std::string fuenteTTF;
    int fondoTransparente = 0;
    int x = 0, y = 0;
    int fgR = 0, fgG = 0, fgB = 0;
    int bgR = 0, bgG = 0, bgB = 0;
    int imagenConAlpha = 0;
    int ciclosEntreFrames = 0;
    int rotacionCircular = 0;
    int separacionLineas = 0;
    int rotate = 0;
    float zoom = 1.0f;
    std::vector<XMLMotion> motions;
    std::vector<XMLSound> sounds;
    std::vector<XMLFrames> frames;
    std::vector<XMLBackground> backgrounds;
    std::vector<ControlAnimation> controls;
    int foregroundRed = 0, foregroundGreen = 0, foregroundBlue = 0;
    std::string foregroundArchivo;
    int foregroundConAlpha = 0;
    int foregroundPosicion = 4;
    std::vector<int> stops;
    int cicloDesaparicion = -1;
    bool enMotion = false, enLocation = false, enFrames = false, enSounds = false;
    int align = 0, vAlign = 0;
    int textAlign = 0;
    // The pictures of an animation's frames, read as each frame element
    // ends; the object takes them when it is made, or they are freed.
    std::vector<FrameObjeto> framesLeidos;
    // Called after every end tag: a reading by steps stops there.
    std::function<void()> trasElemento;
};

// Reads one whole script into the player. False (after printing its line)
// when the text is not a well-formed document.
bool parseBuffer(SDL_Animation* animacion, const std::string& texto);

void startXML(void* datos, const char* nombre, const char** atributos);
void endXML(void* datos, const char* nombre);
void iniciarUserData(UserData* ud);
void iniciarAuxiliares(UserData* ud);

namespace guion {
// Value syntax of the scripts: decimal integers (clamped to int) and
// numbers with an optional fraction and exponent.
int leerEntero(const char* texto);
float leerNumero(const char* texto);
}  // namespace guion
