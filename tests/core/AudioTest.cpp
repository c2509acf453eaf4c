// Sound and music: loading the sound archive, volumes, channels, the
// intercom ring, and a game without a mixer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "comun/Vigilante.h"
#include "Audio.h"
#include "LecturaSonidos.h"
#include "Ayudas.h"
#include "Configuracion.h"

using namespace ayudas;

namespace {

// Option (M music, S effects) and factor of each chunk, as the sound table
// gives them.
const char* const volumenes =
    "M40 M50 M50 M50 M40 M40 M60 M30 S30 S45 M40 M50 S40 S40 S35 S25 S25 S25 S25 S25 "
    "S25 S25 S25 S25 S25 S30 S30 S70 S70 S25 S10 S25 S25 S25 S25 S25 S25 S25 S25 S25 "
    "S25 S25 S25 S12 S10 S10 S10 S10 S50 S15 S8 S15 M60 S25 S25 S25 S25 S45 S55 S55 S55";

const char* const nombres[Audio::numSonidos] = {
    "fase1", "fase2", "fase3", "final1", "final2", "final3", "opciones", "barco", "bombapoderes",
    "explosion_pajaros", "marinera", "carnaval", "compuertas_cerrar", "compuertas_abrir", "silbidos",
    "desact_poder0", "desact_poder1", "desact_poder2", "ag_vidagratis", "ag_poder", "ag_disparo_laser",
    "ag_disparo_triple", "act_bomba0", "act_bomba1", "act_clonacion", "act_escudo", "act_amarillo", "exp_jefes",
    "exp_grande", "castanuelas", "intercom", "muerte_0", "muerte_1", "muerte_2", "muerte_3", "muerte_4", "muerte_5",
    "muerte_6", "muerte_7", "muerte_8", "muerte_9", "muerte_10", "muerte_11", "explosion", "disparo", "click", "beep",
    "beep1", "explosion_agua", "explosion_caseta", "pop", "agregador", "sirenas", "invisibilidad", "superescudo",
    "clonacion0", "clonacion1", "mareola", "energiatope0", "energiatope1", "energiatope2"};

const int libre = -1;
struct Efecto {
    int efecto, chunk, canal;
};
const Efecto efectos[] = {
    {EfectoSonido::disparo, 44, 1},           {EfectoSonido::explosion, 43, 2},
    {EfectoSonido::click, 45, libre},         {EfectoSonido::beep, 46, libre},
    {EfectoSonido::beep1, 47, libre},         {EfectoSonido::bombapoderes, 8, 5},
    {EfectoSonido::explosion_agua, 48, libre}, {EfectoSonido::explosion_caseta, 49, libre},
    {EfectoSonido::agregador, 51, libre},     {EfectoSonido::pop, 50, libre},
    {EfectoSonido::clonacion0, 55, 3},        {EfectoSonido::invisibilidad, 53, 3},
    {EfectoSonido::superescudo, 54, 3},       {EfectoSonido::sirenas, 52, 4},
    {EfectoSonido::explosion_pajaros, 9, libre}, {EfectoSonido::castanuelas, 29, 6},
    {EfectoSonido::muerte_0, 31, 8},          {EfectoSonido::compuertas_cerrar, 12, libre},
    {EfectoSonido::compuertas_abrir, 13, libre}, {EfectoSonido::muerte_1, 32, 8},
    {EfectoSonido::exp_grande, 28, libre},    {EfectoSonido::exp_jefes, 27, libre},
    {EfectoSonido::silbidos, 14, libre},      {EfectoSonido::ag_vidagratis, 18, 8},
    {EfectoSonido::ag_poder, 19, 8},          {EfectoSonido::ag_disparo_laser, 20, 8},
    {EfectoSonido::mareola, 57, 3},           {EfectoSonido::energiatope0, 58, 3},
    {EfectoSonido::muerte_2, 33, 8},          {EfectoSonido::muerte_7, 38, 8},
    {EfectoSonido::muerte_11, 42, 8},         {EfectoSonido::energiatope1, 59, 3},
    {EfectoSonido::energiatope2, 60, 3},      {EfectoSonido::ag_disparo_triple, 21, 8},
    {EfectoSonido::clonacion1, 56, 3},        {EfectoSonido::act_bomba0, 22, 3},
    {EfectoSonido::act_bomba1, 23, 3},        {EfectoSonido::act_escudo, 25, 3},
    {EfectoSonido::act_amarillo, 26, 3},      {EfectoSonido::act_clonacion, 24, 3},
    {EfectoSonido::desact_poder0, 15, 3},     {EfectoSonido::desact_poder1, 16, 3},
    {EfectoSonido::desact_poder2, 17, 3},
};

int lineasQueEmpiezan(const std::string& texto, const std::string& prefijo) {
    std::istringstream in(texto);
    std::string linea;
    int n = 0;
    while (std::getline(in, linea)) n += linea.rfind(prefijo, 0) == 0;
    return n;
}

class AudioTest : public ::testing::Test {
protected:
    // With the mixer paused a fade-in never leaves volume 0, and the mixer
    // fades out no silent channel: as if the fade-in had gone on.
    static void fundidoAvanzado(int canal) { Mix_Volume(canal, MIX_MAX_VOLUME); }

