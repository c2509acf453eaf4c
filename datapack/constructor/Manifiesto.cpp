/*
 * Reads the manifest: archive headers in brackets, and under them lines of entry name, class and
 * an optional size rule, with '#' starting a comment. Header and entry names are patterns whose
 * brace groups expand into lists or numeric ranges; a header naming several archives makes each of
 * them get every entry line that follows. The range 0..N leaves a {n} marker that makes an entry
 * per tile, expanded later by Archivo::expandidas for a given count. Parsing stops at the first
 * bad line, leaving its number and reason in error_.
 */
#include "Manifiesto.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Only ASCII digits, with no sign; empty is not a number.
bool esNumero(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool leerClase(const std::string& s, Manifiesto::Clase* c) {
    static const struct {
        const char* nombre;
        Manifiesto::Clase clase;
    } clases[] = {
        {"choca", Manifiesto::Clase::choca},   {"sprite", Manifiesto::Clase::sprite},
        {"fondo", Manifiesto::Clase::fondo},   {"velo", Manifiesto::Clase::velo},
        {"sonido", Manifiesto::Clase::sonido}, {"musica", Manifiesto::Clase::musica},
        {"guion", Manifiesto::Clase::guion},   {"mapa", Manifiesto::Clase::mapa},
        {"mapa468", Manifiesto::Clase::mapa468}, {"ntiles", Manifiesto::Clase::ntiles},
    };
    for (const auto& k : clases)
        if (s == k.nombre) {
            *c = k.clase;
            return true;
        }
    return false;
}

// "<=" marks a maximum; "*" is 0, meaning any, and "<=*" is refused. A number takes at most five
// digits and must be positive, so "<=64" gives 64 as a maximum and "0" fails.
bool leerLado(std::string s, int* valor, bool* maximo) {
    *maximo = s.compare(0, 2, "<=") == 0;
    if (*maximo) s = s.substr(2);
    if (s == "*") {
        *valor = 0;
        return !*maximo;
    }
    if (!esNumero(s) || s.size() > 5) return false;
    *valor = std::atoi(s.c_str());
    return *valor > 0;
}

bool leerTam(const std::string& s, Manifiesto::Tam* t) {
    // Split at the first 'x': "32x<=16" is a width of exactly 32 and a height of at most 16.
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return leerLado(s.substr(0, x), &t->ancho, &t->anchoMaximo) &&
           leerLado(s.substr(x + 1), &t->alto, &t->altoMaximo);
}

}  // namespace

bool Manifiesto::Tam::cumple(int w, int h) const {
    // A zero rule takes any size, but both sides must still be positive; with "<=64" a width of 48
    // passes and 80 fails.
    auto lado = [](int v, int regla, bool maximo) { return regla == 0 || (maximo ? v <= regla : v == regla); };
    return w > 0 && h > 0 && lado(w, ancho, anchoMaximo) && lado(h, alto, altoMaximo);
}

std::string Manifiesto::Tam::texto() const {
    auto lado = [](int v, bool maximo) {
        // Writes the same form leerTam reads.
        return v == 0 ? std::string("*") : (maximo ? "<=" : "") + std::to_string(v);
    };
    return lado(ancho, anchoMaximo) + "x" + lado(alto, altoMaximo);
}

// Expands the first brace group and, by recursion, the rest, joining them in order: "a{1..2}{x,y}"
// gives a1x, a1y, a2x, a2y. Any malformed group makes the whole result empty.
std::vector<std::string> Manifiesto::expandir(const std::string& patron) {
    size_t abre = patron.find('{');
    if (abre == std::string::npos) {
        // A '}' with no '{' before it is malformed.
        if (patron.find('}') != std::string::npos) return {};
        return {patron};
    }
    size_t cierra = patron.find('}', abre);
    if (cierra == std::string::npos) return {};
    std::string dentro = patron.substr(abre + 1, cierra - abre - 1);
    std::string antes = patron.substr(0, abre);
    std::vector<std::string> resto = expandir(patron.substr(cierra + 1));
    if (resto.empty()) return {};

    std::vector<std::string> valores;
    size_t puntos = dentro.find("..");
    if (puntos != std::string::npos) {
        std::string a = dentro.substr(0, puntos), b = dentro.substr(puntos + 2);
        // "0..N" is kept as the literal {n} for later expansion.
        if (a == "0" && b == "N") {
            valores.push_back("{n}");
        } else {
            if (!esNumero(a) || !esNumero(b) || a.size() > 6 || b.size() > 6) return {};
            int desde = std::atoi(a.c_str()), hasta = std::atoi(b.c_str());
            if (hasta < desde) return {};
            for (int v = desde; v <= hasta; v++) {
                std::string s = std::to_string(v);
                // Numbers are padded with zeros to the lower bound's width: "{08..10}" gives 08,
                // 09, 10.
                if (s.size() < a.size()) s.insert(0, a.size() - s.size(), '0');
                valores.push_back(s);
            }
        }
    } else {
        std::stringstream ss(dentro);
        std::string v;
        while (std::getline(ss, v, ',')) valores.push_back(v);
        // An empty group such as "{}" gives no values and is malformed.
        if (valores.empty()) return {};
    }

    std::vector<std::string> salida;
    for (const std::string& v : valores)
        for (const std::string& r : resto) salida.push_back(antes + v + r);
    return salida;
}

