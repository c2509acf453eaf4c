#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

// The TrueType fonts one owner has opened, kept open per file and size.
// A font is reused only while its file is the same one (device, inode,
// size and time), so a file replaced or removed is opened again or fails.
class CacheFuentes {
public:
    CacheFuentes() = default;
    ~CacheFuentes();
    CacheFuentes(const CacheFuentes&) = delete;
    CacheFuentes& operator=(const CacheFuentes&) = delete;

    // The font, or null when TrueType is not started or the file cannot be
    // opened as a font.
    TTF_Font* abrir(const std::string& archivo, int tamano);
    // Closes every font; call it before the last TTF_Quit.
    void cerrar();

private:
    struct Abierta {
        TTF_Font* fuente;
        unsigned long long dispositivo, nodo;
        long long tamanoArchivo, modificado;
    };
    std::map<std::pair<std::string, int>, Abierta> fuentes;
};
