/*
 * Turns a text of sound-effect recipes into Ogg entries. fabricar loads the text, leer parses it
 * into Efecto headers with their Capa layers, and the chosen effects are built in parallel. Each
 * build goes through hechoUnaVez, whose process-wide map shares one result per path, name and
 * music loudness. hacer calls sintetizar, which mixes tone layers (mezclarCapa) and spoken layers
 * (hablar, then mezclarVoz) into one mono buffer at kFrecuencia. It then adds echo, fades the
 * ends, and either normalizes or masters before encoding.
 */
#include "Efectos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <sstream>

#include "Locutor.h"
#include "Onda.h"
#include "Remuestreador.h"
#include "Voz.h"

namespace {

// Sample rate of every mix and of resampled voices; every time in seconds is multiplied by it.
const int kFrecuencia = 44100;
const double kPi = 3.14159265358979323846;

// One layer of an effect, as the text gives it.
struct Capa {
    // "voz" routes the layer to speech; any other unrecognised name plays as a sine.
    std::string onda = "seno";  // seno cuadrada sierra triangulo ruido voz
    double inicio = 0, dur = 0.2;
    // Swept exponentially over the layer: f=220>880 is at 440 halfway through.
    double f0 = 440, f1 = 440;
    // sostiene is the fraction of the time after the attack that is held before the decay; curva
    // is the decay's exponent.
    double vol = 1, ataque = 0.005, curva = 1.5, sostiene = 0;
    double vibFrec = 0, vibHondo = 0;  // vibrato: Hz, semitones
    double tremFrec = 0, tremHondo = 0;
    std::vector<double> notas;  // arpeggio, semitones
    // Seconds per arpeggio note; past the last note the pitch stays on it.
    double paso = 0.08;
    int repite = 1;
    // Seconds between the starts of successive repeats.
    double cada = 0;
    std::string filtro;  // bajo alto banda
    double corte0 = 0, corte1 = 0, q = 0.7;
    double saturar = 0;
    // Share of each cycle a square wave spends high.
    double pulso = 0.5;
    // voice
    std::string texto;
    int tono = 50, rapidez = 170, rango = 50;
    std::string variante;
    double octava = 0;  // semitones the voice is shifted by
    // The character's shaping: formants and pitch moved (length kept), a
    // shout's rise and drawn-out vowels, a doubled take.
    double formante = 0;
    double grito = 0, estira = 1;
    double dobleCents = 0, dobleMs = 0, dobleVol = 0;
};

struct Efecto {
    std::string nombre;
    std::vector<Capa> capas;
    // pico is the peak level; eco is a delay in seconds and its feedback gain.
    double pico = 0.9, ecoRetardo = 0, ecoVuelta = 0;
    double calidad = 0.45;
    // The game's volume for it (played at step x volumen / 128) and how
    // many dB over the music it sits then; without them the sound is
    // scaled to its peak.
    double volumen = 0, sobre = 0;
};

// "a>b" gives two values, and a lone value gives both: "200>800" sets 200 and 800. A non-numeric
// part reads as 0, so this never fails.
bool rango(const std::string& v, double* a, double* b) {
    size_t flecha = v.find('>');
    *a = std::atof(v.substr(0, flecha).c_str());
    *b = flecha == std::string::npos ? *a : std::atof(v.substr(flecha + 1).c_str());
    return true;
}

// Stores the message and returns false, so callers can write `return fallar(...)`.
bool fallar(std::string* error, const std::string& m) {
    *error = m;
    return false;
}

// The words of a line; double quotes keep the spaces in a word.
std::vector<std::string> palabras(const std::string& linea) {
    // Quotes toggle and are dropped; a word made only of `""` still counts, as an empty word. For
    // example, `capa texto="hola mundo"` gives the words `capa` and `texto=hola mundo`.
    std::vector<std::string> p;
    std::string actual;
    bool comillas = false, hay = false;
    for (char c : linea) {
        if (c == '"') {
            comillas = !comillas;
            hay = true;
        } else if (!comillas && (c == ' ' || c == '\t' || c == '\r')) {
            if (hay) p.push_back(actual);
            actual.clear();
            hay = false;
        } else {
            actual += c;
            hay = true;
        }
    }
    if (hay) p.push_back(actual);
    return p;
}

// "[nombre] clave=valor ...": a new effect.
bool leerCabecera(const std::vector<std::string>& p, Efecto* e, std::string* error) {
    if (p[0].back() != ']') return fallar(error, "cabecera mal formada");
    // The caller has already seen the leading '[': "[disparo]" gives the name "disparo".
    e->nombre = p[0].substr(1, p[0].size() - 2);
    for (size_t i = 1; i < p.size(); i++) {
        size_t igual = p[i].find('=');
        if (igual == std::string::npos) return fallar(error, "se esperaba clave=valor");
        std::string k = p[i].substr(0, igual), v = p[i].substr(igual + 1);
        if (k == "pico") e->pico = std::atof(v.c_str());
        else if (k == "eco") {
            size_t dos = v.find(':');
            e->ecoRetardo = std::atof(v.c_str());
            // eco=0.25:0.4 means a 0.25 s delay with 0.4 feedback; without the colon the feedback
            // is 0.3.
            e->ecoVuelta = dos == std::string::npos ? 0.3 : std::atof(v.c_str() + dos + 1);
        } else if (k == "calidad") e->calidad = std::atof(v.c_str());
        else if (k == "volumen") e->volumen = std::atof(v.c_str());
        else if (k == "sobre") e->sobre = std::atof(v.c_str());
        else return fallar(error, "clave desconocida " + k);
        // volumen 0 means scaling to the peak; above 0 it is the mixer step out of 128.
        if (e->volumen < 0 || e->volumen > 128) return fallar(error, "volumen fuera de 0..128");
    }
    return true;
}

// One "clave=valor" of a layer.
bool leerClave(const std::string& k, const std::string& v, Capa* c, std::string* error) {
    // Parsed once for the plain numeric keys; keys with their own format ignore it.
    double a = std::atof(v.c_str());
    if (k == "onda") c->onda = v;
    else if (k == "t") c->inicio = a;
    else if (k == "dur") c->dur = a;
    else if (k == "f") rango(v, &c->f0, &c->f1);
    else if (k == "vol") c->vol = a;
    else if (k == "ataque") c->ataque = a;
    else if (k == "curva") c->curva = a;
    else if (k == "sostiene") c->sostiene = a;
    else if (k == "vibrato" || k == "trem") {
        size_t dos = v.find(':');
        // vibrato=6:0.5 gives 6 Hz with half a semitone of depth. Without a depth it stays 0,
        // which turns the effect off.
        double fr = std::atof(v.c_str()), h = dos == std::string::npos ? 0 : std::atof(v.c_str() + dos + 1);
        if (k == "vibrato") {
            c->vibFrec = fr;
            c->vibHondo = h;
        } else {
            c->tremFrec = fr;
            c->tremHondo = h;
        }
    } else if (k == "notas") {
        std::stringstream ns(v);
        std::string n;
        while (std::getline(ns, n, ',')) c->notas.push_back(std::atof(n.c_str()));
    } else if (k == "paso") c->paso = a;
    else if (k == "repite") c->repite = std::max(1, std::atoi(v.c_str()));
    else if (k == "cada") c->cada = a;
    else if (k == "filtro") c->filtro = v;
    else if (k == "corte") rango(v, &c->corte0, &c->corte1);
    else if (k == "q") c->q = a;
    else if (k == "saturar") c->saturar = a;
    else if (k == "pulso") c->pulso = a;
    else if (k == "texto") c->texto = v;
    else if (k == "tono") c->tono = std::atoi(v.c_str());
    else if (k == "rapidez") c->rapidez = std::atoi(v.c_str());
    else if (k == "rango") c->rango = std::atoi(v.c_str());
    else if (k == "variante") c->variante = v;
    else if (k == "octava") c->octava = a;
    else if (k == "formante") c->formante = a;
    else if (k == "grito") {
        size_t dos = v.find(':');
        c->grito = a;
        c->estira = dos == std::string::npos ? 1 : std::atof(v.c_str() + dos + 1);
        if (c->estira < 0.5 || c->estira > 3) return fallar(error, "estiramiento del grito fuera de 0.5..3");
    } else if (k == "doble") {
        // All three parts are needed; the second colon is searched only after a first one.
        size_t dos = v.find(':'), tres = dos == std::string::npos ? dos : v.find(':', dos + 1);
        if (tres == std::string::npos) return fallar(error, "doble=<cents>:<ms>:<vol>");
        c->dobleCents = a;
        c->dobleMs = std::atof(v.c_str() + dos + 1);
        c->dobleVol = std::atof(v.c_str() + tres + 1);
    }
    else return fallar(error, "clave desconocida " + k);
    return true;
}

// "capa clave=valor ...": a layer of the last effect.
bool leerCapa(const std::vector<std::string>& p, Capa* c, std::string* error) {
    if (p[0] != "capa") return fallar(error, "se esperaba 'capa'");
    for (size_t i = 1; i < p.size(); i++) {
        size_t igual = p[i].find('=');
        if (igual == std::string::npos) return fallar(error, "se esperaba clave=valor: " + p[i]);
        if (!leerClave(p[i].substr(0, igual), p[i].substr(igual + 1), c, error)) return false;
    }
    // Checked after all keys, so the order of keys on the line does not matter.
    if (c->dur <= 0 || c->dur > 10) return fallar(error, "dur fuera de 0..10");
    return true;
}

bool leer(const std::string& texto, std::vector<Efecto>* efectos, std::string* error) {
    std::stringstream ss(texto);
    std::string linea, motivo;
    int numero = 0;
    auto fallo = [&](const std::string& m) {
        *error = "linea " + std::to_string(numero) + ": " + m;
        return false;
    };
    // Lines are counted from 1 for messages; blank lines and lines starting with '#' are skipped.
    while (std::getline(ss, linea)) {
        numero++;
        size_t primero = linea.find_first_not_of(" \t\r");
        if (primero == std::string::npos || linea[primero] == '#') continue;
        std::vector<std::string> p = palabras(linea);
        if (p[0].front() == '[') {
            Efecto e;
            if (!leerCabecera(p, &e, &motivo)) return fallo(motivo);
            efectos->push_back(e);
            continue;
        }
        // A layer must follow some header; it joins the latest effect.
        if (efectos->empty()) return fallo("capa fuera de un efecto");
        Capa c;
        if (!leerCapa(p, &c, &motivo)) return fallo(motivo);
        efectos->back().capas.push_back(c);
    }
    return true;
}

// Band-limited resampling: output sample i is read at input position
// i * razon. Cutting below the lower of the two Nyquist rates keeps the
// mirror images of the voice's 11 kHz band out of the upper octave.
void remuestrear(const std::vector<short>& entrada, double razon, std::vector<float>* salida) {
    const int kRadio = 16;  // zero crossings each side
    // The cutoff is 0.92 of the lower rate. At razon 0.5 (upsampling) it stays at 0.92; at razon 2
    // it drops to 0.46.
    Remuestreador lector(0.92 * std::min(1.0, 1.0 / razon), kRadio);
    std::vector<float> v(entrada.begin(), entrada.end());
    // Output length is input length over razon: 22050 samples at razon 0.5 give 44100.
    size_t n = size_t(double(entrada.size()) / razon);
    salida->assign(n, 0.0f);
    // 16-bit values are scaled to about ±1.
    for (size_t i = 0; i < n; i++) (*salida)[i] = float(lector.en(v.data(), v.size(), double(i) * razon) / 32768.0);
}

bool hablar(const Capa& c, std::vector<float>* salida, std::string* error) {
    Locutor::Voz v;
    // The voice name is "es" or "es+<variante>".
    v.voz = "es" + (c.variante.empty() ? std::string() : "+" + c.variante);
    v.texto = c.texto;
    v.tono = c.tono;
    v.rapidez = c.rapidez;
    v.rango = c.rango;
    std::vector<short> muestras;
    int frecuenciaVoz = 0;
    if (!Locutor::decir(v, &muestras, &frecuenciaVoz, error)) return false;
    // Resampled to the mixer's rate, and shifted by `octava` semitones.
    double razon = double(frecuenciaVoz) / kFrecuencia * std::pow(2.0, c.octava / 12.0);
    remuestrear(muestras, razon, salida);
    // Each shaping stage runs only when its parameter moves off its neutral value.
    if (c.formante != 0) *salida = voz::formante(*salida, c.formante);
    if (c.grito != 0 || c.estira != 1) *salida = voz::grito(*salida, kFrecuencia, c.grito, c.estira, 0.12, 1.8);
    if (c.dobleVol > 0) *salida = voz::doblar(*salida, kFrecuencia, c.dobleCents, c.dobleMs, c.dobleVol);
    return true;
}

// A state-variable filter (Chamberlin), cutoff swept over the layer.
struct Filtro {
    double bajo = 0, banda = 0;
    double paso(double x, double corte, double q, const std::string& tipo) {
        // The cutoff is clamped to kFrecuencia/6 (7350 Hz), so f never exceeds 2·sin(π/6) = 1. A q
        // under 0.5 is treated as 0.5.
        double f = 2 * std::sin(kPi * std::min(corte, kFrecuencia / 6.0) / kFrecuencia);
        double alto = x - bajo - banda / std::max(q, 0.5);
        banda += f * alto;
        bajo += f * banda;
        // Any other type name returns the low-pass output.
        if (tipo == "alto") return alto;
        if (tipo == "banda") return banda;
        return bajo;
    }
};

// A voice takes the layer's filter (a radio's band, say) and saturation
// too, the cutoff swept over the voice.
void mezclarVoz(const Capa& c, const std::vector<float>& voz, std::vector<double>* mezcla) {
    // The voice starts at inicio; samples past the end of the mix are dropped.
    size_t desde = size_t(c.inicio * kFrecuencia), n = voz.size();
    Filtro filtro;
    for (size_t i = 0; i < n && desde + i < mezcla->size(); i++) {
        double x = voz[i];
        if (!c.filtro.empty()) {
            double u = double(i) / double(n);
            x = filtro.paso(x, c.corte0 * std::pow(c.corte1 / c.corte0, u), c.q, c.filtro);
        }
        // Normalized so that ±1 stays ±1: saturar=1 gives tanh(2x)/tanh(2).
        if (c.saturar > 0) x = std::tanh(x * (1 + c.saturar)) / std::tanh(1 + c.saturar);
        (*mezcla)[desde + i] += c.vol * x;
    }
}

// Every repeat of a synthesized layer, its noise drawn from `azar`.
void mezclarCapa(const Capa& c, uint32_t azar, std::vector<double>* mezcla) {
    // Each repeat starts with a fresh filter and phase. azar keeps advancing, so repeats get
    // different noise.
    for (int r = 0; r < c.repite; r++) {
        Filtro filtro;
        double fase = 0, ruidoRetenido = 0;
        size_t desde = size_t((c.inicio + r * c.cada) * kFrecuencia);
        size_t n = size_t(c.dur * kFrecuencia);
        for (size_t i = 0; i < n && desde + i < mezcla->size(); i++) {
            double t = double(i) / kFrecuencia, u = t / c.dur;
            double f = c.f0 * std::pow(c.f1 / c.f0, u);
            if (!c.notas.empty()) {
                size_t paso = size_t(t / c.paso);
                // Note index is t/paso: with paso 0.08, t=0.2 picks note 2, clamped to the last
                // note.
                f *= std::pow(2.0, c.notas[std::min(paso, c.notas.size() - 1)] / 12.0);
            }
            if (c.vibHondo > 0) f *= std::pow(2.0, c.vibHondo / 12.0 * std::sin(2 * kPi * c.vibFrec * t));
            fase += f / kFrecuencia;
            // The phase stays in [0,1) as a fraction of a cycle.
            fase -= std::floor(fase);
            double x;
            if (c.onda == "cuadrada") x = fase < c.pulso ? 1 : -1;
            else if (c.onda == "sierra") x = 2 * fase - 1;
            else if (c.onda == "triangulo") x = 4 * std::fabs(fase - 0.5) - 1;
            else if (c.onda == "ruido") {
                // Noise held at the layer's frequency: a low f gives a rougher grain.
                if (fase < f / kFrecuencia || f >= kFrecuencia / 2.0) {
                    azar = azar * 1664525u + 1013904223u;
                    // A linear congruential step; the top 24 bits over 2^23, minus 1, span [-1,1).
                    ruidoRetenido = double(azar >> 8) / double(1u << 23) - 1.0;
                }
                x = ruidoRetenido;
            } else x = std::sin(2 * kPi * fase);
            if (!c.filtro.empty()) {
                double corte = c.corte0 * std::pow(c.corte1 / c.corte0, u);
                x = filtro.paso(x, corte, c.q, c.filtro);
            }
            if (c.saturar > 0) x = std::tanh(x * (1 + c.saturar)) / std::tanh(1 + c.saturar);
            double env = t < c.ataque ? t / c.ataque : 1.0;
            // Decay starts at cae: dur 0.2, ataque 0.005 and sostiene 0.5 give cae = 0.1025. The
            // level then falls to zero at dur with exponent curva.
            double cae = c.ataque + c.sostiene * (c.dur - c.ataque);
            if (t > cae) env *= std::pow(std::max(0.0, 1 - (t - cae) / (c.dur - cae)), c.curva);
            // Tremolo cuts the gain by up to tremHondo at its crest.
            if (c.tremHondo > 0) env *= 1 - c.tremHondo * (0.5 + 0.5 * std::sin(2 * kPi * c.tremFrec * t));
            (*mezcla)[desde + i] += c.vol * env * x;
        }
    }
}

bool sintetizar(const Efecto& e, double musica, Onda* o, std::string* error) {
    double largo = 0;
    // The length is the latest end of any repeat of any layer.
    for (const Capa& c : e.capas) largo = std::max(largo, c.inicio + c.cada * (c.repite - 1) + c.dur);
    std::vector<std::vector<float>> voces(e.capas.size());
    for (size_t k = 0; k < e.capas.size(); k++)
        if (e.capas[k].onda == "voz") {
            if (!hablar(e.capas[k], &voces[k], error)) return false;
            // Voice layers are rendered first, because only their sample count tells how long they
            // last.
            largo = std::max(largo, e.capas[k].inicio + double(voces[k].size()) / kFrecuencia);
        }
    // Room for four delays of echo tail.
    if (e.ecoRetardo > 0) largo += e.ecoRetardo * 4;
    std::vector<double> mezcla(size_t(largo * kFrecuencia) + 1, 0.0);

    uint32_t semilla = 2166136261u;
    // An FNV-1a hash of the name seeds the noise, so an effect sounds the same on every build.
    // Each layer's seed is offset by k·7919.
    for (char ch : e.nombre) semilla = (semilla ^ uint8_t(ch)) * 16777619u;
    for (size_t k = 0; k < e.capas.size(); k++) {
        if (e.capas[k].onda == "voz") mezclarVoz(e.capas[k], voces[k], &mezcla);
        else mezclarCapa(e.capas[k], semilla + uint32_t(k) * 7919u, &mezcla);
    }
    if (e.ecoRetardo > 0) {
        size_t d = size_t(e.ecoRetardo * kFrecuencia);
        // Added in place, so each echo is fed back again, scaled by ecoVuelta each delay.
        for (size_t i = d; i < mezcla.size(); i++) mezcla[i] += e.ecoVuelta * mezcla[i - d];
    }
    o->muestras.assign(mezcla.begin(), mezcla.end());
    // A short fade at both ends: no click when a chunk starts or is cut.
    size_t borde = std::min<size_t>(64, o->muestras.size() / 4);
    for (size_t i = 0; i < borde; i++) {
        float g = float(i) / float(borde);
        o->muestras[i] *= g;
        o->muestras[o->muestras.size() - 1 - i] *= g;
    }
    if (e.volumen <= 0) {
        o->normalizar(float(e.pico));
        return true;
    }
    // Its loudest moment, as played at the default volume, sits `sobre` dB
    // over the music's loudness.
    double objetivo = Onda::sonoridadParaVolumen(musica + e.sobre, e.volumen);
    // The peak limit pico still applies when mastering.
    return o->masterizar(objetivo, false, float(e.pico), false, error);
}

// One effect made and encoded, or why it could not be.
struct Hecho {
    std::vector<uint8_t> ogg;
    std::string porque;
    bool sintetizado = false;
};

// On failure sintetizado stays false and porque holds the reason. An empty ogg with sintetizado
// true means the encoding failed.
Hecho hacer(const Efecto& ef, double musica) {
    Hecho h;
    Onda o(kFrecuencia, 1);
    if (!sintetizar(ef, musica, &o, &h.porque)) return h;
    h.sintetizado = true;
    uint32_t serie = 2166136261u;
    for (char ch : ef.nombre) serie = (serie ^ uint8_t(ch)) * 16777619u;
    // The Ogg serial is the name's FNV-1a hash kept to 31 bits.
    h.ogg = o.oggBajoTecho(float(ef.calidad), int(serie & 0x7fffffff), Onda::kTechoDecodificado, false, false);
    return h;
}

// An effect several recipes take (the radio's crackle of every mission's
// intro) is made once; a recipe that asks for it meanwhile waits for it.
Hecho hechoUnaVez(const std::string& clave, const std::function<Hecho()>& hacerlo) {
    static std::mutex cerrojo;
    // Static: shared by every call and thread for the life of the process.
    static std::map<std::string, std::shared_future<Hecho>> hechos;
    std::promise<Hecho> promesa;
    {
        std::lock_guard<std::mutex> l(cerrojo);
        auto it = hechos.find(clave);
        // A key already present returns the stored future's result, waiting if it is still being
        // made.
        if (it != hechos.end()) return it->second.get();
        hechos.emplace(clave, promesa.get_future().share());
    }
    // Made outside the lock by the first caller, who then hands the result to any waiters.
    Hecho h = hacerlo();
    promesa.set_value(h);
    return h;
}

}  // namespace