    // The sound archive in data/ of a fresh working folder; `sin` lists the
    // chunks left out and `rotos` the ones whose entry is no sound.
    void crearArchivo(const std::set<int>& sin = {}, const std::set<int>& rotos = {}) {
        mkdir((dir_.ruta() + "/data").c_str(), 0755);
        EntradasRar entradas;
        for (int i = 0; i < Audio::numSonidos; i++) {
            if (sin.count(i)) continue;
            const std::string entrada = std::string(nombres[i]) + ".zsog";
            ASSERT_STREQ(Audio::entradaSonido(i), entrada.c_str());
            std::string bytes = wav(2000 + i);
            if (rotos.count(i)) {
                // No sound at all, or a sound file cut short after its header.
                if (i % 2)
                    bytes.assign(100, 'x');
                else
                    bytes.resize(30);
            }
            entradas.push_back({entrada, bytes});
        }
        ASSERT_TRUE(archivoRar(dir_.ruta() + "/data/sonidos.zso", entradas));
    }
    void TearDown() override {
        if (audio_) audio_->unLoadSonido();
        SDL_Quit();
    }
    // The mixer opened and every sound loaded; what loading printed.
    std::string abrir() {
        EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio_.reset(new Audio(&configuracion_));
        return salidaDe([&] {
            audio_->initSonido();
            audio_->cargarSonido();
        });
    }
    // The same with only the effects and the menu's tune decoded, from the
    // entries `leidas` read ahead when given.
    std::string abrirSinMusicas(LecturaSonidos* leidas = nullptr) {
        EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio_.reset(new Audio(&configuracion_));
        return salidaDe([&] {
            audio_->initSonido();
            audio_->cargarSonidoSinMusicas(leidas);
        });
    }
    Mix_Chunk* chunk(int i) { return audio_->sonidos[i]; }
    int volumen(int i) { return Mix_VolumeChunk(chunk(i), -1); }

