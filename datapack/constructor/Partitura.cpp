/*
 * Parses a note-text tune line by line, with leer dispatching lines to leerInstrumento and
 * leerNotas. Instruments must be declared before any line of notes names them, because buscar
 * looks up only what is already declared. Sections are built in a local map of Seccion, keyed by
 * instrument, and each one's length comes from its first line of notes. Once every line is read,
 * the sections named by forma are laid end to end into notas_. Every error stops parsing and is
 * stored in error_ with its line number.
 */
#include "Partitura.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

// Maps drum names to General MIDI percussion keys. The map is built on first use.
const std::map<std::string, int>& tambores() {
    static const std::map<std::string, int> t = {
        {"bd", 36}, {"bd2", 35}, {"sn", 38}, {"sn2", 40}, {"rim", 37}, {"cl", 39}, {"hh", 42}, {"ph", 44},
        {"oh", 46}, {"cr", 49}, {"cr2", 57}, {"rd", 51}, {"sp", 55}, {"tl", 45}, {"tm", 47}, {"th", 50},
        {"tf", 41}, {"tb", 54}, {"cb", 56}, {"ca", 85}, {"wb", 76}, {"sh", 82}, {"tih", 65}, {"til", 66},
        {"bgh", 60}, {"bgl", 61}, {"cgh", 63}, {"cgl", 64}, {"wh", 72}, {"tri", 81}, {"gui", 73},
    };
    return t;
}

// "c4", "f#3", "eb5": the MIDI key, -1 when it is not a note.
int tecla(const std::string& s) {
    // Semitone offset from C of each letter, indexed from 'a'.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.size() < 2 || s[0] < 'a' || s[0] > 'g') return -1;
    int k = base[s[0] - 'a'];
    size_t p = 1;
    if (s[p] == '#') {
        k++;
        p++;
    } else if (s[p] == 'b' && p + 1 < s.size()) {
        k--;
        p++;
    }
    // Exactly one octave digit, 0-8, must end the name. Examples: "c4" gives 0 + 12*5 = 60, "f#3"
    // gives 6 + 12*4 = 54 and "bb4" gives 10 + 60 = 70.
    if (p + 1 != s.size() || s[p] < '0' || s[p] > '8') return -1;
    return k + 12 * (s[p] - '0' + 1);
}

// The tokens of a line of notes: a chord "[...]" is one token however many
// spaces it holds; "(" and ")xN" stand apart from what they touch.
std::vector<std::string> fichas(const std::string& resto) {
    std::vector<std::string> tokens;
    std::string t;
    for (char c : resto) {
        if (c == '[' || c == '(') {
            if (!t.empty()) tokens.push_back(t);
            t = std::string(1, c);
            if (c == '(') {
                tokens.push_back(t);
                t.clear();
            }
        } else if (c == ')') {
            if (!t.empty()) tokens.push_back(t);
            t = ")";
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Each blank inside an unclosed chord is kept. The chord is split again later, so
            // extra spaces there do no harm.
            if (!t.empty() && t[0] == '[' && t.find(']') == std::string::npos) t += ' ';
            else if (!t.empty()) {
                tokens.push_back(t);
                t.clear();
            }
        } else {
            t += c;
        }
    }
    if (!t.empty()) tokens.push_back(t);
    return tokens;
}

}  // namespace

// largo stays at -1 until the first line of notes sets it. escritos allows only one line per
// instrument, and a copied section clears it so that each instrument can replace its line once.
struct Partitura::Seccion {
    std::map<size_t, std::vector<Partitura::Nota>> notas;  // by instrument
    std::set<size_t> escritos;                              // instruments given in the section itself
    double largo = -1;
};

// Percussion always plays on channel 9. Other instruments are numbered in declaration order,
// skipping percussion, and from the tenth on they are moved up one to step over 9. Example: piano,
// drums, bass give 0, 9, 1.
int Partitura::canal(size_t i) const {
    if (instrumentos_[i].percusion) return 9;
    int c = 0;
    for (size_t j = 0; j < i; j++)
        if (!instrumentos_[j].percusion) c++;
    return c >= 9 ? c + 1 : c;
}

long Partitura::buscar(const std::string& nombre) const {
    for (size_t i = 0; i < instrumentos_.size(); i++)
        if (instrumentos_[i].nombre == nombre) return long(i);
    return -1;
}

