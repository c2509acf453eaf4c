// A headless menu: a screen of the dummy video driver, a working folder
// whose data folder holds a menu archive of one-colour pictures (or the
// built data pack), a fresh user folder, and the game screen's side played
// by a fake that writes down every call the menu makes.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "Configuracion.h"
#include "Elemento.h"
#include "Fuente.h"
#include "Opciones.h"
#include "ServiciosMenu.h"

namespace mundomenu {

// The colour (0xRRGGBB) of a picture of the fixture's menu archive.
Uint32 colorDe(const std::string& entrada);

// The game screen as the menu sees it.
class PantallaDePrueba : public ServiciosMenu {
public:
    SDL_Surface* getScreen() override { return screen; }
    Fuente* getFuente() override { return fuente; }
    Configuracion* getConfiguracion() override { return configuracion; }
    int getAnchoJuego() override { return 520; }
    int getAnchoPantalla() override { return 640; }
    int getAltoPantalla() override { return 480; }
    void cargarConfiguracion() override;
    std::string BufferFromRar(const char* archivo, const char* entrada) override;
    void playSonido(int efecto) override { anotar("playSonido", efecto); }
    void empezarMusica(int musica) override { anotar("empezarMusica", musica); }
    void terminarMusica() override { anotar("terminarMusica"); }
    bool leerJoystick(Sint16& eje0, Sint16& eje1) override;
    void initSpriteNivel(int nivel) override;
    void iniciarPantalla() override;
    void iniciarJuego() override { anotar("iniciarJuego"); }
    void empezarMusicaFase() override { anotar("empezarMusicaFase"); }
    void entradaJugador() override { anotar("entradaJugador"); }
    void setCiclos(int ciclos) override { anotar("setCiclos", ciclos); }
    void establecerContinue() override { anotar("establecerContinue"); }
    void setZonaSobrepasada(int zona) override { anotar("setZonaSobrepasada", zona); }
    void iniciarMapa(int zona) override { anotar("iniciarMapa", zona); }

    void anotar(const std::string& llamada) { llamadas.push_back(llamada); }
    void anotar(const std::string& llamada, int valor) { llamadas.push_back(llamada + " " + std::to_string(valor)); }

    std::vector<std::string> llamadas;
    SDL_Surface* screen = nullptr;
    // The screen that a new video mode gives, when set.
    SDL_Surface* screenNuevo = nullptr;
    Fuente* fuente = nullptr;
    Configuracion* configuracion = nullptr;
    bool hayJoystick = false;
    Sint16 ejes[2] = {0, 0};
    // Every script read is missing.
    bool sinGuiones = false;
    // Played while a mission loads, to see every channel stopped after it.
    Mix_Chunk* sonidoCarga = nullptr;
};

class MundoMenu : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The data folder the working folder links to: the fixture's own, or
    // the built data pack (`DATA_DIR`).
    virtual std::string datosDeOrigen();

    // Writes the user's options or high-score file before crearMenu().
    void escribirOpciones(const std::string& lineas);
    void escribirPuntuaciones(const std::string& lineas);
    std::string leerOpciones();
    // Makes the configuration from the user folder, then the menu.
    void crearMenu();
    // Draws the menu n times, without events.
    void dibujar(int n);
    // One tick of the menu, its printed lines captured.
    int tick();
    // Drawings made so far.
    int dibujos() { return menu->imagenFondo->contadorDibujo; }
    Uint32 pixel(int x, int y) { return ayudas::rgb(pantalla->screen, x, y); }
    // The calls written down since the last look, which forgets them.
    std::vector<std::string> llamadas();

    static SDL_Surface* screen;
    static Mix_Chunk* sonido;
    Opciones* menu = nullptr;
    PantallaDePrueba* pantalla = nullptr;  // owned by the menu
    std::unique_ptr<Configuracion> configuracion;
    Fuente fuente;
    std::string salida;  // what making the menu printed

private:
    std::unique_ptr<ayudas::CarpetasDeJuego> carpetas_;
};

// Event helpers.
using comun::cerrarVentana;
using comun::pulsarBoton;
using comun::pulsarTecla;
using comun::moverEje;
// An event the menu reads no key, axis or button from.
void moverRaton();
using comun::vaciarEventos;
// The event of a case in a table: key `k` or button `b` pressed.
inline std::function<void()> tecla(SDLKey k) { return [k] { pulsarTecla(k); }; }
inline std::function<void()> boton(int b) { return [b] { pulsarBoton(b); }; }

}  // namespace mundomenu
