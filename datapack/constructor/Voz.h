#pragma once
#include <functional>
#include <vector>

// Shaping of a said voice (float samples at one rate): what turns the
// synthesiser's plain voice into a character's.
namespace voz {

// Read at a changing speed: output sample i is read at input position x,
// which moves on by razon(x / size) each sample (2: an octave up, half as
// long). Band-limited (windowed sinc), so a faster read does not fold.
std::vector<float> leerVariable(const std::vector<float>& v, const std::function<double(double)>& razon);

// Stretched to factor(u) times the length at each point u (0..1) of the
// take, pitch kept: overlap-add of windows placed where the waveform
// follows on from the last one (WSOLA).
std::vector<float> estirar(const std::vector<float>& v, const std::function<double(double)>& factor);

// Pitch and formants moved by `semitonos` together, length kept: the take
// is read faster (or slower) and then re-timed.
std::vector<float> formante(const std::vector<float>& v, double semitonos);

// A shout: the middle of the take (its vowels) drawn out by `estira`, the
// pitch gliding up by `semitonos` from start to end, and the first moments
// after the onset louder (`realce` times, falling over `ataque` seconds).
std::vector<float> grito(const std::vector<float>& v, int frecuencia, double semitonos, double estira, double ataque,
                         double realce);

// A doubled take: two copies detuned by +-`cents`, `ms` and 1.6 x `ms`
// late, each at `vol`, over the original.
std::vector<float> doblar(const std::vector<float>& v, int frecuencia, double cents, double ms, double vol);

}  // namespace voz