    DirectorioTemporal dir_;
    CarpetaDeTrabajo cd_{dir_.ruta()};
    Configuracion configuracion_;  // the defaults, in memory
    std::unique_ptr<Audio> audio_;
};

TEST_F(AudioTest, LoadsEverySoundAtTheOptionVolumes) {
    crearArchivo();
    EXPECT_EQ(abrir(), "");
    for (int i = 0; i < Audio::numSonidos; i++) EXPECT_NE(chunk(i), nullptr) << nombres[i];

    std::istringstream tabla(volumenes);
    std::vector<std::string> filas{std::istream_iterator<std::string>(tabla), {}};
    ASSERT_EQ(filas.size(), size_t(Audio::numSonidos));
    for (int musica : {0, 1, 2, 3})
        for (int sonido : {0, 1, 2, 3}) {
            configuracion_.actualizarOpcion("vol_musica", musica);
            configuracion_.actualizarOpcion("vol_sonido", sonido);
            audio_->establecerVolumenes();
            for (int i = 0; i < Audio::numSonidos; i++) {
                const int opcion = filas[i][0] == 'M' ? musica : sonido;
                const int esperado = std::min(128, opcion * std::stoi(filas[i].substr(1)));
                EXPECT_EQ(volumen(i), esperado) << nombres[i] << " M" << musica << " S" << sonido;
            }
        }
    // Hand-edited options may hold anything.
    configuracion_.actualizarOpcion("vol_musica", -7);
    configuracion_.actualizarOpcion("vol_sonido", 2000000000);
    audio_->establecerVolumenes();
    EXPECT_EQ(volumen(0), 0);
    EXPECT_EQ(volumen(44), 128);
}

TEST_F(AudioTest, EffectsPlayOnTheirChannels) {
    crearArchivo();
    abrir();
    SDL_PauseAudio(1);  // nothing ends while the test looks
    for (const Efecto& e : efectos) {
        Mix_HaltChannel(-1);
        audio_->playSonido(e.efecto);
        const int canal = e.canal == libre ? 0 : e.canal;
        EXPECT_EQ(Mix_Playing(-1), 1) << nombres[e.chunk];
        EXPECT_TRUE(Mix_Playing(canal)) << nombres[e.chunk];
        EXPECT_EQ(Mix_GetChunk(canal), chunk(e.chunk)) << nombres[e.chunk];
    }
    Mix_HaltChannel(-1);
    for (int nada : {int(EfectoSonido::sinSonido), 51, -1, 1000}) {
        audio_->playSonido(nada);
        EXPECT_EQ(Mix_Playing(-1), 0) << nada;
    }

    // A free-channel effect takes the lowest silent channel, fixed ones included.
    audio_->playSonido(EfectoSonido::click);
    audio_->playSonido(EfectoSonido::click);
    audio_->playSonido(EfectoSonido::explosion);  // channel 2
    audio_->playSonido(EfectoSonido::beep);
    EXPECT_EQ(Mix_GetChunk(3), chunk(46));
    // A fixed channel cuts what it was playing.
    audio_->playSonido(EfectoSonido::muerte_0);
    audio_->playSonido(EfectoSonido::ag_poder);
    EXPECT_EQ(Mix_GetChunk(8), chunk(19));
    EXPECT_EQ(Mix_Playing(-1), 5);
}

TEST_F(AudioTest, MusicOnChannelFifteen) {
    crearArchivo();
    abrir();
    SDL_PauseAudio(1);
    audio_->empezarMusica(Musica::opciones);
    EXPECT_EQ(Mix_GetChunk(15), chunk(6));
    EXPECT_EQ(Mix_FadingChannel(15), MIX_NO_FADING);
    for (int m = Musica::fase1; m <= Musica::final3; m++) {
        audio_->empezarMusica(m);
        EXPECT_EQ(Mix_GetChunk(15), chunk(m - 1)) << m;
        EXPECT_EQ(Mix_FadingChannel(15), MIX_FADING_IN) << m;
    }
    for (int nada : {7, 9, -1}) {
        audio_->empezarMusica(nada);
        EXPECT_EQ(Mix_GetChunk(15), chunk(5)) << nada;
    }
    fundidoAvanzado(15);
    audio_->terminarMusica();
    EXPECT_EQ(Mix_FadingChannel(15), MIX_FADING_OUT);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioTest, SecondaryMusicLowersTheMusicUnderItAndPutsItBack) {
    crearArchivo();
    abrir();
    SDL_PauseAudio(1);
    struct Caso {
        int musica, chunkSecundario, chunkBajado;
    } casos[] = {{Musica::carnaval, 11, 2}, {Musica::marinera, 10, 5}};
    for (const Caso& c : casos) {
        audio_->empezarMusica(Musica::fase3);
        const int antes = volumen(c.chunkBajado);
        audio_->empezarMusicaSecundaria(c.musica);
        EXPECT_EQ(Mix_GetChunk(9), chunk(c.chunkSecundario));
        EXPECT_EQ(Mix_FadingChannel(9), MIX_FADING_IN);
        EXPECT_EQ(volumen(c.chunkBajado), 50);
        EXPECT_EQ(Mix_FadingChannel(15), MIX_FADING_IN);  // the music goes on
        fundidoAvanzado(9);
        audio_->terminarMusicaSecundaria();
        EXPECT_EQ(Mix_FadingChannel(9), MIX_FADING_OUT);
        EXPECT_EQ(volumen(c.chunkBajado), antes);
        EXPECT_EQ(volumen(1), 100);
        Mix_HaltChannel(-1);
    }
    audio_->empezarMusica(Musica::fase2);
    fundidoAvanzado(15);
    audio_->empezarMusicaSecundaria(Musica::barco);
    EXPECT_EQ(Mix_GetChunk(9), chunk(7));
    EXPECT_EQ(Mix_FadingChannel(15), MIX_FADING_OUT);
    Mix_HaltChannel(-1);
    audio_->empezarMusicaSecundaria(3);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, TheIntercomRingStopsAtOnce) {
    crearArchivo();
    abrir();
    SDL_PauseAudio(1);
    audio_->empezarIntercom();
    EXPECT_EQ(Mix_GetChunk(7), chunk(30));
    EXPECT_TRUE(Mix_Playing(7));
    audio_->terminarIntercom();
    EXPECT_FALSE(Mix_Playing(7));
}

TEST_F(AudioTest, TwoThousandRingsAndStopsWithTheMixerRunning) {
    // Stopping the ring with a fade of 0 ms made the mixer's thread divide by
    // zero whenever it mixed in the same millisecond. A small buffer makes it
    // mix every few milliseconds.
    crearArchivo();
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 256), 0) << Mix_GetError();
    Mix_AllocateChannels(Audio::numCanales);
    audio_.reset(new Audio(&configuracion_));
    audio_->cargarSonido();
    for (int i = 0; i < 2000; i++) {
        audio_->empezarIntercom();
        audio_->playSonido(EfectoSonido::disparo);
        SDL_Delay(1);
        audio_->terminarIntercom();
        EXPECT_FALSE(Mix_Playing(7));
    }
}

