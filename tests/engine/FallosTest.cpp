// Bad scripts, missing pictures and other damaged input: a line is
// printed, nothing crashes, nothing leaks, and the animation goes on or
// ends at once.
#include <gtest/gtest.h>

#include "Escena.h"

using namespace escena;

namespace {


// Each test gets data/t.zin with two 10 x 10 BMPs and a 300-byte entry that is not a picture.
class FallosTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        archivo("t.zin", {{"rojo.zimp", bmpSolido(10, 10, 255, 0, 0)},
                          {"verde.zimp", bmpSolido(10, 10, 0, 255, 0)},
                          {"basura.zimp", std::string(300, '\x5a')}});
    }

    static std::string imagen(const char* nombre, const char* archivo, const char* extra = "") {
        // The object shows from cycle 0 to 50 at the origin. extra is pasted into the data element
        // as it is, for example image-with-alpha.
        return std::string("<object name=\"") + nombre + "\" type=\"image\"><data file=\"" + archivo + "\" " +
               extra + "/><motion><cycle begin=\"0\" end=\"50\"/><coord-begin x=\"0\" y=\"0\"/></motion></object>";
    }
};

TEST_F(FallosTest, AScriptThatCannotBeReadEndsTheAnimationAtOnce) {
    struct {
        const char* nombre;
        std::string texto;
        // The number of objects read before the error. The truncated case keeps its first complete
        // object.
        size_t objetos;
    } casos[] = {
        {"missing (no text)", "", 0},
        {"blank", "  \n ", 0},
        {"not XML", "esto no es un guion", 0},
        {"badly nested", "<a><b></a></b>", 0},
        {"binary", std::string("\x00\xff\x01<a>", 6), 0},
        {"truncated", "<a><object name=\"o\" type=\"image\"><data file=\"rojo.zimp\"/></object><object name=\"p\"", 1},
    };
    for (const auto& c : casos) {
        std::unique_ptr<SDL_Animation> a;
        // salidaDe captures what the load prints, so the parse message can be checked.
        std::string salida = salidaDe([&] { a = cargar(c.texto); });
        EXPECT_NE(salida.find("Error realizando el parse\n"), std::string::npos) << c.nombre << ": " << salida;
        EXPECT_EQ(a->objetos.size(), c.objetos) << c.nombre;
        // Both calls return true because the player is already over. ciclo stays 0, so no cycle
        // ran.
        EXPECT_TRUE(a->DrawAnimation()) << c.nombre;
        EXPECT_TRUE(a->DrawAnimation()) << c.nombre;
        EXPECT_EQ(a->ciclo, 0) << c.nombre << ": nothing was played";
    }
}

TEST_F(FallosTest, APictureThatFailsLeavesItsObjectWithoutIt) {
    // Written as a plain file in the working folder, not into the archive.
    escribir("basura.png", std::string(100, '\x01'));
    struct {
        const char* archivo;
        const char* extra;
        // The exact text expected. It is empty for basura.zimp without alpha, meaning nothing is
        // printed at all.
        const char* linea;
    } casos[] = {
        {"falta.zimp", "", "Error al descomprimir!: data/t.zin - falta.zimp\n"},
        {"basura.zimp", "", ""},
        {"basura.zimp", "image-with-alpha=\"true\"", "No se cargo la imagen: basura.zimp\n"},
        {"falta.png", "", "No se cargo la imagen: falta.png\n"},
        {"basura.png", "image-with-alpha=\"true\"", "No se cargo la imagen: basura.png\n"},
    };
    for (const auto& c : casos) {
        std::unique_ptr<SDL_Animation> a;
        std::string salida = salidaDe([&] {
            a = cargar("<a><end cycle=\"5\"/>" + imagen("mal", c.archivo, c.extra) + "</a>");
        });
        // The whole output is compared, so any extra line fails as well.
        EXPECT_EQ(salida, c.linea) << c.archivo;
        ASSERT_EQ(a->objetos.size(), 1u);
        EXPECT_EQ(a->objetos[0]->getAncho(), 0);
        // Without its picture the object has width 0, yet end cycle="5" still ends the scene on
        // the fifth call.
        EXPECT_EQ(jugar(*a, 10), 5) << c.archivo;
    }

    // From a missing archive too; the rest of the scene still plays.
    std::unique_ptr<SDL_Animation> a;
    // No archive of that name exists, and the message names it together with the entry asked for.
    std::string salida = salidaDe([&] { a = cargar("<a>" + imagen("mal", "rojo.zimp") + "</a>", "falta.zin"); });
    EXPECT_EQ(salida, "Error al descomprimir!: data/falta.zin - rojo.zimp\n");
    a->DrawAnimation();
    a->DrawAnimation();
    // The picture never loaded, so two cycles leave no red on the screen.
    EXPECT_FALSE(hayColor(pantalla, rojo));
}

