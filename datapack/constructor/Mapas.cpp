#include "Mapas.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "Generadores.h"
#include "Lienzo.h"

namespace {

struct Capa {
    std::string parte;
    double giro = 0;
    std::map<std::string, std::string> valores;
};

// "name[@turn][{k=v,k=v}]"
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
        c->giro = std::atof(resto.substr(arroba + 1).c_str());
        resto = resto.substr(0, arroba);
    }
    c->parte = resto;
    return !resto.empty();
}

}  // namespace

bool Mapas::fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error) {
    std::string ruta = p.texto("fuente");
    std::ifstream f(e.raiz() + "/" + ruta, std::ios::binary);
    if (!f) {
        *error = "no se puede leer " + ruta;
        return false;
    }
    std::map<char, std::vector<int>> teselasDe;       // letter -> its tiles (variants)
    std::vector<std::vector<Capa>> teselas;           // tile -> its layers
    std::vector<std::string> filas;
    std::string linea;
    int numero = 0;
    auto fallo = [&](const std::string& m) {
        *error = ruta + ":" + std::to_string(numero) + ": " + m;
        return false;
    };
    while (std::getline(f, linea)) {
        numero++;
        // Only whole lines are comments: '#' is a letter of the legend.
        size_t primero = linea.find_first_not_of(" \t\r");
        if (primero == std::string::npos || linea[primero] == '#') continue;
        if (linea.back() == '\r') linea.pop_back();
        std::stringstream ss(linea);
        std::string clave;
        if (!(ss >> clave)) continue;
        if (clave == "tesela") {
            std::string letra;
            if (!(ss >> letra) || letra.size() != 1 || teselasDe.count(letra[0]))
                return fallo("se esperaba una letra nueva");
            std::vector<Capa> capas;
            std::string w;
            auto cerrar = [&]() {
                if (capas.empty()) return false;
                teselasDe[letra[0]].push_back(int(teselas.size()));
                teselas.push_back(capas);
                capas.clear();
                return true;
            };
            while (ss >> w) {
                if (w == "|") {
                    if (!cerrar()) return fallo("variante vacia");
                    continue;
                }
                if (w == "+") continue;
                Capa c;
                if (!leerCapa(w, &c)) return fallo("capa mal formada: " + w);
                capas.push_back(c);
            }
            if (!cerrar()) return fallo("tesela sin capas");
        } else if (clave == ":") {
            // The row is the next 13 characters after ": ", then "xN" to repeat it.
            size_t dos = linea.find(':');
            std::string fila = linea.substr(dos + 2, 13);
            if (fila.size() != 13) return fallo("una fila tiene 13 celdas");
            for (char c : fila)
                if (!teselasDe.count(c)) return fallo(std::string("letra sin tesela: ") + c);
            int veces = 1;
            std::stringstream resto(linea.substr(dos + 2 + 13));
            std::string x;
            if (resto >> x) {
                if (x[0] != 'x' || (veces = std::atoi(x.c_str() + 1)) < 1) return fallo("se esperaba xN");
            }
            for (int v = 0; v < veces; v++) filas.push_back(fila);
        } else {
            return fallo("linea desconocida: " + clave);
        }
    }
    if (teselas.size() > 130) return fallo("mas de 130 teselas");
    size_t filasMinimas = size_t(p.numero("filas", 200));
    if (filas.size() != filasMinimas)
        return fallo("el mapa tiene " + std::to_string(filas.size()) + " filas y debe tener " +
                     std::to_string(filasMinimas));

    Bytes mapa;
    for (size_t r = 0; r < filas.size(); r++)
        for (size_t c = 0; c < 13; c++) {
            const std::vector<int>& v = teselasDe[filas[r][c]];
            // Variants spread by a fixed hash of the cell.
            uint32_t h = uint32_t(r) * 2654435761u ^ uint32_t(c) * 40503u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            mapa.push_back(uint8_t(v[h % v.size()]));
        }
    salida->push_back({"mapa.map", mapa});
    if (p.texto("ntiles", "si") != "no") {
        std::string n = std::to_string(teselas.size() - 1);
        salida->push_back({"ntiles.dsc", Bytes(n.begin(), n.end())});
    }

    for (size_t t = 0; t < teselas.size(); t++) {
        Lienzo total(40, 40);
        for (const Capa& c : teselas[t]) {
            std::string svg, relleno;
            if (!e.plantillas().texto("dibujos/teselas/" + c.parte + ".svg", &svg, error)) return false;
            std::map<std::string, std::string> valores = p.valores;
            for (const auto& kv : c.valores) valores[kv.first] = kv.second;
            if (!Plantilla::rellenar(svg, valores, &relleno, error)) return false;
            Lienzo::Transformacion tr;
            tr.giro = c.giro;
            Lienzo l;
            if (!Lienzo::desdeSvg(relleno, 40, 40, tr, &l, error)) {
                *error = c.parte + ": " + *error;
                return false;
            }
            total.pegar(l, 0, 0);
        }
        Pieza pt = p;
        pt.entrada = "tiles\\tile" + std::to_string(t) + ".zimb";
        Bytes png;
        if (!e.imagen(pt, total, &png, error)) {
            *error = pt.entrada + ": " + *error;
            return false;
        }
        salida->push_back({pt.entrada, std::move(png)});
    }
    return true;
}
