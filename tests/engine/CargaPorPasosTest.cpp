// A script read by steps, as the radio reads a ringing call's conversation
// a few pieces a frame: each step makes no more than its pieces (an
// animation's frames one by one), and the player it ends with is the one a
// load at once makes, with the same lines for what is missing.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "Escena.h"
#include "ParserXML.h"

using namespace escena;

namespace {

// Six pieces: a picture, an animation of three frames (the last one not in
// the archive), a text and a layer.
std::string seisPiezas() {
    const std::string motion = "<motion><cycle begin=\"0\" end=\"50\"/><coord-begin x=\"10\" y=\"10\"/></motion>";
    return std::string("<a><end cycle=\"50\"/>") +
           "<object name=\"foto\" type=\"image\"><data file=\"p.zimp\"/>" + motion + "</object>" +
           "<object name=\"anim\" type=\"animation\"><data cycles-between-frames=\"1\" rotation-circle=\"true\"/>"
           "<frames><frame file=\"q.zimp\"/><frame file=\"p.zimp\"/><frame file=\"falta.zimp\"/></frames>" +
           motion + "</object>" +
           "<object name=\"dicho\" type=\"text\"><data text=\"Hola|adiós\" font-ttf=\"" + fuenteVera +
           "\" font-size=\"20\" fgR=\"255\" fgG=\"255\" fgB=\"255\"/>" + motion + "</object>" +
           "<object name=\"fundido\" type=\"foreground\"><foreground red=\"0\" green=\"0\" blue=\"0\"/>"
           "<motion><cycle begin=\"40\" end=\"50\"/><fade-in cycles=\"10\"/></motion></object></a>";
}
const int piezasDelGuion = 6;

class CargaPorPasosTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        archivo("t.zin", {{"p.zimp", bmpSolido(20, 20, 255, 0, 0)}, {"q.zimp", bmpSolido(20, 20, 0, 0, 255)}});
    }

    std::unique_ptr<SDL_Animation> empezar(const std::string& xml) {
        auto a = std::make_unique<SDL_Animation>(pantalla, 640, 480);
        a->inVariable("fuente", fuenteVera);
        a->empezarCarga(xml, "t.zin");
        return a;
    }
};

// Steps of 1, 2 and 4 pieces: none makes more, the animation's frames come
// in different steps, and the end is the player and the lines of a load at
// once.
TEST_F(CargaPorPasosTest, EachStepMakesItsPiecesAndTheEndIsTheLoadAtOnce) {
    for (int n : {1, 2, 4}) {
        SCOPED_TRACE(n);
        std::unique_ptr<SDL_Animation> deUnaVez;
        const std::string lineasDeUnaVez = salidaDe([&] { deUnaVez = cargar(seisPiezas()); });
        ASSERT_EQ(deUnaVez->getPiezas(), piezasDelGuion);
        ASSERT_NE(lineasDeUnaVez.find("falta.zimp"), std::string::npos) << lineasDeUnaVez;
        auto a = empezar(seisPiezas());
        EXPECT_EQ(a->getPiezas(), 0) << "nothing is read before the first step";
        std::vector<long long> porPaso;  // pieces made by each step
        std::vector<size_t> objetos;     // objects made after each step
        bool acabada = false;
        const std::string lineas = salidaDe([&] {
            while (!acabada && porPaso.size() < 20) {
                const long long antes = a->getPiezas();
                acabada = a->continuarCarga(n);
                porPaso.push_back(a->getPiezas() - antes);
                objetos.push_back(a->objetos.size());
            }
        });
        ASSERT_TRUE(acabada);
        EXPECT_TRUE(a->cargaTerminada());
        for (size_t k = 0; k < porPaso.size(); k++) EXPECT_LE(porPaso[k], n) << "step " << k;
        EXPECT_EQ(porPaso.size(), size_t((piezasDelGuion + n - 1) / n + (piezasDelGuion % n == 0 ? 1 : 0)));
        if (n == 1) {
            EXPECT_EQ(objetos[1], 1u) << "the animation's first frame is read, the animation not made yet";
        }
        EXPECT_EQ(lineas, lineasDeUnaVez);
        EXPECT_FALSE(a->guionFallido);
        ASSERT_EQ(a->objetos.size(), deUnaVez->objetos.size());
        for (size_t i = 0; i < a->objetos.size(); i++)
            EXPECT_EQ(a->objetos[i]->getFramesCargados(), deUnaVez->objetos[i]->getFramesCargados()) << i;
        EXPECT_TRUE(fotograma(*a, 2) == fotograma(*deUnaVez, 2));
        EXPECT_TRUE(hayColor(pantalla, RGB{255, 0, 0})) << "the picture is drawn";
        for (int ciclos : {1, 42}) EXPECT_TRUE(fotograma(*a, ciclos) == fotograma(*deUnaVez, ciclos)) << ciclos;
    }
}

// An animation named as an object made before it gives its frames to that
// object, as a load at once does: its pictures are read when it ends.
TEST_F(CargaPorPasosTest, AnAnimationWithATakenNameIsReadAsAtOnce) {
    const std::string xml = "<a><object name=\"x\" type=\"animation\"><frames><frame file=\"p.zimp\"/></frames></object>"
                            "<object name=\"x\" type=\"animation\"><frames><frame file=\"q.zimp\"/>"
                            "<frame file=\"falta.zimp\"/></frames></object></a>";
    std::unique_ptr<SDL_Animation> deUnaVez;
    const std::string lineasDeUnaVez = salidaDe([&] { deUnaVez = cargar(xml); });
    auto a = empezar(xml);
    const std::string lineas = salidaDe([&] {
        for (int k = 0; k < 10 && !a->continuarCarga(1); k++) {
        }
    });
    EXPECT_EQ(lineas, "") << "the second x's pictures are not read";
    EXPECT_EQ(lineasDeUnaVez, "");
    EXPECT_EQ(a->getPiezas(), 1);
    EXPECT_EQ(deUnaVez->getPiezas(), 1);
    ASSERT_EQ(a->objetos.size(), 2u);
    EXPECT_EQ(a->objetos[1]->getFramesCargados(), 0) << "the first x took them, full";
}

TEST_F(CargaPorPasosTest, TheFirstCycleFinishesTheLoad) {
    auto a = empezar(seisPiezas());
    salidaDe([&] { a->continuarCarga(1); });
    std::unique_ptr<SDL_Animation> deUnaVez;
    salidaDe([&] { deUnaVez = cargar(seisPiezas()); });
    std::vector<Uint8> dibujado;
    salidaDe([&] { dibujado = fotograma(*a, 2); });
    EXPECT_TRUE(a->cargaTerminada());
    EXPECT_EQ(a->getPiezas(), piezasDelGuion);
    EXPECT_TRUE(dibujado == fotograma(*deUnaVez, 2));
}

TEST_F(CargaPorPasosTest, AScriptThatIsNotWellFormedFailsByStepsAsAtOnce) {
    std::string xml = seisPiezas();
    xml.insert(xml.size() - 4, "<b>");  // never closed
    auto a = empezar(xml);
    const std::string salida = salidaDe([&] {
        for (int k = 0; k < 10 && !a->continuarCarga(1); k++) {
        }
    });
    EXPECT_TRUE(a->cargaTerminada());
    EXPECT_TRUE(a->guionFallido);
    EXPECT_NE(salida.find("Error realizando el parse"), std::string::npos) << salida;
    EXPECT_TRUE(a->DrawAnimation()) << "it ends at once, as a script read at once";
}

}  // namespace