TEST_F(AudioTest, MissingAndDamagedEntries) {
    crearArchivo({2, 6, 30}, {44, 45});
    const std::string salida = abrir();
    EXPECT_NE(salida.find("Error al descomprimir!: data/sonidos.zso, fase3.zsog\nMusica no cargada: "),
              std::string::npos)
        << salida;
    EXPECT_NE(salida.find("Error al descomprimir!: data/sonidos.zso, opciones.zsog\n"
                          "M\xC3\xBAsica de opciones no cargada: "),
              std::string::npos)
        << salida;
    EXPECT_NE(salida.find("Error al descomprimir!: data/sonidos.zso, intercom.zsog\n"), std::string::npos);
    EXPECT_EQ(lineasQueEmpiezan(salida, "Error al descomprimir"), 3);
    EXPECT_EQ(lineasQueEmpiezan(salida, "Musica no cargada: "), 1);
    EXPECT_EQ(chunk(44), nullptr);  // not a sound: nothing of its own printed
    EXPECT_EQ(chunk(45), nullptr);
    // Null chunks: no volume is set on them and they play nothing.
    audio_->empezarMusicaSecundaria(Musica::carnaval);
    audio_->terminarMusicaSecundaria();
    audio_->empezarIntercom();
    audio_->empezarMusica(Musica::opciones);
    audio_->playSonido(EfectoSonido::disparo);
    EXPECT_FALSE(Mix_Playing(7));
    EXPECT_FALSE(Mix_Playing(15));
    EXPECT_FALSE(Mix_Playing(1));
}