TEST_F(FallosTest, AnimationsWithMissingOrNoFrames) {
    auto a = cargar(
        "<a><object name=\"hueco\" type=\"animation\"><data cycles-between-frames=\"1\" rotation-circle=\"true\"/>"
        "<frames><frame file=\"rojo.zimp\"/><frame file=\"falta.zimp\"/><frame file=\"verde.zimp\"/></frames>"
        "<motion><cycle begin=\"0\" end=\"50\"/></motion></object>"
        "<object name=\"vacia\" type=\"animation\"><stop-animation cycle=\"3\" frame=\"1\"/>"
        "<motion><cycle begin=\"0\" end=\"50\"/><coord-begin x=\"100\" y=\"100\"/></motion></object>"
        "<object name=\"vacia\" type=\"animation\"><frames><frame file=\"rojo.zimp\"/></frames></object></a>");
    std::vector<RGB> vistos;
    // Each call returns false because the object runs to cycle 50. Pixel (5,5) is sampled after
    // every call.
    for (int i = 0; i < 7; i++) {
        EXPECT_FALSE(a->DrawAnimation());
        vistos.push_back(rgb(pantalla, 5, 5));
    }
    const RGB nada{0, 0, 0};
    EXPECT_EQ(vistos, (std::vector<RGB>{nada, nada, verde, rojo, nada, verde, rojo})) << "the empty frame keeps its turn";
    // The second object named vacia lists frames for a name already defined, and they are expected
    // not to reach objetos[1].
    EXPECT_EQ(a->objetos[1]->getFramesCargados(), 0) << "a frame for a full object is dropped";
}

// The missing mosaic picture leaves the blue fill. The missing foreground picture still shows its
// green during cycles 2 to 4. The third foreground has no segment.
TEST_F(FallosTest, BackgroundsAndForegroundsWithoutPictures) {
    auto a = cargar(
        "<a><object name=\"o\" type=\"image\"><background file=\"falta.zimp\" position=\"mosaic\" red=\"0\" "
        "green=\"0\" blue=\"255\"/></object>"
        "<object name=\"f\" type=\"foreground\"><foreground file=\"falta.png\" red=\"0\" green=\"255\" blue=\"0\"/>"
        "<motion><cycle begin=\"2\" end=\"4\"/></motion></object>"
        "<object name=\"sin\" type=\"foreground\"><foreground red=\"255\"/></object></a>");
    EXPECT_EQ(a->foregrounds.size(), 1u) << "a foreground without a segment makes no layer";
    a->DrawAnimation();
    EXPECT_EQ(rgb(pantalla, 300, 300), (RGB{0, 0, 255}));
    a->DrawAnimation();
    a->DrawAnimation();
    // The third call is cycle 2, where the green layer is drawn with its zero channels raised to
    // 10.
    EXPECT_EQ(rgb(pantalla, 300, 300), (RGB{10, 255, 10}));
}

TEST_F(FallosTest, MessagesForForegroundsWithoutSegmentsAndTextsWithoutFont) {
    std::string salida = salidaDe([&] {
        auto a = cargar("<a><object name=\"capa\" type=\"foreground\"><foreground red=\"9\"/></object>"
                        "<object name=\"t\" type=\"text\"><data text=\"Hola\" font-ttf=\"falta.ttf\" font-size=\"12\"/>"
                        "<motion><cycle begin=\"0\" end=\"9\"/></motion></object>"
                        "<object name=\"u\" type=\"text\"><data text=\"Hola\" font-ttf=\"$fuente$\" font-size=\"0\"/>"
                        "</object></a>");
        // Only t and u count: the foreground capa makes no object.
        EXPECT_EQ(a->objetos.size(), 2u);
        EXPECT_EQ(a->objetos[0]->getAncho(), 0);
        EXPECT_EQ(jugar(*a, 3), 0);
    });
    EXPECT_NE(salida.find("El foreground capa no tiene motion ni location: no se crea\n"), std::string::npos) << salida;
    EXPECT_NE(salida.find("No se pudo escribir el texto del elemento t con la fuente falta.ttf\n"), std::string::npos)
        << salida;
    // No line containing "no corresponde" may appear for these elements.
    EXPECT_EQ(salida.find("no corresponde"), std::string::npos) << salida;
}

