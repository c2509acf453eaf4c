// The builder's windowed-sinc reader keeps the taps of a fraction it meets
// again; a kept tap must give the very sum a fresh one gives, bit for bit,
// or the pack's voices would change with the order of their reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Remuestreador.h"

namespace {


// The reading written out plainly, one tap at a time.
double leidaAMano(const std::vector<float>& v, double x, double corte, int radio) {
    double alcance = radio / corte, suma = 0;
    long desde = std::max(0L, long(std::ceil(x - alcance))), hasta = long(std::floor(x + alcance));
    for (long k = desde; k <= hasta && k < long(v.size()); k++) {
        double t = x - double(k), u = M_PI * corte * t;
        double sinc = std::fabs(t) < 1e-9 ? 1.0 : std::sin(u) / u;
        double w = 0.42 + 0.5 * std::cos(M_PI * t / alcance) + 0.08 * std::cos(2 * M_PI * t / alcance);
        suma += v[size_t(k)] * corte * sinc * w;
    }
    return suma;
}

std::vector<float> senal(size_t n) {
    std::vector<float> v(n);
    for (size_t i = 0; i < n; i++) v[i] = float(0.6 * std::sin(0.05 * double(i)) + 0.3 * std::sin(1.7 * double(i)));
    return v;
}

TEST(RemuestreadorTest, EveryReadMatchesTheTapsWrittenOut) {
    struct Caso {
        const char* nombre;
        double corte;
        int radio;
        double paso;  // between reads: 0.5 meets two fractions over and over
    } casos[] = {
        {"a la mitad, fracciones repetidas", 0.46, 16, 0.5},
        {"un cuarto, fracciones repetidas", 0.9, 8, 0.25},
        {"paso irracional, ninguna se repite", 0.71, 8, std::pow(2.0, 5.0 / 12)},
        {"casi uno", 0.945, 8, std::pow(2.0, 9.0 / 1200)},
    };
    std::vector<float> v = senal(3000);
    for (const Caso& c : casos) {
        Remuestreador r(c.corte, c.radio);
        // From the first sample to past the last, so that the edges' cut-off taps are read too.
        for (size_t i = 0; double(i) * c.paso < double(v.size()) + 5; i++) {
            double x = double(i) * c.paso;
            ASSERT_EQ(r.en(v.data(), v.size(), x), leidaAMano(v, x, c.corte, c.radio)) << c.nombre << " x=" << x;
        }
    }
}

TEST(RemuestreadorTest, ANewCutForgetsTheKeptTaps) {
    std::vector<float> v = senal(400);
    Remuestreador r(0.9, 8);
    for (int vez = 0; vez < 2; vez++)
        for (double corte : {0.9, 0.5, 0.9}) {
            r.cortar(corte);
            for (double x = 100; x < 140; x += 0.5) ASSERT_EQ(r.en(v.data(), v.size(), x), leidaAMano(v, x, corte, 8));
        }
}

}  // namespace