TEST_F(AudioTest, TheGameGoesOnWithoutAMixer) {
    crearArchivo();
    struct Caso {
        const char* que;
        const char* driver;
        bool abrir;
    } casos[] = {{"an audio driver that fails", "ninguno", true}, {"the mixer never opened", "dummy", false}};
    for (const Caso& c : casos) {
        VariableEntorno driver("SDL_AUDIODRIVER", c.driver);
        SDL_Init(SDL_INIT_AUDIO);
        Audio audio(&configuracion_);
        const std::string salida = salidaDe([&] {
            if (c.abrir) audio.initSonido();
            audio.cargarSonido();
        });
        EXPECT_EQ(lineasQueEmpiezan(salida, "No se puede iniciar SDL_MIXER: "), c.abrir ? 1 : 0) << c.que;
        EXPECT_EQ(lineasQueEmpiezan(salida, "Musica no cargada: "), 6) << c.que;
        EXPECT_EQ(lineasQueEmpiezan(salida, "M\xC3\xBAsica de opciones no cargada: "), 1) << c.que;
        for (Mix_Chunk* ch : audio.sonidos) EXPECT_EQ(ch, nullptr);
        // Every call a level, a boss part or the menu makes.
        audio.establecerVolumenes();
        for (int m = -1; m <= 10; m++) audio.empezarMusica(m);
        for (int m = 6; m <= 10; m++) {
            audio.empezarMusicaSecundaria(m);
            audio.terminarMusicaSecundaria();
        }
        audio.empezarIntercom();
        audio.terminarIntercom();
        for (int e = -1; e <= 51; e++) audio.playSonido(e);
        audio.terminarMusica();
        audio.unLoadSonido();
        SDL_Quit();
    }
}

// The factor of chunk i in the sound table.
int factor(int i) {
    std::istringstream tabla(volumenes);
    std::string fila;
    for (int k = 0; k <= i; k++) tabla >> fila;
    return std::stoi(fila.substr(1));
}

// Tunes by chunk: the menu's, then fase1 to final3, barco, marinera, carnaval.
const int musicas[] = {6, 0, 1, 2, 3, 4, 5, 7, 10, 11};

// The tunes each level decodes at its start: its music, the songs of its
// script, and the menu's; its boss's come with the boss, and `enJuego`
// (mission 3's carnival) once play has begun.
struct MusicasNivel {
    int nivel;
    std::set<int> chunks, enJuego;
} musicasNivel[] = {
    {0, {6, 0}, {}},
    {1, {6, 0}, {}},
    {2, {6, 1, 7}, {}},
    {3, {6, 2}, {11}},
};

TEST_F(AudioTest, WithoutTunesOnlyTheMenusIsDecodedAndEachMissionDecodesItsOwn) {
    crearArchivo();
    EXPECT_EQ(abrirSinMusicas(), "");
    for (int i = 0; i < Audio::numSonidos; i++) {
        const bool musica = std::count(std::begin(musicas), std::end(musicas), i) > 0;
        EXPECT_EQ(chunk(i) != nullptr, !musica || i == 6) << nombres[i];
        EXPECT_EQ(audio_->musicaPendiente(i), musica && i != 6) << nombres[i];
    }
    // Levels in any order, each after another: only its tunes (and the
    // menu's) are decoded, at the option volumes.
    configuracion_.actualizarOpcion("vol_musica", 3);
    audio_->establecerVolumenes();
    for (int vuelta = 0; vuelta < 2; vuelta++)
        for (const MusicasNivel& n : {musicasNivel[3], musicasNivel[1], musicasNivel[2], musicasNivel[0]}) {
            SCOPED_TRACE(n.nivel);
            EXPECT_EQ(salidaDe([&] { audio_->prepararMusicas(n.nivel); }), "");
            for (int i : musicas) {
                EXPECT_EQ(chunk(i) != nullptr, n.chunks.count(i) > 0) << nombres[i];
                if (chunk(i)) {
                    EXPECT_EQ(int(chunk(i)->alen), (2000 + i) * 4) << nombres[i];
                    EXPECT_EQ(volumen(i), std::min(128, 3 * factor(i))) << nombres[i];
                }
            }
            EXPECT_NE(chunk(44), nullptr);
        }
    audio_->prepararMusicas(-1);
    for (int i : musicas) EXPECT_EQ(chunk(i) != nullptr, i == 6) << nombres[i];
}

