#include "Musica.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "Onda.h"
#include "Partitura.h"

namespace {

const int kFrecuencia = 44100;

// A synthesizer with the soundfont loaded.
class Sintetizador {
public:
    Sintetizador() {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        ajustes_ = new_fluid_settings();
        fluid_settings_setnum(ajustes_, "synth.sample-rate", kFrecuencia);
        fluid_settings_setint(ajustes_, "synth.cpu-cores", 1);
        fluid_settings_setint(ajustes_, "synth.polyphony", 256);
        fluid_settings_setint(ajustes_, "synth.reverb.active", 1);
        fluid_settings_setint(ajustes_, "synth.chorus.active", 1);
        fluid_settings_setnum(ajustes_, "synth.gain", 0.4);
        synth_ = new_fluid_synth(ajustes_);
        if (synth_) fuente_ = fluid_synth_sfload(synth_, SOUNDFONT, 1);
    }
    ~Sintetizador() {
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(ajustes_);
    }
    bool listo() const { return synth_ && fuente_ != FLUID_FAILED; }
    fluid_synth_t* synth() { return synth_; }

private:
    fluid_settings_t* ajustes_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int fuente_ = FLUID_FAILED;
};

struct Evento {
    size_t cuadro;
    bool enciende;
    int canal, tecla, fuerza;
};

}  // namespace

bool Musica::fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error) {
    std::string ruta = p.texto("partitura");
    std::ifstream f(e.raiz() + "/" + ruta, std::ios::binary);
    if (!f) {
        *error = "no se puede leer " + ruta;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    Partitura partitura;
    if (!partitura.leer(ss.str())) {
        *error = ruta + ": " + partitura.error();
        return false;
    }

    // A new synthesizer for every tune: one that played before keeps its
    // reverb and chorus state, and the tune would depend on the thread.
    std::unique_ptr<Sintetizador> propio(new Sintetizador());
    if (!propio->listo()) {
        *error = std::string("no se pudo cargar la soundfont ") + SOUNDFONT;
        return false;
    }
    fluid_synth_t* s = propio->synth();
    for (size_t i = 0; i < partitura.instrumentos().size(); i++) {
        const Partitura::Instrumento& in = partitura.instrumentos()[i];
        int c = partitura.canal(i);
        if (in.percusion) fluid_synth_program_select(s, c, 1, 128, 0);
        else fluid_synth_program_change(s, c, in.programa);
        fluid_synth_cc(s, c, 7, in.volumen);
        fluid_synth_cc(s, c, 10, in.pan);
        fluid_synth_cc(s, c, 91, in.reverb);
        fluid_synth_cc(s, c, 93, in.coro);
    }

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
    size_t largo = size_t(std::llround(partitura.largo() * cuadrosPorPulso));
    size_t cola = kFrecuencia * 3;
    std::vector<float> izq(largo + cola), der(largo + cola);
    size_t hecho = 0;
    auto escribir = [&](size_t hasta) {
        while (hecho < hasta) {
            int n = int(std::min<size_t>(hasta - hecho, 4096));
            fluid_synth_write_float(s, n, izq.data() + hecho, 0, 1, der.data() + hecho, 0, 1);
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

    // The tune loops: what rings on past its end is laid over its start.
    Onda o(kFrecuencia, 2);
    o.muestras.resize(largo * 2);
    for (size_t i = 0; i < largo; i++) {
        o.muestras[2 * i] = izq[i];
        o.muestras[2 * i + 1] = der[i];
    }
    for (size_t i = 0; i < cola && i < largo; i++) {
        o.muestras[2 * i] += izq[largo + i];
        o.muestras[2 * i + 1] += der[largo + i];
    }
    o.normalizar(0.89f);
    uint32_t serie = 2166136261u;
    for (char ch : p.entrada) serie = (serie ^ uint8_t(ch)) * 16777619u;
    std::vector<uint8_t> ogg = o.ogg(float(p.numero("calidad", 0.25)), int(serie & 0x7fffffff));
    if (ogg.empty()) {
        *error = "no se pudo codificar";
        return false;
    }
    salida->push_back({p.entrada, std::move(ogg)});
    return true;
}