TEST_F(FallosTest, LongValuesAreKeptWholeAndOverflowNothing) {
    std::string nombre(40, 'n');
    // Tells the two names apart only by their last character, so a name cut short would merge
    // them.
    std::string otro = std::string(39, 'n') + "m";  // equal in its first 39 characters
    std::string texto(600, 'W');
    std::string ruta = std::string(3000, 'r') + "$fuente$" + std::string(3000, 'r');
    std::unique_ptr<SDL_Animation> a;
    std::string salida = salidaDe([&] {
        a = cargar("<a><variable name=\"" + std::string(200, 'v') + "\" value=\"" + std::string(500, 'w') + "\"/>" +
                       imagen(nombre.c_str(), "rojo.zimp") + imagen(otro.c_str(), "verde.zimp") +
                       "<object name=\"t\" type=\"" + std::string(300, 't') + "\"/>"
                       "<object name=\"x\" type=\"text\"><data text=\"" + texto +
                       "\" font-ttf=\"$fuente$\" font-size=\"8\"/></object>"
                       "<object name=\"r\" type=\"image\"><data file=\"" + ruta + "\"/></object></a>",
                   (std::string(100, 'z') + ".zin").c_str());
    });
    // The object of the 300-character type is not created, so there are four: two images, the text
    // x and r.
    ASSERT_EQ(a->objetos.size(), 4u);
    EXPECT_EQ(a->objetos[0]->getNombre(), nombre);
    EXPECT_EQ(a->objetos[1]->getNombre(), otro);
    // 600 W characters at size 8 give a picture wider than 600 pixels.
    EXPECT_GT(a->objetos[2]->getAncho(), 600);
    EXPECT_EQ(a->outVariable(std::string(200, 'v')), std::string(500, 'w'));
    // $fuente$ is replaced in the middle of a 6008-character path, and the message shows the path
    // whole.
    EXPECT_NE(salida.find("No se cargo la imagen: " + std::string(3000, 'r') + fuenteVera), std::string::npos);
    EXPECT_EQ(jugar(*a, 3), 0);
}

TEST_F(FallosTest, ExtremeCycleValuesDoNotOverflowTheClocks) {
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const int maximo = 2147483647, minimo = -2147483647 - 1;
    struct {
        const char* nombre;
        std::string xml;
        int ciclo;  // the player's and the object's clock after three calls
    } casos[] = {
        {"born at the last cycle",
         "<object name=\"r\" type=\"image\"><data file=\"rojo.zimp\"/><motion><cycle begin=\"2147483647\" "
         "end=\"2147483647\"/></motion></object>",
         3},
        {"started at the last cycle", "<begin-animation cycle=\"2147483647\"/>" + imagen("r", "rojo.zimp"), maximo},
        {"started at the first cycle, with the develop overlay",
         "<begin-animation cycle=\"-2147483648\"/><work value=\"develop\" font-ttf=\"$fuente$\"/>" +
             imagen("r", "rojo.zimp"),
         minimo + 3},
    };
    for (const auto& c : casos) {
        auto a = cargar("<a>" + c.xml + "</a>");
        // In every case, three cycles neither end the scene nor activate the object.
        EXPECT_EQ(jugar(*a, 3), 0) << c.nombre;
        EXPECT_EQ(a->ciclo, c.ciclo) << c.nombre;
        // The object's clock follows the player's clock: 3 from the default start, INT_MAX held
        // without wrapping, and INT_MIN + 3.
        EXPECT_EQ(a->objetos.at(0)->getCiclo(), c.ciclo) << c.nombre;
        EXPECT_EQ(a->objetos[0]->getActivo(), 0) << c.nombre;
    }
}

TEST_F(FallosTest, AHugeZoomIsNotDrawn) {
    auto a = cargar("<a><object name=\"z\" type=\"image\"><data file=\"rojo.zimp\" zoom=\"1000\"/>"
                    "<motion><cycle begin=\"0\" end=\"9\"/></motion></object>"
                    "<object name=\"n\" type=\"image\"><data file=\"verde.zimp\" zoom=\"-2\"/>"
                    "<motion><cycle begin=\"0\" end=\"9\"/><coord-begin x=\"100\" y=\"0\"/></motion></object></a>");
    std::string salida = salidaDe([&] {
        // Three cycles print the zoom message only once, since the whole output is compared.
        for (int i = 0; i < 3; i++) a->DrawAnimation();
    });
    EXPECT_EQ(salida, "El zoom del elemento z es demasiado grande\n");
    EXPECT_FALSE(hayColor(pantalla, rojo));
    // The 10-pixel green picture at factor -2 spans 20 pixels.
    EXPECT_EQ(caja(pantalla, verde).w, 20) << "a negative factor flips and scales";
}