bool Efectos::fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error) {
    std::string ruta = p.texto("fuente"), texto;
    if (!e.plantillas().texto(ruta, &texto, error)) return false;
    std::vector<Efecto> efectos;
    if (!leer(texto, &efectos, error)) {
        *error = ruta + ": " + *error;
        return false;
    }
    // solo=<name>: only that set, stored under the recipe's entry name.
    std::string solo = p.texto("solo");
    std::vector<const Efecto*> elegidos;
    for (const Efecto& ef : efectos)
        if (solo.empty() || ef.nombre == solo) elegidos.push_back(&ef);
    if (!solo.empty() && elegidos.empty()) {
        *error = ruta + ": no hay efecto " + solo;
        return false;
    }
    // Each effect is made on its own, side by side with the others.
    std::vector<Hecho> hechos(elegidos.size());
    double musica = p.numero("musica", Onda::kSonoridadMusica);
    e.tareas().paraCada(elegidos.size(), [&](size_t i) {
        const Efecto& ef = *elegidos[i];
        char clave[64];
        // %.17g writes musica exactly, so two loudness values never share a key.
        std::snprintf(clave, sizeof clave, "%.17g", musica);
        hechos[i] = hechoUnaVez(ruta + '\n' + ef.nombre + '\n' + clave, [&] { return hacer(ef, musica); });
    });
    // Every effect that cannot be made is named, not only the first.
    std::string fallos;
    for (size_t i = 0; i < elegidos.size(); i++) {
        const Efecto& ef = *elegidos[i];
        if (!hechos[i].sintetizado) {
            // Reasons are joined with "; ", in the file's order of effects.
            fallos += (fallos.empty() ? "" : "; ") + ef.nombre + ": " + hechos[i].porque;
            continue;
        }
        // Encoding failure stops at once; entries already pushed stay in salida.
        if (hechos[i].ogg.empty()) {
            *error = ef.nombre + ": no se pudo codificar";
            return false;
        }
        // The entry is named after the effect plus ".zsog", or after the recipe's entrada when
        // solo is set.
        salida->push_back({solo.empty() ? ef.nombre + ".zsog" : p.entrada, std::move(hechos[i].ogg)});
    }
    if (!fallos.empty()) {
        *error = fallos;
        return false;
    }
    return true;
}