// Once play has begun, each frame's call starts the decoding of a tune left
// for play aside and puts it in place once decoded; the mission's tunes stay.
TEST_F(AudioTest, TheTunesLeftForPlayAreDecodedAsideOnceItHasBegun) {
    crearArchivo();
    abrirSinMusicas();
    for (const MusicasNivel& n : musicasNivel) {
        SCOPED_TRACE(n.nivel);
        EXPECT_EQ(salidaDe([&] { audio_->prepararMusicas(n.nivel); }), "");
        for (int i : n.enJuego) EXPECT_TRUE(audio_->musicaPendiente(i)) << nombres[i];
        std::set<int> decodificadas;
        comun::Vigilante vigilante("una musica que no se decodifica en juego");
        while (decodificadas.size() < n.chunks.size() + n.enJuego.size()) {
            audio_->prepararMusicasEnJuego(n.nivel);
            std::this_thread::yield();
            decodificadas.clear();
            for (int i : musicas)
                if (chunk(i)) decodificadas.insert(i);
        }
        std::set<int> todas = n.chunks;
        todas.insert(n.enJuego.begin(), n.enJuego.end());
        EXPECT_EQ(decodificadas, todas);
        for (int i : n.enJuego) EXPECT_EQ(volumen(i), std::min(128, 2 * factor(i))) << nombres[i];
    }
}

// A decoder that a test program sets takes every decoding: the load's, on
// its threads, and those aside in play.
std::atomic<int> decodificaciones{0};
Mix_Chunk* contarDecodificacion(int, SDL_RWops* rw) {
    decodificaciones++;
    return Mix_LoadWAV_RW(rw, 1);
}

TEST_F(AudioTest, ADecoderATestProgramSetsDecodesEveryChunk) {
    struct Decodificador {
        Decodificador() { Audio::decodificador = contarDecodificacion; }
        ~Decodificador() { Audio::decodificador = nullptr; }
    } decodificador;
    decodificaciones = 0;
    crearArchivo();
    auto decodificados = [this] {
        int n = 0;
        for (int i = 0; i < Audio::numSonidos; i++) n += chunk(i) != nullptr;
        return n;
    };
    abrirSinMusicas();
    EXPECT_GT(decodificados(), 40);
    EXPECT_EQ(decodificaciones, decodificados()) << "the load";
    salidaDe([&] { audio_->prepararMusicas(3); });
    EXPECT_EQ(decodificaciones, decodificados()) << "the mission's tunes";
    comun::Vigilante vigilante("una musica que no se decodifica en juego");
    while (!chunk(11)) {
        audio_->prepararMusicasEnJuego(3);
        std::this_thread::yield();
    }
    EXPECT_EQ(decodificaciones, decodificados()) << "the tune decoded aside";
}

// A new load of the mission being played, its parade tune decoded aside or
// still being decoded, holds the tunes a first load holds; play decodes
// that tune again.
TEST_F(AudioTest, ALoadOfTheMissionBeingPlayedFreesTheTunesDecodedInPlay) {
    crearArchivo();
    abrirSinMusicas();
    const MusicasNivel& n = musicasNivel[3];
    auto decodificadas = [&] {
        std::set<int> d;
        for (int i : musicas)
            if (chunk(i)) d.insert(i);
        return d;
    };
    auto jugarHastaDecodificar = [&] {
        comun::Vigilante vigilante("una musica que no se decodifica en juego");
        while (decodificadas().size() < n.chunks.size() + n.enJuego.size()) {
            audio_->prepararMusicasEnJuego(n.nivel);
            std::this_thread::yield();
        }
    };
    for (const bool aMedias : {false, true}) {
        SCOPED_TRACE(aMedias ? "decoding" : "decoded");
        audio_->prepararMusicas(n.nivel);
        if (aMedias)
            audio_->prepararMusicasEnJuego(n.nivel);  // started, perhaps not done
        else
            jugarHastaDecodificar();
        EXPECT_EQ(salidaDe([&] { audio_->prepararMusicas(n.nivel); }), "");
        EXPECT_EQ(decodificadas(), n.chunks);
        for (int i : n.enJuego) EXPECT_TRUE(audio_->musicaPendiente(i)) << nombres[i];
        jugarHastaDecodificar();
        for (int i : n.enJuego) EXPECT_EQ(volumen(i), std::min(128, 2 * factor(i))) << nombres[i];
    }
}

