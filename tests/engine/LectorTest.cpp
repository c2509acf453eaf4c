// The script reader: its vocabulary, its defaults and its record rules, one
// small script per case.
#include <gtest/gtest.h>

#include <functional>

#include "Escena.h"
#include "ParserXML.h"

using namespace escena;

namespace {

// One script case: the name becomes the test name, the script is loaded, the check runs on the
// loaded player, and the output must contain the expected line; the empty default matches any
// output because find("") returns 0.
struct Caso {
    const char* nombre;
    std::string xml;
    std::function<void(SDL_Animation&)> comprobar;
    const char* salida = "";  // a line the reader must print
};

// Test names and failure messages show the case's name.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// Callers that pass their own attributes replace both the default name "o" and the animation type.
std::string objeto(const std::string& cuerpo, const char* atributos = "name=\"o\" type=\"animation\"") {
    return std::string("<object ") + atributos + ">" + cuerpo + "</object>";
}

// Every segment built with this wrapper spans cycles 0 to 10, which the cases below rely on for
// end cycles such as 10.
std::string motion(const std::string& hijos) {
    return "<motion><cycle begin=\"0\" end=\"10\"/>" + hijos + "</motion>";
}

// at() throws when the reader built fewer objects or segments than the case expects, so the test
// fails instead of reading past the end.
const Movimiento& segmento(SDL_Animation& a, size_t objeto = 0, size_t n = 0) {
    return a.objetos.at(objeto)->getMovimientos().at(n);
}

// The cases are built once, in a function-local static, and read by ValuesIn when the suite is
// instantiated.
const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"UnnamedObjectsCountEveryType",
         "<a><object type=\"animation\"/><object type=\"desconocido\"/><object type=\"animation\"/></a>",
         [](SDL_Animation& a) {
             // Unnamed objects are named after their place among all object elements, the dropped
             // unknown one included, so the third becomes object2 while only two objects are kept.
             ASSERT_EQ(a.objetos.size(), 2u);
             EXPECT_STREQ(a.objetos[0]->getNombre(), "object0");
             EXPECT_STREQ(a.objetos[1]->getNombre(), "object2");
         }},
        {"TypeOutsideTheVocabularyStillBuildsItsSegments",
         objeto(motion(""), "type=\"desconocido\""),
         [](SDL_Animation& a) { EXPECT_TRUE(a.objetos.empty()); },
         "El nombre object0 no corresponde a ningún elemento\n"},
        {"TwoObjectsOfOneNameSendEverythingToTheFirst",
         "<a>" + objeto("") + objeto(motion("")) + "</a>",
         [](SDL_Animation& a) {
             // Both objects are named "o", so the second one's motion lands on the first: one
             // segment there, none on the second.
             ASSERT_EQ(a.objetos.size(), 2u);
             EXPECT_EQ(a.objetos[0]->getMovimientos().size(), 1u);
             EXPECT_TRUE(a.objetos[1]->getMovimientos().empty());
         }},
        {"MotionWithoutCoordEndStaysAtItsBegin",
         objeto(motion("<coord-begin x=\"5\" y=\"6\"/>")),
         [](SDL_Animation& a) {
             // Without coord-end the segment ends where it began, at (5, 6), and the object is
             // born at the segment's first cycle.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.cicloInicio, 0);
             EXPECT_EQ(m.cicloFin, 10);
             EXPECT_EQ(m.xFin, 5);
             EXPECT_EQ(m.yFin, 6);
             EXPECT_EQ(a.objetos[0]->getCicloNacimiento(), 0);
         }},
        {"CoordEndWithOnlyXMovesHorizontally",
         objeto(motion("<coord-begin x=\"5\" y=\"6\"/><coord-end x=\"50\"/>")),
         [](SDL_Animation& a) {
             // Only x is given for the end, so the end keeps the begin's y of 6.
             EXPECT_EQ(segmento(a).xFin, 50);
             EXPECT_EQ(segmento(a).yFin, 6);
         }},
        {"LocationStandsStillForTwoCycles",
         objeto("<location><cycle begin=\"40\" end=\"99\"/><coord-begin x=\"100\" y=\"50\"/></location>"),
         [](SDL_Animation& a) {
             // A location lasts two cycles from its begin, 40 to 42, whatever end the script
             // gives, with begin and end coordinates equal.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.cicloInicio, 40);
             EXPECT_EQ(m.cicloFin, 42);
             EXPECT_EQ(m.xInicio, 100);
             EXPECT_EQ(m.xFin, 100);
             EXPECT_EQ(m.yInicio, 50);
             EXPECT_EQ(m.yFin, 50);
         }},
        {"FadeInWithOnlyCyclesGoesFromZeroTo255",
         objeto(motion("<fade-in cycles=\"8\"/>")),
         [](SDL_Animation& a) {
             // A fade-in with only cycles runs from alpha 0 to 255, and the absent fade-out stays
             // at 0.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.fadeIn, 8);
             EXPECT_EQ(m.fadeInAlphaBegin, 0);
             EXPECT_EQ(m.fadeInAlphaEnd, 255);
             EXPECT_EQ(m.fadeOut, 0);
         }},
        {"FadeOfZeroCyclesIsNoFade",
         objeto(motion("<fade-in cycles=\"0\" opacity-begin=\"9\"/><fade-out/>")),
         [](SDL_Animation& a) {
             // Zero cycles means no fade even with an opacity given, and a bare fade-out reads as
             // zero cycles.
             EXPECT_EQ(segmento(a).fadeIn, 0);
             EXPECT_EQ(segmento(a).fadeOut, 0);
         }},
        {"BothFadesKeepTheirOpacities",
         objeto(motion("<fade-in cycles=\"3\" opacity-begin=\"20\" opacity-end=\"200\"/>"
                       "<fade-out cycles=\"5\" opacity-begin=\"180\" opacity-end=\"10\"/>")),
         [](SDL_Animation& a) {
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.fadeIn, 3);
             EXPECT_EQ(m.fadeInAlphaBegin, 20);
             EXPECT_EQ(m.fadeInAlphaEnd, 200);
             EXPECT_EQ(m.fadeOut, 5);
             EXPECT_EQ(m.fadeOutAlphaBegin, 180);
             EXPECT_EQ(m.fadeOutAlphaEnd, 10);
         }},
        {"CurtainInStartsBothInCurtains",
         objeto(motion("<curtain-in cycles=\"10\" vertical=\"down-up\"/>")),
         [](SDL_Animation& a) {
             // A curtain-in sets both in-curtains to the same cycles: "down-up" makes the vertical
             // direction false, the missing horizontal one defaults to true, and out-curtains stay
             // 0.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.cortinillaVIn, 10);
             EXPECT_FALSE(m.sentidoVIn);
             EXPECT_EQ(m.cortinillaHIn, 10);
             EXPECT_TRUE(m.sentidoHIn);
             EXPECT_EQ(m.cortinillaVOut, 0);
         }},
        {"SingleCurtainsAndTheirDirections",
         objeto(motion("<curtain-out-horizontal cycles=\"4\" horizontal=\"right-left\"/>"
                       "<curtain-in-vertical cycles=\"6\" vertical=\"up-down\"/>")),
         [](SDL_Animation& a) {
             // A single curtain fills only its own axis: "right-left" reads as false, "up-down" as
             // true, and the horizontal in-curtain stays 0.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.cortinillaHOut, 4);
             EXPECT_FALSE(m.sentidoHOut);
             EXPECT_EQ(m.cortinillaVIn, 6);
             EXPECT_TRUE(m.sentidoVIn);
             EXPECT_EQ(m.cortinillaHIn, 0);
         }},
        {"CurtainOutStartsBothOutCurtains",
         objeto(motion("<curtain-out cycles=\"6\" horizontal=\"right-left\"/>")),
         [](SDL_Animation& a) {
             // A curtain-out fills both out-curtains; the missing vertical direction defaults to
             // true and "right-left" gives false.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.cortinillaVOut, 6);
             EXPECT_TRUE(m.sentidoVOut);
             EXPECT_EQ(m.cortinillaHOut, 6);
             EXPECT_FALSE(m.sentidoHOut);
             EXPECT_EQ(m.cortinillaVIn, 0);
         }},
        {"ImageWithAlphaLoadsThatPictureWithItsAlphaChannel",
         "<a>" + objeto("<data file=\"p.bmp\" image-with-alpha=\"true\"/>", "name=\"i\" type=\"image\"") +
             objeto("<frames><frame file=\"p.bmp\"/><frame file=\"p.bmp\" image-with-alpha=\"true\"/></frames>") +
             objeto("<data file=\"p.bmp\" image-with-alpha=\"yes\"/>", "name=\"n\" type=\"image\"") +
             objeto("<data file=\"p.bmp\"/><frames><frame file=\"p.bmp\" image-with-alpha=\"true\"/></frames>",
                    "name=\"m\" type=\"image\"") +
             "</a>",
         [](SDL_Animation& a) {
             // On an image, data with alpha gives a surface with an alpha mask; an animation is
             // marked by any frame with alpha, yet only that frame carries a mask; "yes" is not
             // read as true, so the third object has no alpha.
             EXPECT_TRUE(a.objetos[0]->getImagen_ConAlpha());
             EXPECT_NE(a.objetos[0]->getSuperficie(0)->format->Amask, 0u);
             EXPECT_TRUE(a.objetos[1]->getImagen_ConAlpha());
             EXPECT_EQ(a.objetos[1]->getSuperficie(0)->format->Amask, 0u);
             EXPECT_NE(a.objetos[1]->getSuperficie(1)->format->Amask, 0u);
             EXPECT_FALSE(a.objetos[2]->getImagen_ConAlpha());
             EXPECT_EQ(a.objetos[2]->getSuperficie(0)->format->Amask, 0u);
             // A frame beyond the object's room is not kept, yet it marks the object.
             EXPECT_TRUE(a.objetos[3]->getImagen_ConAlpha());
             EXPECT_EQ(a.objetos[3]->getFramesCargados(), 1);
             EXPECT_EQ(a.objetos[3]->getSuperficie(0)->format->Amask, 0u);
         }},
        {"CwReversesOnlyARotateInAndClockwiseOnlyARotateOut",
         "<a>" + objeto(motion("<rotate-in cycles=\"4\" rotation=\"cw\"/><rotate-out cycles=\"2\" rotation=\"cw\"/>")) +
             objeto(motion("<rotate-in cycles=\"4\" rotation=\"clockwise\"/>"
                           "<rotate-out cycles=\"2\" rotation=\"clockwise\" angle-begin=\"10\" angle-end=\"20\"/>"),
                    "name=\"p\" type=\"animation\"") + "</a>",
         [](SDL_Animation& a) {
             // "cw" reverses only a rotate-in, to -1, while "clockwise" reverses only a
             // rotate-out; the angles of a rotate-out are kept as written.
             EXPECT_EQ(segmento(a, 0).rotateInSentido, -1);
             EXPECT_EQ(segmento(a, 0).rotateOutSentido, 1);
             EXPECT_EQ(segmento(a, 1).rotateInSentido, 1);
             EXPECT_EQ(segmento(a, 1).rotateOutSentido, -1);
             EXPECT_EQ(segmento(a, 1).rotateOutAngleBegin, 10);
             EXPECT_EQ(segmento(a, 1).rotateOutAngleEnd, 20);
         }},
        {"ZoomWithoutFactorsGetsMinusOne",
         objeto(motion("<zoom-in cycles=\"4\"/><zoom-out cycles=\"2\" factor-begin=\"1.5\" factor-end=\"0.25\"/>")),
         [](SDL_Animation& a) {
             // Zoom factors left out read as -1, and rotateIn is -1 when the segment has no
             // rotate-in at all.
             const Movimiento& m = segmento(a);
             EXPECT_EQ(m.zoomIn, 4);
             EXPECT_DOUBLE_EQ(m.zoomInFactorBegin, -1.0);
             EXPECT_DOUBLE_EQ(m.zoomInFactorEnd, -1.0);
             EXPECT_EQ(m.zoomOut, 2);
             EXPECT_DOUBLE_EQ(m.zoomOutFactorBegin, 1.5);
             EXPECT_DOUBLE_EQ(m.zoomOutFactorEnd, 0.25);
             EXPECT_EQ(m.rotateIn, -1);
         }},
        {"AlignmentIsAppliedOnlyWithASegment",
         "<a>" + objeto("<data align=\"center\" valign=\"bottom\"/>") +
             objeto("<data align=\"right\" valign=\"center\"/>" + motion(""), "name=\"p\" type=\"animation\"") +
             "</a>",
         [](SDL_Animation& a) {
             // Alignment on an object without a segment stays 0; with a segment, "right" gives 2
             // and "center" as valign gives 1.
             EXPECT_EQ(a.objetos[0]->getAlign(), 0);
             EXPECT_EQ(a.objetos[0]->getVAlign(), 0);
             EXPECT_EQ(a.objetos[1]->getAlign(), 2);
             EXPECT_EQ(a.objetos[1]->getVAlign(), 1);
         }},
        {"DataOfAnAnimation",
         "<a>" + objeto("<data cycles-between-frames=\"3\" rotation-circle=\"true\" rotate=\"30\" zoom=\"1.5\"/>") +
             objeto("<data rotation-circle=\"yes\" rotate=\"0\" zoom=\"1\"/>", "name=\"p\" type=\"animation\"") +
             "</a>",
         [](SDL_Animation& a) {
             // Only "true" turns on rotation-circle, giving 1 while "yes" gives 0, and rotate="0"
             // is read as -1.
             EXPECT_EQ(a.objetos[0]->getCiclosEntreFrames(), 3);
             EXPECT_EQ(a.objetos[0]->getTipoRotacion(), 1);
             EXPECT_EQ(a.objetos[0]->getRotate(), 30);
             EXPECT_DOUBLE_EQ(a.objetos[0]->getZoom(), 1.5);
             EXPECT_EQ(a.objetos[1]->getTipoRotacion(), 0);
             EXPECT_EQ(a.objetos[1]->getRotate(), -1);
             EXPECT_DOUBLE_EQ(a.objetos[1]->getZoom(), 1.0);
         }},
        {"DisappearAndDisappearToEnd",
         "<a>" + objeto("<disappear cycle=\"20\"/>") +
             objeto(motion("<disappear-to-end value=\"true\"/>"), "name=\"p\" type=\"animation\"") +
             objeto(motion("<disappear-to-end value=\"yes\"/>"), "name=\"q\" type=\"animation\"") + "</a>",
         [](SDL_Animation& a) {
             // A disappear cycle sets the death cycle directly, and disappear-to-end with "true"
             // sets it to the segment's end, 10; "yes" leaves it at -1.
             EXPECT_EQ(a.objetos[0]->getCicloMuerte(), 20);
             EXPECT_EQ(a.objetos[1]->getCicloMuerte(), 10);
             EXPECT_EQ(a.objetos[2]->getCicloMuerte(), -1);
         }},
        {"FrameControls",
         objeto("<stop-animation cycle=\"5\" frame=\"2\"/><play-animation cycle=\"9\"/><stop-animation cycle=\"12\"/>"),
         [](SDL_Animation& a) {
             // Controls are kept in script order; play-animation sets play to 1, and a stop
             // without frame gets -1.
             const auto& c = a.objetos[0]->getControles();
             ASSERT_EQ(c.size(), 3u);
             EXPECT_EQ(c[0].play, 0);
             EXPECT_EQ(c[0].ciclo, 5);
             EXPECT_EQ(c[0].frame, 2);
             EXPECT_EQ(c[1].play, 1);
             EXPECT_EQ(c[1].ciclo, 9);
             EXPECT_EQ(c[2].frame, -1);
         }},
        {"EachControlAppendsEveryStopGatheredSoFar",
         "<a><stop cycle=\"100\"/><control/><stop cycle=\"200\"/><control/></a>",
         [](SDL_Animation& a) { EXPECT_EQ(a.ciclosStop, (std::vector<int>{100, 100, 200})); },
         "El parrafo del elemento text-stop no puede estar vacío\n"},
        {"KeyQuitOnlyForEscape",
         "<a><key-quit value=\"escape\"/><key-quit/></a>",
         [](SDL_Animation& a) { EXPECT_TRUE(a.salirConTodasLasTeclas); }},
        {"KeyQuitEscape",
         "<a><key-quit value=\"ESCAPE\"/></a>",
         [](SDL_Animation& a) { EXPECT_FALSE(a.salirConTodasLasTeclas); }},
        {"WorkDevelopWithItsFont",
         "<a><work value=\"develop\" font-ttf=\"$fuente$\"/><begin-animation cycle=\"50\"/><end cycle=\"300\"/></a>",
         [](SDL_Animation& a) {
             // "develop" gives work 0, and the $fuente$ variable is replaced by the Vera font path
             // before the font is stored.
             EXPECT_EQ(a.trabajo, 0);
             EXPECT_EQ(a.fuenteTTFParaDevelop, fuenteVera);
             EXPECT_EQ(a.empezarEnCiclo, 50);
             EXPECT_EQ(a.cicloFin, 300);
         }},
        {"SettingsLeftOutKeepTheirDefaults",
         "<a><work value=\"normal\"/><end/><begin-animation/><stop/><control/></a>",
         [](SDL_Animation& a) {
             // "normal" gives work 1; end, begin-animation and stop without a cycle keep -1, 0 and
             // no stops, and a control without text-stop prints its line.
             EXPECT_EQ(a.trabajo, 1);
             EXPECT_EQ(a.cicloFin, -1);
             EXPECT_EQ(a.empezarEnCiclo, 0);
             EXPECT_TRUE(a.ciclosStop.empty());
         },
         "El parrafo del elemento text-stop no puede estar vacío\n"},
        {"AVariableWithoutValueReusesTheLastOneUntilARecordIsAppended",
         "<a><variable name=\"a\" value=\"uno\"/><variable name=\"b\"/>" + objeto(motion("")) +
             "<variable name=\"c\"/></a>",
         [](SDL_Animation& a) {
             // Variable b, which has no value, reuses "uno" from a; once the object's record is
             // appended, c gets an empty value yet is still defined.
             EXPECT_EQ(a.outVariable("a"), "uno");
             EXPECT_EQ(a.outVariable("b"), "uno");
             EXPECT_EQ(a.outVariable("c"), "");
             EXPECT_EQ(a.variables.count("c"), 1u);
         }},
        {"VariablesServeTheElementsAfterThem",
         "<a><variable name=\"img\" value=\"p.bmp\"/>" + objeto("<data file=\"$img$\"/>", "name=\"o\" type=\"image\"") +
             "</a>",
         [](SDL_Animation& a) { EXPECT_NE(a.objetos[0]->getSuperficie(0), nullptr); }},
        {"BackgroundsBelongToThePlayer",
         objeto("<background cycle=\"5\" red=\"1\" green=\"2\" blue=\"3\" file=\"p.bmp\" position=\"top-right\" "
                "image-with-alpha=\"true\"/><background/><background file=\"p.bmp\" position=\"mosaic\"/>"
                "<background file=\"p.bmp\" position=\"centre\"/>"),
         [](SDL_Animation& a) {
             // Backgrounds go to the player, not to the object: "top-right" gives 1, "mosaic" 5
             // and "centre" 4, and a bare background keeps cycle -1, position -1 and no object;
             // image-with-alpha marks only the background's own object.
             ASSERT_EQ(a.fondos.size(), 4u);
             EXPECT_EQ(a.fondos[0].ciclo, 5);
             EXPECT_EQ(a.fondos[0].rojo, 1);
             EXPECT_EQ(a.fondos[0].verde, 2);
             EXPECT_EQ(a.fondos[0].azul, 3);
             EXPECT_EQ(a.fondos[0].posicion, 1);
             EXPECT_TRUE(a.fondos[0].objeto->getImagen_ConAlpha());
             EXPECT_FALSE(a.objetos[0]->getImagen_ConAlpha());
             EXPECT_EQ(a.fondos[1].ciclo, -1);
             EXPECT_EQ(a.fondos[1].posicion, -1);
             EXPECT_EQ(a.fondos[1].objeto, nullptr);
             EXPECT_EQ(a.fondos[2].posicion, 5);
             EXPECT_EQ(a.fondos[3].posicion, 4);
         }},
        {"ForegroundFromItsFirstSegment",
         objeto("<foreground red=\"200\" background-transparent=\"true\"/>"
                "<motion><cycle begin=\"10\" end=\"20\"/><fade-in cycles=\"5\"/><fade-out cycles=\"4\"/>"
                "<zoom-out cycles=\"3\" factor-begin=\"1\" factor-end=\"2\"/><curtain-out cycles=\"2\"/></motion>"
                "<motion><cycle begin=\"30\" end=\"40\"/></motion>",
                "name=\"f\" type=\"foreground\""),
         [](SDL_Animation& a) {
             // A foreground object is not kept among the objects; its in and out cycles and its
             // out effects come from the first segment, while the fade-in stays on its object.
             EXPECT_TRUE(a.objetos.empty());
             ASSERT_EQ(a.foregrounds.size(), 1u);
             const Foreground& f = a.foregrounds[0];
             EXPECT_EQ(f.cicloIn, 10);
             EXPECT_EQ(f.cicloOut, 20);
             EXPECT_EQ(f.fadeOut, 4);
             EXPECT_EQ(f.zoomOut, 3);
             EXPECT_DOUBLE_EQ(f.zoomOutFactorEnd, 2.0);
             EXPECT_EQ(f.cortinillaHOut, 2);
             EXPECT_EQ(f.cortinillaVOut, 2);
             EXPECT_EQ(f.objeto->getFadeIn(), 5);
         }},
        {"ElementsAndAttributesOutsideTheVocabularyAreIgnored",
         "<raiz><cosa a=\"1\"/><object type=\"animation\" nombre=\"x\" name=\"y\" color=\"rojo\"><motion>"
         "<data align=\"center\"/><cycle begin=\"1\" end=\"3\" middle=\"2\"/></motion></object></raiz>",
         [](SDL_Animation& a) {
             // An unknown root name and element are skipped, "nombre" is ignored in favour of
             // "name", data inside a motion sets no alignment, and the extra "middle" attribute
             // leaves the cycle begin of 1 intact.
             ASSERT_EQ(a.objetos.size(), 1u);
             EXPECT_STREQ(a.objetos[0]->getNombre(), "y");
             EXPECT_EQ(a.objetos[0]->getAlign(), 0);
             EXPECT_EQ(segmento(a).cicloInicio, 1);
         }},
        {"ASoundOutsideSoundsAppendsASchemeOfZeros",
         objeto("<data file=\"no.wav\"/><sound cycle-in=\"5\"/><sounds><sound cycle-in=\"7\" cycle-out=\"9\" "
                "time-fadein=\"100\" time-fadeout=\"200\" loops=\"-1\"/></sounds>",
                "name=\"s\" type=\"sound\""),
         [](SDL_Animation& a) {
             // A sound element outside sounds appends a scheme of zeros, so its cycle-in of 5 is
             // lost and the scheme inside sounds comes second.
             ASSERT_EQ(a.sonidos.size(), 1u);
             const auto& e = a.sonidos[0]->getEsquemas();
             ASSERT_EQ(e.size(), 2u);
             EXPECT_EQ(e[0].cicloIn, 0);
             EXPECT_EQ(e[1].cicloIn, 7);
             EXPECT_EQ(e[1].cicloOut, 9);
             EXPECT_EQ(e[1].tiempoFadeIn, 100);
             EXPECT_EQ(e[1].tiempoFadeOut, 200);
             EXPECT_EQ(e[1].loops, -1);
         }},
        {"AFrameOutsideFramesAppendsAnEmptyFrame",
         objeto("<frame file=\"p.bmp\"/><frames><frame file=\"p.bmp\"/></frames>"),
         [](SDL_Animation& a) {
             // A frame outside frames takes a slot with no picture and prints the load line with
             // an empty name; the framed one fills the second of the two slots.
             EXPECT_EQ(a.objetos[0]->getCapacidadFrames(), 2);
             EXPECT_EQ(a.objetos[0]->getFramesCargados(), 2);
             EXPECT_EQ(a.objetos[0]->getSuperficie(0), nullptr);
             EXPECT_NE(a.objetos[0]->getSuperficie(1), nullptr);
         },
         "No se cargo la imagen: \n"},
        {"StopTextTakesItsPlaceAndAnchor",
         "<a><control><text-stop text=\"Pulsa\" font-ttf=\"$fuente$\" font-size=\"12\" x=\"320\" y=\"400\" "
         "align=\"center\" valign=\"bottom\"/></control></a>",
         [](SDL_Animation& a) {
             // The text-stop inside control becomes the player's stop text rather than an object;
             // "center" gives align 1 and "bottom" valign 2.
             ASSERT_NE(a.textoStop, nullptr);
             EXPECT_TRUE(a.objetos.empty());
             EXPECT_EQ(a.textoStop->getX(), 320);
             EXPECT_EQ(a.textoStop->getY(), 400);
             EXPECT_EQ(a.textoStop->getAlign(), 1);
             EXPECT_EQ(a.textoStop->getVAlign(), 2);
         }},
        {"ElementsBeforeAnObjectAreDroppedByIt",
         "<a><data align=\"center\"/><disappear cycle=\"4\"/>" + objeto(motion("")) + "</a>",
         [](SDL_Animation& a) {
             // Data and disappear before any object do not carry over to the first object:
             // alignment stays 0 and death stays -1.
             EXPECT_EQ(a.objetos[0]->getAlign(), 0);
             EXPECT_EQ(a.objetos[0]->getCicloMuerte(), -1);
         }},
    };
    return c;
}

