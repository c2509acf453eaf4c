/*
 * Holds a picture as premultiplied ARGB pixels, one uint32_t each, in rows of ancho_ with no
 * padding, and draws and encodes through cairo and librsvg. desdeSvg renders the document upright
 * at twice its scaled size, then mirrors, turns, shifts and halves that onto the final surface and
 * copies it out row by row, dropping cairo's stride. The other methods change the pixel vector in
 * place: laying one canvas over another, cropping, recolouring, brightening and clearing faint
 * pixels. png copies the rows back into a cairo surface to encode.
 */
#include "Lienzo.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

// Every pixel starts at 0, fully transparent.
Lienzo::Lienzo(int ancho, int alto) : ancho_(ancho), alto_(alto), pixeles_(size_t(ancho) * size_t(alto), 0) {}

bool Lienzo::desdeSvg(const std::string& svg, int ancho, int alto, const Transformacion& t, Lienzo* salida,
                      std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!h) {
        *error = std::string("SVG ilegible: ") + (gerror ? gerror->message : "?");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // At 96 dpi the document's physical units turn into a fixed number of pixels.
    rsvg_handle_set_dpi(h, 96);
    gdouble sw = 0, sh = 0;
    // A document that cannot give its size in pixels, or gives a zero size, is refused.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &sw, &sh) || sw <= 0 || sh <= 0) {
        g_object_unref(h);
        *error = "el SVG no da su ancho y alto";
        return false;
    }
    if (ancho <= 0 || alto <= 0) {
        // Subtracting 1e-6 keeps rounding noise from adding a pixel: a size that should be exactly
        // 24 but comes out 24.0000001 stays 24.
        ancho = int(std::ceil(sw * t.escala - 1e-6));
        alto = int(std::ceil(sh * t.escala - 1e-6));
    }
    // Each side must be between 1 and 8192 pixels.
    if (ancho <= 0 || alto <= 0 || ancho > 8192 || alto > 8192) {
        g_object_unref(h);
        *error = "tamaño de lienzo imposible";
        return false;
    }
    // librsvg is drawn upright at twice the size (it fails on turned groups
    // with opacity); cairo then turns and shrinks the result.
    const double sobre = 2.0;
    // The intermediate surface is the document times scale times 2: a 32 by 32 document at scale
    // 1.5 gives 96 by 96.
    int iw = int(std::ceil(sw * t.escala * sobre)), ih = int(std::ceil(sh * t.escala * sobre));
    cairo_surface_t* intermedia = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* ci = cairo_create(intermedia);
    cairo_scale(ci, t.escala * sobre, t.escala * sobre);
    // The whole document is fitted into its own intrinsic size; the context's scale enlarges it.
    RsvgRectangle vista = {0, 0, sw, sh};
    bool ok = rsvg_handle_render_document(h, ci, &vista, &gerror);
    cairo_destroy(ci);
    g_object_unref(h);
    if (!ok) {
        *error = std::string("no se pudo dibujar el SVG: ") + (gerror ? gerror->message : "?");
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(intermedia);
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ancho, alto);
    cairo_t* cr = cairo_create(s);
    // cairo applies these to the source in reverse order: mirror and halve first, then turn, then
    // move the centre to the canvas centre plus (dx, dy).
    cairo_translate(cr, ancho / 2.0 + t.dx, alto / 2.0 + t.dy);
    // The angle is negated because cairo's y axis points down, so a positive giro turns
    // counter-clockwise on screen.
    cairo_rotate(cr, -t.giro * std::acos(-1.0) / 180.0);
    cairo_scale(cr, (t.espejo ? -1 : 1) / sobre, 1 / sobre);
    // The intermediate's centre is put at the origin so the turn and mirror happen about the
    // drawing's centre.
    cairo_set_source_surface(cr, intermedia, -iw / 2.0, -ih / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(intermedia);
    // Flushed so that pending drawing is in the memory read below.
    cairo_surface_flush(s);
    *salida = Lienzo(ancho, alto);
    const unsigned char* datos = cairo_image_surface_get_data(s);
    int paso = cairo_image_surface_get_stride(s);
    // Copied one row at a time because cairo's stride may be wider than ancho times 4 bytes.
    for (int y = 0; y < alto; y++)
        std::copy_n(reinterpret_cast<const uint32_t*>(datos + size_t(y) * size_t(paso)), ancho,
                    salida->pixeles_.begin() + ptrdiff_t(y) * ancho);
    cairo_surface_destroy(s);
    return true;
}

