#pragma once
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
    // Rough cost, to start the slow pieces first.
    static int peso(const Pieza& p);
    // Draws an SVG text with the recipe's transformation and values.
    static bool dibujar(Empaquetador& e, const Pieza& p, const std::string& svg, Entradas* salida, std::string* error);
    // The font families the drawings name must resolve to the fonts we ship.
    static bool comprobarFuentes(const std::string& verabd, const std::string& gilgon, const std::string& kmkdspb,
                                 const std::string& toontime, std::vector<std::string>* errores);
};
