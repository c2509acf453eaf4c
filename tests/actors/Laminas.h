// Pictures made for one test and freed with it: each frame a transparent
// picture with one opaque rectangle of its own colour, so that a pixel read
// back tells which frame was drawn.
#pragma once
#include <SDL.h>

#include <vector>

#include "Elemento.h"

namespace enemigos {

class Laminas {
public:
    Laminas() = default;
    ~Laminas();
    Laminas(const Laminas&) = delete;
    Laminas& operator=(const Laminas&) = delete;

    // Appends n pictures of w x h to `e`; picture i (counted over every
    // call on this object) has colour colorDe(i) inside a 1-pixel margin.
    void llenar(Elemento& e, int n, int w, int h);
    // The colour of the i-th picture made (RGB).
    static Uint32 colorDe(int i);

private:
    std::vector<SDL_Surface*> superficies_;
};

}  // namespace enemigos
