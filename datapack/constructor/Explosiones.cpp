#include "Explosiones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A small fixed generator, so that every frame of a family is the same burst.
class Azar {
public:
    explicit Azar(uint32_t s) : s_(s * 2654435761u + 1) {}
    double uno() {  // 0..1
        s_ = s_ * 1664525u + 1013904223u;
        return double(s_ >> 8) / double(1u << 24);
    }
    double entre(double a, double b) { return a + (b - a) * uno(); }

private:
    uint32_t s_;
};

std::string num(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", x);
    return b;
}

double limitar(double x, double a = 0, double b = 1) { return std::min(b, std::max(a, x)); }

// 0 before `desde`, 1 after `hasta`, eased between.
double tramo(double u, double desde, double hasta) {
    double t = limitar((u - desde) / (hasta - desde));
    return t * t * (3 - 2 * t);
}

// Quick start, slow end: how a blast flings things.
double lanzar(double t) { return 1 - (1 - t) * (1 - t); }

const char* const contorno = "#1d1626";

std::string circulo(double x, double y, double r, const std::string& relleno, const std::string& extra = "") {
    return "<circle cx='" + num(x) + "' cy='" + num(y) + "' r='" + num(std::max(0.0, r)) + "' fill='" + relleno + "' " +
           extra + "/>";
}

std::string mezcla(const int a[3], const int b[3], double f) {
    char t[16];
    std::snprintf(t, sizeof t, "#%02x%02x%02x", int(a[0] + (b[0] - a[0]) * f), int(a[1] + (b[1] - a[1]) * f),
                  int(a[2] + (b[2] - a[2]) * f));
    return t;
}

// A colour along a palette, t from 0 to 1.
template <int N>
std::string paleta(const int (&p)[N][3], double t) {
    t = limitar(t, 0, 0.999) * (N - 1);
    int i = int(t);
    return mezcla(p[i], p[i + 1], t - i);
}

// Fire as it cools: white, yellow, orange, red, then smoke.
const int fuego[][3] = {{255, 255, 240}, {255, 236, 90}, {255, 170, 40}, {232, 70, 40}, {150, 70, 60}, {90, 74, 84}};
// Ground smoke, thick and dark; air smoke, lighter; dust of dry earth.
const int humoOscuro[][3] = {{110, 96, 100}, {84, 76, 88}, {70, 66, 80}};
const int humoClaro[][3] = {{200, 196, 206}, {168, 164, 180}, {140, 136, 154}};
const int polvo[][3] = {{214, 176, 122}, {184, 146, 100}, {156, 132, 110}};

// Layers of one picture: what is behind, the outlines of the blobs, their
// fills, their highlights, and what flies in front.
struct Capas {
    std::string detras, contornos, rellenos, brillos, delante;

    // A round blob of the comic style: one outline around all the blobs of
    // its layer, and the one lighter shade up and to the left.
    void mancha(double x, double y, double r, const std::string& color, double grosor = 1.8, bool brillo = true) {
        if (r <= 0.3) return;
        contornos += circulo(x, y, r + grosor, contorno);
        rellenos += circulo(x, y, r, color);
        if (brillo && r > 4) brillos += circulo(x - r * 0.28, y - r * 0.28, r * 0.42, "#ffffff", "opacity='0.3'");
    }
    std::string todo() const { return detras + contornos + rellenos + brillos + delante; }
};

// The jagged star of a comic "bang".
std::string estrella(double cx, double cy, double r, int puntas, double giro, const std::string& relleno,
                     double grosor, double opacidad, Azar& a) {
    std::string d;
    for (int k = 0; k < puntas * 2; k++) {
        double ang = giro + k * M_PI / puntas;
        double rr = k % 2 ? r * 0.5 : r * a.entre(0.82, 1.0);
        d += (k ? " L" : "M") + num(cx + std::cos(ang) * rr) + " " + num(cy + std::sin(ang) * rr);
    }
    return "<path d='" + d + " Z' fill='" + relleno + "' stroke='" + contorno + "' stroke-width='" + num(grosor) +
           "' stroke-linejoin='round' opacity='" + num(opacidad) + "'/>";
}

