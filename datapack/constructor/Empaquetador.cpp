/*
 * Builds the game's data archives from a source tree: it reads the manifest, has the generators
 * make every piece listed in the recipe files, adds each archive's source folder, fills the
 * entries still missing with provisional ones, checks everything against the manifest, then writes
 * one archive per manifest entry and copies the four fonts. Every made entry passes through
 * guardar into hechas_, keyed by archive and entry name, while origenes_ remembers who made each
 * so a second maker is reported. Worker threads from tareas_ report problems through fallo into
 * errores_, both under cerrojo_. construir fixes the stage order, and each stage reports success
 * as errores_ being empty.
 */
#include "Empaquetador.h"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ClaveArchivos.h"
#include "Generadores.h"
#include "Lienzo.h"
#include "RarWriter.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; it returns false only when the file cannot be opened.
bool leerArchivo(const fs::path& ruta, Bytes* salida) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    salida->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// True when s ends with fin; an empty fin matches any string.
bool terminaEn(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// Archives whose scripts take their pictures and sounds from another archive.
std::string archivoDeRecursos(const std::string& archivo) {
    // Only conversaciones.zc is redirected, to intercom.zim; every other archive checks its script
    // names against its own entries.
    return archivo == "conversaciones.zc" ? "intercom.zim" : archivo;
}

}  // namespace

// tareas_ gets the thread count that every paraCada below runs with.
Empaquetador::Empaquetador(std::string raiz, std::string salida, Fuentes fuentes, int hilos)
    : raiz_(std::move(raiz)), salida_(std::move(salida)), fuentes_(std::move(fuentes)), tareas_(hilos),
      plantillas_(raiz_) {}

// Called from worker threads, so the lock protects errores_; the stages later test
// errores_.empty() to decide whether the build goes on.
void Empaquetador::fallo(const std::string& m) {
    std::lock_guard<std::mutex> l(cerrojo_);
    errores_.push_back(m);
}

// Tries an exact name first, then per-tile patterns holding "{n}". For example, "tile{n}.zimp"
// matches "tile12.zimp": antes is "tile", despues is ".zimp" and the middle "12" is all digits.
// The size test needs at least one character in the middle, so "tile.zimp" does not match. Returns
// nullptr when the archive is not in the manifest or no entry matches.
const Manifiesto::Entrada* Empaquetador::entradaManifiesto(const std::string& archivo,
                                                           const std::string& nombre) const {
    const Manifiesto::Archivo* a = manifiesto_.archivo(archivo);
    if (!a) return nullptr;
    for (const Manifiesto::Entrada& e : a->entradas) {
        if (e.nombre == nombre) return &e;
        if (e.porTesela) {
            size_t pos = e.nombre.find("{n}");
            std::string antes = e.nombre.substr(0, pos), despues = e.nombre.substr(pos + 3);
            if (nombre.size() > antes.size() + despues.size() && nombre.compare(0, antes.size(), antes) == 0 &&
                terminaEn(nombre, despues)) {
                std::string num = nombre.substr(antes.size(), nombre.size() - antes.size() - despues.size());
                if (num.find_first_not_of("0123456789") == std::string::npos) return &e;
            }
        }
    }
    return nullptr;
}

// Checks a drawn picture against its manifest entry and encodes it as PNG; a name the manifest
// does not list is encoded without any check.
bool Empaquetador::imagen(const Pieza& p, Lienzo& l, Bytes* salida, std::string* error) const {
    const Manifiesto::Entrada* e = entradaManifiesto(p.archivo, p.entrada);
    if (e) {
        // Clearing the border happens before the size and transparency checks, so those checks see
        // the cleared picture.
        if (e->clase == Manifiesto::Clase::choca) l.limpiarBordes(24);
        if (!e->tam.cumple(l.ancho(), l.alto())) {
            *error = "mide " + std::to_string(l.ancho()) + "x" + std::to_string(l.alto()) + " y debe medir " +
                     e->tam.texto();
            return false;
        }
        bool sprite = e->clase == Manifiesto::Clase::choca || e->clase == Manifiesto::Clase::sprite;
        // The pixel's top byte is read as alpha, so a sprite needs a transparent corner at (0, 0).
        if (sprite && (l.pixel(0, 0) >> 24) != 0) {
            *error = "el pixel (0, 0) no es transparente";
            return false;
        }
        if (e->clase == Manifiesto::Clase::fondo && !l.opaco()) {
            *error = "un fondo no puede tener pixeles transparentes";
            return false;
        }
    }
    *salida = l.png();
    return true;
}

