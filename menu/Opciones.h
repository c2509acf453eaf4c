#pragma once
#include <SDL.h>

#include <memory>

#include "ServiciosMenu.h"

class Elemento;
class SDL_Animation;
struct ClaveMision;

// What a pass of the menu tells the main loop: quit, nothing, a state to
// go to (the game screen's own number for it), or a new tick length in
// milliseconds.
namespace RespuestaMenu {
enum : int {
    salir = -1,
    sinCambio = 0,
    enJuego = 2,
    enComoJugar = 11,
    velocidadRapido = 32,
    velocidadNormal = 42,
    velocidadLento = 52
};

// True for the answers that are tick lengths, not states.
constexpr bool esDuracionTick(int r) { return r == velocidadRapido || r == velocidadNormal || r == velocidadLento; }
}  // namespace RespuestaMenu

// The menu's sub-screens; 5 is never shown.
namespace PantallaMenu {
enum : int {
    menuPrincipal = 0,
    menuOpciones = 1,
    menuControles = 2,
    menuPuntuaciones = 3,
    menuClave = 4,
    menuCreditos = 6
};
}

// The front-end menu: the main items and the options, controls, high-score,
// mission-code and credits screens. Every screen's pictures are drawn at
// every drawing; a screen not shown has them parked off the screen, and
// opening or closing one only sets where they glide to.
class Opciones {
public:
    static const int numOpciones = 8;
    static const int numFilas = 8;
    static const int numGrupos = 6;        // the option rows that have values
    static const int numPuntuaciones = 5;
    static const int largoPalabra = 25;
    static const int maxLetrasClave = 15;

    // Takes the game screen's services over.
    explicit Opciones(std::unique_ptr<ServiciosMenu> servicios);
    ~Opciones();
    Opciones(const Opciones&) = delete;
    Opciones& operator=(const Opciones&) = delete;

    // One pass of the menu: draws it and reads every pending event.
    int escena();
    // Draws every screen once, each gliding sprite one step further.
    void dibujar();
    // True for the keys of the letters a to z.
    static bool teclaValida(SDLKey tecla) { return tecla >= 97 && tecla <= 122; }
    void cargarValoresConfiguracion(ServiciosMenu* p);
    void cargarPuntuaciones();
    // The high-score texts: white points (0) or yellow names (other values).
    SDL_Surface* crearTextoConSombra(const char* texto, int amarillo);

    // Cursor and value steps: "bajar" goes forward and wraps to 0,
    // "subir" goes back and wraps to the highest value.
    void bajarOpcion() { bajar(opcion, numOpciones - 1); }
    void subirOpcion() { subir(opcion, numOpciones - 1); }
    int getOpcion() { return opcion; }
    void bajarOpcion_Opcion() { bajar(opcion_Opcion, numFilas - 1); }
    void subirOpcion_Opcion() { subir(opcion_Opcion, numFilas - 1); }
    int getOpcion_Opcion() { return opcion_Opcion; }
    void bajarOpcionMusica() { bajar(opcionMusica, 3); }
    void subirOpcionMusica() { subir(opcionMusica, 3); }
    void bajarOpcionSonido() { bajar(opcionSonido, 3); }
    void subirOpcionSonido() { subir(opcionSonido, 3); }
    void bajarOpcionHardware() { bajar(opcionHardware, 1); }
    void subirOpcionHardware() { subir(opcionHardware, 1); }
    void bajarOpcionVelocidadJuego() { bajar(opcionVelocidadJuego, 2); }
    void subirOpcionVelocidadJuego() { subir(opcionVelocidadJuego, 2); }
    void bajarOpcionFullScreen() { bajar(opcionFullScreen, 1); }
    void subirOpcionFullScreen() { subir(opcionFullScreen, 1); }
    void bajarOpcionBpp() { bajar(opcionBpp, 2); }
    void subirOpcionBpp() { subir(opcionBpp, 2); }

    // Start places and glide targets of each screen's pictures.
    void posInicialOpciones();
    void posFinalOpciones();
    void posInicialOpciones_Opciones();
    void posFinalOpciones_Opciones();
    void posInicialControles();
    void posFinalControles();
    void posInicialPuntuaciones();
    void posFinalPuntuaciones();
    void posInicialCreditos();
    void posFinalCreditos();
    void posInicialClave();
    void posFinalClave();

