#include "Voz.h"

#include <algorithm>
#include <cmath>

#include "Remuestreador.h"

namespace voz {

namespace {

const double kPi = 3.14159265358979323846;

}  // namespace

std::vector<float> leerVariable(const std::vector<float>& v, const std::function<double(double)>& razon) {
    std::vector<float> salida;
    if (v.empty()) return salida;
    double largo = double(v.size());
    // Eight zero crossings each side; the cut follows the speed.
    const int kRadio = 8;
    Remuestreador lector(0.95, kRadio);
    for (double x = 0; x < largo;) {
        double r = std::max(0.05, razon(x / largo));
        lector.cortar(0.95 * std::min(1.0, 1.0 / r));
        salida.push_back(float(lector.en(v.data(), v.size(), x)));
        x += r;
    }
    return salida;
}

std::vector<float> estirar(const std::vector<float>& v, const std::function<double(double)>& factor) {
    // 35 ms windows half over each other (a Hann pair adds up to one); the
    // search reaches half the period of the lowest voice (80 Hz).
    const long kVentana = 1536, kSalto = kVentana / 2, kBusca = 300;
    std::vector<float> salida;
    if (v.empty()) return salida;
    long n = long(v.size());
    auto en = [&](long i) { return i >= 0 && i < n ? v[size_t(i)] : 0.0f; };
    std::vector<float> ventana(static_cast<size_t>(kVentana));
    for (long i = 0; i < kVentana; i++) ventana[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * kPi * double(i) / kVentana));
    // The search compares every fourth sample of the window: the last
    // window's continuation (as doubles) against the samples around the
    // nominal place, copied once per window.
    const long kPuntos = kVentana / 4, kCarriles = 8;
    std::vector<double> modelo(static_cast<size_t>(kPuntos));
    std::vector<float> trozo(static_cast<size_t>(2 * kBusca + kCarriles + 4 * kPuntos));
    double nominal = 0;
    long anterior = 0;
    for (long k = 0; nominal < double(n); k++) {
        long elegida = 0;
        if (k == 0) elegida = 0;
        else {
            // Where the last window's waveform goes on: the place nearest
            // the nominal one that best matches it.
            long sigue = anterior + kSalto, centro = long(nominal);
            for (long i = 0; i < kPuntos; i++) modelo[size_t(i)] = en(sigue + 4 * i);
            for (long j = 0; j < long(trozo.size()); j++) trozo[size_t(j)] = en(centro - kBusca + j);
            double mejor = -1e300;
            elegida = centro;
            // kCarriles places at a time, each summed in the same order as
            // alone: the same sums, without waiting on one another.
            for (long d = -kBusca; d <= kBusca; d += kCarriles) {
                double c[kCarriles] = {};
                const float* desde = trozo.data() + (d + kBusca);
                for (long i = 0; i < kPuntos; i++) {
                    double m = modelo[size_t(i)];
                    const float* q = desde + 4 * i;
                    for (long l = 0; l < kCarriles; l++) c[l] += m * q[l];
                }
                for (long l = 0; l < kCarriles && d + l <= kBusca; l++)
                    if (c[l] > mejor + 1e-12) {
                        mejor = c[l];
                        elegida = centro + d + l;
                    }
            }
        }
        size_t base = size_t(k * kSalto);
        if (salida.size() < base + size_t(kVentana)) salida.resize(base + size_t(kVentana), 0.0f);
        for (long i = 0; i < kVentana; i++) salida[base + size_t(i)] += ventana[size_t(i)] * en(elegida + i);
        anterior = elegida;
        nominal += double(kSalto) / std::max(0.1, factor(nominal / double(n)));
    }
    return salida;
}

std::vector<float> formante(const std::vector<float>& v, double semitonos) {
    if (semitonos == 0) return v;
    double r = std::pow(2.0, semitonos / 12);
    std::vector<float> leida = leerVariable(v, [r](double) { return r; });
    std::vector<float> s = estirar(leida, [r](double) { return r; });
    s.resize(v.size(), 0.0f);
    return s;
}

std::vector<float> grito(const std::vector<float>& v, int frecuencia, double semitonos, double estira, double ataque,
                         double realce) {
    // Drawn out between a fifth and four fifths of the take, smoothly.
    std::vector<float> s = v;
    if (estira != 1)
        s = estirar(v, [estira](double u) {
            double b = u < 0.2 || u > 0.8 ? 0.0 : std::sin(kPi * (u - 0.2) / 0.6);
            return 1 + (estira - 1) * b;
        });
    if (semitonos != 0) s = leerVariable(s, [semitonos](double u) { return std::pow(2.0, semitonos * u / 12); });
    float maximo = 0;
    for (float x : s) maximo = std::max(maximo, std::fabs(x));
    size_t inicio = 0;
    while (inicio < s.size() && std::fabs(s[inicio]) < 0.05f * maximo) inicio++;
    for (size_t i = inicio; i < s.size(); i++) {
        double t = double(i - inicio) / frecuencia;
        s[i] *= float(1 + (realce - 1) * std::exp(-t / ataque));
    }
    return s;
}

std::vector<float> doblar(const std::vector<float>& v, int frecuencia, double cents, double ms, double vol) {
    std::vector<float> s = v;
    for (int lado = 0; lado < 2; lado++) {
        double r = std::pow(2.0, (lado ? -cents : cents) / 1200);
        std::vector<float> copia = leerVariable(v, [r](double) { return r; });
        size_t retardo = size_t(ms * (lado ? 1.6 : 1.0) / 1000 * frecuencia);
        if (s.size() < retardo + copia.size()) s.resize(retardo + copia.size(), 0.0f);
        for (size_t i = 0; i < copia.size(); i++) s[retardo + i] += float(vol) * copia[i];
    }
    return s;
}

}  // namespace voz