// A flying piece: an irregular polygon turned by `giro` degrees.
std::string trozo(double x, double y, double r, double giro, int lados, const std::vector<double>& forma,
                  const std::string& color, double grosor, double opacidad) {
    std::string d;
    for (int k = 0; k < lados; k++) {
        double ang = k * 2 * M_PI / lados;
        double rr = r * forma[size_t(k) % forma.size()];
        d += (k ? " L" : "M") + num(std::cos(ang) * rr) + " " + num(std::sin(ang) * rr);
    }
    return "<path transform='translate(" + num(x) + " " + num(y) + ") rotate(" + num(giro) + ")' d='" + d +
           " Z' fill='" + color + "' stroke='" + contorno + "' stroke-width='" + num(grosor) +
           "' stroke-linejoin='round' opacity='" + num(opacidad) + "'/>";
}

// A ring drawn as a light band inside a dark outline.
std::string anillo(double cx, double cy, double rx, double ry, double ancho, const std::string& color, double opacidad,
                   const std::string& trazos = "") {
    if (rx <= 0 || ry <= 0 || opacidad <= 0.01) return "";
    std::string forma = "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" + num(ry) +
                        "' fill='none' stroke-linecap='round' ";
    std::string guiones = trazos.empty() ? "" : "stroke-dasharray='" + trazos + "' ";
    return "<g opacity='" + num(opacidad) + "'>" + forma + guiones + "stroke='" + contorno + "' stroke-width='" +
           num(ancho + 3.2) + "'/>" + forma + guiones + "stroke='" + color + "' stroke-width='" + num(ancho) +
           "'/></g>";
}

// Random values drawn once per family, the same in every frame.
struct Lote {
    double ang, dist, tam, vel, giro, vuelta, retraso;
    std::vector<double> forma;
};

std::vector<Lote> lote(Azar& a, int n, double angDesde = 0, double angHasta = 2 * M_PI) {
    std::vector<Lote> v;
    for (int k = 0; k < n; k++) {
        Lote l;
        // spread evenly, then shaken, so that no side stays empty
        double base = angDesde + (angHasta - angDesde) * (k + 0.5) / n;
        l.ang = base + a.entre(-0.5, 0.5) * (angHasta - angDesde) / n;
        l.dist = a.entre(0, 1);
        l.tam = a.entre(0, 1);
        l.vel = a.entre(0, 1);
        l.giro = a.entre(0, 360);
        l.vuelta = a.entre(-1, 1);
        l.retraso = a.entre(0, 1);
        for (int j = 0; j < 6; j++) l.forma.push_back(a.entre(0.55, 1.0));
        v.push_back(l);
    }
    // the order of drawing shuffled by size, so that big blobs do not all sit behind
    return v;
}

struct Marco {
    double cx, cy, R, u, lejos;  // centre, radius, time 0..1, how far a piece may fly
    int frames;
};

