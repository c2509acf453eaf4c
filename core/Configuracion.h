#pragma once
#include <iterator>
#include <string>

// Values of the volume options: a chunk's volume is the value times its factor.
namespace Volumen {
enum : int { nulo = 0, bajo = 1, medio = 2, alto = 3 };
}

// Game speed: 55, 45, 35 ms a tick at start-up; 52, 42, 32 once the menu saved.
namespace VelJuego {
enum : int { lento = 0, normal = 1, rapido = 2 };
}

// Colour depth of the video mode: 16, 24, 32 bits; any other value is 16.
namespace ProfundidadColor {
enum : int { bpp16 = 0, bpp24 = 1, bpp32 = 2 };
}

// The options' keys in the options file.
namespace ClaveOpcion {
inline constexpr const char* volMusica = "vol_musica";
inline constexpr const char* volSonido = "vol_sonido";
inline constexpr const char* aceHardware = "ace_hardware";
inline constexpr const char* velJuego = "vel_juego";
inline constexpr const char* fullscreen = "fullscreen";
inline constexpr const char* bpp = "bpp";
// In the order of the file and of the menu's rows.
inline constexpr const char* todas[] = {volMusica, volSonido, aceHardware, velJuego, fullscreen, bpp};
}  // namespace ClaveOpcion

// The options and the high-score table, and the user folder that holds both
// files: "opciones.dat" (six "clave:valor" lines) and "puntuaciones.dat"
// (five "nombre:puntos" lines). Files are replaced whole on saving, so a
// failed save leaves the previous one.
class Configuracion {
public:
    static const int numPuntuaciones = 5;
    static const int largoNombre = 30;  // a name holds at most 29 bytes
    static constexpr int numOpciones = int(std::size(ClaveOpcion::todas));

    Configuracion();

    void configurar();
    const char* getDirectorio() const { return directorio.c_str(); }
    // -1 for a key that names no option.
    int getOpcion(const char* clave) const;
    void actualizarOpcion(const char* clave, int valor);
    void guardarOpciones();
    // Entries 0 to 4; any other index gives an empty entry.
    const char* getPuntuacionNombre(int i) const { return enTabla(i) ? puntuacionNombre[i] : ""; }
    int getPuntuacionPuntos(int i) const { return enTabla(i) ? puntuacionPuntos[i] : 0; }
    int getPuntuacionMenor() const { return puntuacionMenor; }
    void guardarPuntuacion(const char* nombre, int puntos);
    void ordenarPuntuaciones();

private:
    static bool enTabla(int i) { return i >= 0 && i < numPuntuaciones; }
    void opcionesPorDefecto();
    void cargarOpciones(const std::string& contenido);
    void puntuacionesPorDefecto();
    void cargarPuntuaciones(const std::string& contenido);
    void actualizarPuntuacion(const char* nombre, int puntos, int i);

    // An option's place in ClaveOpcion::todas, or -1.
    static int indiceOpcion(const char* clave);

    std::string textoOpciones() const;
    std::string textoPuntuaciones() const;

    std::string directorio;
    std::string rutaPuntuaciones;
    std::string rutaOpciones;
    int puntuacionPuntos[numPuntuaciones];
    char puntuacionNombre[numPuntuaciones][largoNombre];
    int puntuacionMenor;
    // The options' values, in the order of ClaveOpcion::todas.
    int opciones[numOpciones];
};
