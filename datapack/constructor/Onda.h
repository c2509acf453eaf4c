#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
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
    void amplificar(double db);

    // Loudness in LUFS as the mixer plays it (a mono sound on both sides):
    // K-weighted power of both sides in 400 ms windows. The loudest window,
    // and the mean gated 10 LU under the mean (the level of a whole tune).
    double sonoridadMaxima() const;
    double sonoridadIntegrada() const;
    // What the mono sum (L+R)/2 loses against the two sides over the whole
    // sound, in dB (0 for a near-silent or mono sound).
    double perdidaMono() const;

    // `bucle`: the sound loops, so its end leads into its start.
    // Brings every peak down to `techo` with a gain that falls 5 ms ahead
    // of the peak and comes back slowly.
    void limitar(float techo, bool bucle);
    // Takes out what lies under about 10 Hz, offset included.
    void quitarContinua(bool bucle);
    // Reaches the loudness `objetivo` (loudest window, or the whole sound's
    // with `integrada`) with gain and limiting under `techo`; false when it
    // stays more than half a dB away.
    bool masterizar(double objetivo, bool integrada, float techo, bool bucle, std::string* error);

    // The music's loudness in LUFS, as heard at the default volume step.
    static constexpr double kSonoridadMusica = -22;
    // The loudness to master a sound at so that the game, playing it at
    // `volumen` (0-128) on the default volume step, gives `oida`.
    static double sonoridadParaVolumen(double oida, double volumen);

    // Where every sound of the pack peaks at most, decoded: -0.5 dBFS.
    static constexpr float kTechoDecodificado = 0.944f;

    // 16-bit PCM WAV.
    std::vector<uint8_t> wav() const;
    // Ogg Vorbis at the given quality (-0.1 to 1). The stream's serial
    // number is fixed, so the same sound always gives the same bytes.
    std::vector<uint8_t> ogg(float calidad, int serie) const;
    // The same, decoding at or under `techo` (0-1): the codec can lift a
    // peak over the samples'. While the decoded peak is over, the sound's
    // peaks are limited further and its loudness (the whole sound's with
    // `integrada`, else its loudest window) made up as far as they allow;
    // then, if still over, it is turned down. Empty when it cannot be
    // encoded or brought under.
    std::vector<uint8_t> oggBajoTecho(float calidad, int serie, float techo, bool integrada, bool bucle);

    // The loudest sample of an Ogg Vorbis stream as decoded, over its
    // channels; -1 when it cannot be decoded.
    static float picoDecodificado(const std::vector<uint8_t>& ogg);
};
