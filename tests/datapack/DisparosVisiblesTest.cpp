// Enemy shots against the scenery they fly over, in the built pack
// (DATA_DIR): every shot stands out from every ground and weather layer of
// the play area, and no ground or layer holds a small round dot that a
// player could take for a shot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Descomprimir.h"
#include "DibujosPack.h"

namespace {

struct Color {
    double r = 0, g = 0, b = 0;  // sRGB, 0 to 255
};

// A pixel as the screen holds it, 8 bits a channel.
struct Pixel {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    Color c() const { return {double(r), double(g), double(b)}; }
    double alfa() const { return a / 255.0; }
};

Pixel pixel(const Color& c) {
    auto v = [](double x) { return Uint8(std::clamp(int(x + 0.5), 0, 255)); };
    return {v(c.r), v(c.g), v(c.b), 255};
}

struct Imagen {
    int w = 0, h = 0;
    std::vector<Pixel> p;
    bool ok() const { return w > 0 && h > 0; }
    const Pixel& en(int x, int y) const { return p[size_t(y) * size_t(w) + size_t(x)]; }
};

Imagen leerImagen(const std::string& archivo, const std::string& entrada) {
    const dibujosPack::Rgba r = dibujosPack::rgba(archivo, entrada);
    Imagen im;
    im.w = r.w, im.h = r.h;
    im.p.reserve(r.px.size());
    for (const SDL_Color& c : r.px) im.p.push_back({c.r, c.g, c.b, c.unused});
    return im;
}

// Each entry is read from its archive once for the whole program.
const Imagen& imagen(const std::string& archivo, const std::string& entrada) {
    static std::map<std::string, Imagen> leidas;
    const std::string clave = archivo + "/" + entrada;
    auto it = leidas.find(clave);
    if (it == leidas.end()) it = leidas.emplace(clave, leerImagen(archivo, entrada)).first;
    return it->second;
}

Color sobre(const Pixel& p, const Color& fondo) {
    const double a = p.alfa();
    return {a * p.r + (1 - a) * fondo.r, a * p.g + (1 - a) * fondo.g, a * p.b + (1 - a) * fondo.b};
}

// CIELAB (D65) from sRGB, and the CIE76 colour difference.
struct Lab {
    double L = 0, a = 0, b = 0;
};

// sRGB to linear light, by 8-bit value: the colour as the screen holds it.
double lineal(double v) {
    static const std::vector<double> tabla = [] {
        std::vector<double> t(256);
        for (int i = 0; i < 256; i++) {
            const double x = i / 255.0;
            t[size_t(i)] = x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return tabla[size_t(std::clamp(int(v + 0.5), 0, 255))];
}

double luminancia(const Color& c) { return 0.2126 * lineal(c.r) + 0.7152 * lineal(c.g) + 0.0722 * lineal(c.b); }

Lab lab(const Color& c) {
    const double r = lineal(c.r), g = lineal(c.g), b = lineal(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389.0 / 27 / 116 + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double deltaE(const Lab& x, const Lab& y) { return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b); }

std::string hex(const Color& c) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", int(c.r + 0.5), int(c.g + 0.5), int(c.b + 0.5));
    return b;
}

// ---- What the shots fly over ---------------------------------------------------

// A picture of the play area's scenery as the shots see it: opaque, each
// layer laid over the ground it covers. `grupo` names where it is drawn;
// `y0` is where a band of a whole map starts in it.
struct Vista {
    std::string grupo, nombre;
    Imagen im;
    int y0 = 0;
};

std::string leer(const std::string& archivo, const std::string& entrada) {
    void* datos = nullptr;
    unsigned long tam = 0;
    const std::string ruta = std::string(DATA_DIR) + "/" + archivo;
    if (!descomprimir(ruta.c_str(), entrada.c_str(), &datos, &tam)) return "";
    std::string s(static_cast<char*>(datos), tam);
    std::free(datos);
    return s;
}

std::string nombreTesela(int i) { return "tiles\\tile" + std::to_string(i) + ".zimb"; }

Imagen plana(Imagen im, const Color& fondo) {
    for (Pixel& p : im.p) p = pixel(sobre(p, fondo));
    return im;
}

// Where `capa` is drawn at (x, y) over `fondo`.
Imagen encima(Imagen fondo, const Imagen& capa, int x0, int y0) {
    for (int y = 0; y < capa.h; y++)
        for (int x = 0; x < capa.w; x++)
            if (x + x0 >= 0 && y + y0 >= 0 && x + x0 < fondo.w && y + y0 < fondo.h) {
                Pixel& p = fondo.p[size_t(y + y0) * size_t(fondo.w) + size_t(x + x0)];
                p = pixel(sobre(capa.en(x, y), p.c()));
            }
    return fondo;
}

using VerVista = std::function<void(const Vista&)>;

// Every tile of a map archive (the count in its ntiles.dsc, or 12).
void teselas(const char* archivo, const VerVista& ver) {
    const std::string n = leer(archivo, "ntiles.dsc");
    const int cuantas = n.empty() ? 12 : std::atoi(n.c_str()) + 1;
    for (int i = 0; i < cuantas; i++) ver({archivo, "tesela " + std::to_string(i), imagen(archivo, nombreTesela(i))});
}

// A map as the player sees it, its rows laid out top to bottom, in bands of
// twelve rows that overlap by two (a dot lies whole in one of them).
void mapaEntero(const char* archivo, const VerVista& ver) {
    const std::string mapa = leer(archivo, "mapa.map");
    const int columnas = 13, lado = 40, banda = 12, paso = 10;
    const int filas = int(mapa.size()) / columnas;
    for (int f0 = 0; f0 < filas; f0 += paso) {
        Vista v{archivo, archivo, {}, f0 * lado};
        v.im.w = columnas * lado, v.im.h = (std::min(filas, f0 + banda) - f0) * lado;
        v.im.p.resize(size_t(v.im.w) * size_t(v.im.h));
        for (int f = f0; f < f0 + banda && f < filas; f++)
            for (int c = 0; c < columnas; c++) {
                const int t = static_cast<unsigned char>(mapa[size_t(f * columnas + c)]);
                const Imagen& im = imagen(archivo, nombreTesela(t));
                if (!im.ok()) continue;
                for (int y = 0; y < std::min(lado, im.h); y++)
                    for (int x = 0; x < std::min(lado, im.w); x++)
                        v.im.p[size_t(((f - f0) * lado + y) * v.im.w + c * lado + x)] = im.en(x, y);
            }
        ver(v);
        if (f0 + banda >= filas) break;
    }
}

Color media(const Imagen& im) {
    Color m;
    for (const Pixel& p : im.p) m.r += p.r, m.g += p.g, m.b += p.b;
    const double n = double(im.p.size());
    return {m.r / n, m.g / n, m.b / n};
}

// A map's own ground, under the weather: the mean colour of each of its
// three most common tiles (sea, asphalt or paving, in their variants).
std::vector<Color> fondosDe(const char* archivo) {
    const std::string mapa = leer(archivo, "mapa.map");
    std::map<unsigned char, int> cuenta;
    for (char c : mapa) cuenta[static_cast<unsigned char>(c)]++;
    std::vector<std::pair<int, int>> orden;
    for (const auto& kv : cuenta) orden.push_back({kv.second, kv.first});
    std::sort(orden.rbegin(), orden.rend());
    std::vector<Color> v;
    for (size_t i = 0; i < orden.size() && i < 3; i++) v.push_back(media(imagen(archivo, nombreTesela(orden[i].second))));
    return v;
}

// A layer (weather, foam, a street lamp) over each ground colour it covers.
void capa(const char* grupo, const char* archivo, const std::string& entrada, const std::vector<Color>& fondos,
          const VerVista& ver) {
    const Imagen& im = imagen(archivo, entrada);
    EXPECT_TRUE(im.ok()) << archivo << " " << entrada;
    if (!im.ok()) return;
    for (const Color& f : fondos) ver({grupo, entrada + " sobre " + hex(f), plana(im, f)});
}

// Everything the enemy shots fly over, one picture at a time: the mission
// maps (mission 1's also in the how-to-play mission), tile by tile or whole
// (`enteros`), the boss scenes, the coast road's palms and lamps, and every
// weather layer.
void escenario(bool enteros, const VerVista& ver) {
    for (const char* m : {"mapa1.zma", "mapa2.zma", "mapa3.zma", "mapaagua.zma"}) {
        if (enteros)
            mapaEntero(m, ver);
        else
            teselas(m, ver);
    }
    const std::vector<Color> mar1 = fondosDe("mapa1.zma"), costa2 = fondosDe("mapa2.zma"),
                             avenida3 = fondosDe("mapa3.zma"), agua = fondosDe("mapaagua.zma");
    ver({"jefe 1", "playa", imagen("final1.zim", "fondo_final_fase.zimp")});
    for (int i = 0; i < 3; i++) capa("jefe 2", "final2.zim", dibujosPack::nombre("espuma%d.zimp", i), agua, ver);
    capa("jefe 2", "final2.zim", "puente.zimp", agua, ver);
    ver({"jefe 3", "plaza",
         encima(imagen("final3.zim", "fondo_final_fase.zimp"), imagen("final3.zim", "ptierra.zimp"), 0, 17)});
    capa("mision 2", "miscelanea.zim", "palmeras.zimp", costa2, ver);
    capa("mision 2", "miscelanea.zim", "farola.zimp", costa2, ver);
    std::vector<Color> todos = mar1;
    todos.insert(todos.end(), costa2.begin(), costa2.end());
    todos.insert(todos.end(), avenida3.begin(), avenida3.end());
    for (int i = 0; i < 4; i++) capa("niebla", "nubes.zma", dibujosPack::nombre("niebla%d.zimp", i), todos, ver);
    capa("nubes", "nubes.zma", "nube0.zimp", mar1, ver);
    for (int i = 0; i < 6; i++) capa("papelillos", "tiempo.zim", dibujosPack::nombre("papelillo%d.zimp", i), avenida3, ver);
    for (const char* e : {"nieve0.zimp", "nieve1.zimp", "lluvia.zimp"}) capa("nieve y lluvia", "tiempo.zim", e, todos, ver);
}

// A colour a shot can fly over, and where it was found.
struct ColorSuelo {
    Color c;
    Lab lab;
    std::string grupo, donde;
};

// The ground colours of a picture, in 40-pixel squares as the tiles are:
// each colour of a square that lies within ΔE 10 of at least a tenth of
// its pixels. One within ΔE 0.5 of a colour already kept adds nothing.
void coloresDeSuelo(const Vista& v, std::vector<ColorSuelo>* salida) {
    const int lado = 40;
    for (int y0 = 0; y0 < v.im.h; y0 += lado)
        for (int x0 = 0; x0 < v.im.w; x0 += lado) {
            std::unordered_map<int, std::pair<Color, int>> cubos;
            int n = 0;
            for (int y = y0; y < std::min(v.im.h, y0 + lado); y++)
                for (int x = x0; x < std::min(v.im.w, x0 + lado); x++, n++) {
                    const Color c = v.im.en(x, y).c();
                    auto& [suma, k] = cubos[(int(c.r) >> 3) << 10 | (int(c.g) >> 3) << 5 | (int(c.b) >> 3)];
                    suma.r += c.r, suma.g += c.g, suma.b += c.b, k++;
                }
            std::vector<std::pair<int, std::pair<Color, int>>> orden(cubos.begin(), cubos.end());
            std::sort(orden.begin(), orden.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            std::vector<Color> colores;
            std::vector<Lab> labs;
            std::vector<int> cuentas;
            for (const auto& kv : orden) {
                const auto& [suma, k] = kv.second;
                colores.push_back({suma.r / k, suma.g / k, suma.b / k});
                labs.push_back(lab(colores.back()));
                cuentas.push_back(k);
            }
            for (size_t i = 0; i < colores.size(); i++) {
                int cerca = 0;
                for (size_t j = 0; j < colores.size(); j++)
                    if (deltaE(labs[i], labs[j]) <= 10) cerca += cuentas[j];
                if (cerca * 10 < n) continue;
                bool visto = false;
                for (const ColorSuelo& k : *salida) visto = visto || deltaE(k.lab, labs[i]) <= 0.5;
                if (!visto)
                    salida->push_back({colores[i], labs[i], v.grupo,
                                       v.nombre + " (" + std::to_string(x0) + "," + std::to_string(y0) + ")"});
            }
        }
}

// ---- Shots -------------------------------------------------------------------

// A shot's frame as its distinct pixels, each with how many times it is
// drawn.
struct Foto {
    std::vector<std::pair<Pixel, int>> pixeles;
};

Foto foto(const Imagen& im) {
    std::map<Uint32, std::pair<Pixel, int>> vistos;
    for (const Pixel& p : im.p)
        if (p.a > 0) {
            auto& v = vistos[Uint32(p.r) << 24 | Uint32(p.g) << 16 | Uint32(p.b) << 8 | p.a];
            v.first = p, v.second++;
        }
    Foto f;
    for (const auto& kv : vistos) f.pixeles.push_back(kv.second);
    return f;
}

struct Disparo {
    const char* nombre;
    std::vector<Foto> fotos;
};

std::vector<Disparo> disparos() {
    struct {
        const char* formato;
        int fotos;
    } const tabla[] = {{"balaenemigo1_%d.zimp", 2}, {"balaenemigo2_%d.zimp", 4}, {"balaenemigo3_%d.zimp", 4},
                       {"bala_rotatoria%d.zimp", 4}, {"pompa_gr.zimp", 1},        {"pompa_peq.zimp", 1}};
    std::vector<Disparo> v;
    for (const auto& t : tabla) {
        Disparo d{t.formato, {}};
        for (int i = 0; i < t.fotos; i++) {
            const Imagen& im = imagen("balas.zim", dibujosPack::nombre(t.formato, i));
            EXPECT_TRUE(im.ok()) << t.formato << " " << i;
            d.fotos.push_back(foto(im));
        }
        v.push_back(d);
    }
    return v;
}

// How a shot stands out from a ground colour: laid over it, the ΔE from it
// that a quarter of the shot reaches (its rim or its body), each pixel
// counted by its opacity.
double contraste(const Foto& disparo, const ColorSuelo& suelo) {
    std::vector<std::pair<double, double>> d;  // ΔE, opacity
    double total = 0;
    for (const auto& [p, n] : disparo.pixeles) {
        d.push_back({deltaE(lab(sobre(p, suelo.c)), suelo.lab), p.alfa() * n});
        total += p.alfa() * n;
    }
    std::sort(d.rbegin(), d.rend());
    double cuenta = 0;
    for (const auto& [e, a] : d)
        if ((cuenta += a) >= total / 4) return e;
    return 0;
}


// ---- Dots ----------------------------------------------------------------------

struct Mancha {
    int x, y, w, h;
};

// The shots' own build: a round dark rim, closed on most of its way round,
// about a lighter body that is vivid or pale. Found as a patch of dark
// pixels (L* under 35, joined across gaps of a pixel) whose box is about square and `menor` to
// `mayor` pixels across; rays from the box's centre cross it on at least
// four fifths of their directions, and inside three quarters of its radius
// most pixels are not dark, and of those at least half are vivid (chroma 30
// or more) or pale (L* 80 or more).
std::vector<Mancha> puntos(const Imagen& im, int menor, int mayor) {
    const int w = im.w, h = im.h;
    // L* under 35 is luminance under ((35 + 16) / 116)^3.
    const double umbral = std::pow(51.0 / 116, 3);
    std::vector<char> oscuros;
    for (const Pixel& p : im.p) oscuros.push_back(luminancia(p.c()) < umbral);
    auto oscuro = [&](int i) { return oscuros[size_t(i)] != 0; };
    std::vector<int> marca(size_t(w) * size_t(h), -1);
    std::vector<Mancha> v;
    for (int semilla = 0, id = 0; semilla < w * h; semilla++) {
        if (marca[size_t(semilla)] != -1 || !oscuro(semilla)) continue;
        std::vector<int> borde, pila = {semilla};
        marca[size_t(semilla)] = id;
        while (!pila.empty()) {
            const int i = pila.back();
            pila.pop_back();
            borde.push_back(i);
            for (int dy = -2; dy <= 2; dy++)
                for (int dx = -2; dx <= 2; dx++) {
                    const int x = i % w + dx, y = i / w + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const int j = y * w + x;
                    if (marca[size_t(j)] == -1 && oscuro(j)) marca[size_t(j)] = id, pila.push_back(j);
                }
        }
        Mancha m{w, h, 0, 0};
        for (int i : borde) m.x = std::min(m.x, i % w), m.y = std::min(m.y, i / w);
        for (int i : borde) m.w = std::max(m.w, i % w - m.x + 1), m.h = std::max(m.h, i / w - m.y + 1);
        const int lado = std::max(m.w, m.h);
        if (lado < menor || lado > mayor || std::min(m.w, m.h) * 5 < lado * 4) {
            id++;
            continue;
        }
        const double cx = m.x + m.w / 2.0, cy = m.y + m.h / 2.0, rx = m.w / 2.0, ry = m.h / 2.0;
        auto en = [&](double x, double y) { return int(std::floor(y)) * w + int(std::floor(x)); };
        int cortan = 0;
        const int rayos = 36;
        for (int k = 0; k < rayos; k++) {
            const double a = 2 * 3.14159265358979 * k / rayos;
            bool corta = false;
            for (double t = 0.5; t <= 1.0 && !corta; t += 0.05) {
                const double x = cx + t * rx * std::cos(a), y = cy + t * ry * std::sin(a);
                if (x >= 0 && y >= 0 && x < w && y < h) corta = marca[size_t(en(x, y))] == id;
            }
            cortan += corta;
        }
        // Round, not a box: the box's corners lie off the rim.
        int esquinas = 0, enRim = 0;
        for (int y = m.y; y < m.y + m.h; y++)
            for (int x = m.x; x < m.x + m.w; x++) {
                const double ux = (x + 0.5 - cx) / rx, uy = (y + 0.5 - cy) / ry;
                if (ux * ux + uy * uy <= 1.3) continue;
                esquinas++;
                enRim += marca[size_t(y * w + x)] == id;
            }
        int dentro = 0, claros = 0, vivos = 0;
        for (int y = m.y; y < m.y + m.h; y++)
            for (int x = m.x; x < m.x + m.w; x++) {
                const double ux = (x + 0.5 - cx) / rx, uy = (y + 0.5 - cy) / ry;
                if (ux * ux + uy * uy > 0.75 * 0.75) continue;
                dentro++;
                if (oscuro(y * w + x)) continue;
                const Lab c = lab(im.en(x, y).c());
                claros++;
                vivos += std::hypot(c.a, c.b) >= 30 || c.L >= 80;
            }
        id++;
        if (cortan * 5 >= rayos * 4 && enRim * 3 < esquinas && claros * 2 > dentro && vivos * 2 >= claros) v.push_back(m);
    }
    return v;
}

}  // namespace

// Every enemy shot, in each of its frames, stands out from every ground
// colour of every picture it flies over. The measure: CIE76 ΔE*ab in CIELAB
// (D65) from 8-bit sRGB; a shot laid over a ground colour stands out when a
// quarter of it (its rim or its body, each pixel counted by its opacity)
// lies ΔE 40 or more from that colour.
TEST(DisparosVisiblesTest, EveryShotStandsOutFromEveryGroundAndWeather) {
    const double minimo = 40;
    std::vector<ColorSuelo> suelo;
    escenario(false, [&](const Vista& v) {
        EXPECT_TRUE(v.im.ok()) << v.grupo << " " << v.nombre;
        coloresDeSuelo(v, &suelo);
    });
    const std::vector<Disparo> ds = disparos();
    // The lowest figure of each shot on each group of pictures, where it is,
    // and how many colours of the group fall short.
    struct Peor {
        double cifra = 1e9;
        const ColorSuelo* donde = nullptr;
        int cortos = 0;
    };
    std::vector<std::string> grupos;
    std::map<std::string, std::vector<Peor>> peor;
    for (const ColorSuelo& c : suelo) {
        if (!peor.count(c.grupo)) grupos.push_back(c.grupo), peor[c.grupo].resize(ds.size());
        for (size_t i = 0; i < ds.size(); i++) {
            double m = 1e9;
            for (const Foto& f : ds[i].fotos) m = std::min(m, contraste(f, c));
            Peor& p = peor[c.grupo][i];
            p.cortos += m < minimo;
            if (m < p.cifra) p.cifra = m, p.donde = &c;
        }
    }
    std::printf("%zu colores de suelo\n%-16s", suelo.size(), "");
    for (const Disparo& d : ds) std::printf(" %12.12s", d.nombre);
    std::printf("\n");
    for (const std::string& g : grupos) {
        std::printf("%-16.16s", g.c_str());
        for (const Peor& p : peor[g]) std::printf(" %12.1f", p.cifra);
        std::printf("\n");
    }
    for (const std::string& g : grupos)
        for (size_t i = 0; i < ds.size(); i++) {
            const Peor& p = peor[g][i];
            EXPECT_GE(p.cifra, minimo) << ds[i].nombre << " sobre " << hex(p.donde->c) << " de " << g << ", "
                                       << p.donde->donde << " (" << p.cortos << " colores de " << g << " por debajo)";
        }
}

// The detector finds the round enemy shots, laid over plain sea; no map,
// seen whole as it scrolls, no boss fight's backdrop (the crab's beach, the
// octopus' water with its foam and bridge, the square with the stage's rim)
// and no layer over the play area holds such a dot of a shot's size.
TEST(DisparosVisiblesTest, NothingInTheSceneryLooksLikeAShot) {
    const Color mar{0x1f, 0x8f, 0xcb};
    int menor = 1000, mayor = 0;
    for (const char* f : {"balaenemigo1_0.zimp", "balaenemigo1_1.zimp", "pompa_gr.zimp", "pompa_peq.zimp"}) {
        Imagen fondo;
        fondo.w = fondo.h = 40;
        fondo.p.assign(1600, pixel(mar));
        const std::vector<Mancha> v = puntos(encima(fondo, imagen("balas.zim", f), 6, 6), 1, 40);
        ASSERT_EQ(v.size(), 1u) << f;
        menor = std::min(menor, std::min(v[0].w, v[0].h));
        mayor = std::max(mayor, std::max(v[0].w, v[0].h));
    }
    std::printf("disparos redondos de %d a %d pixeles\n", menor, mayor);
    menor -= 2, mayor += 2;
    // Each dot once, where it lies in its map or picture.
    std::map<std::string, std::string> vistos;
    escenario(true, [&](const Vista& v) {
        const std::string pieza = v.nombre.substr(0, v.nombre.find(" sobre "));
        for (const Mancha& m : puntos(v.im, menor, mayor)) {
            const int y = m.y + v.y0;
            const bool mapa = v.grupo == v.nombre;
            vistos.emplace(pieza + " " + std::to_string(m.x) + "," + std::to_string(y),
                           v.grupo + (mapa ? "" : ", " + pieza) + ": un punto de " + std::to_string(m.w) + "x" +
                               std::to_string(m.h) + " en (" + std::to_string(m.x) + "," + std::to_string(y) + ")" +
                               (mapa ? ", fila " + std::to_string(y / 40) : ""));
        }
    });
    for (const auto& kv : vistos) ADD_FAILURE() << kv.second;
}
