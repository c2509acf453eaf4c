/*
 * Reads template files under raiz_ and caches each by its path, with cerrojo_ guarding the cache.
 * Fills "${name}" markers with XML-escaped values, or uses an optional ":-" default written in the
 * template.
 */
#include "Plantilla.h"

#include <fstream>
#include <sstream>

bool Plantilla::texto(const std::string& ruta, std::string* salida, std::string* error) {
    // The lock covers both the lookup and the insert, so concurrent callers never read the same
    // file twice.
    std::lock_guard<std::mutex> l(cerrojo_);
    auto it = leidos_.find(ruta);
    if (it == leidos_.end()) {
        std::ifstream f(raiz_ + "/" + ruta, std::ios::binary);
        // A failed read is not cached, so a later call tries the file again.
        if (!f) {
            *error = "no se puede leer " + ruta;
            return false;
        }
        std::stringstream ss;
        ss << f.rdbuf();
        it = leidos_.emplace(ruta, ss.str()).first;
    }
    *salida = it->second;
    return true;
}

std::string Plantilla::escaparXml(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

bool Plantilla::rellenar(const std::string& plantilla, const std::map<std::string, std::string>& valores,
                         std::string* salida, std::string* error) {
    std::string r;
    size_t p = 0;
    while (true) {
        size_t marca = plantilla.find("${", p);
        if (marca == std::string::npos) break;
        // The first '}' ends the marker, so a name or a default cannot hold one.
        size_t cierra = plantilla.find('}', marca);
        if (cierra == std::string::npos) {
            *error = "marca sin cerrar";
            return false;
        }
        r.append(plantilla, p, marca - p);
        std::string dentro = plantilla.substr(marca + 2, cierra - marca - 2);
        std::string nombre = dentro, defecto;
        bool hayDefecto = false;
        size_t sep = dentro.find(":-");
        if (sep != std::string::npos) {
            nombre = dentro.substr(0, sep);
            defecto = dentro.substr(sep + 2);
            hayDefecto = true;
        }
        auto it = valores.find(nombre);
        if (it != valores.end()) {
            // Values are escaped, while defaults are inserted exactly as written. Example:
            // "${t:-x}" with no value for t gives "x".
            r += escaparXml(it->second);
        } else if (hayDefecto) {
            r += defecto;
        } else {
            *error = "falta el valor de ${" + nombre + "}";
            return false;
        }
        p = cierra + 1;
    }
    r.append(plantilla, p, std::string::npos);
    *salida = r;
    return true;
}