// Ground: a flash, a fire column with a dust ring spreading along the
// ground, clods of earth thrown up and falling back, then thick smoke.
double tierra(const Marco& m, Azar& a, Capas& c) {
    const double u = m.u, R = m.R;
    auto polvos = lote(a, 11);
    auto llamas = lote(a, 8);
    auto humos = lote(a, 7, -M_PI * 0.95, -M_PI * 0.05);
    auto terrones = lote(a, 10, -M_PI * 0.97, -M_PI * 0.03);
    auto piedras = lote(a, 6);

    // the dust ring, flat on the ground, low behind the fire
    double abre = lanzar(tramo(u, 0.05, 0.8));
    double polvoVivo = 1 - tramo(u, 0.7, 1.0);
    for (const Lote& l : polvos) {
        double d = R * (0.3 + 0.75 * abre) * (0.8 + 0.3 * l.dist);
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + R * 0.25 + std::sin(l.ang) * d * 0.5;
        double r = R * (0.16 + 0.1 * l.tam) * (0.5 + 0.9 * abre) * (0.35 + 0.65 * polvoVivo);
        if (u > 0.04) c.mancha(x, y, r, paleta(polvo, u * 0.8 + l.tam * 0.2));
    }
    // the smoke that the fire leaves, rising
    double humo = tramo(u, 0.3, 0.6);
    for (const Lote& l : humos) {
        double sube = R * (0.2 + 0.7 * tramo(u, 0.3, 1.0)) * (0.6 + 0.4 * l.vel);
        double x = m.cx + std::cos(l.ang) * R * 0.45 * l.dist, y = m.cy - sube + std::sin(l.ang) * R * 0.2;
        double r = R * (0.2 + 0.14 * l.tam) * humo * (1 - 0.45 * tramo(u, 0.8, 1.0));
        c.mancha(x, y, r, paleta(humoOscuro, u * 0.7 + l.tam * 0.3));
    }
    // the fire column
    double arde = 1 - tramo(u, 0.45, 0.85);
    for (const Lote& l : llamas) {
        double sube = R * 0.8 * tramo(u, 0.0, 0.6) * l.vel;
        double d = R * 0.3 * l.dist * (0.4 + u);
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + std::sin(l.ang) * d * 0.5 - sube;
        double r = R * (0.3 + 0.14 * l.tam) * std::min(1.0, 0.4 + u * 4) * arde;
        c.mancha(x, y, r, paleta(fuego, 0.1 + u * 0.85 + l.tam * 0.12));
    }
    if (u < 0.35) c.rellenos += circulo(m.cx, m.cy, R * 0.3 * (1 - u / 0.35), "#fffbe0");
    // the flash
    const double giroEstrella = a.entre(0, 1);
    if (u < 0.15) c.detras += estrella(m.cx, m.cy, R * (0.75 + 2 * u), 9, giroEstrella, "#ffe617", 2.2, 1, a);
    // clods and stones thrown up, falling back to the ground
    for (const Lote& l : terrones) {
        double t = tramo(u, 0.02, 0.95);
        double v = m.lejos * (0.55 + 0.45 * l.vel);
        // an arc up and back down to where it lands, scattered round the crater
        double alto = -std::sin(l.ang) * v * 0.9;
        double x = m.cx + std::cos(l.ang) * v * t;
        double y = m.cy + R * (0.1 + 0.55 * l.dist) * t - 4 * alto * t * (1 - t);
        double r = R * (0.12 + 0.08 * l.tam);
        double vista = 1 - tramo(u, 0.85, 1.0);
        if (u > 0.06)
            c.delante += trozo(x, y, r, l.giro + 400 * l.vuelta * u, 5, l.forma, l.tam > 0.6 ? "#8a6240" : "#6b4a2f",
                               1.6, vista);
    }
    for (const Lote& l : piedras) {
        double t = lanzar(tramo(u, 0.0, 0.7));
        double d = m.lejos * (0.4 + 0.5 * l.vel) * t;
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + R * 0.2 + std::sin(l.ang) * d * 0.5;
        double r = R * (0.08 + 0.05 * l.tam);
        if (u > 0.06) c.delante += trozo(x, y, r, l.giro, 4, l.forma, "#b8b0a0", 1.3, 1 - tramo(u, 0.75, 1.0));
    }
    return 1 - 0.55 * tramo(u, 0.75, 1.0);
}

// Air: the "bang" star, a round fireball, shards of the hull flying off
// with their speed lines, then light puffs of smoke drifting apart.
double aire(const Marco& m, Azar& a, Capas& c) {
    const double u = m.u, R = m.R;
    auto bolas = lote(a, 9);
    auto metralla = lote(a, 9);
    auto humos = lote(a, 8);

    // smoke puffs where the fireball was
    double humo = tramo(u, 0.35, 0.6) * (1 - tramo(u, 0.85, 1.0) * 0.7);
    for (const Lote& l : humos) {
        double d = R * (0.1 + 0.55 * l.dist) * (0.6 + 0.6 * tramo(u, 0.35, 1.0));
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + std::sin(l.ang) * d - R * 0.2 * u;
        double r = R * (0.22 + 0.12 * l.tam) * humo;
        c.mancha(x, y, r, paleta(humoClaro, u * 0.6 + l.tam * 0.4), 1.6);
    }
    // the fireball
    double crece = std::min(1.0, 0.3 + u * 3.5), apaga = 1 - tramo(u, 0.4, 0.8);
    for (const Lote& l : bolas) {
        double d = R * 0.4 * l.dist * (0.5 + u);
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + std::sin(l.ang) * d;
        double r = R * (0.34 + 0.16 * l.tam) * crece * apaga;
        c.mancha(x, y, r, paleta(fuego, u * 1.05 + l.tam * 0.1));
    }
    if (u < 0.45) c.rellenos += circulo(m.cx, m.cy, R * 0.42 * (1 - u / 0.45), "#ffffff", "opacity='0.85'");
    const double giroEstrella = a.entre(0, 1);
    if (u < 0.15) c.detras += estrella(m.cx, m.cy, R * (0.9 + 2 * u), 12, giroEstrella, "#fff36a", 2.2, 1, a);
    // the shards
    for (const Lote& l : metralla) {
        double t = lanzar(tramo(u, 0.0, 0.9));
        double d = m.lejos * (0.5 + 0.5 * l.vel) * t;
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + std::sin(l.ang) * d;
        double vista = 1 - tramo(u, 0.75, 1.0);
        if (u < 0.1) continue;
        if (u < 0.5) {
            double d0 = std::max(0.0, d - R * 0.5);
            c.detras += "<path d='M" + num(m.cx + std::cos(l.ang) * d0) + " " + num(m.cy + std::sin(l.ang) * d0) +
                        " L" + num(x) + " " + num(y) + "' stroke='#fff6c8' stroke-width='" + num(R * 0.06 + 1) +
                        "' stroke-linecap='round' opacity='" + num(1 - u / 0.5) + "'/>";
        }
        std::vector<double> astilla = {1.0, 0.35, 0.8, 0.3};
        c.delante += trozo(x, y, R * (0.16 + 0.08 * l.tam), l.giro + 600 * l.vuelta * u, 4, astilla,
                           l.tam > 0.5 ? "#dfe3ea" : (l.tam > 0.25 ? "#9aa0ae" : "#ff9a2a"), 1.4, vista);
    }
    return 1 - 0.6 * tramo(u, 0.75, 1.0);
}

