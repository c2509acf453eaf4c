#include "Remuestreador.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const double kPi = 3.14159265358979323846;
const size_t kRecordadas = 16;
// Reads without a single reuse after which fractions stop being kept.
const long kPruebas = 256;

}  // namespace

Remuestreador::Remuestreador(double corte, int radio) : radio_(radio), recordadas_(kRecordadas) { cortar(corte); }

void Remuestreador::cortar(double corte) {
    if (corte == corte_) return;
    corte_ = corte;
    alcance_ = radio_ / corte;
    primero_ = -long(std::ceil(alcance_)) - 2;
    for (Taps& r : recordadas_) r.usada = false;
}

void Remuestreador::tap(double t, double* sinc, double* ventana) const {
    double u = kPi * corte_ * t;
    *sinc = std::fabs(t) < 1e-9 ? 1.0 : std::sin(u) / u;
    *ventana = 0.42 + 0.5 * std::cos(kPi * t / alcance_) + 0.08 * std::cos(2 * kPi * t / alcance_);
}

const Remuestreador::Taps* Remuestreador::taps(double fraccion) {
    uint64_t bits;
    std::memcpy(&bits, &fraccion, sizeof bits);
    Taps& r = recordadas_[size_t((bits * 0x9E3779B97F4A7C15ull) >> 60) % kRecordadas];
    if (r.usada && r.fraccion == bits) {
        aciertos_++;
        return &r;
    }
    if (++fallos_ > kPruebas && aciertos_ == 0) {
        recordar_ = false;
        return nullptr;
    }
    // Every offset a read can reach, so that any later read of this fraction finds its taps.
    size_t cuantos = size_t(-2 * primero_ + 1);
    r.usada = true;
    r.fraccion = bits;
    r.sinc.resize(cuantos);
    r.ventana.resize(cuantos);
    for (size_t j = 0; j < cuantos; j++) tap(fraccion - double(primero_ + long(j)), &r.sinc[j], &r.ventana[j]);
    return &r;
}

double Remuestreador::en(const float* v, size_t n, double x) {
    long desde = long(std::ceil(x - alcance_)), hasta = long(std::floor(x + alcance_));
    desde = std::max(0L, desde);
    hasta = std::min(hasta, long(n) - 1);
    double suma = 0;
    // x - k is exact (a multiple of x's last bit, and small), and so is the
    // fraction less the offset: a kept tap is the tap of that same t.
    long base = long(std::floor(x));
    const Taps* r = recordar_ ? taps(x - double(base)) : nullptr;
    if (r) {
        for (long k = desde; k <= hasta; k++) {
            size_t j = size_t(k - base - primero_);
            suma += v[size_t(k)] * corte_ * r->sinc[j] * r->ventana[j];
        }
        return suma;
    }
    for (long k = desde; k <= hasta; k++) {
        double sinc, ventana;
        tap(x - double(k), &sinc, &ventana);
        suma += v[size_t(k)] * corte_ * sinc * ventana;
    }
    return suma;
}