// The .txt files in recetas/ are sorted by path so pieces come in the same order on every run; a
// missing folder simply yields no pieces.
bool Empaquetador::leerRecetas() {
    fs::path dir = fs::path(raiz_) / "recetas";
    std::vector<fs::path> rutas;
    if (fs::exists(dir))
        for (const auto& d : fs::directory_iterator(dir))
            if (d.path().extension() == ".txt") rutas.push_back(d.path());
    std::sort(rutas.begin(), rutas.end());
    for (const fs::path& r : rutas) {
        // A recipe named with a range, "vs_fase{1..3}.zvs.txt", serves each archive.
        for (const std::string& archivo : Manifiesto::expandir(r.stem().string())) {
            if (!manifiesto_.archivo(archivo)) {
                fallo(r.string() + ": no hay archivo " + archivo + " en el manifiesto");
                continue;
            }
            Receta receta;
            if (!receta.leer(r.string(), archivo)) {
                fallo(receta.error());
                continue;
            }
            piezas_.insert(piezas_.end(), receta.piezas().begin(), receta.piezas().end());
        }
    }
    // Every recipe is read even after a failure, so all errors are reported together.
    return errores_.empty();
}

// On the first name that was already made, the error names both makers and the method returns.
// Entries earlier in the same batch stay stored; later ones are dropped.
bool Empaquetador::guardar(const std::string& archivo, Entradas entradas, const std::string& origen) {
    std::lock_guard<std::mutex> l(cerrojo_);
    for (auto& e : entradas) {
        std::string clave = archivo + "/" + e.first;
        if (origenes_.count(clave)) {
            errores_.push_back(origen + ": " + clave + " ya lo hizo " + origenes_[clave]);
            return false;
        }
        origenes_[clave] = origen;
        hechas_[archivo][e.first] = std::move(e.second);
    }
    return true;
}

bool Empaquetador::fabricar(const Pieza& p, Entradas* salida, std::string* error) {
    return Generadores::fabricar(*this, p, salida, error);
}

// Heavier pieces are started first; the stable sort keeps recipe order among equal weights.
bool Empaquetador::fabricarTodo() {
    std::vector<size_t> orden;
    for (size_t i = 0; i < piezas_.size(); i++) orden.push_back(i);
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        return Generadores::peso(piezas_[a]) > Generadores::peso(piezas_[b]);
    });
    // What pieces share goes first, each on one thread while the others start on pieces.
    std::vector<std::function<void()>> antes = Generadores::preparativos(piezas_);
    // Indices below antes.size() run the preparations and the rest map to pieces through orden.
    // With two preparations, n = 5 makes piece orden[3].
    tareas_.paraCada(antes.size() + orden.size(), [&](size_t n) {
        if (n < antes.size()) {
            antes[n]();
            return;
        }
        const Pieza& p = piezas_[orden[n - antes.size()]];
        Entradas e;
        std::string error;
        if (!fabricar(p, &e, &error)) {
            // A failed piece is only recorded; the other tasks keep running, and the stage result
            // is read from errores_ after all of them end.
            fallo(p.origen + ": " + p.archivo + "/" + p.entrada + ": " + error);
            return;
        }
        // The result of guardar is not needed here, because a clash is already in errores_.
        guardar(p.archivo, std::move(e), p.origen);
    });
    return errores_.empty();
}

