/*
 * Reads one archive's recipe into pieces. leer strips comments, joins indented continuation lines
 * into logical lines and hands each one to linea. linea either stores def defaults or expands the
 * pattern into one Pieza per combination of its brace groups. Each piece's values are the defaults
 * overlaid by the line's own pairs, with %1..%3 substituted and then computed by calcularValor
 * with i, j, k and n bound. The first failure sets error_ and stops, and pieces pushed before it
 * stay in piezas_.
 */
#include "Receta.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Expresion.h"

namespace {

// One expansion of a pattern: its full name, and for each group the text it chose and that text's
// number.
struct Eleccion {
    std::string nombre;
    std::vector<std::string> textos;  // text chosen in each group
    std::vector<double> numeros;      // its number in each group
};

// Expands the pattern's groups, keeping what each one chose.
bool expandir(const std::string& patron, std::vector<Eleccion>* salida) {
    // Starts from one empty choice so the plain text before the first group has somewhere to go;
    // each group multiplies the list, earlier groups varying slowest: "a{1..2}b{x,y}" gives a1bx,
    // a1by, a2bx, a2by with numbers (1,0), (1,1), (2,0), (2,1).
    salida->assign(1, Eleccion());
    size_t p = 0;
    while (p < patron.size()) {
        size_t abre = patron.find('{', p);
        std::string llano = patron.substr(p, abre == std::string::npos ? std::string::npos : abre - p);
        for (Eleccion& e : *salida) e.nombre += llano;
        if (abre == std::string::npos) break;
        size_t cierra = patron.find('}', abre);
        // A '{' with no '}' after it fails the whole pattern.
        if (cierra == std::string::npos) return false;
        std::string dentro = patron.substr(abre + 1, cierra - abre - 1);
        std::vector<std::pair<std::string, double>> opciones;
        size_t puntos = dentro.find("..");
        if (puntos != std::string::npos) {
            std::string a = dentro.substr(0, puntos), b = dentro.substr(puntos + 2);
            // Each bound is one to six digits, so atoi cannot overflow and "1..-3" or "a..b" fail.
            if (a.empty() || b.empty() || a.size() > 6 || b.size() > 6) return false;
            for (char c : a + b)
                if (c < '0' || c > '9') return false;
            int desde = std::atoi(a.c_str()), hasta = std::atoi(b.c_str());
            if (hasta < desde) return false;
            for (int v = desde; v <= hasta; v++) {
                std::string s = std::to_string(v);
                // Padded to the lower bound's width: "{08..11}" gives 08, 09, 10, 11, numbered 8
                // to 11.
                if (s.size() < a.size()) s.insert(0, a.size() - s.size(), '0');
                opciones.push_back({s, double(v)});
            }
        } else {
            std::stringstream ss(dentro);
            std::string v;
            int n = 0;
            while (std::getline(ss, v, ',')) opciones.push_back({v, double(n++)});
        }
        // "{}" yields no option and fails; in a list, each item's number is its position from 0.
        if (opciones.empty()) return false;
        std::vector<Eleccion> nuevas;
        for (const Eleccion& e : *salida)
            for (const auto& o : opciones) {
                Eleccion n = e;
                n.nombre += o.first;
                n.textos.push_back(o.first);
                n.numeros.push_back(o.second);
                nuevas.push_back(n);
            }
        *salida = nuevas;
        p = cierra + 1;
    }
    return true;
}

// Near-integers print as integers (2.9999999999 gives "3"); others print with four decimals and
// the trailing zeros and dot trimmed: 2.5 gives "2.5000", then "2.5".
std::string numeroATexto(double x) {
    if (std::fabs(x - std::round(x)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(x)));
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", x);
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool fallar(std::string* error, const std::string& m) {
    *error = m;
    return false;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c"; an empty key or a missing '='
// fails.
bool claveValor(const std::string& w, std::string* k, std::string* v) {
    size_t igual = w.find('=');
    if (igual == std::string::npos || igual == 0) return false;
    *k = w.substr(0, igual);
    *v = w.substr(igual + 1);
    return true;
}

// "WxH", "auto" (cut to what it draws) or "-" (no size).
bool leerTamano(const std::string& tam, Pieza* base, std::string* error) {
    if (tam == "auto") {
        base->recortar = true;
    } else if (tam != "-") {
        size_t x = tam.find('x');
        if (x == std::string::npos) return fallar(error, "tamaño mal formado: " + tam);
        // atoi stops at the first non-digit, so "64x" leaves alto 0 and fails the range check;
        // each side must be 1 to 4096.
        base->ancho = std::atoi(tam.substr(0, x).c_str());
        base->alto = std::atoi(tam.substr(x + 1).c_str());
        if (base->ancho <= 0 || base->alto <= 0 || base->ancho > 4096 || base->alto > 4096)
            return fallar(error, "tamaño fuera de rango: " + tam);
    }
    return true;
}

// i, j, k of the groups chosen and n, the entry's number in the line.
std::map<std::string, double> variables(const Eleccion& e, int n) {
    // Unbound groups count as 0, so that a line's defaults may use i, j, k.
    std::map<std::string, double> vars = {{"i", 0}, {"j", 0}, {"k", 0}};
    const char* nombres[] = {"i", "j", "k"};
    for (size_t g = 0; g < e.numeros.size() && g < 3; g++) vars[nombres[g]] = e.numeros[g];
    // n is this combination's position in the line's expansion, counted from 0.
    vars["n"] = n;
    return vars;
}

// %1, %2, %3 replaced by the texts the groups chose.
std::string sustituir(const Eleccion& e, std::string v) {
    // Only the first three groups are substituted, so a %4 stays as written; "t_%1_%2" with texts
    // "a" and "3" gives "t_a_3".
    for (size_t g = 0; g < e.textos.size() && g < 3; g++) {
        std::string marca = "%" + std::to_string(g + 1);
        size_t q = 0;
        while ((q = v.find(marca, q)) != std::string::npos) {
            v.replace(q, marca.size(), e.textos[g]);
            q += e.textos[g].size();
        }
    }
    return v;
}

// A value as written, computed "(expr)" or picked from "[a|b|c]:expr".
bool calcularValor(std::string v, const std::map<std::string, double>& vars, std::string* salida,
                   std::string* error) {
    // Quotes keep blanks and parentheses as written; a list may still be quoted.
    bool citado = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    if (citado) v = v.substr(1, v.size() - 2);
    // The parentheses go to the evaluator too: "(i*2)" with i = 3 gives "6".
    if (!citado && v.size() >= 2 && v.front() == '(' && v.back() == ')') {
        double x = 0;
        if (!Expresion::evaluar(v, vars, &x, error)) return false;
        v = numeroATexto(x);
    } else if (!v.empty() && v.front() == '[') {
        // "[a|b|c]:i+1" with i = 2 floors 3 to index 3, and 3 mod 3 picks "a"; an index of -1 is
        // wrapped to 2 and picks "c".
        size_t cierra = v.find("]:");
        if (cierra == std::string::npos) return fallar(error, "se esperaba [a|b]:indice");
        std::vector<std::string> lista;
        std::stringstream ss(v.substr(1, cierra - 1));
        std::string item;
        while (std::getline(ss, item, '|')) lista.push_back(item);
        double x = 0;
        if (lista.empty() || !Expresion::evaluar(v.substr(cierra + 2), vars, &x, error)) {
            // Keeps the evaluator's message when it failed; the list's own message only when it
            // was empty.
            if (error->empty()) *error = "lista vacia";
            return false;
        }
        long idx = long(std::floor(x)) % long(lista.size());
        if (idx < 0) idx += long(lista.size());
        v = lista[size_t(idx)];
    }
    *salida = v;
    return true;
}

}  // namespace

std::string Pieza::texto(const std::string& clave, const std::string& porDefecto) const {
    auto it = valores.find(clave);
    return it == valores.end() ? porDefecto : it->second;
}

double Pieza::numero(const std::string& clave, double porDefecto) const {
    auto it = valores.find(clave);
    // atof turns a value that is present but not a number into 0, not into the default.
    return it == valores.end() ? porDefecto : std::atof(it->second.c_str());
}

std::vector<std::string> Receta::palabras(const std::string& linea) {
    // Quotes stay in the words; values drop them when they are read.
    std::vector<std::string> salida;
    std::string actual;
    bool hay = false, comillas = false;
    // A quote toggles quoted mode wherever it falls, so key="a b" stays one word, quotes and all;
    // "" alone still makes a word.
    for (char c : linea) {
        if (c == '"') {
            comillas = !comillas;
            actual += c;  // kept: a quoted value is taken as written
            hay = true;
        } else if (!comillas && (c == ' ' || c == '\t' || c == '\r')) {
            // Runs of blanks give no empty words.
            if (hay) salida.push_back(actual);
            actual.clear();
            hay = false;
        } else {
            actual += c;
            hay = true;
        }
    }
    if (hay) salida.push_back(actual);
    return salida;
}

bool Receta::leer(const std::string& ruta, const std::string& archivo) {
    // Each call starts over; archivo is copied into every piece.
    archivo_ = archivo;
    defs_.clear();
    piezas_.clear();
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        error_ = "no se puede leer " + ruta;
        return false;
    }
    std::string l, logica, origen;
    int numero = 0;
    auto cerrar = [&]() {
        // Sends the pending logical line, if any, to linea; nothing pending at the file's start is
        // not an error.
        bool ok = logica.empty() || linea(logica, origen);
        logica.clear();
        return ok;
    };
    while (std::getline(f, l)) {
        numero++;
        // A '#' starts a comment unless it is a colour inside a value.
        size_t p = 0;
        while ((p = l.find('#', p)) != std::string::npos) {
            // Only a '#' at the line's start or after a blank starts a comment: "fill=#ff0000"
            // keeps its colour.
            if (p == 0 || l[p - 1] == ' ' || l[p - 1] == '\t') {
                l.erase(p);
                break;
            }
            p++;
        }
        // Blank and comment-only lines are skipped without closing the pending line, so a
        // continuation may follow them.
        if (l.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (l[0] == ' ' || l[0] == '\t') {
            if (logica.empty()) {
                error_ = ruta + ":" + std::to_string(numero) + ": continuacion sin linea";
                return false;
            }
            // Joined with a space; the line keeps the origin of its first physical line.
            logica += " " + l;
            continue;
        }
        // The previous line is handled before this one starts, so defs apply only to lines after
        // them and errors come in file order.
        if (!cerrar()) return false;
        logica = l;
        origen = ruta + ":" + std::to_string(numero);
    }
    return cerrar();
}

bool Receta::linea(const std::string& texto, const std::string& origen) {
    std::vector<std::string> p = palabras(texto);
    auto fallo = [&](const std::string& m) {
        error_ = origen + ": " + m;
        return false;
    };
    // p is not empty here: leer sends only lines holding a non-blank character.
    if (p[0] == "def") {
        for (size_t i = 1; i < p.size(); i++) {
            std::string k, v;
            if (!claveValor(p[i], &k, &v)) return fallo("se esperaba clave=valor: " + p[i]);
            // Stored raw and computed per entry, so a def may use the i, j, k of each later line;
            // a repeated key keeps its last value.
            defs_[k] = v;
        }
        return true;
    }
    if (p.size() < 3) return fallo("se esperaba: entrada tamaño fuente clave=valor...");

    Pieza base;
    base.archivo = archivo_;
    base.origen = origen;
    std::string motivo;
    if (!leerTamano(p[1], &base, &motivo)) return fallo(motivo);

    std::vector<Eleccion> elecciones;
    // "*" is not expanded: one piece with no groups, so i, j, k are 0 and %1..%3 stay as written.
    if (p[0] == "*") {
        elecciones.assign(1, Eleccion());
        elecciones[0].nombre = "*";
    } else if (!expandir(p[0], &elecciones)) {
        return fallo("patron mal formado: " + p[0]);
    }

    // The line's pairs override defaults with the same key.
    std::map<std::string, std::string> crudos = defs_;
    for (size_t i = 3; i < p.size(); i++) {
        std::string k, v;
        if (!claveValor(p[i], &k, &v)) return fallo("se esperaba clave=valor: " + p[i]);
        crudos[k] = v;
    }

    int n = 0;
    for (const Eleccion& e : elecciones) {
        std::map<std::string, double> vars = variables(e, n++);
        Pieza pz = base;
        pz.entrada = e.nombre;
        pz.fuente = sustituir(e, p[2]);
        for (const auto& kv : crudos) {
            std::string v, error;
            // Keys get %1..%3 too; a failing value fails the line after its earlier combinations'
            // pieces were already pushed.
            if (!calcularValor(sustituir(e, kv.second), vars, &v, &error)) return fallo(kv.first + ": " + error);
            pz.valores[sustituir(e, kv.first)] = v;
        }
        piezas_.push_back(pz);
    }
    return true;
}