// Entries read ahead on their own thread load the same chunks, with the
// same lines, as entries read by the load itself: missing and damaged ones
// too, tunes that wait among them.
TEST_F(AudioTest, EntriesReadAheadLoadAsEntriesReadByTheLoad) {
    crearArchivo({2, 6, 30}, {1, 44, 45});
    auto carga = [&](bool adelantada) {
        std::unique_ptr<LecturaSonidos> leidas(adelantada ? new LecturaSonidos() : nullptr);
        std::string salida = abrirSinMusicas(leidas.get());
        for (int i = 0; i < Audio::numSonidos; i++)
            salida += std::to_string(chunk(i) ? int(chunk(i)->alen) : -1) + (audio_->musicaPendiente(i) ? "p " : " ");
        audio_->unLoadSonido();
        audio_.reset();
        SDL_Quit();
        return salida;
    };
    const std::string leida = carga(false);
    EXPECT_NE(leida.find("Error al descomprimir"), std::string::npos) << leida;
    EXPECT_EQ(carga(true), leida);
}

TEST_F(AudioTest, ATuneAskedForBeforeItsMissionDecodedItStillPlays) {
    crearArchivo();
    abrirSinMusicas();
    SDL_PauseAudio(1);
    struct Caso {
        int musica, chunk, canal;
        bool secundaria;
    } casos[] = {
        {Musica::fase1, 0, 15, false},   {Musica::final3, 5, 15, false},   {Musica::carnaval, 11, 9, true},
        {Musica::marinera, 10, 9, true}, {Musica::barco, 7, 9, true},
    };
    for (const Caso& c : casos) {
        Mix_HaltChannel(-1);
        ASSERT_TRUE(audio_->musicaPendiente(c.chunk)) << nombres[c.chunk];
        if (c.secundaria)
            audio_->empezarMusicaSecundaria(c.musica);
        else
            audio_->empezarMusica(c.musica);
        ASSERT_NE(chunk(c.chunk), nullptr) << nombres[c.chunk];
        EXPECT_FALSE(audio_->musicaPendiente(c.chunk));
        EXPECT_EQ(Mix_GetChunk(c.canal), chunk(c.chunk)) << nombres[c.chunk];
        EXPECT_TRUE(Mix_Playing(c.canal)) << nombres[c.chunk];
    }
}

