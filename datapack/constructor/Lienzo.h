#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture being made: premultiplied ARGB pixels, as cairo keeps them.
class Lienzo {
public:
    struct Transformacion {
        double giro = 0;     // degrees, counter-clockwise on the screen
        double escala = 1;
        bool espejo = false; // mirrored left to right before turning
        double dx = 0, dy = 0;
    };

    Lienzo() = default;
    Lienzo(int ancho, int alto);

    int ancho() const { return ancho_; }
    int alto() const { return alto_; }
    uint32_t* pixeles() { return pixeles_.data(); }
    const uint32_t* pixeles() const { return pixeles_.data(); }
    uint32_t pixel(int x, int y) const { return pixeles_[size_t(y) * size_t(ancho_) + size_t(x)]; }

    // Draws an SVG document with its centre on the canvas centre. A canvas
    // of size 0 takes the document's size times the scale.
    static bool desdeSvg(const std::string& svg, int ancho, int alto, const Transformacion& t, Lienzo* salida,
                         std::string* error);

    // Lays another canvas over this one, its top-left corner at (x, y).
    void pegar(const Lienzo& arriba, int x, int y);
    // Cuts the canvas to what is drawn, plus a margin.
    void recortar(int margen);
    // Gives every drawn pixel one colour, keeping its coverage.
    void silueta(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Moves every colour toward white by `cuanto` (0 to 1): the hit flash.
    void destello(double cuanto);
    // Pixels almost transparent become fully transparent, so that a pixel
    // exact hit test sees no invisible edge.
    void limpiarBordes(uint8_t umbral);
    bool opaco() const;

    // PNG with an alpha channel; deterministic.
    std::vector<uint8_t> png() const;

private:
    int ancho_ = 0, alto_ = 0;
    std::vector<uint32_t> pixeles_;
};
