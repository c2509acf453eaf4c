#include "CacheFuentes.h"

#include <sys/stat.h>

#include "RegularFile.h"

CacheFuentes::~CacheFuentes() { cerrar(); }

TTF_Font* CacheFuentes::abrir(const std::string& archivo, int tamano) {
    if (!TTF_WasInit()) {
        // Whoever quit TrueType took the fonts' library with it: closing
        // them now would touch freed memory.
        fuentes.clear();
        return nullptr;
    }
    struct stat st;
    if (stat(archivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const auto clave = std::make_pair(archivo, tamano);
    auto it = fuentes.find(clave);
    if (it != fuentes.end()) {
        const Abierta& a = it->second;
        if (a.dispositivo == st.st_dev && a.nodo == st.st_ino && a.tamanoArchivo == st.st_size &&
            a.modificado == st.st_mtime)
            return a.fuente;
        TTF_CloseFont(a.fuente);
        fuentes.erase(it);
    }
    // Opened here, not by TrueType: a FIFO in the font's place must not block.
    std::FILE* archivoFuente = openRegularFile(archivo.c_str());
    SDL_RWops* rw = archivoFuente ? SDL_RWFromFP(archivoFuente, 1) : nullptr;
    if (!rw) {
        if (archivoFuente) std::fclose(archivoFuente);
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFontRW(rw, 1, tamano);
    if (f)
        fuentes[clave] = {f, (unsigned long long)st.st_dev, (unsigned long long)st.st_ino, (long long)st.st_size,
                          (long long)st.st_mtime};
    return f;
}

void CacheFuentes::cerrar() {
    if (TTF_WasInit())
        for (auto& par : fuentes) TTF_CloseFont(par.second.fuente);
    fuentes.clear();
}