// Every file of fuentes/<archive>/ goes into that archive; an SVG is drawn
// and stored under its name less ".svg".
Entradas Empaquetador::carpeta(const Manifiesto::Archivo& a, std::string* origen) {
    // If fuentes/<archive> is missing or empty, borradores/<archive> is used instead, and origen
    // names whichever folder was chosen.
    Entradas entradas;
    fs::path dir = fs::path(raiz_) / "fuentes" / a.nombre;
    bool vacia = !fs::is_directory(dir) || fs::is_empty(dir);
    if (vacia) dir = fs::path(raiz_) / "borradores" / a.nombre;
    *origen = dir.string();
    if (!fs::is_directory(dir)) return entradas;
    std::vector<fs::path> rutas;
    for (const auto& d : fs::directory_iterator(dir))
        if (d.is_regular_file() && d.path().filename().string()[0] != '.') rutas.push_back(d.path());
    std::sort(rutas.begin(), rutas.end());
    for (const fs::path& r : rutas) {
        std::string nombre = r.filename().string();
        Bytes b;
        if (!leerArchivo(r, &b)) {
            fallo("no se puede leer " + r.string());
            continue;
        }
        if (terminaEn(nombre, ".svg")) {
            Pieza p;
            p.archivo = a.nombre;
            p.entrada = nombre.substr(0, nombre.size() - 4);
            p.origen = r.string();
            Lienzo l;
            std::string error;
            Bytes png;
            // The SVG is drawn with zero sizes and the default transform, then checked by imagen
            // under the name without ".svg".
            if (!Lienzo::desdeSvg(std::string(b.begin(), b.end()), 0, 0, Lienzo::Transformacion(), &l, &error) ||
                !imagen(p, l, &png, &error)) {
                fallo(r.string() + ": " + error);
                continue;
            }
            entradas.push_back({p.entrada, std::move(png)});
        } else {
            entradas.push_back({nombre, std::move(b)});
        }
    }
    return entradas;
}

// Folders are read in parallel into slots of their own, so the workers share nothing except what
// fallo guards.
bool Empaquetador::carpetasDeGuiones() {
    const std::vector<Manifiesto::Archivo>& archivos = manifiesto_.archivos();
    std::vector<Entradas> hechas(archivos.size());
    std::vector<std::string> origenes(archivos.size());
    tareas_.paraCada(archivos.size(), [&](size_t i) { hechas[i] = carpeta(archivos[i], &origenes[i]); });
    // Stored in the manifest's order, so that a clash names the same maker.
    for (size_t i = 0; i < archivos.size(); i++) guardar(archivos[i].nombre, std::move(hechas[i]), origenes[i]);
    return errores_.empty();
}

// Entries that no source makes yet get a plain stand-in of the right kind
// and size, and are listed at the end of the build.
void Empaquetador::provisionales() {
    for (const Manifiesto::Archivo& a : manifiesto_.archivos()) {
        for (const Manifiesto::Entrada& e : a.entradas) {
            // Per-tile entries are skipped, since how many there are is known only from
            // ntiles.dsc.
            if (e.porTesela) continue;
            // hechas_[a.nombre] creates an empty map for an archive that nothing has made yet.
            if (hechas_[a.nombre].count(e.nombre)) continue;
            Pieza p;
            p.archivo = a.nombre;
            p.entrada = e.nombre;
            p.origen = "provisional";
            Entradas salida;
            std::string error;
            if (!Generadores::provisional(*this, p, e, &salida, &error)) {
                fallo(a.nombre + "/" + e.nombre + ": " + error);
                continue;
            }
            // Kept for the summary that construir prints at the end.
            provisionales_.push_back(a.nombre + "/" + e.nombre);
            guardar(a.nombre, std::move(salida), "provisional");
        }
    }
}

// Returns false only for malformed XML. A named file that is missing from the resource archive is
// recorded through fallo, and the method still returns true.
bool Empaquetador::comprobarGuion(const std::string& archivo, const std::string& nombre, const Bytes& texto) {
    struct Estado {
        std::vector<std::string> nombres;
    } estado;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &estado);
    XML_SetElementHandler(
        parser,
        [](void* d, const XML_Char*, const XML_Char** atributos) {
            auto* e = static_cast<Estado*>(d);
            for (int i = 0; atributos[i]; i += 2) {
                std::string v = atributos[i + 1];
                // Values containing '$' are skipped; the endings are tested without the dot.
                if (std::string(atributos[i]) == "file" && v.find('$') == std::string::npos &&
                    (terminaEn(v, "zimp") || terminaEn(v, "zsog")))
                    e->nombres.push_back(v);
            }
        },
        [](void*, const XML_Char*) {});
    // The whole buffer is parsed in one call, with the final flag set.
    bool ok = XML_Parse(parser, reinterpret_cast<const char*>(texto.data()), int(texto.size()), 1) != XML_STATUS_ERROR;
    std::string mensaje = ok ? "" : XML_ErrorString(XML_GetErrorCode(parser));
    // The error text and line are read before the parser is freed.
    long linea = long(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    if (!ok) {
        fallo(archivo + "/" + nombre + ": XML mal formado, linea " + std::to_string(linea) + ": " + mensaje);
        return false;
    }
    std::string recursos = archivoDeRecursos(archivo);
    for (const std::string& n : estado.nombres)
        if (!hechas_[recursos].count(n)) fallo(archivo + "/" + nombre + " nombra " + n + ", que no esta en " + recursos);
    return true;
}