// Each case is one instance of this fixture, with its Caso as the parameter.
class LectorTest : public EscenaTest, public ::testing::WithParamInterface<Caso> {
protected:
    // The 4 by 4 red BMP p.bmp is written before every case, so the cases that load pictures find
    // it.
    void SetUp() override {
        EscenaTest::SetUp();
        escribir("p.bmp", bmpSolido(4, 4, 255, 0, 0));
    }
};

// The script is loaded while output is captured; the output must hold the case's line and no parse
// error before the case's own checks run.
TEST_P(LectorTest, ReadsTheScript) {
    const Caso& c = GetParam();
    std::unique_ptr<SDL_Animation> a;
    std::string salida = salidaDe([&] { a = cargar(c.xml); });
    EXPECT_NE(salida.find(c.salida), std::string::npos) << salida;
    EXPECT_EQ(salida.find("Error realizando el parse"), std::string::npos) << salida;
    c.comprobar(*a);
}

// The test names come from the case names, which gtest accepts only as letters, digits and
// underscores, as all of them are here.
INSTANTIATE_TEST_SUITE_P(Guiones, LectorTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// Leading spaces and a sign are accepted and trailing text is ignored; text without digits, inf
// and nan read as 0; integers clamp to the int range, and "1e999" clamps to the largest float.
TEST(ValoresDelGuion, IntegersAndNumbers) {
    struct {
        const char* texto;
        int entero;
        float numero;
    } casos[] = {
        {"12", 12, 12.0f},         {"  -7", -7, -7.0f},        {"+3", 3, 3.0f},
        {"12abc", 12, 12.0f},      {"abc", 0, 0.0f},           {"", 0, 0.0f},
        {"1.5", 1, 1.5f},          {"2e1", 2, 20.0f},          {".25", 0, 0.25f},
        {"1e", 1, 1.0f},           {"99999999999", 2147483647, 99999999999.0f},
        {"-99999999999", -2147483647 - 1, -99999999999.0f},    {"inf", 0, 0.0f},
        {"nan", 0, 0.0f},          {"1e999", 1, 3.40282347e38f},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(guion::leerEntero(c.texto), c.entero) << c.texto;
        EXPECT_FLOAT_EQ(guion::leerNumero(c.texto), c.numero) << c.texto;
    }
}

}  // namespace
