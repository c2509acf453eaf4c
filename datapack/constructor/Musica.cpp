#include "Musica.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "Onda.h"
#include "Partitura.h"

namespace {

const int kFrecuencia = 44100;
// Tunes peak at -1 dBFS before they are encoded.
const float kTecho = 0.89f;
// A tune whose mono sum loses more than this against its sides is refused.
const double kPerdidaMonoMaxima = -3.0;

fluid_settings_t* ajustesNuevos() {
    fluid_settings_t* a = new_fluid_settings();
    fluid_settings_setnum(a, "synth.sample-rate", kFrecuencia);
    fluid_settings_setint(a, "synth.cpu-cores", 1);
    fluid_settings_setint(a, "synth.polyphony", 256);
    fluid_settings_setint(a, "synth.reverb.active", 1);
    fluid_settings_setint(a, "synth.chorus.active", 1);
    fluid_settings_setnum(a, "synth.gain", 0.4);
    return a;
}

// The soundfont, read once for every tune: a synthesizer that only holds
// it. Each tune plays on a synthesizer of its own (one that played before
// keeps its chorus moving, and the tune would depend on which ran first);
// several play at once on their threads, only reading the font's samples.
class Fuente {
public:
    static Fuente& una() {
        static Fuente f;
        return f;
    }
    std::mutex cerrojo;
    fluid_sfont_t* sfont() { return sfont_; }

    ~Fuente() {
        if (dueno_) delete_fluid_synth(dueno_);
        if (ajustes_) delete_fluid_settings(ajustes_);
    }

private:
    Fuente() {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        ajustes_ = ajustesNuevos();
        dueno_ = new_fluid_synth(ajustes_);
        if (!dueno_) return;
        int id = fluid_synth_sfload(dueno_, SOUNDFONT, 0);
        if (id != FLUID_FAILED) sfont_ = fluid_synth_get_sfont_by_id(dueno_, id);
    }
    fluid_settings_t* ajustes_ = nullptr;
    fluid_synth_t* dueno_ = nullptr;
    fluid_sfont_t* sfont_ = nullptr;
};

// One tune's synthesizer, lent the soundfont for as long as it lives.
class Sintetizador {
public:
    explicit Sintetizador(fluid_sfont_t* sfont) : sfont_(sfont) {
        ajustes_ = ajustesNuevos();
        synth_ = new_fluid_synth(ajustes_);
        if (synth_) id_ = fluid_synth_add_sfont(synth_, sfont_);
    }
    ~Sintetizador() {
        if (synth_) {
            fluid_synth_system_reset(synth_);
            if (id_ != FLUID_FAILED) fluid_synth_remove_sfont(synth_, sfont_);
            delete_fluid_synth(synth_);
        }
        delete_fluid_settings(ajustes_);
    }
    bool listo() const { return synth_ && id_ != FLUID_FAILED; }
    fluid_synth_t* synth() { return synth_; }
    int id() const { return id_; }

private:
    fluid_sfont_t* sfont_;
    fluid_settings_t* ajustes_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int id_ = FLUID_FAILED;
};

// A tune's synthesizer with its instruments chosen: made and unmade under
// the font's lock, as the font counts its users; it plays without the lock.
class Prestamo {
public:
    explicit Prestamo(Fuente& f) : fuente_(f) {}
    ~Prestamo() {
        std::lock_guard<std::mutex> l(fuente_.cerrojo);
        sint_.reset();
    }
    bool preparar(const Partitura& partitura, std::string* error) {
        std::lock_guard<std::mutex> l(fuente_.cerrojo);
        if (!fuente_.sfont()) {
            *error = std::string("no se pudo cargar la soundfont ") + SOUNDFONT;
            return false;
        }
        sint_.reset(new Sintetizador(fuente_.sfont()));
        if (!sint_->listo()) {
            *error = "no se pudo crear el sintetizador";
            return false;
        }
        fluid_synth_t* s = sint_->synth();
        for (size_t i = 0; i < partitura.instrumentos().size(); i++) {
            const Partitura::Instrumento& in = partitura.instrumentos()[i];
            int c = partitura.canal(i);
            if (in.percusion) fluid_synth_program_select(s, c, sint_->id(), 128, 0);
            else fluid_synth_program_select(s, c, sint_->id(), 0, in.programa);
            fluid_synth_cc(s, c, 7, in.volumen);
            fluid_synth_cc(s, c, 10, in.pan);
            fluid_synth_cc(s, c, 91, in.reverb);
            fluid_synth_cc(s, c, 93, in.coro);
        }
        return true;
    }
    fluid_synth_t* synth() { return sint_->synth(); }

private:
    Fuente& fuente_;
    std::unique_ptr<Sintetizador> sint_;
};

struct Evento {
    size_t cuadro;
    bool enciende;
    int canal, tecla, fuerza;
};

// The tune as the synthesizer plays it: the dry sound with its reverb, and
// the chorus apart.
struct Toma {
    std::vector<float> izq, der, coroIzq, coroDer;
};

bool tocar(const Partitura& partitura, size_t largo, size_t cola, Toma* t, std::string* error) {
    Prestamo prestamo(Fuente::una());
    if (!prestamo.preparar(partitura, error)) return false;
    fluid_synth_t* s = prestamo.synth();

    const double cuadrosPorPulso = kFrecuencia * 60.0 / partitura.tempo();
    std::vector<Evento> eventos;
    for (const Partitura::Nota& n : partitura.notas()) {
        size_t a = size_t(std::llround(n.inicio * cuadrosPorPulso));
        size_t b = std::max(a + 1, size_t(std::llround((n.inicio + n.dur) * cuadrosPorPulso)));
        eventos.push_back({a, true, n.canal, n.tecla, n.fuerza});
        eventos.push_back({b, false, n.canal, n.tecla, 0});
    }
    // Note-offs before note-ons at the same frame, so repeated notes restart.
    std::stable_sort(eventos.begin(), eventos.end(), [](const Evento& x, const Evento& y) {
        return x.cuadro != y.cuadro ? x.cuadro < y.cuadro : (!x.enciende && y.enciende);
    });
    for (std::vector<float>* v : {&t->izq, &t->der, &t->coroIzq, &t->coroDer}) v->assign(largo + cola, 0.0f);
    size_t hecho = 0;
    auto escribir = [&](size_t hasta) {
        while (hecho < hasta) {
            int n = int(std::min<size_t>(hasta - hecho, 4096));
            // The synthesizer adds into the buffers: dry and reverb together.
            float* seco[2] = {t->izq.data() + hecho, t->der.data() + hecho};
            float* efectos[4] = {seco[0], seco[1], t->coroIzq.data() + hecho, t->coroDer.data() + hecho};
            fluid_synth_process(s, n, 4, efectos, 2, seco);
            hecho += size_t(n);
        }
    };
    for (const Evento& ev : eventos) {
        escribir(std::min(ev.cuadro, largo));
        if (ev.enciende) fluid_synth_noteon(s, ev.canal, ev.tecla, ev.fuerza);
        else fluid_synth_noteoff(s, ev.canal, ev.tecla);
    }
    escribir(largo);
    fluid_synth_all_notes_off(s, -1);
    escribir(largo + cola);
    return true;
}

}  // namespace

