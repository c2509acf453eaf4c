#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Empaquetador.h"

// The one place that turns a recipe line into entries: by its source, an
// SVG drawing, a generator of the builder, or a plain copy.
class Generadores {
public:
    static bool fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error);
    // A stand-in for an entry that nothing makes yet.
    static bool provisional(Empaquetador& e, const Pieza& p, const Manifiesto::Entrada& m, Entradas* salida,
                            std::string* error);
    // Where a piece goes in the build's order (higher first): the effects
    // while the soundfont is read, the tunes, and the many small pictures
    // last, so that the threads end together.
    static int peso(const Pieza& p);
    // What several pieces share and may be made ahead of them while other
    // pieces start (the soundfont the tunes play on); none when no piece
    // needs it.
    static std::vector<std::function<void()>> preparativos(const std::vector<Pieza>& piezas);
    // Draws an SVG text with the recipe's transformation and values.
    static bool dibujar(Empaquetador& e, const Pieza& p, const std::string& svg, Entradas* salida, std::string* error);
    // The font families the drawings name must resolve to the fonts we ship.
    static bool comprobarFuentes(const std::string& verabd, const std::string& gilgon, const std::string& kmkdspb,
                                 const std::string& toontime, std::vector<std::string>* errores);
};
