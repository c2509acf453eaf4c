// Every file of the data pack missing, cut short, with bytes flipped or
// replaced by a FIFO, in turn: the game prints its lines and goes on, or ends cleanly; it never
// crashes or hangs. The real game runs headless over a data folder whose
// other files are links to the built pack, one main-loop pass at a time:
// start-up, cover, common load and menu, then the start of the mission that
// uses the file and, where the file is read there, a radio conversation and
// the boss part up to the diary.
#include <SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "Intercom.h"
#include "Juego.h"
#include "Pantalla.h"
#include "comun/Eventos.h"
#include "comun/Vigilante.h"

using namespace ayudas;

namespace {

// The parts of a mission that the road plays besides its start.
namespace Parte {
enum : int { nada = 0, conversacion = 1, jefe = 2 };
}

// Where the game reads each file. One read before the menu (`alInicio`)
// gets a start-up of its own for every damage; the others share one game,
// kept from case to case, and the mission is loaded again for each damage.
// Mission -1: no part of the game reads the file yet (its road is mission 0's).
struct Archivo {
    const char* nombre;
    bool alInicio;
    int mision;
    int partes;
};
const Archivo archivos[] = {
    {"portada.zin", true, 0, Parte::nada},
    {"verabd.zttf", true, 0, Parte::nada},
    {"gilgon__.zttf", true, 0, Parte::nada},
    {"kmkdspb_.zttf", true, -1, Parte::nada},
    {"opciones.zim", true, 0, Parte::nada},
    {"miscelanea.zim", true, 0, Parte::nada},
    {"textos.zim", true, 0, Parte::nada},
    {"sonidos.zso", true, 1, Parte::jefe},
    {"barra.zim", true, 0, Parte::nada},
    {"explosiones.zim", true, 0, Parte::nada},
    {"balas.zim", true, 0, Parte::nada},
    {"agregadores.zim", true, 0, Parte::nada},
    {"zambomelon.zim", true, 0, Parte::nada},
    {"ene_generales.zim", true, 0, Parte::nada},
    {"tiempo.zim", true, 0, Parte::nada},
    {"fondos.zim", true, 0, Parte::nada},
    {"intercom.zim", true, 1, Parte::conversacion},
    {"toontime.zttf", false, 1, Parte::conversacion},
    {"conversaciones.zc", false, 1, Parte::conversacion},
    {"comojugar.zim", false, 0, Parte::nada},
    {"intro_fase0.zin", false, 0, Parte::nada},
    {"mapa1.zma", false, 1, Parte::nada},
    {"nubes.zma", false, 1, Parte::nada},
    {"ene_fase.zim", false, 1, Parte::nada},
    {"intro_fase1.zin", false, 1, Parte::nada},
    {"jefe1.zim", false, 1, Parte::jefe},
    {"final1.zim", false, 1, Parte::jefe},
    {"vs_fase1.zvs", false, 1, Parte::jefe},
    {"diario_fase1.zvs", false, 1, Parte::jefe},
    {"mapa2.zma", false, 2, Parte::nada},
    {"intro_fase2.zin", false, 2, Parte::nada},
    {"elcano.zim", false, 2, Parte::nada},
    {"final2.zim", false, 2, Parte::jefe},
    {"jefe2.zim", false, 2, Parte::jefe},
    {"mapaagua.zma", false, 2, Parte::jefe},
    {"vs_fase2.zvs", false, 2, Parte::jefe},
    {"diario_fase2.zvs", false, 2, Parte::jefe},
    {"mapa3.zma", false, 3, Parte::nada},
    {"intro_fase3.zin", false, 3, Parte::nada},
    {"carrozas.zim", false, 3, Parte::nada},
    {"jefe3.zim", false, 3, Parte::jefe},
    {"final3.zim", false, 3, Parte::jefe},
    {"vs_fase3.zvs", false, 3, Parte::jefe},
    {"diario_fase3.zvs", false, 3, Parte::jefe},
};

void PrintTo(const Archivo& a, std::ostream* os) { *os << a.nombre; }

namespace Dano {
enum : int { falta = 0, cortado = 1, volteado = 2, tuberia = 3 };
}
const char* const nombresDano[] = {"falta", "cortado", "volteado", "tuberia"};

std::vector<char> leerTodo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The file in the working data folder, damaged: removed, cut to half its
// size, with a byte flipped in every 2 KiB after the first 2 KiB, or a FIFO
// in its place (which must not block the game). A new file each time:
// nothing the game keeps of the old one is taken for it.
void danar(const std::string& ruta, const std::string& original, int dano) {
    unlink(ruta.c_str());
    if (dano == Dano::falta) return;
    if (dano == Dano::tuberia) {
        mkfifo(ruta.c_str(), 0644);
        return;
    }
    std::vector<char> bytes = leerTodo(original);
    if (dano == Dano::cortado) bytes.resize(bytes.size() / 2);
    if (dano == Dano::volteado)
        for (size_t i = 2048; i < bytes.size(); i += 2048) bytes[i] = char(~bytes[i]);
    std::ofstream(ruta, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The case in progress, named by a watchdog that ends the program.
char casoEnCurso[160];

// One call of the game, bounded alone: a load or a pass may be slow in an
// instrumented build, and the road holds many of them. A call that hangs
// ends the test program with the case's name and what the game printed,
// instead of waiting for the time limit of the whole test.
struct Llamada : comun::Vigilante {
    Llamada() : comun::Vigilante(casoEnCurso) {}
};

// The lines of `salida` that name `nombre`.
std::vector<std::string> lineasCon(const std::string& salida, const std::string& nombre) {
    std::vector<std::string> v;
    size_t inicio = 0;
    while (inicio < salida.size()) {
        size_t fin = salida.find('\n', inicio);
        if (fin == std::string::npos) fin = salida.size();
        const std::string linea = salida.substr(inicio, fin - inicio);
        if (linea.find(nombre) != std::string::npos) v.push_back(linea);
        inicio = fin + 1;
    }
    return v;
}

class DatosDanadosTest : public ::testing::TestWithParam<Archivo> {
protected:
    static void SetUpTestSuite() {
        carpetas_.reset(new CarpetasDeJuego());
        mkdir((carpetas_->trabajo() + "/data").c_str(), 0755);
        for (const std::string& n : archivosDelPack()) enlazar(n);
        carpetas_->entrar();
    }
    static void TearDownTestSuite() {
        salidaDe([&] { cerrar(); });
        carpetas_.reset();
    }
    // The game goes on to the next case unless this one failed.
    void TearDown() override {
        if (HasFailure()) salidaDe([&] { cerrar(); });
    }

    static std::vector<std::string> archivosDelPack() {
        std::vector<std::string> n;
        if (DIR* d = opendir(DATA_DIR)) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') n.push_back(e->d_name);
            closedir(d);
        }
        return n;
    }
    static void enlazar(const std::string& nombre) {
        const std::string destino = carpetas_->trabajo() + "/data/" + nombre;
        unlink(destino.c_str());
        ASSERT_EQ(symlink((std::string(DATA_DIR) + "/" + nombre).c_str(), destino.c_str()), 0) << nombre;
    }
    static void cerrar() {
        Llamada l;
        delete p;
        p = nullptr;
        SDL_Quit();
    }
    static bool sigue() { return p && p->screen && !p->getSalir(); }
    // One pass of the main loop; a message screen waits for a key, which
    // it gets.
    bool pasadas(int n) {
        for (int i = 0; i < n && sigue(); i++) {
            if (p->estado == EstadoPantalla::enMensaje) comun::pulsarTecla(SDLK_RETURN);
            Llamada l;
            p->pasada();
        }
        return sigue();
    }
    // Gameplay frames of the boss part: the animations read the keys.
    bool escenas(int n) {
        for (int i = 0; i < n && sigue(); i++) {
            Llamada l;
            p->Escena();
        }
        return sigue();
    }

    // Start-up, the cover ended by a key, the common load and the menu.
    bool arrancar() {
        {
            Llamada l;
            p = new Pantalla();
            if (!sigue()) return false;
            p->setVelocidadJuego(0);
            p->empezarBucle();
        }
        comun::vaciarEventos();
        if (!pasadas(1)) return false;
        comun::pulsarTecla(SDLK_SPACE);
        for (int i = 0; i < 400 && sigue() && p->estado == EstadoPantalla::enPortada; i++) pasadas(1);
        return pasadas(2);
    }

    // Back to no mission loaded, as after the common load: the next start
    // reads its mission's files anew.
    static void descargarMision() {
        Llamada l;
        p->unLoadSpriteNivel(p->juego->getNivel());
        p->juego->setNivel(Nivel::sinNivel);
    }

    // The mission started as the menu starts it, its intro ended by a key.
    bool empezarMision(int mision) {
        comun::pulsarTecla(SDLK_ESCAPE);
        {
            Llamada l;
            p->initSpriteNivel(mision);
            Mix_HaltChannel(-1);
            p->iniciarPantalla();
            p->iniciarJuego();
            p->juego->establecerContinue();
            p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
            p->empezarMusicaFase();
        }
        p->estado = mision == Nivel::nivelComoJugar ? EstadoPantalla::enComoJugar : EstadoPantalla::enJuego;
        comun::vaciarEventos();
        return pasadas(5);
    }

    // A call of the mission answered, its conversation ended by a key.
    bool conversar(int mision) {
        {
            Llamada l;
            p->intercom->abrirIntercom(mision, 1, p->audio);
        }
        p->intercom->variante = 0;
        comun::pulsarTecla(SDLK_SPACE);
        if (!pasadas(1)) return false;
        // A key hangs up from the conversation's first cycle on.
        while (sigue() && p->estado == EstadoPantalla::enIntercom && p->intercom->leyendoConversacion()) {
            {
                Llamada l;
                p->intercom->esperarLectura();
            }
            if (!pasadas(1)) return false;
        }
        comun::pulsarTecla(SDLK_ESCAPE);
        for (int i = 0; i < 50 && sigue() && p->estado == EstadoPantalla::enIntercom; i++) pasadas(1);
        return sigue();
    }

    // The boss part as the mission script starts it: the versus scene
    // (ended by a key), the fight, the boss's defeat and what follows it,
    // up to the diary.
    bool jefe(int mision) {
        void (Pantalla::*inicio[])() = {nullptr, &Pantalla::initFinalNivel1, &Pantalla::initFinalNivel2,
                                        &Pantalla::initFinalNivel3};
        {
            Llamada l;
            (p->*inicio[mision])();
        }
        p->setCiclos(p->getFinal() + 38);
        if (!escenas(2)) return false;
        comun::pulsarTecla(SDLK_ESCAPE);
        if (!escenas(3)) return false;
        comun::vaciarEventos();  // a versus that could not be read leaves its key to the diary
        // The hero flies off, the panels close (the music stops), the diary.
        p->setSalirFase(p->getCiclos());
        p->setCiclos(p->getSalirFase() + 59);
        if (!escenas(2)) return false;
        p->setCiclos(p->getSalirFase() + 99);
        if (!escenas(2)) return false;
        p->setCiclos(p->getSalirFase() + 129);
        return escenas(2);
    }

    bool jugar(const Archivo& a) {
        const int mision = a.mision < 0 ? Nivel::nivelComoJugar : a.mision;
        if (!empezarMision(mision)) return false;
        if ((a.partes & Parte::conversacion) && !conversar(mision)) return false;
        return !(a.partes & Parte::jefe) || jefe(mision);
    }

    // A whole road got where it was going: the mission loaded, the call's
    // player made, the diary's player made. A diary that cannot be read
    // ends at once, and the next mission has begun.
    void comprobarLlegada(const Archivo& a) {
        const int mision = a.mision < 0 ? Nivel::nivelComoJugar : a.mision;
        const int nivel = p->juego->getNivel();
        const bool siguiente = (a.partes & Parte::jefe) && mision < Nivel::nivel3 && nivel == mision + 1;
        if (!siguiente) {
            EXPECT_EQ(nivel, mision);
        }
        if (a.partes & Parte::conversacion) {
            EXPECT_NE(p->intercom->animacion, nullptr);
        }
        if (a.partes & Parte::jefe) {
            EXPECT_NE(p->animacionDiario, nullptr);
        }
    }

    static Pantalla* p;

private:
    static std::unique_ptr<CarpetasDeJuego> carpetas_;
};

Pantalla* DatosDanadosTest::p = nullptr;
std::unique_ptr<CarpetasDeJuego> DatosDanadosTest::carpetas_;

TEST_P(DatosDanadosTest, TheGameGoesOnOrEndsCleanly) {
    const Archivo& a = GetParam();
    const std::string original = std::string(DATA_DIR) + "/" + a.nombre;
    ASSERT_TRUE(existe(original)) << "el pack no tiene " << a.nombre;
    const std::string ruta = "data/" + std::string(a.nombre);
    std::snprintf(casoEnCurso, sizeof casoEnCurso, "%s, al empezar", a.nombre);
    if (a.alInicio) {
        salidaDe([&] { cerrar(); });
    } else if (!sigue()) {
        salidaDe([&] {
            cerrar();
            ASSERT_TRUE(arrancar());
        });
        ASSERT_TRUE(sigue());
    }
    std::vector<std::string> lineasFalta;
    for (int dano : {Dano::falta, Dano::cortado, Dano::volteado, Dano::tuberia}) {
        SCOPED_TRACE(nombresDano[dano]);
        std::snprintf(casoEnCurso, sizeof casoEnCurso, "%s %s", a.nombre, nombresDano[dano]);
        bool entero = false;
        std::string salida;
        if (a.alInicio) {
            danar(ruta, original, dano);
            salida = salidaDe([&] { entero = arrancar() && jugar(a); });
            if (entero) comprobarLlegada(a);
            salidaDe([&] { cerrar(); });
        } else {
            // A mission still loaded would not be read again.
            if (p->juego->getNivel() == a.mision) descargarMision();
            danar(ruta, original, dano);
            salida = salidaDe([&] { entero = jugar(a); });
            if (entero) comprobarLlegada(a);
        }
        enlazar(a.nombre);
        // A game that ended on its way said why; it may not end in silence.
        if (!entero) {
            EXPECT_FALSE(salida.empty());
        }
        // The road reached a reader of the file, and the reader said so.
        if (dano == Dano::falta && a.mision >= 0) {
            EXPECT_NE(salida.find(a.nombre), std::string::npos) << salida;
        }
        // Anything but a regular file is a missing one, said in the same lines.
        if (dano == Dano::falta) lineasFalta = lineasCon(salida, a.nombre);
        if (dano == Dano::tuberia) {
            EXPECT_EQ(lineasCon(salida, a.nombre), lineasFalta);
        }
        // A road cut short leaves no game for the next damage.
        if (a.alInicio) {
        salidaDe([&] { cerrar(); });
    } else if (!sigue()) {
            salidaDe([&] {
                cerrar();
                arrancar();
            });
            ASSERT_TRUE(sigue());
        }
    }
}

std::string nombreDelCaso(const ::testing::TestParamInfo<Archivo>& i) {
    std::string n = i.param.nombre;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Pack, DatosDanadosTest, ::testing::ValuesIn(archivos), nombreDelCaso);

// A file that the pack gains is damaged too: the table names every one.
TEST(DatosDanados, TheTableNamesEveryFileOfThePack) {
    std::set<std::string> enTabla;
    for (const Archivo& a : archivos) enTabla.insert(a.nombre);
    DIR* d = opendir(DATA_DIR);
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') {
            EXPECT_TRUE(enTabla.count(e->d_name)) << e->d_name;
        }
    closedir(d);
}

}  // namespace