// Water: a white crown of spray, foam rings spreading on the sea, drops
// thrown out and falling, and the churned patch they leave.
double agua(const Marco& m, Azar& a, Capas& c) {
    const double u = m.u, R = m.R;
    auto picos = lote(a, 11);
    auto gotas = lote(a, 14);
    auto espumas = lote(a, 9);

    // the churned water under it all
    double remueve = tramo(u, 0.0, 0.2) * (1 - tramo(u, 0.7, 1.0));
    if (remueve > 0)
        c.detras += "<ellipse cx='" + num(m.cx) + "' cy='" + num(m.cy + R * 0.1) + "' rx='" +
                    num(R * (0.5 + 0.5 * u)) + "' ry='" + num(R * (0.4 + 0.4 * u)) + "' fill='#bfeaff' opacity='" +
                    num(0.45 * remueve) + "'/>";
    // the foam rings, one after another
    for (int k = 0; k < 2; k++) {
        double t = tramo(u, 0.1 + k * 0.25, 0.8 + k * 0.15);
        if (t <= 0) continue;
        double rx = R * (0.3 + 0.85 * lanzar(t)), ry = rx * 0.8;
        double ancho = R * 0.1 * (1.2 - t) + 1.2;
        c.detras += anillo(m.cx, m.cy + R * 0.1, rx, ry, ancho, "#f4fbff", 1 - tramo(t, 0.6, 1.0),
                           t > 0.55 ? num(R * 0.3) + " " + num(R * 0.15 * t) : "");
    }
    // foam clots on the rings
    for (const Lote& l : espumas) {
        double t = tramo(u, 0.15, 0.95);
        double d = R * (0.4 + 0.7 * lanzar(t)) * (0.85 + 0.2 * l.dist);
        double r = R * (0.09 + 0.06 * l.tam) * (1 - 0.6 * tramo(u, 0.7, 1.0));
        if (t > 0) c.mancha(m.cx + std::cos(l.ang) * d, m.cy + R * 0.1 + std::sin(l.ang) * d * 0.8, r, "#e8f8ff", 1.4,
                            false);
    }
    // the crown of spray rising in the middle and falling back
    double alza = tramo(u, 0.0, 0.3) * (1 - tramo(u, 0.45, 0.85));
    for (const Lote& l : picos) {
        double largo = R * (0.55 + 0.45 * l.vel) * alza;
        if (largo < R * 0.3) continue;
        double ang = l.ang;
        double bx = m.cx + std::cos(ang) * R * 0.15, by = m.cy + std::sin(ang) * R * 0.12;
        double px = m.cx + std::cos(ang) * (R * 0.15 + largo), py = m.cy + std::sin(ang) * (R * 0.12 + largo * 0.8) -
                                                                    largo * 0.4;
        double ancho = R * 0.12;
        double nx = -std::sin(ang) * ancho, ny = std::cos(ang) * ancho;
        c.rellenos += "<path d='M" + num(bx + nx) + " " + num(by + ny) + " Q" + num((bx + px) / 2 + nx * 0.6) + " " +
                      num((by + py) / 2 + ny * 0.6) + " " + num(px) + " " + num(py) + " Q" +
                      num((bx + px) / 2 - nx * 0.6) + " " + num((by + py) / 2 - ny * 0.6) + " " + num(bx - nx) + " " +
                      num(by - ny) + " Z' fill='" + (l.tam > 0.5 ? "#ffffff" : "#bfeaff") + "' stroke='" + contorno +
                      "' stroke-width='1.6' stroke-linejoin='round'/>";
    }
    double columna = std::max(0.5, tramo(u, 0.0, 0.15)) * (1 - tramo(u, 0.35, 0.7));
    if (columna > 0.05)
        c.delante += circulo(m.cx, m.cy - R * 0.1 * columna, R * 0.36 * columna, "#ffffff",
                             "stroke='" + std::string(contorno) + "' stroke-width='1.8'");
    // a flash of the blast itself under the water, in the first frames
    const double giroEstrella = a.entre(0, 1);
    if (u < 0.1) c.detras += estrella(m.cx, m.cy, R * (0.6 + u * 2), 10, giroEstrella, "#fff36a", 2, 1, a);
    // the drops
    for (const Lote& l : gotas) {
        double t = tramo(u, 0.12, 1.0);
        double v = m.lejos * (0.5 + 0.5 * l.vel);
        double x = m.cx + std::cos(l.ang) * v * lanzar(t), y = m.cy + std::sin(l.ang) * v * lanzar(t) * 0.85 +
                                                               R * 0.5 * t * t - R * 0.4 * std::sin(t * M_PI) * l.dist;
        double r = R * (0.07 + 0.06 * l.tam) * (1.1 - 0.5 * t);
        if (t > 0.12)
            c.delante += circulo(x, y, r, l.tam > 0.5 ? "#ffffff" : "#9fe0ff",
                                 "stroke='" + std::string(contorno) + "' stroke-width='1.2'");
    }
    return 1 - 0.5 * tramo(u, 0.8, 1.0);
}

