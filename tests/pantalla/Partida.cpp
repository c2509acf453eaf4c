/*
 * Builds, once per test program, a throwaway data folder of solid-colour pictures, short sounds,
 * tiny animations and copied fonts, and gives each test a working folder whose data entries link
 * to it. A test then calls crearPantalla, pasarPortada or empezarMision, each doing any earlier
 * step not yet done, and drives the loop with pasada while reading pixels, sound channels and
 * simulated buttons. TearDown frees the screen, then SDL, then the folders.
 */
#include "Partida.h"

#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <vector>

#include "Audio.h"
#include "Joystick.h"
#include "Juego.h"

using namespace ayudas;

namespace partida {

namespace {

// One archive entry: a picture of w by h pixels filled with `color`, stored under `entrada`.
struct Dibujo {
    const char* entrada;
    int w, h;
    Uint32 color;
};

// A failed archive write is recorded as a non-fatal failure, so the rest of the data is still
// built.
void archivo(const std::string& ruta, const EntradasRar& entradas) { EXPECT_TRUE(archivoRar(ruta, entradas)); }

void archivoDeDibujos(const std::string& ruta, const std::vector<Dibujo>& dibujos) {
    EntradasRar entradas;
    for (const Dibujo& d : dibujos) entradas.push_back({d.entrada, bmp(d.w, d.h, d.color)});
    archivo(ruta, entradas);
}

void copiar(const std::string& origen, const std::string& destino) {
    std::ifstream in(origen, std::ios::binary);
    std::ofstream out(destino, std::ios::binary);
    out << in.rdbuf();
}

// Takes the first of three system fonts that exists, else the data pack's own font.
std::string fuenteDelSistema() {
    for (const char* f : {"/usr/share/fonts/truetype/ttf-bitstream-vera/VeraBd.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (existe(f)) return f;
    return DATA_DIR "/gilgon__.zttf";
}

void construirDatos(const std::string& d) {
    using namespace color;
    archivoDeDibujos(d + "/miscelanea.zim",
                     {{"cargando.zimp", 640, 480, 0x1E1E1E},
                      {"caja.zimp", 300, 160, caja},
                      {"fondo_sel_poderes.zimp", 300, 150, fondoSelPoderes},
                      {"escudo_off.zimp", 40, 40, iconoOff[0]},
                      {"escudo_on.zimp", 40, 40, iconoOn[0]},
                      {"bomba_off.zimp", 40, 40, iconoOff[1]},
                      {"bomba_on.zimp", 40, 40, iconoOn[1]},
                      {"clonacion_off.zimp", 40, 40, iconoOff[2]},
                      {"clonacion_on.zimp", 40, 40, iconoOn[2]},
                      {"amarillo_off.zimp", 40, 40, iconoOff[3]},
                      {"amarillo_on.zimp", 40, 40, iconoOn[3]},
                      {"shispa_0.zimp", 8, 8, 0xFF8000},
                      {"shispa_1.zimp", 8, 8, 0xFF8000},
                      {"shispa_2.zimp", 8, 8, 0xFF8000},
                      {"negro.zimp", 640, 480, negro},
                      {"logo_ar.zimp", 520, 240, 0x282878},
                      {"logo_ab.zimp", 520, 240, 0x287828},
                      {"estela_bomba.zimp", 520, 40, 0xFAFAFA},
                      {"barra_carga.zimp", 210, 16, 0x00FF00},
                      {"borde_barra.zimp", 220, 24, 0x808080},
                      {"barra_carga_fin.zimp", 4, 16, 0xFFFFFF}});
    archivoDeDibujos(d + "/textos.zim", {{"txt_salir.zimp", 120, 20, txtSalir},
                                         {"txt_continuar.zimp", 120, 20, txtContinuar},
                                         {"txt_escondio.zimp", 160, 20, txtEscondio},
                                         {"txt_fracasada.zimp", 160, 20, txtFracasada},
                                         {"txt_pausa.zimp", 100, 20, txtPausa},
                                         {"txt_si_sel.zimp", 40, 20, txtSiSel},
                                         {"txt_si_nosel.zimp", 40, 20, txtSiNoSel},
                                         {"txt_no_sel.zimp", 40, 20, txtNoSel},
                                         {"txt_no_nosel.zimp", 40, 20, txtNoNoSel}});
    EntradasRar sonidos;
    // One sound per slot, named by Audio::entradaSonido, so a chunk number is its place in this
    // archive.
    for (int i = 0; i < Audio::numSonidos; i++) sonidos.push_back({Audio::entradaSonido(i), wav(441)});
    archivo(d + "/sonidos.zso", sonidos);
    // The cover ends at cycle 3, well within the ten passes pasarPortada allows.
    archivo(d + "/portada.zin",
            {{"portada.zxml", "<animacion><background cycle=\"0\" red=\"200\" green=\"40\" blue=\"40\"/>"
                             "<end cycle=\"3\"/></animacion>"}});
    // Intros for phases 0 to 3, each ending at cycle 1.
    for (int n = 0; n <= 3; n++)
        archivo(d + "/intro_fase" + std::to_string(n) + ".zin",
                {{"intro.zxml", "<animacion><end cycle=\"1\"/></animacion>"}});
    // The menu's own pictures, as the data pack makes them.
    copiar(DATA_DIR "/opciones.zim", d + "/opciones.zim");
    const std::string fuente = fuenteDelSistema();
    // One font file is copied under all four names the game loads.
    for (const char* f : {"verabd.zttf", "gilgon__.zttf", "kmkdspb_.zttf", "toontime.zttf"}) copiar(fuente, d + "/" + f);
}

}  // namespace

// Function-local statics with call_once fill the folder on the first call only, even from several
// threads. Every later call returns the same path, which lasts until the program exits.
const std::string& carpetaDatos() {
    static DirectorioTemporal dir;
    static std::once_flag hecho;
    std::call_once(hecho, [] { construirDatos(dir.ruta()); });
    return dir.ruta();
}

::testing::AssertionResult colorCerca(Uint32 real, Uint32 esperado, int tolerancia) {
    // Checks the three low bytes one by one and ignores the top byte. With tolerance 2, 0x3E669D
    // against 0x3F679B differs by 1, 1 and 2 and passes, while 0x3E669A differs by 3 in blue and
    // fails.
    for (int d = 0; d < 24; d += 8) {
        const int a = int(real >> d & 0xFF), b = int(esperado >> d & 0xFF);
        if (a - b > tolerancia || b - a > tolerancia)
            return ::testing::AssertionFailure() << std::hex << "0x" << real << " no es 0x" << esperado;
    }
    return ::testing::AssertionSuccess();
}

void PartidaTest::SetUp() {
    const std::string datos = datosDeOrigen();
    carpetas_.reset(new CarpetasDeJuego());
    // A data folder of its own, so that a game without HOME keeps its
    // files here; every fixture file is a link.
    const std::string data = carpetas_->trabajo() + "/data";
    mkdir(data.c_str(), 0755);
    // If the source folder cannot be opened, no links are made and no failure is added.
    if (DIR* d = opendir(datos.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            // A link that cannot be made is reported by its name, and the loop goes on with the
            // next entry.
            if (symlink((datos + "/" + n).c_str(), (data + "/" + n).c_str()) != 0) ADD_FAILURE() << n;
        }
        closedir(d);
    }
    // Entered only once the links exist.
    carpetas_->entrar();
}

void PartidaTest::TearDown() {
    delete p;
    p = nullptr;
    SDL_Quit();
    carpetas_.reset();
}

void PartidaTest::crearPantalla() {
    // Start-up output is kept so that a failed screen creation shows it.
    salidaInicio = salidaDe([&] { p = new Pantalla(); });
    ASSERT_NE(p->screen, nullptr) << salidaInicio;
    // A speed of 0 lets each pass run without waiting for a tick.
    p->setVelocidadJuego(0);
    p->empezarBucle();
    vaciarEventos();
}

void PartidaTest::pasarPortada() {
    if (!p) crearPantalla();
    salidaDe([&] {
        // At most ten passes; if the cover is still running, the assertion below fails.
        for (int i = 0; i < 10 && p->estado == EstadoPantalla::enPortada; i++) pasada();
    });
    ASSERT_EQ(p->estado, EstadoPantalla::enOpciones);
    vaciarEventos();
}

void PartidaTest::empezarMision(int nivel) {
    if (!p || p->estado == EstadoPantalla::enPortada) pasarPortada();
    salidaDe([&] {
        p->initSpriteNivel(nivel);
        p->iniciarPantalla();
        p->iniciarJuego();
        p->juego->establecerContinue();
        p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
        p->empezarMusicaFase();
    });
    // The state is set by hand after the calls, as the menu would leave it.
    p->estado = EstadoPantalla::enJuego;
    vaciarEventos();
}

// A channel with no chunk, or with one that is not among the loaded sounds, gives -1.
int PartidaTest::chunkEnCanal(int canal) {
    Mix_Chunk* c = Mix_GetChunk(canal);
    for (int i = 0; i < Audio::numSonidos; i++)
        if (c && p->audio->sonidos[i] == c) return i;
    return -1;
}

bool PartidaTest::sonoEnAlgunCanal(int chunk) {
    for (int canal = 0; canal < Audio::numCanales; canal++)
        if (chunkEnCanal(canal) == chunk) return true;
    return false;
}

// Only bit `boton` changes, so other held buttons stay held; boton 2 uses mask 0x4.
void PartidaTest::sostenerBoton(int boton, bool sostenido) {
    if (sostenido)
        p->joystick->botonesSimulados |= 1u << boton;
    else
        p->joystick->botonesSimulados &= ~(1u << boton);
}

}  // namespace partida
