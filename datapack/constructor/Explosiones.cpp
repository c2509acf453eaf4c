#include "Explosiones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

std::string circulo(double x, double y, double r, const std::string& relleno, const std::string& extra = "") {
    return "<circle cx='" + num(x) + "' cy='" + num(y) + "' r='" + num(std::max(0.0, r)) + "' fill='" + relleno + "' " +
           extra + "/>";
}

// Colour of the fire as it cools: white, yellow, orange, red, then smoke.
std::string colorFuego(double t) {
    static const int paleta[][3] = {{255, 255, 240}, {255, 236, 90}, {255, 170, 40}, {232, 70, 40}, {120, 90, 90}, {70, 64, 76}};
    t = std::min(0.999, std::max(0.0, t)) * 5;
    int i = int(t);
    double f = t - i;
    char b[16];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", int(paleta[i][0] + (paleta[i + 1][0] - paleta[i][0]) * f),
                  int(paleta[i][1] + (paleta[i + 1][1] - paleta[i][1]) * f),
                  int(paleta[i][2] + (paleta[i + 1][2] - paleta[i][2]) * f));
    return b;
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
    const std::string contorno = "#1d1626";
    Azar azar(uint32_t(p.numero("semilla", 1)));

    std::string fondo, frente;  // outlines first, then fills: one outline around the union
    double opacidadTotal = 1;
    std::string brillos;
    auto mancha = [&](double x, double y, double r, const std::string& color, double opacidad) {
        opacidadTotal = opacidad;
        fondo += circulo(x, y, r + 1.8, contorno);
        frente += circulo(x, y, r, color);
        // the one lighter shade of the comic style, up and to the left
        if (r > 4) brillos += circulo(x - r * 0.25, y - r * 0.25, r * 0.45, "#ffffff", "opacity='0.28'");
    };

    if (tipo == "fuego" || tipo == "agua" || tipo == "plumas") {
        // The fireball: blobs that swell, drift out and cool into smoke.
        const int bolas = 9;
        double crecer = std::min(1.0, u * 3.2 + 0.25);
        double apagar = u < 0.55 ? 1.0 : std::max(0.25, 1 - (u - 0.55) / 0.55);
        for (int b = 0; b < bolas; b++) {
            double ang = azar.entre(0, 2 * M_PI), dist = azar.entre(0.15, 0.55), tam = azar.entre(0.32, 0.5);
            double sube = azar.entre(0.1, 0.5);
            double d = R * dist * (0.4 + u);
            double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d - R * sube * u * u;
            double r = R * tam * crecer * (1 - 0.35 * u);
            std::string color = tipo == "agua" ? (u < 0.5 ? "#dff6ff" : "#a9dcf0") : colorFuego(u * 0.95 + b * 0.02);
            if (tipo == "plumas") color = u < 0.3 ? "#fff6c8" : "#e8e8f0";
            mancha(x, y, r, color, apagar);
        }
        // the hot core
        if (u < 0.5 && tipo != "plumas")
            frente += circulo(cx, cy, R * (0.45 - 0.5 * u), tipo == "agua" ? "#ffffff" : "#fffbe0",
                              "opacity='" + num(1 - u * 2) + "'");
        if (tipo == "agua") {
            // the ring of the wave and the flying drops
            double rr = R * (0.3 + 0.9 * u);
            frente += "<circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(rr) +
                      "' fill='none' stroke='#ffffff' stroke-width='" + num(4 * (1 - u) + 1) + "' opacity='" +
                      num(1 - u) + "'/>";
            for (int g = 0; g < 10; g++) {
                double ang = azar.entre(0, 2 * M_PI), v = azar.entre(0.6, 1.1);
                double d = R * v * (0.2 + u * 1.1);
                frente += circulo(cx + std::cos(ang) * d, cy + std::sin(ang) * d + R * 0.4 * u * u, R * 0.08 * (1.2 - u),
                                  "#bfeaff", "stroke='#1d1626' stroke-width='1'");
            }
        }
        if (tipo == "plumas") {
            for (int g = 0; g < 8; g++) {
                double ang = azar.entre(0, 2 * M_PI), v = azar.entre(0.5, 1.1), giro = azar.entre(0, 180);
                double d = R * v * (0.2 + u * 1.2);
                double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d + R * 0.5 * u * u;
                frente += "<ellipse cx='" + num(x) + "' cy='" + num(y) + "' rx='" + num(R * 0.2) + "' ry='" +
                          num(R * 0.07) + "' fill='" + (g % 3 ? "#ffffff" : "#b9bfcc") + "' stroke='" + contorno +
                          "' stroke-width='1.2' transform='rotate(" + num(giro + u * 200) + " " + num(x) + " " +
                          num(y) + ")' opacity='" + num(1 - u * 0.7) + "'/>";
            }
        }
        // sparks that fly out in the first frames
        if (u < 0.6 && tipo == "fuego") {
            for (int c = 0; c < 8; c++) {
                double ang = azar.entre(0, 2 * M_PI), d0 = R * (0.5 + u * 1.2), d1 = d0 + R * 0.25;
                frente += "<path d='M" + num(cx + std::cos(ang) * d0) + " " + num(cy + std::sin(ang) * d0) + " L" +
                          num(cx + std::cos(ang) * d1) + " " + num(cy + std::sin(ang) * d1) +
                          "' stroke='#ffe617' stroke-width='3' stroke-linecap='round' opacity='" + num(1 - u / 0.6) +
                          "'/>";
            }
        }
    } else if (tipo == "chispas") {
        // a small shot bursting: a star that opens and fades
        double r = R * (0.4 + 0.8 * u);
        std::string color = p.texto("color", "#ffe617");
        frente += "<g transform='translate(" + num(cx) + " " + num(cy) + ") rotate(" + num(u * 90) +
                  ")' opacity='" + num(1 - u * 0.8) + "'><path d='M0 " + num(-r) + " L" + num(r * 0.25) + " " +
                  num(-r * 0.25) + " L" + num(r) + " 0 L" + num(r * 0.25) + " " + num(r * 0.25) + " L0 " + num(r) +
                  " L" + num(-r * 0.25) + " " + num(r * 0.25) + " L" + num(-r) + " 0 L" + num(-r * 0.25) + " " +
                  num(-r * 0.25) + " Z' fill='" + color + "' stroke='" + contorno + "' stroke-width='1.5'/></g>";
        frente += circulo(cx, cy, R * 0.3 * (1 - u), "#ffffff");
    } else if (tipo == "burbuja") {
        // a bubble popping into drops
        double rr = R * (0.8 + 0.4 * u);
        frente += "<circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(rr) +
                  "' fill='none' stroke='#9fe8ff' stroke-width='" + num(3 * (1 - u) + 0.8) +
                  "' stroke-dasharray='" + num(2 + 6 * u) + " " + num(1 + 8 * u) + "' opacity='" + num(1 - u * 0.6) +
                  "'/>";
        for (int g = 0; g < 6; g++) {
            double ang = g * M_PI / 3 + 0.3, d = R * (0.6 + u * 0.9);
            frente += circulo(cx + std::cos(ang) * d, cy + std::sin(ang) * d, R * 0.14 * (1.2 - u), "#dff6ff",
                              "stroke='#2f9fd8' stroke-width='1'");
        }
    } else if (tipo == "restos") {
        // what stays after a building, a car or a tower burned: charred heap, embers, smoke
        for (int b = 0; b < 7; b++) {
            double x = cx + azar.entre(-0.6, 0.6) * R, y = cy + azar.entre(-0.35, 0.35) * R;
            mancha(x, y, R * azar.entre(0.25, 0.4), b % 2 ? "#3a3440" : "#4d4552", 1);
        }
        // One draw per statement: the order of a call's arguments is the compiler's.
        for (int b = 0; b < 6; b++) {
            double x = cx + azar.entre(-0.6, 0.6) * R;
            double y = cy + azar.entre(-0.3, 0.3) * R;
            frente += circulo(x, y, R * 0.06, b % 2 ? "#ff8c1a" : "#ffe03f");
        }
        for (int b = 0; b < 4; b++) {
            double x = cx + azar.entre(-0.4, 0.4) * R;
            double y = cy - R * azar.entre(0.3, 0.7);
            double r = R * azar.entre(0.12, 0.22);
            frente += circulo(x, y, r, "#8a8494", "opacity='0.6'");
        }
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><g opacity='" + num(opacidadTotal) + "'>" + fondo + frente + brillos + "</g></svg>";
}
