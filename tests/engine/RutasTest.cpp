// Script variables and the $ expansion of paths; archive entries against
// plain files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Escena.h"

using namespace escena;

namespace {


class RutasTest : public EscenaTest {};

// A name between dollars is looked up. An unknown name keeps its text and loses its dollars, and a
// whole text equal to a variable's name is replaced even without dollars. A variable set to empty
// leaves its own name, and adjacent dollars produce nothing.
TEST_F(RutasTest, DollarExpansion) {
    SDL_Animation a(pantalla, 640, 480);
    a.inVariable("fuente", "data/verabd.zttf");
    a.inVariable("conf_ruta", "/home/ana/.zambomelon");
    a.inVariable("vacia", "");
    struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"$fuente$", "data/verabd.zttf"},
        {"$conf_ruta$/img.bmp", "/home/ana/.zambomelon/img.bmp"},
        {"x$nada$y", "xnaday"},
        {"fuente", "data/verabd.zttf"},
        {"$vacia$/a.png", "vacia/a.png"},
        {"", ""},
        {"$$$", ""},
        {"a$$b", "ab"},
        {"$conf_ruta$$fuente$", "/home/ana/.zambomelondata/verabd.zttf"},
        {"pic.zimp", "pic.zimp"},
    };
    for (const auto& c : casos) EXPECT_EQ(a.convertirRuta(c.texto), c.esperado) << c.texto;

    // Setting an existing name again replaces its value.
    a.inVariable("fuente", "otra.ttf");
    EXPECT_EQ(a.outVariable("fuente"), "otra.ttf") << "a later value replaces the earlier one";
    // An unknown name reads as an empty string.
    EXPECT_EQ(a.outVariable("ninguna"), "");
    std::string salida = salidaDe([&] { a.imprimirVariables(); });
    EXPECT_NE(salida.find("conf_ruta : /home/ana/.zambomelon\n"), std::string::npos) << salida;
}

TEST_F(RutasTest, PicturesFromTheArchiveOrFromDisk) {
    // Entries "a.zimp" and "zimp" check that a lookup matches the whole entry name.
    archivo("t.zin", {{"a.zimp", bmpSolido(10, 10, 255, 0, 0)}, {"zimp", bmpSolido(10, 10, 0, 255, 0)}});
    // A long user folder, as a long HOME gives: paths have no length limit.
    std::string usuario = carpeta->ruta() + "/" + std::string(120, 'h') + "/" + std::string(120, 'u');
    std::system(("mkdir -p '" + usuario + "'").c_str());
    escribir(usuario + "/img.bmp", bmpSolido(10, 10, 0, 0, 255));
    // "a.zimp.bmp" is not in the archive. It must be read from disk and not be taken for the
    // "a.zimp" entry.
    escribir("a.zimp.bmp", bmpSolido(10, 10, 255, 255, 0));

    auto a = std::make_unique<SDL_Animation>(pantalla, 640, 480);
    a->inVariable("conf_ruta", usuario);
    auto objeto = [](const char* nombre, const char* archivo, int x) {
        return std::string("<object name=\"") + nombre + "\" type=\"image\"><data file=\"" + archivo +
               "\"/><motion><cycle begin=\"0\" end=\"9\"/><coord-begin x=\"" + std::to_string(x) +
               "\" y=\"0\"/></motion></object>";
    };
    std::string salida = salidaDe([&] {
        // The pictures sit 20 pixels apart: red and green from the archive, blue from the expanded
        // user folder, and yellow from disk.
        a->loadBuffer("<a>" + objeto("archivo", "a.zimp", 0) + objeto("exacto", "zimp", 20) +
                          objeto("disco", "$conf_ruta$/img.bmp", 40) + objeto("bmp", "a.zimp.bmp", 60) + "</a>",
                      "t.zin");
    });
    EXPECT_EQ(salida, "");
    a->DrawAnimation();
    // Objects appear one cycle after their begin cycle, so the second call is the first that draws
    // them.
    a->DrawAnimation();
    EXPECT_EQ(rgb(pantalla, 5, 5), rojo);
    EXPECT_EQ(rgb(pantalla, 25, 5), verde);
    EXPECT_EQ(rgb(pantalla, 45, 5), azul);
    EXPECT_EQ(rgb(pantalla, 65, 5), (RGB{255, 255, 0}));
}

TEST_F(RutasTest, ScriptVariablesExpandInLaterElements) {
    escribir("rojo.bmp", bmpSolido(10, 10, 255, 0, 0));
    auto a = cargar("<a><object name=\"antes\" type=\"image\"><data file=\"$dibujo$\"/></object>"
                    "<variable name=\"dibujo\" value=\"rojo.bmp\"/>"
                    "<object name=\"despues\" type=\"image\"><data file=\"$dibujo$\"/></object></a>");
    // The first object's $dibujo$ is expanded before the variable element is read, so it finds no
    // picture. Only the later object gets one.
    EXPECT_EQ(a->objetos[0]->getSuperficie(0), nullptr);
    EXPECT_NE(a->objetos[1]->getSuperficie(0), nullptr);
}

}  // namespace