void Musica::cargarFuente() { Fuente::una(); }

bool Musica::fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error) {
    std::string ruta = p.texto("partitura"), texto;
    if (!e.plantillas().texto(ruta, &texto, error)) return false;
    Partitura partitura;
    if (!partitura.leer(texto)) {
        *error = ruta + ": " + partitura.error();
        return false;
    }
    const double cuadrosPorPulso = kFrecuencia * 60.0 / partitura.tempo();
    size_t largo = size_t(std::llround(partitura.largo() * cuadrosPorPulso));
    size_t cola = kFrecuencia * 3;
    Toma t;
    if (!tocar(partitura, largo, cola, &t, error)) return false;

    // The synthesizer's chorus gives its two sides in opposite phase: summed
    // to mono they cancel. Turned over, the right side adds to the left.
    double cruce = 0;
    for (size_t i = 0; i < t.coroIzq.size(); i++) cruce += double(t.coroIzq[i]) * t.coroDer[i];
    float signo = cruce < 0 ? -1.0f : 1.0f;

    // The tune loops: what rings on past its end is laid over its start.
    Onda o(kFrecuencia, 2);
    o.muestras.resize(largo * 2);
    for (size_t i = 0; i < largo + cola; i++) {
        size_t k = i < largo ? i : i - largo;
        if (i >= largo && k >= largo) break;
        o.muestras[2 * k] += t.izq[i] + t.coroIzq[i];
        o.muestras[2 * k + 1] += t.der[i] + signo * t.coroDer[i];
    }
    t = Toma();
    o.quitarContinua(true);

    double perdida = o.perdidaMono();
    if (perdida < kPerdidaMonoMaxima) {
        char b[80];
        std::snprintf(b, sizeof b, "en mono pierde %.1f dB", -perdida);
        *error = ruta + ": " + b;
        return false;
    }
    // Every tune sounds at the same loudness at the default volume, whatever
    // the volume the game gives it: `musica` LUFS, played at volumen/128.
    if (p.tiene("volumen")) {
        double objetivo = Onda::sonoridadParaVolumen(p.numero("musica", Onda::kSonoridadMusica), p.numero("volumen"));
        if (!o.masterizar(objetivo, true, kTecho, true, error)) {
            *error = ruta + ": " + *error;
            return false;
        }
    } else {
        o.normalizar(kTecho);
    }
    uint32_t serie = 2166136261u;
    for (char ch : p.entrada) serie = (serie ^ uint8_t(ch)) * 16777619u;
    std::vector<uint8_t> ogg =
        o.oggBajoTecho(float(p.numero("calidad", 0.25)), int(serie & 0x7fffffff), Onda::kTechoDecodificado, true, true);
    if (ogg.empty()) {
        *error = "no se pudo codificar";
        return false;
    }
    salida->push_back({p.entrada, std::move(ogg)});
    return true;
}
