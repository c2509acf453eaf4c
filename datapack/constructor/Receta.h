#pragma once
#include <map>
#include <string>
#include <vector>

// One thing the builder makes: an entry (or, for a generator, a group of
// entries) of an archive, with its source and its values.
struct Pieza {
    std::string archivo;
    std::string entrada;  // "*": the generator names its entries
    int ancho = 0, alto = 0;
    bool recortar = false;  // "auto": the picture is cut to what it draws
    std::string fuente;     // a file under datapack/, or @generator
    std::map<std::string, std::string> valores;
    std::string origen;     // file and line, for messages

    bool tiene(const std::string& clave) const { return valores.count(clave) != 0; }
    std::string texto(const std::string& clave, const std::string& porDefecto = "") const;
    double numero(const std::string& clave, double porDefecto = 0) const;
};

// Reads the recipe file of one archive. Lines:
//   def key=value ...                    defaults for the lines after it
//   pattern size source key=value ...   one line per entry or family
// A line that starts with blanks continues the line before it. The pattern
// takes the manifest's ranges; its groups bind i, j and k (the number of a
// range, the position in a list) and %1, %2, %3 (the text chosen). Values:
// "(expr)" is computed with i, j, k; "[a|b|c]:expr" picks one by the
// computed index; "quoted text" and anything else is taken as written.
class Receta {
public:
    bool leer(const std::string& ruta, const std::string& archivo);
    const std::vector<Pieza>& piezas() const { return piezas_; }
    const std::string& error() const { return error_; }

    // Splits a line into words; double quotes keep blanks inside a word
    // (and stay in it).
    static std::vector<std::string> palabras(const std::string& linea);

private:
    bool linea(const std::string& texto, const std::string& origen);

    std::string archivo_;
    std::map<std::string, std::string> defs_;
    std::vector<Pieza> piezas_;
    std::string error_;
};
