// Pictures of one load: an entry whose archive bytes equal those of an entry
// already loaded gets the same surface with one reference more (SDL's
// refcount) and the same hit mask, instead of a decoded copy. Every frame it
// gives is still freed once with unLoad(); the cache holds one reference of
// its own while it lives, so the surface goes with the last of them all.
#pragma once
#include <string>
#include <unordered_map>

#include "Frame.h"

class CacheFotos {
public:
    CacheFotos() = default;
    ~CacheFotos();
    CacheFotos(const CacheFotos&) = delete;
    CacheFotos& operator=(const CacheFotos&) = delete;

    // The picture of an archive entry, as Frame::loadFromRAR gives it; a
    // frame without picture on failure (after the loader's line).
    Frame cargar(const char* archivo, const char* entrada);

private:
    // Bytes of each entry loaded so far and the frame they gave.
    std::unordered_map<std::string, Frame> vistas_;
};