TEST_F(FallosTest, OddTextsAndDevelopWithoutFont) {
    std::string salida = salidaDe([&] {
        // develop is set without a font-ttf.
        auto a = cargar("<a><work value=\"develop\"/>"
                        "<object name=\"t\" type=\"text\"><data text=\"a|b|c\" font-ttf=\"$fuente$\" font-size=\"12\" "
                        "separate-line=\"-100\"/></object>"
                        "<object name=\"u\" type=\"text\"><data text=\"||\" font-ttf=\"$fuente$\" font-size=\"12\"/>"
                        "</object></a>");
        // t is kept, but u, whose text is only separators, is rejected with the empty-paragraph
        // message.
        EXPECT_EQ(a->objetos.size(), 1u);
        EXPECT_EQ(a->objetos[0]->getAncho(), 0) << "lines of no height: no picture";
        EXPECT_EQ(jugar(*a, 3), 0);
    });
    EXPECT_NE(salida.find("El parrafo del elemento u no puede estar vacío\n"), std::string::npos) << salida;
}

TEST_F(FallosTest, TheClearedAreaDoesNotShrinkUnderAClip) {
    auto a = cargar("<a><object name=\"o\" type=\"image\"><background red=\"0\" green=\"255\" blue=\"0\"/></object></a>");
    SDL_Rect juego{0, 0, 520, 480};
    // The first draw runs under a 520-wide clip. Then the column to its right is blacked out.
    SDL_SetClipRect(pantalla, &juego);
    a->DrawAnimation();
    SDL_SetClipRect(pantalla, nullptr);
    SDL_Rect hud{520, 0, 120, 480};
    SDL_FillRect(pantalla, &hud, 0);
    a->DrawAnimation();
    // The second draw, made with no clip, must refill that column green, so the area that is
    // cleared ignores the earlier clip.
    EXPECT_EQ(rgb(pantalla, 600, 100), verde);
}

TEST_F(FallosTest, ANewPlayerPerAnimationFreesEverything) {
    escribir("capa.bmp", bmpSolido(20, 20, 0, 0, 255));
    archivo("s.zin", {{"rojo.zimp", bmpSolido(10, 10, 255, 0, 0)}, {"s.zsog", wav(2000)}});
    // Audio is opened before loading so the sound's chunk can be loaded. It is closed only after
    // every player is gone.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
    Mix_AllocateChannels(16);
    const std::string guion =
        "<a><end cycle=\"8\"/><load file=\"rojo.zimp\"/><stop cycle=\"100\"/>"
        "<control><text-stop text=\"Pulsa\" font-ttf=\"$fuente$\" font-size=\"12\"/></control>"
        "<object name=\"f\" type=\"foreground\"><foreground file=\"capa.bmp\" background-transparent=\"true\"/>"
        "<motion><cycle begin=\"0\" end=\"5\"/><zoom-in cycles=\"2\" factor-begin=\"0.5\" factor-end=\"1\"/>"
        "</motion></object>"
        "<object name=\"r\" type=\"image\"><data file=\"rojo.zimp\" zoom=\"2\"/><background file=\"rojo.zimp\" "
        "position=\"mosaic\"/><motion><cycle begin=\"0\" end=\"8\"/><rotate-in cycles=\"3\" angle-end=\"90\"/>"
        "</motion></object>"
        "<object name=\"s\" type=\"sound\"><data file=\"s.zsog\" volumen=\"64\"/><sounds><sound cycle-in=\"1\" "
        "cycle-out=\"20\"/></sounds></object>"
        "<object name=\"t\" type=\"text\"><data text=\"Uno|Dos\" font-ttf=\"$fuente$\" font-size=\"10\"/></object></a>";
    // Twenty players are made from one script, each freed at the end of its turn. Odd turns play
    // to the end at cycle 8, and even turns are never drawn.
    for (int i = 0; i < 20; i++) {
        std::unique_ptr<SDL_Animation> a = cargar(guion, "s.zin");
        ASSERT_EQ(a->sonidos.size(), 1u);
        ASSERT_NE(a->sonidos[0]->getChunk(), nullptr);
        if (i % 2) {
            EXPECT_EQ(jugar(*a, 20), 8);  // ended players and players never played alike
        }
    }
    Mix_CloseAudio();
}

}  // namespace