// For each archive it reads the tile count, expands the expected entries, checks each one, and
// flags entries the manifest does not list.
bool Empaquetador::comprobar() {
    for (const Manifiesto::Archivo& a : manifiesto_.archivos()) {
        std::map<std::string, Bytes>& hechas = hechas_[a.nombre];
        int n = 0;
        if (a.tieneTeselasN()) {
            auto it = hechas.find("ntiles.dsc");
            if (it == hechas.end()) {
                fallo(a.nombre + ": falta ntiles.dsc");
                continue;
            }
            // atoi reads the text; text that is not a number gives 0.
            n = std::atoi(std::string(it->second.begin(), it->second.end()).c_str());
            // An out-of-range count is recorded, but the checks still go on with that n.
            if (n < 0 || n > 129) fallo(a.nombre + ": ntiles.dsc fuera de 0..129");
        }
        std::vector<Manifiesto::Entrada> esperadas = a.expandidas(n);
        for (const Manifiesto::Entrada& e : esperadas) {
            auto it = hechas.find(e.nombre);
            if (it == hechas.end()) {
                fallo(a.nombre + ": falta " + e.nombre);
                continue;
            }
            const Bytes& b = it->second;
            if (e.clase == Manifiesto::Clase::guion) comprobarGuion(a.nombre, e.nombre, b);
            if (e.clase == Manifiesto::Clase::mapa || e.clase == Manifiesto::Clase::mapa468) {
                // A mapa needs at least 2600 bytes; a mapa468 needs exactly 468.
                size_t minimo = e.clase == Manifiesto::Clase::mapa ? 2600 : 468;
                if (b.size() < minimo || (e.clase == Manifiesto::Clase::mapa468 && b.size() != 468))
                    fallo(a.nombre + "/" + e.nombre + ": " + std::to_string(b.size()) + " bytes");
                // Every byte is a tile index: up to n for mapa and up to 11 for mapa468. With n =
                // 40, a byte of 41 fails. Only the first bad byte is reported.
                int tope = e.clase == Manifiesto::Clase::mapa ? n : 11;
                for (uint8_t c : b)
                    if (c > tope) {
                        fallo(a.nombre + "/" + e.nombre + ": tesela " + std::to_string(c) + " fuera de 0.." +
                              std::to_string(tope));
                        break;
                    }
            }
        }
        // An extra entry is allowed only when the archive takes resources and its name ends in
        // zimp or zsog.
        for (const auto& h : hechas) {
            bool esperada = std::any_of(esperadas.begin(), esperadas.end(),
                                        [&](const Manifiesto::Entrada& e) { return e.nombre == h.first; });
            if (esperada) continue;
            bool recurso = terminaEn(h.first, "zimp") || terminaEn(h.first, "zsog");
            if (!a.recursos || !recurso) fallo(a.nombre + ": " + h.first + " no esta en el manifiesto");
        }
    }
    // Also flags any archive that was made but has no manifest entry.
    for (const auto& h : hechas_)
        if (!manifiesto_.archivo(h.first)) fallo(h.first + " no esta en el manifiesto");
    return errores_.empty();
}

