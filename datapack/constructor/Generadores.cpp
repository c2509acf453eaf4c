#include "Generadores.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>

#include "Efectos.h"
#include "Explosiones.h"
#include "Lienzo.h"
#include "Mapas.h"
#include "Musica.h"
#include "Onda.h"

namespace fs = std::filesystem;

namespace {

// Accepts only '#' followed by six or eight characters; the value is read as hex and split high
// byte first into r, g, b, a.
bool colorHex(const std::string& s, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned long v = std::strtoul(s.c_str() + 1, nullptr, 16);
    // The short form gets full alpha by shifting one byte left and or-ing 0xff: #336699 becomes
    // 0x336699ff, so r=0x33, g=0x66, b=0x99, a=0xff.
    if (s.size() == 7) v = (v << 8) | 0xff;
    *r = uint8_t(v >> 24);
    *g = uint8_t(v >> 16);
    *b = uint8_t(v >> 8);
    *a = uint8_t(v);
    return true;
}

}  // namespace

bool Generadores::dibujar(Empaquetador& e, const Pieza& p, const std::string& svg, Entradas* salida,
                          std::string* error) {
    std::string relleno;
    // The piece's values are put into the SVG text before it is parsed, so the drawing sees the
    // filled text only.
    if (!Plantilla::rellenar(svg, p.valores, &relleno, error)) return false;
    Lienzo::Transformacion t;
    // Keys the piece lacks give no turn, scale 1, no mirror and no offset; espejo counts as on for
    // any non-zero number.
    t.giro = p.numero("giro", 0);
    t.escala = p.numero("escala", 1);
    t.espejo = p.numero("espejo", 0) != 0;
    t.dx = p.numero("dx", 0);
    t.dy = p.numero("dy", 0);
    Lienzo l;
    // p.ancho and p.alto fix the canvas; when either is zero or less, desdeSvg sizes it as the
    // document times the scale.
    if (!Lienzo::desdeSvg(relleno, p.ancho, p.alto, t, &l, error)) return false;
    // capa1..capa9 = "file.svg x y [scale] [turn] [key=value...]": drawings
    // laid over the picture, centred on (x, y), filled with the same values
    // and the layer's own.
    for (int k = 1; k <= 9; k++) {
        // Layers are taken in order capa1 to capa9, so a later layer is laid over an earlier one;
        // missing numbers are skipped.
        std::string clave = "capa" + std::to_string(k);
        if (!p.tiene(clave)) continue;
        std::stringstream cs(p.texto(clave));
        std::string ruta;
        double x = 0, y = 0;
        Lienzo::Transformacion tc;
        if (!(cs >> ruta >> x >> y)) {
            *error = clave + ": se esperaba 'archivo x y [escala] [giro]'";
            return false;
        }
        // Scale and turn are optional; when the words after y are absent these reads leave the
        // defaults of Transformacion.
        cs >> tc.escala >> tc.giro;
        // A scale of zero or less falls back to 1.
        if (tc.escala <= 0) tc.escala = 1;
        // then "key=value" words that hold for this layer only
        std::map<std::string, std::string> valores = p.valores;
        std::string kv;
        while (cs >> kv) {
            size_t igual = kv.find('=');
            if (igual == std::string::npos) {
                *error = clave + ": se esperaba clave=valor: " + kv;
                return false;
            }
            // The word is split at its first '=', so "a=b=c" sets a to "b=c"; a key given twice
            // keeps the later value.
            valores[kv.substr(0, igual)] = kv.substr(igual + 1);
        }
        std::string texto, rellenoCapa;
        if (!e.plantillas().texto(ruta, &texto, error) || !Plantilla::rellenar(texto, valores, &rellenoCapa, error))
            return false;
        Lienzo capa;
        // Size 0 by 0 lets the layer take its document's size times its scale.
        if (!Lienzo::desdeSvg(rellenoCapa, 0, 0, tc, &capa, error)) return false;
        // The layer's centre lands on (x, y): a 40 by 30 layer at (100, 50) gets its top-left
        // corner at (80, 35); pegar clips what falls outside.
        l.pegar(capa, int(std::lround(x - capa.ancho() / 2.0)), int(std::lround(y - capa.alto() / 2.0)));
    }
    // Cropping comes after the layers, so they count toward the drawn area; margen defaults to 1.
    if (p.recortar) l.recortar(int(p.numero("margen", 1)));
    if (p.tiene("destello")) l.destello(p.numero("destello"));
    if (p.tiene("silueta")) {
        uint8_t r, g, b, a;
        if (!colorHex(p.texto("silueta"), &r, &g, &b, &a)) {
            *error = "silueta: se esperaba #rrggbb o #rrggbbaa";
            return false;
        }
        // Silhouette runs after the flash and replaces every colour, keeping only the coverage.
        l.silueta(r, g, b, a);
    }
    Bytes png;
    // Encoding is left to Empaquetador; the entry is named by p.entrada.
    if (!e.imagen(p, l, &png, error)) return false;
    salida->push_back({p.entrada, std::move(png)});
    return true;
}