    SDL_Animation* animacion = nullptr;
    bool enAnimacion = false;
    int opcion = 0;
    int opcion_Opcion = 0;
    char nombresOpciones[numOpciones][largoPalabra];
    Elemento* joyConectado = nullptr;
    Elemento* joyNoConectado = nullptr;
    Elemento* textoDisparo = nullptr;
    Elemento* textoUsarPoder = nullptr;
    Elemento* textoSelPoder = nullptr;
    Elemento* textoIntercom = nullptr;
    Elemento* elementosOpciones[numOpciones] = {};
    char nombresOpciones_Opciones[numFilas][largoPalabra];
    Elemento* elementosOpciones_Opciones[numFilas] = {};
    char nombresMusica[4][largoPalabra];
    Elemento* elementosMusica[4] = {};
    char nombresSonido[4][largoPalabra];
    Elemento* elementosSonido[4] = {};
    char nombresHardware[2][largoPalabra];
    Elemento* elementosHardware[2] = {};
    char nombresVelocidadJuego[3][largoPalabra];
    Elemento* elementosVelocidadJuego[3] = {};
    char nombresFullScreen[2][largoPalabra];
    Elemento* elementosFullScreen[2] = {};
    char nombresBpp[3][largoPalabra];
    Elemento* elementosBpp[3] = {};
    Elemento* nombresPuntuaciones[numPuntuaciones] = {};
    Elemento* puntosPuntuaciones[numPuntuaciones] = {};
    int opcionMusica = 0;
    int opcionSonido = 0;
    int opcionHardware = 0;
    int opcionVelocidadJuego = 0;
    int opcionFullScreen = 0;
    int opcionBpp = 0;
    Elemento* imagenFondo = nullptr;
    Elemento* imagenCruz = nullptr;
    Elemento* imagenCaja = nullptr;
    Elemento* imagenLogo = nullptr;
    Elemento* imagenTeclado = nullptr;
    Elemento* imagenJoystick = nullptr;
    Elemento* tituloPuntuaciones = nullptr;
    Elemento* tituloClave = nullptr;
    Elemento* tituloOpciones = nullptr;
    Elemento* imagenCreditos = nullptr;
    int ciclosMensaje = 0;
    int pantallaMenu = PantallaMenu::menuPrincipal;
    char clave[31];
    char vacio[1];
    int longitudClave = 0;
    int altoMenu = 480;
    int anchoMenu = 640;
    int tamTextoBlanco = 25;
    int tamTextoAmarillo = 27;
    int separacionOpciones = 26;
    std::unique_ptr<ServiciosMenu> pantalla;
    int ultimoBoton = -1;
    int ciclosBoton = -1;
    bool balanceoLogo = false;
    float velocidadBalanceo = 0.4f;

private:
    // An option row with values: its field, its value pictures and words,
    // and the key it is saved under.
    struct Grupo {
        int* valor;
        Elemento** elementos;
        char (*nombres)[largoPalabra];
        int numValores;
        const char* clave;
    };

    static void bajar(int& v, int maximo) { v = v > maximo - 1 ? 0 : v + 1; }
    static void subir(int& v, int maximo) { v = v <= 0 ? maximo : v - 1; }

    // The constructor's steps: the single pictures, the main items, the
    // option rows, their values and the high-score lines.
    void crearImagenes();
    void crearMenuPrincipal(int ancho);
    void crearFilas();
    void crearGrupos(int ancho);
    void crearPuntuaciones();

    // The clip lifted, every screen drawn, the screen flipped.
    void pasoDeDibujo();
    void dibujarLogo();
    void dibujarPruebaJoystick(SDL_Surface* screen);
    void dibujarClave(SDL_Surface* screen);

    int eventosPrincipal();
    int eventosOpciones();
    int eventosControles();
    int eventosVolver(void (Opciones::*posFinal)());
    int eventosClave();
    // What Enter on the main item under the cursor does.
    int accionPrincipal();
    void volverDeOpciones();
    // Saves the six values; the new tick, or 0 for a speed out of range.
    int guardar();
    // Starts level `nivel`; a mission code may give a cycle and map zone
    // to start at (0 and -1 for none).
    void empezarNivel(int nivel, int ciclo, int zona);
    int buscarClave();
    void cerrarClave();
    void empezarEscena(const ClaveMision& c);

    Grupo grupos[numGrupos];
};
