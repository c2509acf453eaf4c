/*
 * Holds a sound's interleaved float samples and changes them in place: peak scaling, gain in dB, a
 * linked look-ahead limiter and a 10 Hz DC-blocking filter. Loudness is read from K-weighted 400
 * ms windows built by ventanas. masterizar alternates amplificar and limitar with fresh
 * measurements until the loudness meets its target. oggBajoTecho wraps the codec in a second loop:
 * it encodes with ogg, decodes the result with picoDecodificado and, while the decoded peak is
 * over the ceiling, limits and remasters or finally normalises, then encodes again. wav and ogg
 * only read the samples.
 */
#include "Onda.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Scales every sample by one factor, so the shape of the sound is kept. Example: loudest sample
// 0.5 and pico 0.9 give a factor of 1.8.
void Onda::normalizar(float pico) {
    float m = 0;
    for (float s : muestras) m = std::max(m, std::fabs(s));
    // An empty or all-zero sound has no peak to scale from, and dividing by it would give
    // infinity, so it is left as it is.
    if (m <= 0) return;
    float f = pico / m;
    for (float& s : muestras) s *= f;
}

// Builds the 44-byte little-endian RIFF header followed by the samples. The whole file is 44 +
// datos bytes, and the RIFF size excludes its first 8 bytes, which is why the size field holds 36
// + datos.
std::vector<uint8_t> Onda::wav() const {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    // Two bytes per 16-bit sample, counted over all channels.
    uint32_t datos = uint32_t(muestras.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + datos);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(uint16_t(canales));
    u32(uint32_t(frecuencia));
    // Bytes per second. Example: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    u32(uint32_t(frecuencia * canales * 2));
    u16(uint16_t(canales * 2));
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(datos);
    for (float s : muestras) {
        // Clamps to -1..1 first, so a sample over full scale is clipped instead of wrapping round.
        // Example: 0.5 * 32767 = 16383.5, which rounds to 16384.
        long v = std::lround(std::max(-1.f, std::min(1.f, s)) * 32767.f);
        // Going through int16_t keeps the two's-complement bits of a negative value when it is
        // written as uint16_t.
        u16(uint16_t(int16_t(v)));
    }
    return b;
}

