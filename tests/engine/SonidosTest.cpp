// Sounds: their play windows on their own clock and channel, with the mixer
// open on the dummy audio driver.
#include <gtest/gtest.h>

#include "Escena.h"

using namespace escena;

namespace {

// Fixture with a long sound, a short one and a broken entry in the archive, plus a short plain WAV
// file on disk.
class SonidosTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        archivo("t.zin", {{"largo.zsog", wav(44100 * 20)}, {"corto.zsog", wav(4410)}, {"roto.zsog", "RIFFroto"}});
        escribir("plano.wav", wav(4410));
    }
    void abrirMezclador() {
        // 44100 Hz, signed 16-bit little-endian, stereo, with a 4096-sample buffer.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
        // Sixteen channels set the limit that the channel test runs into.
        Mix_AllocateChannels(16);
        // Nothing ends or fades while the test looks: the channels change
        // only by the calls the animation makes.
        SDL_PauseAudio(1);
    }
    void TearDown() override {
        // Mix_QuerySpec is nonzero only while the mixer is open, so the mixer is closed here only
        // if a test left it open.
        if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
        EscenaTest::TearDown();
    }

    static std::string sonido(const char* nombre, const char* archivo, const std::string& esquemas,
                              const char* volumen = "volumen=\"100\"") {
        return std::string("<object name=\"") + nombre + "\" type=\"sound\"><data file=\"" + archivo + "\" " +
               volumen + "/><sounds>" + esquemas + "</sounds></object>";
    }
};

TEST_F(SonidosTest, PlayWindowsFadesAndLoops) {
    abrirMezclador();
    auto a = cargar("<a>" + sonido("s", "largo.zsog",
                                   "<sound cycle-in=\"10\" cycle-out=\"50\" time-fadeout=\"500\"/>"
                                   "<sound cycle-in=\"80\" cycle-out=\"90\" time-fadein=\"1000\" loops=\"-1\"/>") +
                    "</a>");
    Mix_Chunk* chunk = a->sonidos[0]->getChunk();
    ASSERT_NE(chunk, nullptr);
    // A volume of −1 only reads the chunk's volume.
    EXPECT_EQ(Mix_VolumeChunk(chunk, -1), 100);
    for (int ciclo = 0; ciclo <= 90; ciclo++) {
        a->DrawAnimation();
        if (ciclo == 9) {
            EXPECT_EQ(Mix_Playing(0), 0);
        }
        if (ciclo == 10) {
            EXPECT_EQ(Mix_Playing(0), 1);
            EXPECT_EQ(Mix_GetChunk(0), chunk);
            EXPECT_EQ(Mix_FadingChannel(0), MIX_NO_FADING);
        }
        if (ciclo == 50) {
            // At cycle-out 50 the sound has a fade-out time, so the channel fades instead of
            // halting.
            EXPECT_EQ(Mix_FadingChannel(0), MIX_FADING_OUT);
        }
        if (ciclo == 80) {
            EXPECT_EQ(Mix_Playing(0), 1);
            EXPECT_EQ(Mix_FadingChannel(0), MIX_FADING_IN);
        }
        if (ciclo == 89) {
            EXPECT_EQ(Mix_Playing(0), 1);
        }
    }
    // The second scheme has no fade-out, so cycle 90 halts it at once. After 91 calls the sound's
    // clock reads 91.
    EXPECT_EQ(Mix_Playing(0), 0) << "halted at once at cycle 90";
    EXPECT_EQ(a->sonidos[0]->getCiclo(), 91);
}

TEST_F(SonidosTest, ChannelsFollowCreationOrderUpToTheMixersChannels) {
    abrirMezclador();
    std::string guion = "<a>";
    // Seventeen sounds with schemes, plus a second "s1" without any, make 18 objects against 16
    // channels. s16 and the repeated s1 get no channel.
    for (int i = 0; i < 17; i++)
        guion += sonido(("s" + std::to_string(i)).c_str(), "corto.zsog", "<sound cycle-in=\"0\" cycle-out=\"5\"/>");
    guion += sonido("s1", "corto.zsog", "") + "</a>";
    std::unique_ptr<SDL_Animation> a = cargar(guion);
    ASSERT_EQ(a->sonidos.size(), 18u);
    // Channels follow creation order, so the third sound plays on channel 2.
    EXPECT_EQ(a->sonidos[2]->getCanalAudio(), 2);
    EXPECT_EQ(a->sonidos[1]->getNumEsquemas(), 1) << "a scheme for a repeated name goes to the first";
    EXPECT_EQ(a->sonidos[17]->getNumEsquemas(), 0);
    std::string salida = salidaDe([&] {
        a->DrawAnimation();
        a->DrawAnimation();
    });
    EXPECT_EQ(Mix_GetChunk(2), a->sonidos[2]->getChunk());
    // Over two calls, each sound without a channel prints its line once.
    EXPECT_EQ(salida, "El sonido s16 no tiene canal de audio\nEl sonido s1 no tiene canal de audio\n");
}