void Lienzo::pegar(const Lienzo& arriba, int x0, int y0) {
    // Both loops are clipped to this canvas and to the layer, so negative or large offsets are
    // allowed.
    for (int y = std::max(0, y0); y < std::min(alto_, y0 + arriba.alto_); y++)
        for (int x = std::max(0, x0); x < std::min(ancho_, x0 + arriba.ancho_); x++) {
            uint32_t s = arriba.pixel(x - x0, y - y0);
            uint32_t& d = pixeles_[size_t(y) * size_t(ancho_) + size_t(x)];
            uint32_t a = s >> 24, r = 0;
            for (int c = 0; c < 32; c += 8) {
                // Premultiplied "over": each channel, alpha included, is source plus destination
                // times (255 - source alpha) / 255, capped at 255; alpha 128 over opaque gives 128
                // + 127 = 255.
                uint32_t v = ((s >> c) & 255) + ((d >> c) & 255) * (255 - a) / 255;
                r |= std::min<uint32_t>(v, 255) << c;
            }
            d = r;
        }
}

void Lienzo::recortar(int margen) {
    // Finds the box of pixels with any alpha.
    int x0 = ancho_, y0 = alto_, x1 = -1, y1 = -1;
    for (int y = 0; y < alto_; y++)
        for (int x = 0; x < ancho_; x++)
            if (pixel(x, y) >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // With nothing drawn the result is a transparent square of side 1 + 2 margen, 3 by 3 for
    // margen 1.
    if (x1 < 0) {
        *this = Lienzo(1 + 2 * margen, 1 + 2 * margen);
        return;
    }
    // The margin on each side stays transparent.
    Lienzo r(x1 - x0 + 1 + 2 * margen, y1 - y0 + 1 + 2 * margen);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            r.pixeles_[size_t(y - y0 + margen) * size_t(r.ancho_) + size_t(x - x0 + margen)] = pixel(x, y);
    *this = std::move(r);
}

void Lienzo::silueta(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (uint32_t& p : pixeles_) {
        // Coverage is the pixel's alpha scaled by a: alpha 255 and a 128 give 128, and red 255 is
        // stored premultiplied as 128.
        uint32_t cobertura = (p >> 24) * a / 255;
        auto c = [&](uint8_t v) { return uint32_t(v) * cobertura / 255; };
        p = (cobertura << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
    }
}

void Lienzo::destello(double cuanto) {
    for (uint32_t& p : pixeles_) {
        // In premultiplied form white at alpha a has every colour equal to a, so colours move
        // toward a; transparent pixels stay transparent.
        uint32_t a = p >> 24, r = a << 24;
        for (int c = 0; c < 24; c += 8) {
            double v = (p >> c) & 255;
            // Channel 0 with alpha 200 and cuanto 0.5 becomes 100; cuanto 1 gives white at the
            // same alpha.
            r |= uint32_t(v + (a - v) * cuanto + 0.5) << c;
        }
        p = r;
    }
}

void Lienzo::limpiarBordes(uint8_t umbral) {
    for (uint32_t& p : pixeles_)
        if ((p >> 24) < umbral) p = 0;
}

// An empty canvas counts as opaque, having no pixel that is not.
bool Lienzo::opaco() const {
    for (uint32_t p : pixeles_)
        if ((p >> 24) != 255) return false;
    return true;
}

namespace {

// Appends each chunk cairo hands over to the vector and always reports success.
cairo_status_t escribir(void* destino, const unsigned char* datos, unsigned int n) {
    auto* v = static_cast<std::vector<uint8_t>*>(destino);
    v->insert(v->end(), datos, datos + n);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<uint8_t> Lienzo::png() const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ancho_, alto_);
    // The surface is flushed before its memory is written and marked dirty after, so cairo encodes
    // the copied pixels.
    cairo_surface_flush(s);
    unsigned char* datos = cairo_image_surface_get_data(s);
    int paso = cairo_image_surface_get_stride(s);
    for (int y = 0; y < alto_; y++)
        std::copy_n(pixeles_.begin() + ptrdiff_t(y) * ancho_, ancho_,
                    reinterpret_cast<uint32_t*>(datos + size_t(y) * size_t(paso)));
    cairo_surface_mark_dirty(s);
    std::vector<uint8_t> salida;
    cairo_surface_write_to_png_stream(s, escribir, &salida);
    cairo_surface_destroy(s);
    return salida;
}