// A boss: bursts going off one after another over its body, a shock ring,
// plates and bolts flying, and a heavy pall of smoke at the end.
double jefe(const Marco& m, Azar& a, Capas& c) {
    const double u = m.u, R = m.R;
    const int n = 5;
    struct Foco {
        double x, y, inicio, r;
        std::vector<Lote> bolas;
        double giro;
    };
    std::vector<Foco> focos;
    for (int k = 0; k < n; k++) {
        Foco f;
        double ang = a.entre(0, 2 * M_PI), d = k == 0 ? 0 : R * a.entre(0.3, 0.6);
        f.x = m.cx + std::cos(ang) * d;
        f.y = m.cy + std::sin(ang) * d;
        f.inicio = k * 0.13;
        f.r = R * (k == 0 ? 0.85 : a.entre(0.55, 0.7));
        f.bolas = lote(a, 6);
        f.giro = a.entre(0, 1);
        focos.push_back(f);
    }
    auto humos = lote(a, 9);
    auto placas = lote(a, 12);

    // the pall of smoke, growing as the bursts die
    double humo = tramo(u, 0.45, 0.8) * (1 - 0.6 * tramo(u, 0.88, 1.0));
    for (const Lote& l : humos) {
        double d = R * (0.25 + 0.45 * l.dist) * (0.7 + 0.4 * tramo(u, 0.3, 1.0));
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + std::sin(l.ang) * d - R * 0.25 * tramo(u, 0.3, 1.0);
        c.mancha(x, y, R * (0.22 + 0.12 * l.tam) * humo, paleta(humoOscuro, u * 0.5 + l.tam * 0.5));
    }
    // the shock ring of the first burst
    if (u < 0.4) {
        double t = u / 0.4;
        c.detras += anillo(m.cx, m.cy, m.lejos * lanzar(t), m.lejos * lanzar(t), R * 0.12 * (1 - t) + 2, "#fff6c8",
                           1 - t * 0.8);
    }
    // the bursts, each its own small fireball and flash
    for (const Foco& f : focos) {
        double t = (u - f.inicio) / 0.42;
        if (t < 0 || t > 1) continue;
        if (t < 0.3)
            c.delante += estrella(f.x, f.y, f.r * (0.9 + 1.2 * t), 10, f.giro * 6, t < 0.12 ? "#ffffff" : "#ffe617", 2.2,
                                  1 - t / 0.3, a);
        double crece = std::min(1.0, 0.3 + t * 3), apaga = 1 - tramo(t, 0.45, 1.0);
        for (const Lote& l : f.bolas) {
            double d = f.r * 0.55 * l.dist * (0.5 + t);
            c.mancha(f.x + std::cos(l.ang) * d, f.y + std::sin(l.ang) * d - f.r * 0.3 * t * l.vel,
                     f.r * (0.42 + 0.2 * l.tam) * crece * apaga, paleta(fuego, t * 1.0 + l.tam * 0.15));
        }
        if (t < 0.4) c.rellenos += circulo(f.x, f.y, f.r * 0.45 * (1 - t / 0.4), "#fffbe0");
    }
    // plates and bolts of its body
    for (const Lote& l : placas) {
        double t = tramo(u, 0.04 + l.retraso * 0.5, 1.0);
        double d = R * 0.3 + (m.lejos - R * 0.3) * (0.5 + 0.5 * l.vel) * lanzar(t);
        double x = m.cx + std::cos(l.ang) * d, y = m.cy + std::sin(l.ang) * d + R * 0.3 * t * t;
        double vista = 1 - tramo(t, 0.8, 1.0);
        if (t <= 0 || vista <= 0) continue;
        bool caliente = l.tam < 0.3;
        std::vector<double> placa = {1.0, 0.75, 0.95, 0.6};
        c.delante += trozo(x, y, R * (0.1 + 0.08 * l.tam), l.giro + 500 * l.vuelta * t, l.tam > 0.7 ? 6 : 4,
                           l.tam > 0.7 ? l.forma : placa,
                           caliente ? "#ff8c1a" : (l.tam > 0.7 ? "#6a6f7c" : "#aeb3c0"), 1.5, vista);
    }
    return 1 - 0.55 * tramo(u, 0.85, 1.0);
}

