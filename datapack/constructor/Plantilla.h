#pragma once
#include <map>
#include <mutex>
#include <string>

// SVG sources with ${name} and ${name:-default} marks, filled from a
// recipe's values. Files are read once and kept.
class Plantilla {
public:
    explicit Plantilla(std::string raiz) : raiz_(std::move(raiz)) {}

    // The file's text, or false with a message.
    bool texto(const std::string& ruta, std::string* salida, std::string* error);

    // Fills the marks; a mark with no value and no default is an error.
    // Values are escaped for XML.
    static bool rellenar(const std::string& plantilla, const std::map<std::string, std::string>& valores,
                         std::string* salida, std::string* error);

    static std::string escaparXml(const std::string& s);

private:
    std::string raiz_;
    std::mutex cerrojo_;
    std::map<std::string, std::string> leidos_;
};