bool Generadores::fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error) {
    const std::string& f = p.fuente;
    // A name must be longer than four characters, so ".svg" alone is not a drawing and ends as an
    // unknown source.
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".svg") == 0) {
        std::string svg;
        return e.plantillas().texto(f, &svg, error) && dibujar(e, p, svg, salida, error);
    }
    if (f == "@explosion") return dibujar(e, p, Explosiones::svg(p), salida, error);
    if (f == "@mapa") return Mapas::fabricar(e, p, salida, error);
    if (f == "@efectos") return Efectos::fabricar(e, p, salida, error);
    if (f == "@musica") return Musica::fabricar(e, p, salida, error);
    if (f == "@copia") {
        // The file is read relative to e.raiz() and stored as it is, whatever its contents.
        std::ifstream in(e.raiz() + "/" + p.texto("archivo"), std::ios::binary);
        if (!in) {
            *error = "no se puede leer " + p.texto("archivo");
            return false;
        }
        salida->push_back({p.entrada, Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        return true;
    }
    *error = "fuente desconocida " + f;
    return false;
}

int Generadores::peso(const Pieza& p) {
    if (p.fuente == "@efectos") return 100;
    if (p.fuente == "@musica") return 50;
    if (p.fuente == "@mapa") return 20;
    // Every source not listed, drawings and copies included, weighs 1.
    return 1;
}

std::vector<std::function<void()>> Generadores::preparativos(const std::vector<Pieza>& piezas) {
    std::vector<std::function<void()>> v;
    // One task at most, however many pieces are tunes.
    if (std::any_of(piezas.begin(), piezas.end(), [](const Pieza& p) { return p.fuente == "@musica"; }))
        v.push_back(Musica::cargarFuente);
    return v;
}

bool Generadores::provisional(Empaquetador& e, const Pieza& p, const Manifiesto::Entrada& m, Entradas* salida,
                              std::string* error) {
    using C = Manifiesto::Clase;
    if (Manifiesto::esImagen(m.clase)) {
        // A fixed side keeps its size, a '*' side becomes 32, and a '<=' side takes the smaller of
        // 32 and its limit: "<=16x*" gives 16 by 32.
        int w = m.tam.ancho && !m.tam.anchoMaximo ? m.tam.ancho : 32;
        int h = m.tam.alto && !m.tam.altoMaximo ? m.tam.alto : 32;
        if (m.tam.anchoMaximo) w = std::min(w, m.tam.ancho);
        if (m.tam.altoMaximo) h = std::min(h, m.tam.alto);
        // fondo and velo get a full rectangle, velo at half opacity; every other picture class
        // gets an outlined ellipse inset by one pixel.
        std::string forma = m.clase == C::fondo || m.clase == C::velo
                                ? "<rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
                                      "' fill='#804060' fill-opacity='" + (m.clase == C::velo ? "0.5" : "1") + "'/>"
                                : "<ellipse cx='" + std::to_string(w / 2.0) + "' cy='" + std::to_string(h / 2.0) +
                                      "' rx='" + std::to_string(w / 2.0 - 1) + "' ry='" + std::to_string(h / 2.0 - 1) +
                                      "' fill='#ff00ff' stroke='#000' stroke-width='1'/>";
        std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                          std::to_string(h) + "'>" + forma + "</svg>";
        return dibujar(e, p, svg, salida, error);
    }
    if (Manifiesto::esSonido(m.clase)) {
        Onda o(44100, 1);
        o.muestras.resize(4410);
        // 4410 samples at 44100 Hz last 0.1 s; the sign flips every 50 samples, a period of 100
        // samples or 441 Hz, at amplitude 0.2.
        for (int i = 0; i < 4410; i++) o.muestras[size_t(i)] = float(0.2 * ((i / 50) % 2 ? 1 : -1));
        salida->push_back({p.entrada, o.wav()});
        return true;
    }
    if (m.clase == C::guion) {
        // A script whose whole content is a single end element.
        std::string s = "<animation><end cycle=\"1\"/></animation>\n";
        salida->push_back({p.entrada, Bytes(s.begin(), s.end())});
        return true;
    }
    *error = "no hay provisional para esta clase";
    return false;
}

bool Generadores::comprobarFuentes(const std::string& verabd, const std::string& gilgon, const std::string& kmkdspb,
                                   const std::string& toontime, std::vector<std::string>* errores) {
    // The drawings name these families; fontconfig must find our files.
    const std::pair<const char*, const std::string*> familias[] = {
        {"Bitstream Vera Sans:bold", &verabd},
        {"Lato:black", &gilgon},
        {"Leckerli One", &kmkdspb},
        {"Comic Neue:bold", &toontime},
    };
    bool ok = true;
    // fontconfig is initialised before any match is asked.
    FcInit();
    for (const auto& f : familias) {
        std::error_code ec;
        // A missing file is reported and its family is not matched.
        if (!fs::exists(*f.second, ec)) {
            errores->push_back("falta la fuente " + *f.second + " (instala los paquetes de scripts/dependencias.sh)");
            ok = false;
            continue;
        }
        // The family name becomes a pattern, gets the configured and default substitutions, and
        // the best match's file path is read; both patterns are destroyed whatever the result.
        FcPattern* patron = FcNameParse(reinterpret_cast<const FcChar8*>(f.first));
        FcConfigSubstitute(nullptr, patron, FcMatchPattern);
        FcDefaultSubstitute(patron);
        FcResult r;
        FcPattern* hallada = FcFontMatch(nullptr, patron, &r);
        FcChar8* archivo = nullptr;
        std::string ruta;
        if (hallada && FcPatternGetString(hallada, FC_FILE, 0, &archivo) == FcResultMatch)
            ruta = reinterpret_cast<const char*>(archivo);
        if (hallada) FcPatternDestroy(hallada);
        FcPatternDestroy(patron);
        // Paths are compared after resolving links, so a match through a symlink still passes;
        // every family is checked so all problems are listed at once.
        if (ruta.empty() || fs::canonical(ruta, ec) != fs::canonical(*f.second, ec)) {
            errores->push_back(std::string("la familia ") + f.first + " da " + ruta + " y no " + *f.second);
            ok = false;
        }
    }
    return ok;
}