// A seagull: a puff of white feathers spinning down.
double plumas(const Marco& m, Azar& azar, Capas& c) {
    const double cx = m.cx, cy = m.cy, R = m.R, u = m.u;
    const double crecer = std::min(1.0, u * 3.2 + 0.25);
    for (int b = 0; b < 9; b++) {
        double ang = azar.entre(0, 2 * M_PI), dist = azar.entre(0.15, 0.55), tam = azar.entre(0.32, 0.5);
        double sube = azar.entre(0.1, 0.5);
        double d = R * dist * (0.4 + u);
        c.mancha(cx + std::cos(ang) * d, cy + std::sin(ang) * d - R * sube * u * u, R * tam * crecer * (1 - 0.35 * u),
                 u < 0.3 ? "#fff6c8" : "#e8e8f0");
    }
    for (int g = 0; g < 8; g++) {
        double ang = azar.entre(0, 2 * M_PI), v = azar.entre(0.5, 1.1), giro = azar.entre(0, 180);
        double d = R * v * (0.2 + u * 1.2);
        double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d + R * 0.5 * u * u;
        c.delante += "<ellipse cx='" + num(x) + "' cy='" + num(y) + "' rx='" + num(R * 0.2) + "' ry='" +
                     num(R * 0.07) + "' fill='" + (g % 3 ? "#ffffff" : "#b9bfcc") + "' stroke='" + contorno +
                     "' stroke-width='1.2' transform='rotate(" + num(giro + u * 200) + " " + num(x) + " " + num(y) +
                     ")' opacity='" + num(1 - u * 0.7) + "'/>";
    }
    return u < 0.55 ? 1.0 : std::max(0.25, 1 - (u - 0.55) / 0.55);
}

// A small shot bursting: a star that opens and fades.
void chispas(const Marco& m, const std::string& color, Capas& c) {
    const double cx = m.cx, cy = m.cy, R = m.R, u = m.u;
    double r = R * (0.4 + 0.8 * u);
    c.delante += "<g transform='translate(" + num(cx) + " " + num(cy) + ") rotate(" + num(u * 90) +
                 ")' opacity='" + num(1 - u * 0.8) + "'><path d='M0 " + num(-r) + " L" + num(r * 0.25) + " " +
                 num(-r * 0.25) + " L" + num(r) + " 0 L" + num(r * 0.25) + " " + num(r * 0.25) + " L0 " + num(r) +
                 " L" + num(-r * 0.25) + " " + num(r * 0.25) + " L" + num(-r) + " 0 L" + num(-r * 0.25) + " " +
                 num(-r * 0.25) + " Z' fill='" + color + "' stroke='" + contorno + "' stroke-width='1.5'/></g>";
    c.delante += circulo(cx, cy, R * 0.3 * (1 - u), "#ffffff");
}

