// The built sound archive as the game plays it, loaded by the game's own
// Audio at the option volumes: tunes that survive a mono speaker, last a
// minute before they loop and loop without a seam, and effects heard over
// the music at every volume step.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Audio.h"
#include "Ayudas.h"
#include "Configuracion.h"

using namespace ayudas;

namespace {

const int kFrecuencia = 44100;

struct Tema {
    int chunk;
    const char* nombre;
};
const Tema temas[] = {{0, "fase1"},    {1, "fase2"},    {2, "fase3"}, {3, "final1"},   {4, "final2"},
                      {5, "final3"},   {6, "opciones"}, {7, "barco"}, {10, "marinera"}, {11, "carnaval"}};
// The music heard under play: the missions' and the bosses'.
const int musicaDeJuego[] = {0, 1, 2, 3, 4, 5};

// How far over the music (dB, loudest 400 ms against the tune's loudness)
// an effect must sit, as played.
struct Efecto {
    int chunk;
    const char* nombre;
    double minimo;
};
const Efecto efectos[] = {
    {44, "disparo", -1},          {43, "explosion", 1},        {9, "explosion_pajaros", 1},
    {49, "explosion_caseta", 1},  {48, "explosion_agua", 1},   {28, "exp_grande", 3},
    {27, "exp_jefes", 3},         {18, "ag_vidagratis", 3},    {19, "ag_poder", 3},
    {20, "ag_disparo_laser", 3},  {21, "ag_disparo_triple", 3}, {31, "muerte_0", 3},
    {32, "muerte_1", 3},          {36, "muerte_5", 3},         {42, "muerte_11", 3},
    {22, "act_bomba0", 3},        {25, "act_escudo", 3},       {26, "act_amarillo", 3},
    {15, "desact_poder0", 3},     {58, "energiatope0", 3},     {12, "compuertas_cerrar", 1},
};
const int kDisparo = 44;
// Nothing should drown the music either.
const double kMaximoSobreLaMusica = 12;

// A chunk as the mixer holds it: 16-bit stereo frames.
struct Estereo {
    std::vector<float> izq, der;
    size_t cuadros() const { return izq.size(); }
};

Estereo estereo(const Mix_Chunk* c) {
    Estereo e;
    const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
    size_t n = c->alen / 4;
    e.izq.resize(n);
    e.der.resize(n);
    for (size_t i = 0; i < n; i++) {
        e.izq[i] = s[2 * i] / 32768.0f;
        e.der[i] = s[2 * i + 1] / 32768.0f;
    }
    return e;
}

// The hero's shot as a held fire button plays it: a volley every fourth
// 45 ms tick, eight to a burst, each cutting the last on its channel.
Estereo rafaga(const Estereo& disparo) {
    const size_t paso = size_t(4 * 0.045 * kFrecuencia);
    Estereo r;
    r.izq.assign(paso * 7 + disparo.cuadros(), 0.0f);
    r.der = r.izq;
    for (size_t v = 0; v < 8; v++) {
        size_t n = v < 7 ? std::min(paso, disparo.cuadros()) : disparo.cuadros();
        std::copy(disparo.izq.begin(), disparo.izq.begin() + long(n), r.izq.begin() + long(v * paso));
        std::copy(disparo.der.begin(), disparo.der.begin() + long(n), r.der.begin() + long(v * paso));
    }
    return r;
}

// The pitch of the left side every 10 ms from `desde` seconds on, in Hz,
// where the sound is loud enough and clearly periodic (autocorrelation in
// 40 ms windows, 60 to 700 Hz): the voiced moments of a voice.
std::vector<double> pistaDeTono(const Estereo& e, double desde) {
    const size_t largo = size_t(0.04 * kFrecuencia), salto = size_t(0.01 * kFrecuencia);
    const size_t menor = kFrecuencia / 700, mayor = kFrecuencia / 60;
    double potencia = 0;
    for (float x : e.izq) potencia += double(x) * x;
    const double umbral = 0.09 * potencia / double(std::max<size_t>(1, e.cuadros()));
    std::vector<double> tonos;
    for (size_t i = size_t(desde * kFrecuencia); i + largo + mayor < e.cuadros(); i += salto) {
        auto x = [&](size_t k) { return double(e.izq[i + k]); };
        double cero = 0;
        for (size_t k = 0; k < largo; k++) cero += x(k) * x(k);
        if (cero / double(largo) < umbral) continue;
        double mejor = 0;
        size_t retardo = 0;
        for (size_t d = menor; d <= mayor; d++) {
            double c = 0;
            for (size_t k = 0; k < largo; k++) c += x(k) * x(k + d);
            if (c > mejor) {
                mejor = c;
                retardo = d;
            }
        }
        if (retardo && mejor > 0.5 * cero) tonos.push_back(double(kFrecuencia) / double(retardo));
    }
    return tonos;
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double semitonos(double a, double b) { return 12 * std::log2(b / a); }

// Loudness weighting (ITU BS.1770): a 4 dB shelf over 1.7 kHz, then a
// high-pass at 38 Hz.
struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};
Biquad estante() {
    const double a = std::pow(10.0, 3.999843853973347 / 40), w = 2 * M_PI * 1681.974450955533 / kFrecuencia;
    const double al = std::sin(w) / (2 * 0.7071752369554196), c = std::cos(w), r = 2 * std::sqrt(a) * al;
    const double a0 = (a + 1) - (a - 1) * c + r;
    return {a * ((a + 1) + (a - 1) * c + r) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - r) / a0, 2 * ((a - 1) - (a + 1) * c) / a0, ((a + 1) - (a - 1) * c - r) / a0};
}
Biquad pasoAlto() {
    const double w = 2 * M_PI * 38.13547087602444 / kFrecuencia, al = std::sin(w) / (2 * 0.5003270373238773);
    const double c = std::cos(w), a0 = 1 + al;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
}

