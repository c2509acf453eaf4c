#pragma once
#include <string>
#include <vector>

// The list of every archive of the data pack and every entry it must hold,
// read from datapack/manifiesto.txt. Shared by the builder and the pack check.
class Manifiesto {
public:
    enum class Clase { choca, sprite, fondo, velo, sonido, musica, guion, mapa, mapa468, ntiles };

    // A size rule; 0 leaves that side free.
    struct Tam {
        int ancho = 0, alto = 0;
        bool anchoMaximo = false, altoMaximo = false;
        bool cumple(int w, int h) const;
        std::string texto() const;
    };

    struct Entrada {
        std::string nombre;  // for the tiles of a mission map, holds "{n}"
        Clase clase = Clase::sprite;
        Tam tam;
        bool porTesela = false;  // one entry for each tile 0..N of the map
    };

    struct Archivo {
        std::string nombre;
        bool recursos = false;  // also holds the assets its scripts name
        std::vector<Entrada> entradas;
        // The entries with the tiles 0..n written out.
        std::vector<Entrada> expandidas(int n) const;
        bool tieneTeselasN() const;
    };

    // False, with a message in error(), when the file cannot be read or a
    // line is malformed.
    bool leer(const std::string& ruta);
    bool leerTexto(const std::string& texto);

    const std::vector<Archivo>& archivos() const { return archivos_; }
    const Archivo* archivo(const std::string& nombre) const;
    const std::string& error() const { return error_; }

    static bool esImagen(Clase c) { return c == Clase::choca || c == Clase::sprite || c == Clase::fondo || c == Clase::velo; }
    static bool esSonido(Clase c) { return c == Clase::sonido || c == Clase::musica; }

    // Expands the ranges {a..b} and lists {x,y} of a name, left to right.
    // The range {0..N} is kept as "{n}". Empty on a malformed pattern.
    static std::vector<std::string> expandir(const std::string& patron);

private:
    std::vector<Archivo> archivos_;
    std::string error_;
};