TEST_F(SonidosTest, TheSoundClockSkipsWaitsAndStartJumps) {
    abrirMezclador();
    // The animation starts at cycle 50 and stops at 52 to wait for a key.
    auto a = cargar("<a><begin-animation cycle=\"50\"/><stop cycle=\"52\"/><control/>" +
                    sonido("s", "largo.zsog", "<sound cycle-in=\"0\" cycle-out=\"100\"/>") + "</a>");
    a->DrawAnimation();
    EXPECT_EQ(Mix_Playing(0), 1) << "its cycle 0 plays at the first call, whatever the start cycle";
    a->DrawAnimation();
    // Seven calls in all: the animation reaches 52 and then waits.
    for (int i = 0; i < 5; i++) a->DrawAnimation();
    EXPECT_EQ(a->ciclo, 52);
    EXPECT_EQ(a->sonidos[0]->getCiclo(), 2) << "frozen while waiting";
    pulsarTecla(SDLK_SPACE);
    a->DrawAnimation();
    // Space ends the wait, and the sound's clock moves again.
    EXPECT_EQ(a->sonidos[0]->getCiclo(), 3);
}

// Each failure prints its own lines and no more: an entry that cannot be
// read printed an empty "Musica no cargada: " after its own line.
TEST_F(SonidosTest, LoadingFailuresKeepTheSoundSilent) {
    struct {
        bool mezclador;
        const char* archivo;
        std::vector<std::string> lineas;  // each line's beginning; SDL's error text follows
    } casos[] = {
        {false, "largo.zsog", {"Musica no cargada: Audio device hasn't been opened"}},
        {true, "falta.zsog", {"Error al descomprimir sonido!"}},
        {true, "roto.zsog", {"Musica no cargada: "}},
        {true, "falta.wav", {"El sonido no ha podido ser cargado: "}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        if (c.mezclador) abrirMezclador();
        std::unique_ptr<SDL_Animation> a;
        std::string salida = salidaDe([&] {
            a = cargar("<a><end cycle=\"3\"/>" + sonido("s", c.archivo, "<sound cycle-in=\"0\" cycle-out=\"2\"/>") +
                       "</a>");
        });
        std::vector<std::string> lineas;
        // Splits the output into lines, and each line must end in a newline.
        for (size_t i = 0, fin; i < salida.size(); i = fin + 1) {
            fin = salida.find('\n', i);
            ASSERT_NE(fin, std::string::npos) << "every line ends: " << salida;
            lineas.push_back(salida.substr(i, fin - i));
        }
        ASSERT_EQ(lineas.size(), c.lineas.size()) << salida;
        // An rfind from position 0 returning 0 is a starts-with test.
        for (size_t i = 0; i < lineas.size(); i++) EXPECT_EQ(lineas[i].rfind(c.lineas[i], 0), 0u) << lineas[i];
        // When an expected line ends in a space, SDL's error text must follow it. For example,
        // "Musica no cargada: " must be longer on output. Otherwise the line must match exactly.
        EXPECT_EQ(lineas.back().size() > c.lineas.back().size(), c.lineas.back().back() == ' ')
            << "SDL's error text after the colon: " << lineas.back();
        EXPECT_EQ(a->sonidos[0]->getChunk(), nullptr);
        // A sound that failed to load does not keep the animation from ending at cycle 3.
        EXPECT_EQ(jugar(*a, 5), 3);
        // Closing the mixer here lets the next case decide afresh whether one is open.
        if (c.mezclador) Mix_CloseAudio();
    }

    auto a = cargar("<a></a>");
    // A scheme for a name with no sound is only reported.
    std::string salida = salidaDe([&] { a->addEsquema("nadie", 0, 1, 0, 0, 0); });
    EXPECT_EQ(salida, "El nombre nadie no corresponde a ningún sonido\n");
}

TEST_F(SonidosTest, AMixerClosedUnderAPlayingAnimationSilencesItsSounds) {
    abrirMezclador();
    auto a = cargar("<a>" + sonido("s", "corto.zsog", "<sound cycle-in=\"1\" cycle-out=\"2\"/>") + "</a>");
    ASSERT_NE(a->sonidos[0]->getChunk(), nullptr);
    a->DrawAnimation();
    Mix_CloseAudio();
    // After the mixer closes, calls print nothing. The clock reads 4 after one call plus three.
    std::string salida = salidaDe([&] { EXPECT_EQ(jugar(*a, 3), 0); });
    EXPECT_EQ(salida, "");
    EXPECT_EQ(a->sonidos[0]->getCiclo(), 4) << "its clock goes on";
}

TEST_F(SonidosTest, PlainFilesAndTheDefaultVolume) {
    abrirMezclador();
    auto a = cargar("<a>" + sonido("s", "plano.wav", "", "") + "</a>");
    ASSERT_NE(a->sonidos[0]->getChunk(), nullptr);
    // With no volumen attribute, the chunk's volume is 0.
    EXPECT_EQ(Mix_VolumeChunk(a->sonidos[0]->getChunk(), -1), 0) << "no volumen: volume 0";
}

}  // namespace
