#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Band-limited reading of a sound between its samples (windowed sinc): the
// value at a fractional position, low-passed at `corte` (a fraction of the
// input's Nyquist) with `radio` zero crossings of the sinc on each side
// under a Blackman window. What a voice is resampled and re-pitched with.
//
// A read at a fraction of a sample already seen (a rate of 1/2 meets only
// two) reuses that fraction's taps; once reads stop meeting fractions again
// they are no longer kept. Either way the sum is the same, bit for bit.
class Remuestreador {
public:
    Remuestreador(double corte, int radio);

    // A new cut, the same radius: what a read at a changing speed needs.
    void cortar(double corte);

    // The sound `v` (n samples, none outside) read at position x.
    double en(const float* v, size_t n, double x);

private:
    struct Taps {
        bool usada = false;
        uint64_t fraccion = 0;  // the bits of x - floor(x)
        std::vector<double> sinc, ventana;  // by k - floor(x) - primero_
    };
    void tap(double t, double* sinc, double* ventana) const;
    const Taps* taps(double fraccion);

    int radio_;
    double corte_ = 0, alcance_ = 0;
    long primero_ = 0;  // the lowest k - floor(x) a read can reach
    std::vector<Taps> recordadas_;
    long aciertos_ = 0, fallos_ = 0;
    bool recordar_ = true;
};