// Weighted power of both sides in 400 ms windows, 100 ms apart.
std::vector<double> ventanas(const Estereo& e) {
    Biquad ei = estante(), pi = pasoAlto(), ed = estante(), pd = pasoAlto();
    std::vector<double> acumulada(e.cuadros() + 1, 0.0);
    for (size_t i = 0; i < e.cuadros(); i++) {
        double l = pi(ei(e.izq[i])), r = pd(ed(e.der[i]));
        acumulada[i + 1] = acumulada[i] + l * l + r * r;
    }
    const size_t largo = size_t(0.4 * kFrecuencia), salto = size_t(0.1 * kFrecuencia);
    std::vector<double> v;
    for (size_t i = 0; i + largo <= e.cuadros(); i += salto) v.push_back((acumulada[i + largo] - acumulada[i]) / largo);
    if (v.empty()) v.push_back(acumulada.back() / largo);
    return v;
}

double lufs(double potencia) { return -0.691 + 10 * std::log10(std::max(potencia, 1e-20)); }

double sonoridadMaxima(const Estereo& e) {
    std::vector<double> v = ventanas(e);
    return lufs(*std::max_element(v.begin(), v.end()));
}

// The mean of the windows, gated 10 LU under the mean of those over -70.
double sonoridadIntegrada(const Estereo& e) {
    std::vector<double> v = ventanas(e);
    auto media = [&](double umbral) {
        double suma = 0;
        int n = 0;
        for (double p : v)
            if (lufs(p) > umbral) {
                suma += p;
                n++;
            }
        return n ? suma / n : 0.0;
    };
    return lufs(media(lufs(media(-70)) - 10));
}

// What the mono sum (L+R)/2 loses against the two sides over [desde, hasta).
double perdidaMono(const Estereo& e, size_t desde, size_t hasta) {
    double lados = 0, suma = 0;
    for (size_t i = desde; i < hasta; i++) {
        lados += (e.izq[i] * e.izq[i] + e.der[i] * e.der[i]) / 2;
        suma += (e.izq[i] + e.der[i]) * (e.izq[i] + e.der[i]) / 4;
    }
    return 10 * std::log10(std::max(suma, 1e-30) / std::max(lados, 1e-30));
}

double db(double x) { return 20 * std::log10(x); }

class SonidoPackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        configuracion_ = new Configuracion();  // the default options
        audio_ = new Audio(configuracion_);
        // The game reads data/sonidos.zso from its working folder.
        CarpetaDeTrabajo cd(BINARY_DIR);
        salidaDe([] {
            audio_->initSonido();
            audio_->cargarSonido();
        });
        int frecuencia = 0, canales = 0;
        Uint16 formato = 0;
        ASSERT_TRUE(Mix_QuerySpec(&frecuencia, &formato, &canales));
        ASSERT_EQ(frecuencia, kFrecuencia);
        ASSERT_EQ(formato, AUDIO_S16LSB);
        ASSERT_EQ(canales, 2);
        for (int i = 0; i < Audio::numSonidos; i++) ASSERT_NE(audio_->sonidos[i], nullptr) << Audio::entradaSonido(i);
    }
    static void TearDownTestSuite() {
        if (audio_) audio_->unLoadSonido();
        delete audio_;
        delete configuracion_;
        audio_ = nullptr;
        configuracion_ = nullptr;
        SDL_Quit();
    }

    static Mix_Chunk* chunk(int i) { return audio_->sonidos[i]; }
    // The chunk's gain as the game sets it now, in dB.
    static double ganancia(int i) { return db(Mix_VolumeChunk(chunk(i), -1) / 128.0); }
    static void pasoDeVolumen(int paso) {
        configuracion_->actualizarOpcion("vol_musica", paso);
        configuracion_->actualizarOpcion("vol_sonido", paso);
        audio_->establecerVolumenes();
    }

    static Configuracion* configuracion_;
    static Audio* audio_;
};

Configuracion* SonidoPackTest::configuracion_ = nullptr;
Audio* SonidoPackTest::audio_ = nullptr;

// Every tune holds up on a mono speaker: a chorus in opposite phase on the
// two sides would all but vanish there.
TEST_F(SonidoPackTest, EveryTuneSurvivesAMonoSum) {
    for (const Tema& t : temas) {
        Estereo e = estereo(chunk(t.chunk));
        EXPECT_GT(perdidaMono(e, 0, e.cuadros()), -3.0) << t.nombre;
        // Nor any stretch of it: two seconds at a time.
        const size_t dos = 2 * kFrecuencia;
        double peor = 0;
        for (size_t i = 0; i + dos <= e.cuadros(); i += dos / 2) peor = std::min(peor, perdidaMono(e, i, i + dos));
        EXPECT_GT(peor, -6.0) << t.nombre;
    }
}

TEST_F(SonidoPackTest, EveryTunePlaysAMinuteBeforeItLoopsAndNoMore) {
    double total = 0;
    for (const Tema& t : temas) {
        double segundos = chunk(t.chunk)->alen / (4.0 * kFrecuencia);
        EXPECT_GE(segundos, 60.0) << t.nombre;
        EXPECT_LE(segundos, 75.0) << t.nombre;
        total += chunk(t.chunk)->alen;
    }
    // The game holds every tune decoded.
    EXPECT_LE(total / (1 << 20), 125.0);
}

TEST_F(SonidoPackTest, EveryTuneLoopsWithoutASeam) {
    for (const Tema& t : temas) {
        Estereo e = estereo(chunk(t.chunk));
        std::vector<float> pasos(e.cuadros() - 1);
        for (size_t i = 0; i + 1 < e.cuadros(); i++)
            pasos[i] = std::max(std::fabs(e.izq[i + 1] - e.izq[i]), std::fabs(e.der[i + 1] - e.der[i]));
        std::nth_element(pasos.begin(), pasos.begin() + long(pasos.size() * 99 / 100), pasos.end());
        float usual = pasos[pasos.size() * 99 / 100];
        float costura = std::max(std::fabs(e.izq.front() - e.izq.back()), std::fabs(e.der.front() - e.der.back()));
        EXPECT_LE(costura, usual) << t.nombre;
    }
}

TEST_F(SonidoPackTest, TunesPlayAtOneLoudnessAtTheDefaultVolume) {
    pasoDeVolumen(Volumen::medio);
    std::vector<double> sonando;
    for (const Tema& t : temas) sonando.push_back(sonoridadIntegrada(estereo(chunk(t.chunk))) + ganancia(t.chunk));
    auto [menor, mayor] = std::minmax_element(sonando.begin(), sonando.end());
    EXPECT_LT(*mayor - *menor, 1.5) << "de " << temas[menor - sonando.begin()].nombre << " a "
                                    << temas[mayor - sonando.begin()].nombre;
}