bool Manifiesto::leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        error_ = "no se puede leer " + ruta;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return leerTexto(ss.str());
}

bool Manifiesto::leerTexto(const std::string& texto) {
    // State is cleared first, so each read starts from an empty manifest.
    archivos_.clear();
    error_.clear();
    std::vector<size_t> actuales;  // archives the entry lines go to
    std::stringstream ss(texto);
    std::string linea;
    int numero = 0;
    auto fallo = [&](const std::string& que) {
        error_ = "manifiesto, linea " + std::to_string(numero) + ": " + que;
        return false;
    };
    while (std::getline(ss, linea)) {
        numero++;
        size_t almohadilla = linea.find('#');
        if (almohadilla != std::string::npos) linea.erase(almohadilla);
        std::stringstream campos(linea);
        std::vector<std::string> p;
        std::string c;
        while (campos >> c) p.push_back(c);
        if (p.empty()) continue;

        // A header is "[pattern]" alone or followed by "+recursos".
        if (p[0].front() == '[') {
            if (p[0].back() != ']' || p.size() > 2 || (p.size() == 2 && p[1] != "+recursos"))
                return fallo("cabecera mal formada");
            std::vector<std::string> nombres = expandir(p[0].substr(1, p[0].size() - 2));
            if (nombres.empty()) return fallo("nombre de archivo mal formado");
            actuales.clear();
            for (const std::string& n : nombres) {
                // archivo() also sees the archives just added from this header, so a pattern
                // naming the same archive twice fails.
                if (archivo(n)) return fallo("archivo repetido " + n);
                Archivo a;
                a.nombre = n;
                a.recursos = p.size() == 2;
                actuales.push_back(archivos_.size());
                archivos_.push_back(a);
            }
            continue;
        }
        // Entry lines need an open header.
        if (actuales.empty()) return fallo("entrada fuera de un archivo");
        if (p.size() < 2 || p.size() > 3) return fallo("se esperaba: entrada clase [tamaño]");
        Entrada e;
        if (!leerClase(p[1], &e.clase)) return fallo("clase desconocida " + p[1]);
        if (p.size() == 3 && !leerTam(p[2], &e.tam)) return fallo("tamaño mal formado " + p[2]);
        std::vector<std::string> nombres = expandir(p[0]);
        if (nombres.empty()) return fallo("patron mal formado " + p[0]);
        // Each entry line goes into every archive of the current header; names are checked for
        // repeats within each archive.
        for (size_t i : actuales) {
            for (const std::string& n : nombres) {
                e.nombre = n;
                e.porTesela = n.find("{n}") != std::string::npos;
                for (const Entrada& otra : archivos_[i].entradas)
                    if (otra.nombre == n) return fallo("entrada repetida " + n);
                archivos_[i].entradas.push_back(e);
            }
        }
    }
    // A manifest with no archive fails.
    if (archivos_.empty()) return fallo("no hay archivos");
    return true;
}

// Linear search by exact name; null when absent.
const Manifiesto::Archivo* Manifiesto::archivo(const std::string& nombre) const {
    for (const Archivo& a : archivos_)
        if (a.nombre == nombre) return &a;
    return nullptr;
}

bool Manifiesto::Archivo::tieneTeselasN() const {
    for (const Entrada& e : entradas)
        if (e.porTesela) return true;
    return false;
}

std::vector<Manifiesto::Entrada> Manifiesto::Archivo::expandidas(int n) const {
    std::vector<Entrada> salida;
    for (const Entrada& e : entradas) {
        if (!e.porTesela) {
            salida.push_back(e);
            continue;
        }
        size_t pos = e.nombre.find("{n}");
        // A per-tile entry becomes n + 1 entries numbered 0 to n: "t{n}.png" with n = 2 gives
        // t0.png, t1.png and t2.png.
        for (int d = 0; d <= n; d++) {
            Entrada t = e;
            t.porTesela = false;
            t.nombre = e.nombre.substr(0, pos) + std::to_string(d) + e.nombre.substr(pos + 3);
            salida.push_back(t);
        }
    }
    return salida;
}