std::vector<uint8_t> Onda::ogg(float calidad, int serie) const {
    std::vector<uint8_t> salida;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // If the encoder rejects this rate, channel count or quality, an empty vector is returned.
    if (vorbis_encode_init_vbr(&vi, canales, frecuencia, calidad) != 0) {
        vorbis_info_clear(&vi);
        return salida;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serie);

    auto paginas = [&](bool forzar) {
        ogg_page og;
        while (forzar ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            salida.insert(salida.end(), og.header, og.header + og.header_len);
            salida.insert(salida.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet cabecera, comentario, codigos;
    vorbis_analysis_headerout(&vd, &vc, &cabecera, &comentario, &codigos);
    ogg_stream_packetin(&os, &cabecera);
    ogg_stream_packetin(&os, &comentario);
    ogg_stream_packetin(&os, &codigos);
    // Forcing a flush puts the three header packets on pages of their own, ahead of any audio.
    paginas(true);

    const size_t bloque = 4096;
    size_t total = cuadros();
    // The loop also runs once with hecho == total. That pass writes 0 frames, which marks the end
    // of the stream, so the encoder gives out its last blocks before the break. Example: 10000
    // frames go in as 4096, 4096, 1808 and then 0. An empty sound goes straight to the end mark.
    for (size_t hecho = 0; hecho <= total;) {
        size_t n = std::min(bloque, total - hecho);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; i++)
                for (int c = 0; c < canales; c++) buf[c][i] = muestras[(hecho + i) * size_t(canales) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(n));
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // pageout hands over only full pages. The flush after the loop writes out whatever
                // is left.
                paginas(false);
            }
        }
        if (n == 0) break;
        hecho += n;
    }
    paginas(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return salida;
}

// Reads the stream from memory through callbacks. No seek callback is given, so libvorbisfile
// reads it straight through as unseekable.
float Onda::picoDecodificado(const std::vector<uint8_t>& ogg) {
    struct Lectura {
        const std::vector<uint8_t>* datos;
        size_t pos = 0;
    } lectura{&ogg};
    ov_callbacks leer{};
    leer.read_func = [](void* destino, size_t tam, size_t n, void* l) -> size_t {
        Lectura* r = static_cast<Lectura*>(l);
        // Copies what is left, up to the size asked for, and reports whole elements of size tam.
        // It returns 0 at the end of the data.
        size_t quedan = r->datos->size() - r->pos, pedidos = tam * n;
        size_t dados = std::min(quedan, pedidos);
        std::memcpy(destino, r->datos->data() + r->pos, dados);
        r->pos += dados;
        return tam ? dados / tam : 0;
    };
    OggVorbis_File vf;
    // A stream that cannot be opened gives -1, the same value as a hole in it.
    if (ov_open_callbacks(&lectura, &vf, nullptr, 0, leer) != 0) return -1;
    const int canales = ov_info(&vf, -1)->channels;
    float pico = 0;
    float** pcm = nullptr;
    int seccion = 0;
    long n;
    // ov_read_float returns frames per channel, 0 at the end of the stream and a negative value on
    // an error.
    while ((n = ov_read_float(&vf, &pcm, 4096, &seccion)) != 0) {
        if (n < 0) {
            // A hole in the stream: nothing the mixer would decode either.
            pico = -1;
            break;
        }
        for (int c = 0; c < canales; c++)
            for (long k = 0; k < n; k++) pico = std::max(pico, std::fabs(pcm[c][k]));
    }
    ov_clear(&vf);
    return pico;
}

std::vector<uint8_t> Onda::oggBajoTecho(float calidad, int serie, float techo, bool integrada, bool bucle) {
    // Measured once, before any change, so that every round remasters to the sound's original
    // loudness.
    const double sonoridad = integrada ? sonoridadIntegrada() : sonoridadMaxima();
    // Limiting harder keeps the loudness; a few rounds of it, then the gain.
    const int limitando = 4, rondas = 12;
    // Each round encodes the current samples and checks the decoded peak. In rounds 0-3 the sound
    // is limited and remastered. In later rounds it is only normalised down. If it is still over
    // after 12 rounds, the result is empty.
    for (int vez = 0; vez < rondas; vez++) {
        std::vector<uint8_t> salida = ogg(calidad, serie);
        float decodificado = salida.empty() ? -1 : picoDecodificado(salida);
        if (decodificado < 0) return {};
        if (decodificado <= techo) return salida;
        float muestra = 0;
        for (float s : muestras) muestra = std::max(muestra, std::fabs(s));
        // A little under the share, so that the next round lands under.
        const float nuevo = muestra * techo / decodificado * 0.99f;
        if (vez < limitando) {
            limitar(nuevo, bucle);
            std::string error;
            masterizar(sonoridad, integrada, nuevo, bucle, &error);
        } else {
            normalizar(nuevo);
        }
    }
    return {};
}

namespace {

const double kPi = 3.14159265358979323846;

// A direct-form-I biquad whose coefficients are already divided by a0. Its history starts at zero
// and carries over from one call of paso to the next.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double paso(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the loudness weighting (ITU BS.1770): a shelf that
// lifts the highs by 4 dB, then a high-pass at 38 Hz.
void pesoK(int frecuencia, Biquad* estante, Biquad* paso) {
    double g = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
    // The coefficients are computed for the actual sample rate, so the same curve is kept at any
    // rate. a is the shelf's linear gain, w the angular frequency, and al the bandwidth term taken
    // from q.
    double a = std::pow(10.0, g / 40), w = 2 * kPi * fc / frecuencia, al = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = (a + 1) - (a - 1) * c + 2 * std::sqrt(a) * al;
    *estante = {a * ((a + 1) + (a - 1) * c + 2 * std::sqrt(a) * al) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                a * ((a + 1) + (a - 1) * c - 2 * std::sqrt(a) * al) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                ((a + 1) - (a - 1) * c - 2 * std::sqrt(a) * al) / a0};
    // The same variables are reused for the high-pass stage.
    q = 0.5003270373238773;
    fc = 38.13547087602444;
    w = 2 * kPi * fc / frecuencia;
    al = std::sin(w) / (2 * q);
    c = std::cos(w);
    a0 = 1 + al;
    *paso = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
}

// Mean weighted power of both sides in 400 ms windows, 100 ms apart.
std::vector<double> ventanas(const Onda& o) {
    // Each channel has its own pair of filters, and their state runs through the whole sound.
    size_t n = o.cuadros();
    std::vector<Biquad> estantes(size_t(o.canales)), pasos(size_t(o.canales));
    for (int c = 0; c < o.canales; c++) pesoK(o.frecuencia, &estantes[size_t(c)], &pasos[size_t(c)]);
    // Example: at 48000 Hz a window is 19200 samples long and starts 4800 samples after the one
    // before.
    size_t largo = size_t(0.4 * o.frecuencia), salto = size_t(0.1 * o.frecuencia);
    // The running sum of the power; only its values where a window starts
    // and where one ends are kept.
    size_t cuantas = n < largo ? 0 : (n - largo) / salto + 1;
    std::vector<double> desde(cuantas), hasta(cuantas);
    size_t empieza = 0, acaba = 0;  // the next window whose start, whose end, is due
    double acumulada = 0;
    // Runs before sample i is added. The sum it records therefore covers samples [0, i), and
    // window j gets exactly the samples [j*salto, j*salto + largo).
    auto apuntar = [&](size_t i) {
        if (empieza < cuantas && i == empieza * salto) desde[empieza++] = acumulada;
        if (acaba < cuantas && i == acaba * salto + largo) hasta[acaba++] = acumulada;
    };
    // A mono sound plays on both sides.
    double lados = o.canales == 1 ? 2 : 1;
    for (size_t i = 0; i < n; i++) {
        apuntar(i);
        double p = 0;
        for (int c = 0; c < o.canales; c++) {
            double y = pasos[size_t(c)].paso(estantes[size_t(c)].paso(o.muestras[i * size_t(o.canales) + size_t(c)]));
            p += y * y;
        }
        acumulada = acumulada + p * lados;
    }
    // Catches a window that ends exactly at the last sample.
    apuntar(n);
    std::vector<double> v;
    // A sound shorter than one window yields a single value: its total power spread over a full
    // window, as if it were padded with silence.
    if (n < largo) {
        v.push_back(acumulada / double(largo));
        return v;
    }
    for (size_t j = 0; j < cuantas; j++) v.push_back((hasta[j] - desde[j]) / double(largo));
    return v;
}

// Power is clamped to 1e-20, so silence gives about -200.7 LUFS instead of minus infinity. The
// -0.691 offset is the one BS.1770 uses.
double lufs(double potencia) { return -0.691 + 10 * std::log10(std::max(potencia, 1e-20)); }

}  // namespace

void Onda::amplificar(double db) {
    // Converts decibels to a linear factor. Example: +6 dB is about ×1.995.
    float f = float(std::pow(10.0, db / 20));
    for (float& s : muestras) s *= f;
}

double Onda::sonoridadMaxima() const {
    std::vector<double> v = ventanas(*this);
    return lufs(*std::max_element(v.begin(), v.end()));
}

// Uses two gates. The first drops windows at or under -70 LUFS. The second drops windows at or
// under 10 LU below the loudness of the mean of what is left. Example: if that mean is at -20
// LUFS, windows at -30 LUFS or quieter are not counted.
double Onda::sonoridadIntegrada() const {
    std::vector<double> v = ventanas(*this);
    auto media = [&](double umbral) {
        double suma = 0;
        size_t n = 0;
        for (double p : v)
            if (lufs(p) > umbral) {
                suma += p;
                n++;
            }
        // When no window passes a gate, the mean is 0, which lufs turns into about -200.7.
        // masterizar reads that as silence.
        return n ? suma / double(n) : 0.0;
    };
    double abierta = media(-70);
    return lufs(media(lufs(abierta) - 10));
}

double Onda::perdidaMono() const {
    size_t n = cuadros();
    // Only a stereo sound can lose anything in the mono sum.
    if (canales != 2 || n == 0) return 0;
    double lados = 0, suma = 0;
    for (size_t i = 0; i < n; i++) {
        double l = muestras[2 * i], r = muestras[2 * i + 1];
        lados += (l * l + r * r) / 2;
        // suma is the power of (L+R)/2. It never exceeds (l² + r²)/2, so the result is at most 0
        // dB, apart from rounding. Examples: identical channels give 0 dB, one silent channel
        // gives about -3.01 dB, and opposite channels fall to the 1e-30 clamp.
        suma += (l + r) * (l + r) / 4;
    }
    // Near silence says nothing.
    if (lados / double(n) < 1e-5) return 0;
    return std::min(0.0, 10 * std::log10(std::max(suma, 1e-30) / lados));
}

void Onda::limitar(float techo, bool bucle) {
    size_t n = cuadros();
    if (n == 0) return;
    // 5 ms of look-ahead, at least one sample. At 48 kHz this is 240 samples.
    size_t a = std::max<size_t>(1, size_t(0.005 * frecuencia));
    // The coefficient of a one-pole release with an 80 ms time constant. At 48 kHz it is about
    // 1/3840.
    const double vuelta = 1 - std::exp(-1.0 / (0.08 * frecuencia));
    // The gain each sample would need on its own.
    auto necesidad = [&](size_t k) {
        float m = 0;
        for (int c = 0; c < canales; c++) m = std::max(m, std::fabs(muestras[k * size_t(canales) + size_t(c)]));
        // One gain per frame, taken from the loudest channel, so every channel is scaled together.
        // Example: techo 0.9 and a sample of 1.2 need 0.75.
        return m > techo ? techo / m : 1.0f;
    };
    // The extended run: a samples before the sound and a after it, wrapped
    // round for a loop, needing nothing outside the sound otherwise.
    size_t total = n + 2 * a;
    auto necesita = [&](size_t e) {
        long k = long(e) - long(a);
        if (k >= 0 && k < long(n)) return necesidad(size_t(k));
        // The modulo also wraps a loop that is shorter than a.
        if (bucle) return necesidad(size_t((k % long(n) + long(n)) % long(n)));
        return 1.0f;
    };
    // minimo[e]: least need over [e, e + a), from a queue of rising needs
    // (at most a + 1 of them); the gain for sample k averages minimo over
    // [k + 1, k + a] of the extended run, so it never exceeds its need. Both
    // only look back a samples: rings of that size hold them.
    struct Necesidad {
        size_t e;
        float valor;
    };
    const size_t anillo = a + 2;
    std::vector<Necesidad> cola(anillo);
    std::vector<float> minimo(anillo);
    std::vector<float> g(n);
    size_t cabeza = 0, fin = 0;
    double suma = 0;
    for (size_t i = 0; i < total; i++) {
        float ahora = necesita(i);
        while (fin > cabeza && cola[(fin - 1) % anillo].valor >= ahora) fin--;
        cola[fin++ % anillo] = {i, ahora};
        // The first window of a needs is not full until i reaches a - 1.
        if (i + 1 < a) continue;
        size_t inicio = i + 1 - a;
        while (cola[cabeza % anillo].e < inicio) cabeza++;
        float m = cola[cabeza % anillo].valor;
        minimo[inicio % anillo] = m;
        // The first a minima only fill the sum. From inicio == a on, each step adds one minimum
        // and drops the one a places back. Example: at inicio == a, suma holds minimo[1..a] and
        // gives g[0].
        if (inicio < a) {
            suma += m;
        } else if (inicio - a < n) {
            size_t k = inicio - a;
            suma += m - minimo[k % anillo];
            g[k] = float(suma / double(a));
        }
    }
    // The gain comes back slowly; a loop carries it round once first.
    double actual = 1;
    // For a loop, a first pass brings actual to the level it has at the sound's end, so the start
    // follows on from it.
    if (bucle)
        for (size_t k = 0; k < n; k++) actual = std::min(double(g[k]), actual + (1 - actual) * vuelta);
    for (size_t k = 0; k < n; k++) {
        // The gain drops at once to g, which already falls over the a samples before a peak. It
        // rises back towards 1 by a fraction vuelta of the gap per sample. Example: 0.5 becomes
        // 0.5 + 0.5 * vuelta.
        actual = std::min(double(g[k]), actual + (1 - actual) * vuelta);
        float f = float(actual);
        for (int c = 0; c < canales; c++) muestras[k * size_t(canales) + size_t(c)] *= f;
    }
}

void Onda::quitarContinua(bool bucle) {
    size_t n = cuadros();
    // The pole of a one-pole DC blocker, y = x - x1 + polo*y1. At 48 kHz it is about 0.99869.
    const double polo = 1 - 2 * kPi * 10.0 / frecuencia;
    for (int c = 0; c < canales; c++) {
        double x1 = 0, y1 = 0;
        // A loop runs once first, so that its start follows on from its end.
        for (int vez = bucle ? 0 : 1; vez < 2; vez++)
            for (size_t i = 0; i < n; i++) {
                float& s = muestras[i * size_t(canales) + size_t(c)];
                double y = s - x1 + polo * y1;
                x1 = s;
                y1 = y;
                // Only the second pass writes. Each sample is read before it is overwritten, so x1
                // always holds the input.
                if (vez == 1) s = float(y);
            }
    }
}

double Onda::sonoridadParaVolumen(double oida, double volumen) {
    // The options' default volume step: the level sounds are made for.
    const int pasoPorDefecto = 2;
    // The game's gain as a fraction of full. Example: volumen 32 gives 64/128 = 0.5, so the result
    // is oida + 6.02 dB. Any volumen of 64 or more gives 1, which leaves oida as it is.
    double juego = std::min(128.0, pasoPorDefecto * volumen) / 128.0;
    return oida - 20 * std::log10(juego);
}

bool Onda::masterizar(double objetivo, bool integrada, float techo, bool bucle, std::string* error) {
    double medida = 0;
    bool medidaVale = false;  // the sound has not changed since it was measured
    // Limiting after a gain can take loudness away again, so the loop measures, corrects and
    // limits for up to 20 rounds.
    for (int vez = 0; vez < 20; vez++) {
        medida = integrada ? sonoridadIntegrada() : sonoridadMaxima();
        // Under -90 LUFS the sound is taken as silent. A sound where no window passes the gates
        // reads as about -200.7.
        if (medida < -90) {
            *error = "no suena";
            return false;
        }
        medidaVale = true;
        if (std::fabs(objetivo - medida) < 0.1) break;
        amplificar(objetivo - medida);
        limitar(techo, bucle);
        medidaVale = false;
    }
    // The last round changed the sound after its measurement, so it is measured again.
    if (!medidaVale) medida = integrada ? sonoridadIntegrada() : sonoridadMaxima();
    // Stopping within 0.1 dB is the goal, but up to 0.5 dB away still counts as success.
    if (std::fabs(objetivo - medida) > 0.5) {
        char b[96];
        std::snprintf(b, sizeof b, "suena a %.1f LUFS y debe sonar a %.1f", medida, objetivo);
        *error = b;
        return false;
    }
    return true;
}