// The effects of play are heard over every tune of play at every volume
// step, each by its own margin (the hero's shot no more than 1 dB under),
// and none drowns the music.
TEST_F(SonidoPackTest, EffectsAreHeardOverTheMusicAtEveryVolumeStep) {
    std::vector<double> musica;  // each tune at full volume
    for (int m : musicaDeJuego) musica.push_back(sonoridadIntegrada(estereo(chunk(m))));
    std::vector<double> efecto;
    for (const Efecto& ef : efectos) {
        Estereo e = estereo(chunk(ef.chunk));
        efecto.push_back(sonoridadMaxima(ef.chunk == kDisparo ? rafaga(e) : e));
    }
    for (int paso : {Volumen::bajo, Volumen::medio, Volumen::alto}) {
        pasoDeVolumen(paso);
        for (size_t k = 0; k < std::size(musicaDeJuego); k++) {
            double fondo = musica[k] + ganancia(musicaDeJuego[k]);
            for (size_t i = 0; i < std::size(efectos); i++) {
                double sobre = efecto[i] + ganancia(efectos[i].chunk) - fondo;
                EXPECT_GE(sobre, efectos[i].minimo) << efectos[i].nombre << " sobre " << temas[k].nombre << ", paso " << paso;
                EXPECT_LE(sobre, kMaximoSobreLaMusica) << efectos[i].nombre << " sobre " << temas[k].nombre << ", paso " << paso;
            }
        }
    }
    pasoDeVolumen(Volumen::medio);
}

// Each character speaks in a pitch band of its own (the warning voice low
// and level, the hero in the middle, the prize voice high), and the hero's
// cries rise at their end as shouts do.
TEST_F(SonidoPackTest, EachCharacterSpeaksInAPitchBandOfItsOwn) {
    struct Voz {
        int chunk;
        const char* nombre;
        double desde;  // seconds: where the voice is heard alone
    };
    const Voz aviso[] = {{15, "desact_poder0", 0.3}, {16, "desact_poder1", 0.3}, {17, "desact_poder2", 0.3}};
    const Voz premio[] = {{18, "ag_vidagratis", 0.56}, {21, "ag_disparo_triple", 0.3}};
    std::vector<Voz> heroe;
    for (int i = 1; i <= 11; i++) heroe.push_back({31 + i, Audio::entradaSonido(31 + i), 0});
    auto banda = [&](const Voz* v, size_t n, double* bajo, double* alto) {
        *bajo = 1e9;
        *alto = 0;
        for (size_t i = 0; i < n; i++) {
            double m = mediana(pistaDeTono(estereo(chunk(v[i].chunk)), v[i].desde));
            EXPECT_GT(m, 0) << v[i].nombre << " no suena a voz";
            *bajo = std::min(*bajo, m);
            *alto = std::max(*alto, m);
        }
    };
    double avisoBajo, avisoAlto, heroeBajo, heroeAlto, premioBajo, premioAlto;
    banda(aviso, std::size(aviso), &avisoBajo, &avisoAlto);
    banda(heroe.data(), heroe.size(), &heroeBajo, &heroeAlto);
    banda(premio, std::size(premio), &premioBajo, &premioAlto);
    // Each band a tone (two semitones) clear of the next.
    EXPECT_GT(semitonos(avisoAlto, heroeBajo), 2) << "aviso " << avisoAlto << " Hz, heroe " << heroeBajo << " Hz";
    EXPECT_GT(semitonos(heroeAlto, premioBajo), 2) << "heroe " << heroeAlto << " Hz, premio " << premioBajo << " Hz";
    // The warning voice keeps to one note.
    for (const Voz& v : aviso) {
        std::vector<double> t = pistaDeTono(estereo(chunk(v.chunk)), v.desde);
        std::sort(t.begin(), t.end());
        ASSERT_GT(t.size(), 10u) << v.nombre;
        EXPECT_LT(semitonos(t[t.size() / 5], t[t.size() * 4 / 5]), 1) << v.nombre;
    }
    // The hero's cries end higher than they start: the last third of their
    // voiced moments over the first.
    double suma = 0;
    for (const Voz& v : heroe) {
        std::vector<double> t = pistaDeTono(estereo(chunk(v.chunk)), 0);
        ASSERT_GT(t.size(), 6u) << v.nombre;
        size_t tercio = t.size() / 3;
        double sube = semitonos(mediana({t.begin(), t.begin() + long(tercio)}), mediana({t.end() - long(tercio), t.end()}));
        EXPECT_GT(sube, -0.5) << v.nombre;
        suma += sube;
    }
    EXPECT_GT(suma / double(heroe.size()), 1.5);
}

}  // namespace