// A bubble popping into drops.
void burbuja(const Marco& m, Capas& c) {
    const double cx = m.cx, cy = m.cy, R = m.R, u = m.u;
    double rr = R * (0.8 + 0.4 * u);
    c.delante += "<circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(rr) +
                 "' fill='none' stroke='#9fe8ff' stroke-width='" + num(3 * (1 - u) + 0.8) +
                 "' stroke-dasharray='" + num(2 + 6 * u) + " " + num(1 + 8 * u) + "' opacity='" +
                 num(1 - u * 0.6) + "'/>";
    for (int g = 0; g < 6; g++) {
        double ang = g * M_PI / 3 + 0.3, d = R * (0.6 + u * 0.9);
        c.delante += circulo(cx + std::cos(ang) * d, cy + std::sin(ang) * d, R * 0.14 * (1.2 - u), "#dff6ff",
                             "stroke='#2f9fd8' stroke-width='1'");
    }
}

// What stays after a building, a car or a tower burned: charred heap, embers, smoke.
void restos(const Marco& m, Azar& azar, Capas& c) {
    const double cx = m.cx, cy = m.cy, R = m.R;
    for (int b = 0; b < 7; b++) {
        double x = cx + azar.entre(-0.6, 0.6) * R, y = cy + azar.entre(-0.35, 0.35) * R;
        c.mancha(x, y, R * azar.entre(0.25, 0.4), b % 2 ? "#3a3440" : "#4d4552");
    }
    // One draw per statement: the order of a call's arguments is the compiler's.
    for (int b = 0; b < 6; b++) {
        double x = cx + azar.entre(-0.6, 0.6) * R;
        double y = cy + azar.entre(-0.3, 0.3) * R;
        c.delante += circulo(x, y, R * 0.06, b % 2 ? "#ff8c1a" : "#ffe03f");
    }
    for (int b = 0; b < 4; b++) {
        double x = cx + azar.entre(-0.4, 0.4) * R;
        double y = cy - R * azar.entre(0.3, 0.7);
        double r = R * azar.entre(0.12, 0.22);
        c.delante += circulo(x, y, r, "#8a8494", "opacity='0.6'");
    }
}

}  // namespace

std::string Explosiones::svg(const Pieza& p) {
    const int w = p.ancho > 0 ? p.ancho : 64, h = p.alto > 0 ? p.alto : 64;
    const double cx = w / 2.0, cy = h / 2.0;
    const int n = std::max(2, int(p.numero("frames", 8)));
    const int i = std::min(n - 1, std::max(0, int(p.numero("frame", 0))));
    const double u = double(i) / (n - 1);  // 0 at the flash, 1 at the last frame
    const double R = p.numero("radio", std::min(w, h) * 0.4);
    const std::string tipo = p.texto("tipo", "fuego");
    Azar azar(uint32_t(p.numero("semilla", 1)));
    // Nothing may reach the corners: their pixel is the transparent colour.
    const double lejos = std::min(w, h) / 2.0 - std::max(3.0, R * 0.12);
    const Marco m{cx, cy, R, u, lejos, n};

    Capas c;
    double opacidadTotal = 1;
    if (tipo == "tierra") {
        opacidadTotal = tierra(m, azar, c);
    } else if (tipo == "aire") {
        opacidadTotal = aire(m, azar, c);
    } else if (tipo == "agua") {
        opacidadTotal = agua(m, azar, c);
    } else if (tipo == "jefe") {
        opacidadTotal = jefe(m, azar, c);
    } else if (tipo == "plumas") {
        opacidadTotal = plumas(m, azar, c);
    } else if (tipo == "chispas") {
        chispas(m, p.texto("color", "#ffe617"), c);
    } else if (tipo == "burbuja") {
        burbuja(m, c);
    } else if (tipo == "restos") {
        restos(m, azar, c);
    }
    // A clip a little inside the frame keeps the corner pixel clear whatever flies.
    const std::string clip = "<clipPath id='marco'><circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" +
                             num(std::min(w, h) / 2.0 - 1) + "'/></clipPath>";
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><defs>" + clip + "</defs><g clip-path='url(#marco)' opacity='" + num(opacidadTotal) + "'>" + c.todo() +
           "</g></svg>";
}