// The boss's start of each mission, as its scenes drive the sound: the
// mission's tune fading out, the script's song still playing (mission 2's
// ship) or over (mission 3's carnival).
TEST_F(AudioTest, TheBossTunesTakeTheMissionTunesPlacesAndANewStartBringsThemBack) {
    crearArchivo();
    abrirSinMusicas();
    SDL_PauseAudio(1);
    struct Caso {
        int nivel, fase, chunkFase, secundaria, chunkSecundaria, chunkJefe, chunkFiesta;
        bool secundariaSuena;
    } casos[] = {
        {1, Musica::fase1, 0, -1, -1, 3, -1, false},
        {2, Musica::fase2, 1, Musica::barco, 7, 4, -1, true},
        {3, Musica::fase3, 2, Musica::carnaval, 11, 5, 10, false},
    };
    auto decodificada = [&](int c) { return c >= 0 && chunk(c) != nullptr; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        EXPECT_EQ(salidaDe([&] { audio_->prepararMusicas(c.nivel); }), "");
        EXPECT_TRUE(decodificada(c.chunkFase));
        EXPECT_TRUE(audio_->musicaPendiente(c.chunkJefe));
        audio_->empezarMusica(c.fase);
        fundidoAvanzado(15);
        if (c.secundaria >= 0) {
            audio_->empezarMusicaSecundaria(c.secundaria);
            fundidoAvanzado(9);
            // The ship's song fades the mission's tune out; the carnival's ends.
            if (c.secundariaSuena) {
                Mix_HaltChannel(15);
            } else {
                audio_->terminarMusicaSecundaria();
                Mix_HaltChannel(9);
            }
        }

        // The boss's start: a tune still playing or fading stays.
        audio_->terminarMusica();
        const bool faseSuena = Mix_Playing(15) != 0;
        EXPECT_EQ(salidaDe([&] { audio_->prepararMusicasJefe(c.nivel); }), "");
        EXPECT_EQ(decodificada(c.chunkFase), faseSuena);
        if (c.chunkSecundaria >= 0) {
            EXPECT_EQ(decodificada(c.chunkSecundaria), c.secundariaSuena);
        }

        // The boss's tune, ready when the versus ends, takes channel 15.
        EXPECT_EQ(salidaDe([&] { audio_->empezarMusica(c.fase + 3); }), "");
        ASSERT_TRUE(decodificada(c.chunkJefe));
        EXPECT_EQ(Mix_GetChunk(15), chunk(c.chunkJefe));
        EXPECT_EQ(volumen(c.chunkJefe), std::min(128, 2 * factor(c.chunkJefe)));
        if (c.chunkFiesta >= 0) {
            EXPECT_FALSE(decodificada(c.chunkFiesta)) << "one boss tune at a time";
        }
        audio_->prepararMusicasJefe(c.nivel);
        EXPECT_FALSE(decodificada(c.chunkFase));
        EXPECT_TRUE(audio_->musicaPendiente(c.chunkFase));
        if (c.chunkFiesta >= 0) {
            audio_->empezarMusicaSecundaria(Musica::marinera);
            ASSERT_TRUE(decodificada(c.chunkFiesta));
            EXPECT_EQ(Mix_GetChunk(9), chunk(c.chunkFiesta));
            EXPECT_EQ(volumen(c.chunkJefe), 50);
        }

        // A new start of the same mission: its own tunes again, the boss's freed.
        Mix_HaltChannel(-1);
        EXPECT_EQ(salidaDe([&] { audio_->prepararMusicas(c.nivel); }), "");
        EXPECT_TRUE(decodificada(c.chunkFase));
        // Mission 3's carnival waits for play to begin.
        EXPECT_TRUE(c.chunkSecundaria < 0 || decodificada(c.chunkSecundaria) == (c.nivel != 3));
        EXPECT_TRUE(audio_->musicaPendiente(c.chunkJefe));
        EXPECT_TRUE(c.chunkFiesta < 0 || audio_->musicaPendiente(c.chunkFiesta));
        audio_->empezarMusica(c.fase);
        EXPECT_EQ(Mix_GetChunk(15), chunk(c.chunkFase));
        Mix_HaltChannel(-1);
    }
}

TEST_F(AudioTest, ADamagedTuneGetsItsLineWhenDecodedAndOnlyOnce) {
    crearArchivo({2}, {1, 4, 6});
    const std::string carga = abrirSinMusicas();
    // A tune that could not be read has its lines at once; the menu's is
    // decoded with the effects.
    EXPECT_NE(carga.find("Error al descomprimir!: data/sonidos.zso, fase3.zsog\nMusica no cargada: "),
              std::string::npos)
        << carga;
    EXPECT_EQ(lineasQueEmpiezan(carga, "M\xC3\xBAsica de opciones no cargada: "), 1) << carga;
    EXPECT_EQ(lineasQueEmpiezan(carga, "Musica no cargada: "), 1) << carga;

    const std::string mision2 = salidaDe([&] { audio_->prepararMusicas(2); });
    EXPECT_EQ(lineasQueEmpiezan(mision2, "Musica no cargada: "), 1) << mision2;  // fase2
    EXPECT_EQ(chunk(1), nullptr);
    EXPECT_NE(chunk(7), nullptr);
    const std::string jefe2 = salidaDe([&] {
        audio_->prepararMusicasJefe(2);
        audio_->empezarMusica(Musica::final2);
    });
    EXPECT_EQ(lineasQueEmpiezan(jefe2, "Musica no cargada: "), 1) << jefe2;  // final2
    EXPECT_EQ(chunk(4), nullptr);
    const std::string otraVez = salidaDe([&] {
        audio_->prepararMusicas(3);
        audio_->prepararMusicas(2);
        audio_->prepararMusicasJefe(2);
        audio_->empezarMusica(Musica::fase2);
        audio_->empezarMusica(Musica::final2);
        audio_->empezarMusica(Musica::fase3);
    });
    EXPECT_EQ(otraVez, "");
    EXPECT_FALSE(Mix_Playing(15));
}

}  // namespace
