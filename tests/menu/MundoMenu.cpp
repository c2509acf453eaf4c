/*
 * Builds, once per process, a temporary data folder holding a menu archive of one-colour bitmaps,
 * two two-cycle scene archives and links to the built fonts, and keeps each picture's colour so
 * tests can read the screen by colour. PantallaDePrueba stands in for the game screen: each hook
 * appends a line to its llamadas, and a few hooks change behaviour through flags. The MundoMenu
 * fixture opens SDL video, audio and fonts once per suite. Each test gets fresh folders whose data
 * entry links to the shared folder, and must call crearMenu before dibujar, tick, dibujos or
 * llamadas, since these reach through menu or pantalla.
 */
#include "MundoMenu.h"

#include <SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "Fotos.h"

using namespace ayudas;

namespace mundomenu {

namespace {

// One archive entry, with the width and height of the bitmap made for it.
struct Dibujo {
    std::string entrada;
    int w, h;
};

// Every picture of the menu archive, with its size in the fixture.
std::vector<Dibujo> dibujosDelMenu() {
    std::vector<Dibujo> d = {
        {"opc_joy_conect.zimp", 100, 20}, {"opc_joy_noconect.zimp", 100, 20}, {"opc_disparo.zimp", 100, 20},
        {"opc_usar_poder.zimp", 100, 20}, {"opc_sel_poder.zimp", 100, 20},    {"opc_intercom.zimp", 100, 20},
        {"fondo.zimj", 640, 480},         {"caja.zimp", 350, 340},            {"zambomelon.zimp", 300, 100},
        {"teclado.zimp", 300, 300},       {"joystick.zimp", 300, 300},        {"cruz.zimp", 24, 24},
        {"puntuaciones.zimp", 200, 40},   {"creditos.zimp", 200, 40},         {"opciones.zimp", 200, 40},
        {"clave.zimp", 200, 40},
    };
    for (const char* p : {"jugar", "opciones", "controles", "puntuaciones", "claves", "comojugar", "creditos",
                          "salir"})
        for (const char* s : {"_off", "_on"}) d.push_back({std::string(p) + s + ".zimp", 120, 20});
    for (const char* p : {"vol_musica", "vol_sonido", "hardware", "vel_juego", "fullscreen", "color", "guardar",
                          "volver_menu"})
        for (const char* s : {"_off", "_on"}) d.push_back({std::string("opc_") + p + s + ".zimp", 200, 20});
    for (const char* p : {"nulo", "bajo", "medio", "alto", "no", "si", "lento", "normal", "rapido", "16bpp",
                          "24bpp", "32bpp"})
        for (const char* s : {"_off", "_on"}) d.push_back({std::string("opc_") + p + s + ".zimp", 60, 20});
    return d;
}

// One colour per picture, all distinct.
std::map<std::string, Uint32>& colores() {
    // Only construirDatos fills this, so colorDe builds the data folder before it looks a name up.
    static std::map<std::string, Uint32> c;
    return c;
}

void construirDatos(const std::string& d) {
    EntradasRar entradas;
    const std::vector<Dibujo> dibujos = dibujosDelMenu();
    for (size_t i = 0; i < dibujos.size(); i++) {
        // Red is 40 + 2i, green is 250 - 2i, and blue is 0xB0 on even indexes and 0x30 on odd
        // ones: i = 0 gives 0x28FAB0 and i = 1 gives 0x2AF830. With 72 pictures, i is at most 71,
        // so red tops out at 182 and green bottoms out at 108, and red alone keeps every colour
        // different.
        const Uint32 c = Uint32(40 + 2 * i) << 16 | Uint32(250 - 2 * i) << 8 | (i % 2 ? 0x30 : 0xB0);
        colores()[dibujos[i].entrada] = c;
        entradas.push_back({dibujos[i].entrada, bmp(dibujos[i].w, dibujos[i].h, c)});
    }
    EXPECT_TRUE(archivoRar(d + "/opciones.zim", entradas));
    // The two scenes the codes play, two cycles each.
    EXPECT_TRUE(archivoRar(d + "/diario_fase3.zvs", {{"diario.zxml", "<animacion><end cycle=\"2\"/></animacion>"}}));
    EXPECT_TRUE(
        archivoRar(d + "/conversaciones.zc", {{"fase2_2_2.zxml", "<animacion><end cycle=\"2\"/></animacion>"}}));
    // The fonts are linked from the built data pack, not made here; a failed link is reported and
    // the rest of the folder is still used.
    for (const char* f : {"gilgon__.zttf", "verabd.zttf"})
        if (symlink((std::string(DATA_DIR) + "/" + f).c_str(), (d + "/" + f).c_str()) != 0) ADD_FAILURE() << f;
}

const std::string& carpetaDatos() {
    static DirectorioTemporal dir;
    static std::once_flag hecho;
    // Only the first caller builds the folder. The static DirectorioTemporal lives until the
    // process ends, so every test of the run shares one folder and one colour table.
    std::call_once(hecho, [] { construirDatos(dir.ruta()); });
    return dir.ruta();
}

}  // namespace

Uint32 colorDe(const std::string& entrada) {
    carpetaDatos();
    auto it = colores().find(entrada);
    if (it == colores().end()) ADD_FAILURE() << "no hay dibujo " << entrada;
    return it == colores().end() ? 0 : it->second;
}

// ---- The game screen's side ----------------------------------------------------

void PantallaDePrueba::cargarConfiguracion() {
    anotar("cargarConfiguracion");
    // Stands for a video-mode change: once a test sets screenNuevo, getScreen returns it from then
    // on.
    if (screenNuevo) screen = screenNuevo;
}

std::string PantallaDePrueba::BufferFromRar(const char* archivo, const char* entrada) {
    anotar(std::string("BufferFromRar ") + archivo + " " + entrada);
    std::string bytes;
    if (sinGuiones) return bytes;
    Fotos::leer(archivo, entrada, "Error al descomprimir (prueba)!: %s - %s\n", bytes);
    return bytes;
}

bool PantallaDePrueba::leerJoystick(Sint16& eje0, Sint16& eje1) {
    if (!hayJoystick) return false;
    eje0 = ejes[0];
    eje1 = ejes[1];
    return true;
}

void PantallaDePrueba::initSpriteNivel(int nivel) {
    anotar("initSpriteNivel", nivel);
    // Loops without end on channel 3, so it is still playing when iniciarPantalla looks, unless
    // the menu halted the channels in between.
    if (sonidoCarga) Mix_PlayChannel(3, sonidoCarga, -1);
}

// Mix_Playing(-1) counts the playing channels; any count above zero is written down as a sound
// left running.
void PantallaDePrueba::iniciarPantalla() { anotar(Mix_Playing(-1) > 0 ? "iniciarPantalla con sonido" : "iniciarPantalla"); }

// ---- The fixture ------------------------------------------------------------------

SDL_Surface* MundoMenu::screen = nullptr;
Mix_Chunk* MundoMenu::sonido = nullptr;

void MundoMenu::SetUpTestSuite() {
    // A failed ASSERT here only leaves this function; screen stays null, and every test's SetUp
    // then fails on it.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    // Audio is optional: if the device does not open, sonido stays null and the steps that play or
    // halt sound are skipped.
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) == 0) {
        Mix_AllocateChannels(16);
        const std::string w = wav(44100);
        sonido = Mix_LoadWAV_RW(SDL_RWFromConstMem(w.data(), int(w.size())), 1);
    }
    TTF_Init();
}

