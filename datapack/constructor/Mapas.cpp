#include "Mapas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "Generadores.h"
#include "Lienzo.h"

namespace {

const int lado = 40;
const int columnas = 13;
// The view wraps to the last 13 rows, which must then repeat rows 0 to 12.
const int filasDeVista = 13;

struct Capa {
    std::string parte;
    double giro = 0;
    bool espejo = false;
    int ancho = 1, alto = 1;  // a drawing of several tiles: its size in tiles
    std::map<std::string, std::string> valores;

    bool grande() const { return ancho > 1 || alto > 1; }
    bool tumbada() const { return std::fmod(std::fabs(giro), 180.0) == 90.0; }
    int anchoFinal() const { return tumbada() ? alto : ancho; }
    int altoFinal() const { return tumbada() ? ancho : alto; }
};

// One variant of a letter: its layers; W x H tiles numbered from `primera`.
struct Variante {
    std::vector<Capa> capas;
    int ancho = 1, alto = 1;
    int primera = 0;
};

// "name[:WxH][@turn][{k=v,k=v}]"; the turn may end in "e" (mirrored first).
bool leerCapa(const std::string& s, Capa* c) {
    std::string resto = s;
    size_t llave = resto.find('{');
    if (llave != std::string::npos) {
        if (resto.back() != '}') return false;
        std::stringstream ss(resto.substr(llave + 1, resto.size() - llave - 2));
        std::string kv;
        while (std::getline(ss, kv, ',')) {
            size_t igual = kv.find('=');
            if (igual == std::string::npos) return false;
            c->valores[kv.substr(0, igual)] = kv.substr(igual + 1);
        }
        resto = resto.substr(0, llave);
    }
    size_t arroba = resto.find('@');
    if (arroba != std::string::npos) {
        std::string giro = resto.substr(arroba + 1);
        if (!giro.empty() && giro.back() == 'e') {
            c->espejo = true;
            giro.pop_back();
        }
        c->giro = std::atof(giro.c_str());
        resto = resto.substr(0, arroba);
    }
    size_t dos = resto.find(':');
    if (dos != std::string::npos) {
        std::string tam = resto.substr(dos + 1);
        size_t x = tam.find('x');
        if (x == std::string::npos) return false;
        c->ancho = std::atoi(tam.substr(0, x).c_str());
        c->alto = std::atoi(tam.substr(x + 1).c_str());
        if (c->ancho < 1 || c->alto < 1 || c->ancho > 8 || c->alto > 8) return false;
        if (c->grande() && std::fmod(std::fabs(c->giro), 90.0) != 0) return false;
        resto = resto.substr(0, dos);
    }
    c->parte = resto;
    return !resto.empty();
}

uint32_t mezcla(uint32_t a, uint32_t b) {
    uint32_t h = a * 2654435761u ^ b * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Reports a mistake at the line of the map's text being read.
struct Fallo {
    std::string ruta;
    std::string* error;
    int numero = 0;

    bool operator()(const std::string& m) const {
        *error = ruta + ":" + std::to_string(numero) + ": " + m;
        return false;
    }
};

// The map's text once read: the legend's letters and the rows.
struct Plano {
    std::map<char, std::vector<Variante>> letras;
    int nTeselas = 0;
    std::vector<std::string> filas;
};

// Ends a variant: its size comes from its large layers, its tiles are numbered after the last ones.
bool cerrarVariante(Variante* v, std::vector<Variante>* variantes, int* nTeselas, const Fallo& fallo) {
    if (v->capas.empty()) return fallo("variante vacia");
    for (const Capa& c : v->capas) {
        if (!c.grande()) continue;
        if (v->ancho * v->alto > 1 && (v->ancho != c.anchoFinal() || v->alto != c.altoFinal()))
            return fallo("las capas de una pieza miden lo mismo");
        v->ancho = c.anchoFinal();
        v->alto = c.altoFinal();
    }
    if (!variantes->empty() && ((*variantes)[0].ancho != v->ancho || (*variantes)[0].alto != v->alto))
        return fallo("las variantes de una pieza miden lo mismo");
    v->primera = *nTeselas;
    *nTeselas += v->ancho * v->alto;
    variantes->push_back(*v);
    *v = Variante();
    return true;
}

// "tesela L capa + capa | capa": a new letter and its variants, split by "|".
bool leerTesela(std::istream& ss, Plano* plano, const Fallo& fallo) {
    std::string letra;
    if (!(ss >> letra) || letra.size() != 1 || plano->letras.count(letra[0]))
        return fallo("se esperaba una letra nueva");
    std::vector<Variante>& variantes = plano->letras[letra[0]];
    Variante v;
    std::string w;
    while (ss >> w) {
        if (w == "|") {
            if (!cerrarVariante(&v, &variantes, &plano->nTeselas, fallo)) return false;
            continue;
        }
        if (w == "+") continue;
        Capa c;
        if (!leerCapa(w, &c)) return fallo("capa mal formada: " + w);
        v.capas.push_back(c);
    }
    return cerrarVariante(&v, &variantes, &plano->nTeselas, fallo);
}

// The row is the next 13 characters after ": ", then "xN" to repeat it.
bool leerFila(const std::string& linea, Plano* plano, const Fallo& fallo) {
    size_t dos = linea.find(':');
    std::string fila = linea.substr(dos + 2, columnas);
    if (fila.size() != size_t(columnas)) return fallo("una fila tiene 13 celdas");
    for (char c : fila)
        if (!plano->letras.count(c)) return fallo(std::string("letra sin tesela: ") + c);
    int veces = 1;
    std::stringstream resto(linea.substr(dos + 2 + columnas));
    std::string x;
    if (resto >> x) {
        if (x[0] != 'x' || (veces = std::atoi(x.c_str() + 1)) < 1) return fallo("se esperaba xN");
    }
    for (int v = 0; v < veces; v++) plano->filas.push_back(fila);
    return true;
}

// Reads the text line by line; the line number stays in `fallo`.
bool leerPlano(const std::string& texto, Plano* plano, Fallo* fallo) {
    std::istringstream f(texto);
    std::string linea;
    while (std::getline(f, linea)) {
        fallo->numero++;
        // Only whole lines are comments: '#' is a letter of the legend.
        size_t primero = linea.find_first_not_of(" \t\r");
        if (primero == std::string::npos || linea[primero] == '#') continue;
        if (linea.back() == '\r') linea.pop_back();
        std::stringstream ss(linea);
        std::string clave;
        if (!(ss >> clave)) continue;
        if (clave == "tesela") {
            if (!leerTesela(ss, plano, *fallo)) return false;
        } else if (clave == ":") {
            if (!leerFila(linea, plano, *fallo)) return false;
        } else {
            return (*fallo)("linea desconocida: " + clave);
        }
    }
    return true;
}

// bucle=si: the text holds the rows after the first 13, which are made
// as a copy of the last 13, so that the view wraps without a seam.
bool comprobarFilas(const Plano& plano, const Pieza& p, const Fallo& fallo) {
    if (plano.nTeselas > 130) return fallo("mas de 130 teselas: " + std::to_string(plano.nTeselas));
    bool bucle = p.texto("bucle", "no") == "si";
    size_t filasTotales = size_t(p.numero("filas", 200));
    if (bucle && filasTotales <= size_t(filasDeVista)) return fallo("un mapa en bucle tiene mas de 13 filas");
    size_t filasEscritas = bucle ? filasTotales - filasDeVista : filasTotales;
    if (plano.filas.size() != filasEscritas)
        return fallo("el mapa tiene " + std::to_string(plano.filas.size()) + " filas y debe tener " +
                     std::to_string(filasEscritas));
    return true;
}

// Marks the rectangle of the piece whose top-left corner is at (r, c) in `esquina`.
bool marcarPieza(const Plano& plano, int r, int c, int desfase, std::vector<int>* esquina, const Fallo& fallo) {
    const std::vector<std::string>& filas = plano.filas;
    int nFilas = int(filas.size());
    char l = filas[size_t(r)][size_t(c)];
    const Variante& v0 = plano.letras.at(l)[0];
    int c1 = c, r1 = r;
    while (c1 + 1 < columnas && filas[size_t(r)][size_t(c1 + 1)] == l) c1++;
    while (r1 + 1 < nFilas && filas[size_t(r1 + 1)][size_t(c)] == l) r1++;
    int ancho = c1 - c + 1, alto = r1 - r + 1;
    for (int y = r; y <= r1; y++)
        for (int x = c; x <= c1; x++) {
            if (filas[size_t(y)][size_t(x)] != l || (*esquina)[size_t(y * columnas + x)] >= 0)
                return fallo("la pieza " + std::string(1, l) + " de la fila " + std::to_string(y + desfase) +
                             " no es un rectangulo");
            (*esquina)[size_t(y * columnas + x)] = r * columnas + c;
        }
    // Neighbours of the same letter outside the rectangle would be taken for another piece.
    for (int y = r; y <= r1; y++)
        if ((c > 0 && filas[size_t(y)][size_t(c - 1)] == l) ||
            (c1 + 1 < columnas && filas[size_t(y)][size_t(c1 + 1)] == l))
            return fallo("la pieza " + std::string(1, l) + " de la fila " + std::to_string(y + desfase) +
                         " no es un rectangulo");
    if (ancho % v0.ancho != 0 || alto % v0.alto != 0)
        return fallo("la pieza " + std::string(1, l) + " mide " + std::to_string(v0.ancho) + "x" +
                     std::to_string(v0.alto) + " y ocupa " + std::to_string(ancho) + "x" + std::to_string(alto) +
                     " desde la fila " + std::to_string(r + desfase));
    return true;
}

// A piece fills a rectangle of its letter, its tiles in order from the
// rectangle's top-left corner (repeated when the rectangle is larger).
// Each cell of a piece gets that corner's index; other cells get -1.
bool marcarPiezas(const Plano& plano, int desfase, std::vector<int>* esquina, const Fallo& fallo) {
    int nFilas = int(plano.filas.size());
    esquina->assign(size_t(nFilas) * columnas, -1);
    for (int r = 0; r < nFilas; r++)
        for (int c = 0; c < columnas; c++) {
            const Variante& v0 = plano.letras.at(plano.filas[size_t(r)][size_t(c)])[0];
            if (v0.ancho * v0.alto == 1 || (*esquina)[size_t(r * columnas + c)] >= 0) continue;
            if (!marcarPieza(plano, r, c, desfase, esquina, fallo)) return false;
        }
    return true;
}

// The tile number of every cell, row by row.
Bytes numerarCeldas(const Plano& plano, const std::vector<int>& esquina, int desfase) {
    Bytes mapa;
    int nFilas = int(plano.filas.size());
    for (int r = 0; r < nFilas; r++)
        for (int c = 0; c < columnas; c++) {
            const std::vector<Variante>& vs = plano.letras.at(plano.filas[size_t(r)][size_t(c)]);
            int e0 = esquina[size_t(r * columnas + c)];
            if (e0 < 0) {
                // Variants spread by a fixed hash of the cell.
                const Variante& v = vs[mezcla(uint32_t(r + desfase), uint32_t(c)) % vs.size()];
                mapa.push_back(uint8_t(v.primera));
            } else {
                int r0 = e0 / columnas, c0 = e0 % columnas;
                const Variante& v = vs[mezcla(uint32_t(r0 + desfase), uint32_t(c0)) % vs.size()];
                int celda = ((r - r0) % v.alto) * v.ancho + (c - c0) % v.ancho;
                mapa.push_back(uint8_t(v.primera + celda));
            }
        }
    return mapa;
}

// Every layer drawn once over the whole piece.
bool dibujarVariante(Empaquetador& e, const Pieza& p, const Variante& v, Lienzo* total, std::string* error) {
    for (const Capa& c : v.capas) {
        std::string svg, relleno;
        if (!e.plantillas().texto("dibujos/teselas/" + c.parte + ".svg", &svg, error)) return false;
        std::map<std::string, std::string> valores = p.valores;
        for (const auto& kv : c.valores) valores[kv.first] = kv.second;
        if (!Plantilla::rellenar(svg, valores, &relleno, error)) return false;
        Lienzo::Transformacion tr;
        tr.giro = c.giro;
        tr.espejo = c.espejo;
        Lienzo l;
        int ancho = lado * c.anchoFinal(), alto = lado * c.altoFinal();
        if (!Lienzo::desdeSvg(relleno, ancho, alto, tr, &l, error)) {
            *error = c.parte + ": " + *error;
            return false;
        }
        for (int y = 0; y < total->alto(); y += alto)
            for (int x = 0; x < total->ancho(); x += ancho) total->pegar(l, x, y);
    }
    return true;
}

// Each tile of a variant cut from the whole piece drawn.
bool cortarTeselas(Empaquetador& e, const Pieza& p, const Variante& v, const Lienzo& total, Entradas* salida,
                   std::string* error) {
    for (int t = 0; t < v.ancho * v.alto; t++) {
        Lienzo tesela(lado, lado);
        tesela.pegar(total, -lado * (t % v.ancho), -lado * (t / v.ancho));
        Pieza pt = p;
        pt.entrada = "tiles\\tile" + std::to_string(v.primera + t) + ".zimb";
        Bytes png;
        if (!e.imagen(pt, tesela, &png, error)) {
            *error = pt.entrada + ": " + *error;
            return false;
        }
        salida->push_back({pt.entrada, std::move(png)});
    }
    return true;
}

// The tiles of every variant, in the order of their numbers.
bool dibujarTeselas(Empaquetador& e, const Pieza& p, const Plano& plano, Entradas* salida, std::string* error) {
    std::vector<const Variante*> orden;
    for (const auto& l : plano.letras)
        for (const Variante& v : l.second) orden.push_back(&v);
    std::sort(orden.begin(), orden.end(), [](const Variante* a, const Variante* b) { return a->primera < b->primera; });
    for (const Variante* v : orden) {
        Lienzo total(lado * v->ancho, lado * v->alto);
        if (!dibujarVariante(e, p, *v, &total, error)) return false;
        if (!cortarTeselas(e, p, *v, total, salida, error)) return false;
    }
    return true;
}

}  // namespace

bool Mapas::fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error) {
    std::string ruta = p.texto("fuente"), texto;
    if (!e.plantillas().texto(ruta, &texto, error)) return false;
    Fallo fallo{ruta, error};
    Plano plano;
    if (!leerPlano(texto, &plano, &fallo) || !comprobarFilas(plano, p, fallo)) return false;

    bool bucle = p.texto("bucle", "no") == "si";
    int desfase = bucle ? filasDeVista : 0;  // row numbers in messages are the map's
    std::vector<int> esquina;
    if (!marcarPiezas(plano, desfase, &esquina, fallo)) return false;

    Bytes mapa = numerarCeldas(plano, esquina, desfase);
    if (bucle) {
        Bytes cola(mapa.end() - filasDeVista * columnas, mapa.end());
        mapa.insert(mapa.begin(), cola.begin(), cola.end());
    }
    salida->push_back({"mapa.map", mapa});
    if (p.texto("ntiles", "si") != "no") {
        std::string n = std::to_string(plano.nTeselas - 1);
        salida->push_back({"ntiles.dsc", Bytes(n.begin(), n.end())});
    }
    return dibujarTeselas(e, p, plano, salida, error);
}
