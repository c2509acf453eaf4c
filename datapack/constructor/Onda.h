#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A sound as float samples in -1..1, interleaved by channel.
class Onda {
public:
    Onda(int frecuencia, int canales) : frecuencia(frecuencia), canales(canales) {}

    int frecuencia;
    int canales;
    std::vector<float> muestras;

    size_t cuadros() const { return muestras.size() / size_t(canales); }

    // Scales the sound so that its loudest sample reaches `pico`.
    void normalizar(float pico);

    // 16-bit PCM WAV.
    std::vector<uint8_t> wav() const;
    // Ogg Vorbis at the given quality (-0.1 to 1). The stream's serial
    // number is fixed, so the same sound always gives the same bytes.
    std::vector<uint8_t> ogg(float calidad, int serie) const;
};