std::string Partitura::leerInstrumento(std::istream& ls) {
    std::string w;
    Instrumento in;
    std::string prog;
    // A programa that is not a number reads as 0, unless it is "percusion".
    if (!(ls >> in.nombre >> prog)) return "se esperaba: instrumento nombre programa";
    if (buscar(in.nombre) >= 0) return "instrumento repetido";
    if (prog == "percusion") in.percusion = true;
    else in.programa = std::atoi(prog.c_str());
    if (in.programa < 0 || in.programa > 127) return "programa fuera de 0..127";
    while (ls >> w) {
        size_t igual = w.find('=');
        if (igual == std::string::npos) return "se esperaba clave=valor";
        std::string k = w.substr(0, igual);
        // A missing or non-numeric value reads as 0.
        double v = std::atof(w.c_str() + igual + 1);
        if (k == "vol") in.volumen = int(v);
        else if (k == "pan") in.pan = int(v);
        else if (k == "reverb") in.reverb = int(v);
        else if (k == "coro") in.coro = int(v);
        else if (k == "legato") in.legato = v;
        else return "clave desconocida " + k;
    }
    // The instrument is added before the check, because canal reads its position from
    // instrumentos_.
    instrumentos_.push_back(in);
    if (canal(instrumentos_.size() - 1) > 15) return "demasiados instrumentos";
    return "";
}

std::string Partitura::leerNotas(const std::string& w, std::istream& ls, Seccion& sec, size_t ins) {
    const Instrumento& in = instrumentos_[ins];
    std::vector<Nota>& destino = sec.notas[size_t(ins)];
    // In a section copied with "como", this line replaces the notes of the base section.
    destino.clear();
    // Tokens: notes, rests, [chords], (groups)xN, vNN velocity, | bars.
    std::string resto;
    std::getline(ls, resto);
    const std::vector<std::string> tokens = fichas(resto);

    // The length and velocity set by one token carry over to later ones. The defaults are one beat
    // and 100.
    double pos = 0, dur = 1;
    int fuerza = 100;
    std::vector<std::pair<size_t, double>> grupos;  // where each open group starts: note index, position
    for (const std::string& tok : tokens) {
        if (tok == "|") {
            double resto_ = std::fmod(pos, compas_);
            // The second test catches a remainder that fmod leaves just under compas_. Example:
            // with compas_ 4, a bar at beat 8 passes and one at beat 6 fails.
            if (std::fabs(resto_) > 1e-6 && std::fabs(resto_ - compas_) > 1e-6)
                return w + " barra fuera de su sitio (pulso " + std::to_string(pos) + ")";
            continue;
        }
        if (tok == "(") {
            grupos.push_back({destino.size(), pos});
            continue;
        }
        if (tok[0] == ')') {
            if (grupos.empty()) return "')' sin '('";
            // ")x3" repeats 3 times. ")" and ")x" play the group once.
            int veces = tok.size() > 2 && tok[1] == 'x' ? std::atoi(tok.c_str() + 2) : 1;
            if (veces < 1 || veces > 64) return "repeticion fuera de rango";
            auto g = grupos.back();
            grupos.pop_back();
            // Copies every note since the group opened, nested repeats included. Example: a group
            // from beat 2 to 4 with x3 adds copies at +2 and +4 and moves pos to 8.
            std::vector<Nota> copia(destino.begin() + long(g.first), destino.end());
            double largo = pos - g.second;
            for (int v = 1; v < veces; v++)
                for (Nota n : copia) {
                    n.inicio += largo * v;
                    destino.push_back(n);
                }
            pos += largo * (veces - 1);
            continue;
        }
        // "v80" sets the velocity. A 'v' with no digit after it is read as a note.
        if (tok[0] == 'v' && tok.size() > 1 && std::isdigit(static_cast<unsigned char>(tok[1]))) {
            fuerza = std::atoi(tok.c_str() + 1);
            if (fuerza < 1 || fuerza > 127) return "fuerza fuera de 1..127";
            continue;
        }
        std::string cuerpo = tok, duracion;
        size_t barra = tok.rfind('/');
        // rfind takes the last '/'. In a chord it counts as a length only if it comes after the
        // ']'.
        if (barra != std::string::npos && (tok[0] != '[' || barra > tok.find(']'))) {
            cuerpo = tok.substr(0, barra);
            duracion = tok.substr(barra + 1);
        }
        if (!duracion.empty()) {
            bool punto = duracion.back() == '.', tresillo = duracion.back() == 't';
            if (punto || tresillo) duracion.pop_back();
            int d = std::atoi(duracion.c_str());
            if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32) return "duracion " + tok;
            // Examples: "8." gives 0.5 * 1.5 = 0.75 beats, and "4t" gives 1 * 2/3.
            dur = 4.0 / d * (punto ? 1.5 : 1) * (tresillo ? 2.0 / 3.0 : 1);
        }
        std::vector<std::string> alturas;
        if (cuerpo[0] == '[') {
            if (cuerpo.back() != ']') return "acorde mal cerrado " + tok;
            std::stringstream as(cuerpo.substr(1, cuerpo.size() - 2));
            std::string a;
            while (as >> a) alturas.push_back(a);
        } else {
            alturas.push_back(cuerpo);
        }
        for (const std::string& a : alturas) {
            // A rest adds no note, but pos still moves on.
            if (a == "r") continue;
            Nota n;
            n.inicio = pos;
            n.canal = canal(size_t(ins));
            n.fuerza = fuerza;
            if (in.percusion) {
                auto it = tambores().find(a);
                if (it == tambores().end()) return "tambor desconocido " + a;
                n.tecla = it->second;
                // Drum hits have a fixed length of 0.1 beat, whatever length was given.
                n.dur = 0.1;
            } else {
                n.tecla = tecla(a);
                if (n.tecla < 0) return "nota desconocida " + a;
                // Example: one beat with the default legato of 0.9 sounds for 0.9 beat.
                n.dur = dur * in.legato;
            }
            destino.push_back(n);
        }
        // A chord's notes all share pos, which moves once for each token.
        pos += dur;
    }
    if (!grupos.empty()) return "'(' sin ')'";
    // Every line of a section must match its length. A copied section keeps the base's length, so
    // its replacement lines must match the base.
    if (sec.largo >= 0 && std::fabs(sec.largo - pos) > 1e-6)
        return w + " dura " + std::to_string(pos) + " pulsos y la seccion " + std::to_string(sec.largo);
    sec.largo = pos;
    return "";
}