void MundoMenu::TearDownTestSuite() {
    TTF_Quit();
    if (sonido) {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(sonido);
        sonido = nullptr;
        Mix_CloseAudio();
    }
    SDL_Quit();
    screen = nullptr;
}

std::string MundoMenu::datosDeOrigen() { return carpetaDatos(); }

void MundoMenu::SetUp() {
    ASSERT_NE(screen, nullptr);
    const std::string datos = datosDeOrigen();
    carpetas_.reset(new CarpetasDeJuego());
    // Links working/data to the shared folder, so each test reads the same archives without
    // building them again.
    if (symlink(datos.c_str(), (carpetas_->trabajo() + "/data").c_str()) != 0) ADD_FAILURE() << "data";
    mkdir((carpetas_->home() + "/.zambomelon").c_str(), 0755);
    carpetas_->entrar();
    SDL_FillRect(screen, nullptr, 0);
    // Drops events left queued by an earlier test, which the menu would otherwise read on its
    // first tick.
    vaciarEventos();
}

void MundoMenu::TearDown() {
    // The menu was given pantalla as a unique_ptr, so pantalla is not deleted here.
    delete menu;
    menu = nullptr;
    fuente.unLoadFuente();
    if (sonido) Mix_HaltChannel(-1);
    vaciarEventos();
    carpetas_.reset();
}

void MundoMenu::escribirOpciones(const std::string& lineas) {
    escribir(carpetas_->home() + "/.zambomelon/opciones.dat", lineas);
}

void MundoMenu::escribirPuntuaciones(const std::string& lineas) {
    escribir(carpetas_->home() + "/.zambomelon/puntuaciones.dat", lineas);
}

std::string MundoMenu::leerOpciones() { return leer(carpetas_->home() + "/.zambomelon/opciones.dat"); }

void MundoMenu::crearMenu() {
    configuracion.reset(new Configuracion());
    // Everything printed while configuring and building the menu lands in salida; an empty salida
    // means every picture loaded.
    salida = salidaDe([&] {
        configuracion->configurar();
        pantalla = new PantallaDePrueba();
        pantalla->screen = screen;
        pantalla->fuente = &fuente;
        pantalla->configuracion = configuracion.get();
        pantalla->sonidoCarga = sonido;
        // Ownership of pantalla passes to the menu here; the fixture keeps the raw pointer only to
        // read its calls.
        menu = new Opciones(std::unique_ptr<ServiciosMenu>(pantalla));
    });
}

void MundoMenu::dibujar(int n) {
    for (int i = 0; i < n; i++) menu->dibujar();
}

int MundoMenu::tick() {
    int r = 0;
    salidaDe([&] { r = menu->escena(); });
    return r;
}

std::vector<std::string> MundoMenu::llamadas() {
    std::vector<std::string> l;
    // Swapping leaves pantalla's list empty, so the next call returns only what happened after
    // this one.
    l.swap(pantalla->llamadas);
    return l;
}

void moverRaton() {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 10;
    SDL_PushEvent(&e);
}

}  // namespace mundomenu