// construir calls this only after comprobar has passed, so ntiles.dsc and every expected entry
// exist for at().
bool Empaquetador::escribirArchivo(const Manifiesto::Archivo& a, const std::map<std::string, Bytes>& hechas) {
    int n = 0;
    if (a.tieneTeselasN()) {
        const Bytes& t = hechas.at("ntiles.dsc");
        n = std::atoi(std::string(t.begin(), t.end()).c_str());
    }
    // The manifest's order, then the script assets by name.
    std::vector<std::string> orden;
    for (const Manifiesto::Entrada& e : a.expandidas(n)) orden.push_back(e.nombre);
    // The remaining entries follow in the map's key order.
    for (const auto& h : hechas)
        if (std::find(orden.begin(), orden.end(), h.first) == orden.end()) orden.push_back(h.first);
    urar::RarWriter w(claveArchivos());
    for (const std::string& nombre : orden) {
        const Bytes& b = hechas.at(nombre);
        if (!w.add(nombre, b.data(), b.size())) {
            fallo(a.nombre + ": no se pudo añadir " + nombre);
            return false;
        }
    }
    // DATAPACK_VOLCAR=<folder> also leaves every entry there as a file, to look at.
    if (const char* volcar = std::getenv("DATAPACK_VOLCAR")) {
        fs::path dir = fs::path(volcar) / a.nombre;
        fs::create_directories(dir);
        for (const std::string& nombre : orden) {
            std::string plano = nombre;
            // Backslashes in names become '_' so each entry is a single flat file in the dump
            // folder.
            std::replace(plano.begin(), plano.end(), '\\', '_');
            std::ofstream(dir / plano, std::ios::binary)
                .write(reinterpret_cast<const char*>(hechas.at(nombre).data()), std::streamsize(hechas.at(nombre).size()));
        }
    }
    std::string ruta = salida_ + "/" + a.nombre, temporal = ruta + ".tmp";
    // The archive is saved under .tmp and then renamed, so a failed save never reaches ruta.
    if (!w.save(temporal) || std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        fallo("no se pudo escribir " + ruta);
        return false;
    }
    return true;
}

bool Empaquetador::escribir() {
    fs::create_directories(salida_);
    // The archives are written side by side; each reads only its own entries.
    const std::vector<Manifiesto::Archivo>& archivos = manifiesto_.archivos();
    std::vector<const std::map<std::string, Bytes>*> hechas;
    // The maps are taken before the parallel step because operator[] can insert; the workers only
    // read the maps they were given and never touch hechas_.
    for (const Manifiesto::Archivo& a : archivos) hechas.push_back(&hechas_[a.nombre]);
    tareas_.paraCada(archivos.size(), [&](size_t i) { escribirArchivo(archivos[i], *hechas[i]); });
    // The fonts are copied only when every archive was written.
    if (!errores_.empty()) return false;
    const std::pair<const std::string*, const char*> fuentes[] = {
        {&fuentes_.verabd, "verabd.zttf"},
        {&fuentes_.gilgon, "gilgon__.zttf"},
        {&fuentes_.kmkdspb, "kmkdspb_.zttf"},
        {&fuentes_.toontime, "toontime.zttf"},
    };
    for (const auto& f : fuentes) {
        std::error_code ec;
        // Existing copies are overwritten; failures come back through ec rather than as
        // exceptions.
        fs::copy_file(*f.first, fs::path(salida_) / f.second, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fallo("no se pudo copiar la fuente " + *f.first + ": " + ec.message());
            return false;
        }
    }
    return true;
}

bool Empaquetador::construir() {
    auto informar = [&]() {
        for (const std::string& e : errores_) std::fprintf(stderr, "datapack: %s\n", e.c_str());
        return false;
    };
    if (!manifiesto_.leer(raiz_ + "/manifiesto.txt")) {
        errores_.push_back(manifiesto_.error());
        return informar();
    }
    if (!Generadores::comprobarFuentes(fuentes_.verabd, fuentes_.gilgon, fuentes_.kmkdspb, fuentes_.toontime,
                                       &errores_))
        return informar();
    // Short-circuiting means a failing stage stops the later ones.
    if (!leerRecetas() || !fabricarTodo() || !carpetasDeGuiones()) return informar();
    // provisionales returns nothing; its failures stay in errores_ and make comprobar fail.
    provisionales();
    if (!comprobar() || !escribir()) return informar();
    size_t total = 0;
    for (const auto& h : hechas_) total += h.second.size();
    std::printf("datapack: %zu archivos, %zu entradas, 4 fuentes en %s\n", hechas_.size(), total, salida_.c_str());
    if (!provisionales_.empty()) {
        std::printf("datapack: %zu entradas provisionales:", provisionales_.size());
        // At most 12 names are printed, followed by " ..." when there are more.
        for (size_t i = 0; i < provisionales_.size() && i < 12; i++) std::printf(" %s", provisionales_[i].c_str());
        std::printf("%s\n", provisionales_.size() > 12 ? " ..." : "");
    }
    return true;
}