bool Partitura::leer(const std::string& texto) {
    std::stringstream ss(texto);
    std::string linea;
    int numero = 0;
    std::map<std::string, Seccion> secciones;
    std::string seccionActual;
    std::vector<std::string> forma;
    auto fallo = [&](const std::string& m) {
        error_ = "linea " + std::to_string(numero) + ": " + m;
        return false;
    };
    while (std::getline(ss, linea)) {
        numero++;
        size_t almohadilla = linea.find('#');
        // '#' after a note letter is a sharp; a comment starts with "# " or at the line's start.
        size_t comentario = linea.find("# ");
        // A '#' that is the first non-blank character starts a comment even with no space after
        // it. A line with no '#' compares npos with npos here and keeps comentario at npos.
        if (almohadilla == linea.find_first_not_of(" \t")) comentario = almohadilla;
        if (comentario != std::string::npos) linea.erase(comentario);
        std::stringstream ls(linea);
        std::string w;
        if (!(ls >> w)) continue;
        if (w == "tempo") {
            // Since C++11 a failed read stores 0, so a missing tempo fails the range check.
            ls >> tempo_;
            if (tempo_ < 20 || tempo_ > 400) return fallo("tempo fuera de 20..400");
        } else if (w == "compas") {
            ls >> compas_;
            if (compas_ <= 0 || compas_ > 16) return fallo("compas fuera de rango");
        } else if (w == "instrumento") {
            const std::string m = leerInstrumento(ls);
            if (!m.empty()) return fallo(m);
        } else if (w == "seccion") {
            // Section names must be unique, and a base must exist before it is copied.
            if (!(ls >> seccionActual) || secciones.count(seccionActual)) return fallo("seccion sin nombre o repetida");
            // "seccion A2 como A": a copy of A whose lines given here replace A's.
            std::string como, base;
            Seccion nueva;
            if (ls >> como) {
                if (como != "como" || !(ls >> base) || !secciones.count(base) || base == seccionActual)
                    return fallo("se esperaba: seccion nombre [como otra]");
                nueva = secciones[base];
                nueva.escritos.clear();
            }
            secciones[seccionActual] = nueva;
        } else if (w == "fin") {
            if (seccionActual.empty()) return fallo("fin sin seccion");
            // A section with no line of notes has no length and is rejected.
            if (secciones[seccionActual].largo < 0) return fallo("seccion vacia");
            seccionActual.clear();
        } else if (w == "forma") {
            // Sections may be repeated and forma may span several lines. Each name must already be
            // defined.
            while (ls >> w) {
                if (!secciones.count(w)) return fallo("seccion desconocida " + w);
                forma.push_back(w);
            }
        } else if (w.back() == ':') {
            if (seccionActual.empty()) return fallo("notas fuera de una seccion");
            long ins = buscar(w.substr(0, w.size() - 1));
            if (ins < 0) return fallo("instrumento desconocido " + w);
            Seccion& sec = secciones[seccionActual];
            if (!sec.escritos.insert(size_t(ins)).second) return fallo("el instrumento ya tiene notas en esta seccion");
            const std::string m = leerNotas(w, ls, sec, size_t(ins));
            if (!m.empty()) return fallo(m);
        } else {
            return fallo("linea desconocida: " + w);
        }
    }
    if (forma.empty()) return fallo("falta la forma");
    if (!seccionActual.empty()) return fallo("falta 'fin'");
    double pos = 0;
    // Each section is shifted by the lengths of the sections before it. Example: A B A with
    // lengths 16 and 8 start at 0, 16 and 24, and largo_ is 40. Notes are stored by section and
    // then by instrument, not sorted by time.
    for (const std::string& s : forma) {
        const Seccion& sec = secciones[s];
        for (const auto& kv : sec.notas)
            for (Nota n : kv.second) {
                n.inicio += pos;
                notas_.push_back(n);
            }
        pos += sec.largo;
    }
    largo_ = pos;
    return true;
}
