#include "Configuracion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "RegularFile.h"

namespace {

const int sinPuntuacion = 99999999;

struct Puntuacion {
    const char* nombre;
    int puntos;
};
const Puntuacion puntuacionesIniciales[Configuracion::numPuntuaciones] = {
    {"Zurdo", 5000}, {"La pinta", 4500}, {"Chispilla", 3500}, {"Veloz", 3000}, {"Torbellino", 2500},
};

// Both files are a few lines long; this bounds what a damaged one can cost.
const size_t maxBytesArchivo = 1 << 20;

enum class Lectura { leido, falta, error };

Lectura leerArchivo(const std::string& ruta, std::string& contenido) {
    contenido.clear();
    FILE* f = openRegularFile(ruta.c_str());
    if (!f) return errno == ENOENT ? Lectura::falta : Lectura::error;
    char bloque[4096];
    size_t n;
    while (contenido.size() < maxBytesArchivo && (n = std::fread(bloque, 1, sizeof bloque, f)) > 0)
        contenido.append(bloque, n);
    const bool fallo = std::ferror(f) != 0;
    std::fclose(f);
    return fallo ? Lectura::error : Lectura::leido;
}

// A save writes ".<file>.zambomelon-temporal-XXXXXX" beside the file it
// replaces and holds it under an exclusive lock until it is renamed: a name
// that no player picks, so that only the game's own are ever removed.
const char* const marcaTemporal = ".zambomelon-temporal-";
const size_t largoAzar = 6;  // mkostemp's XXXXXX

std::string prefijoTemporal(const std::string& archivo) {
    return "." + archivo + marcaTemporal;
}

bool esTemporalDe(const std::string& nombre, const std::string& archivo) {
    const std::string prefijo = prefijoTemporal(archivo);
    if (nombre.size() != prefijo.size() + largoAzar || nombre.compare(0, prefijo.size(), prefijo) != 0) return false;
    for (size_t i = prefijo.size(); i < nombre.size(); i++)
        if (!std::isalnum(static_cast<unsigned char>(nombre[i]))) return false;
    return true;
}

// The folder part of a path, with its final slash ("" for a bare name).
std::string carpetaDe(const std::string& ruta) {
    return ruta.substr(0, ruta.rfind('/') + 1);
}

std::string nombreDe(const std::string& ruta) {
    return ruta.substr(ruta.rfind('/') + 1);
}

// At most this many links are followed, as the system does.
const int maxEnlaces = 40;

// The file that `ruta` names once symbolic links are followed (a relative
// target counts from its link's folder); it need not exist. False for a
// loop of links or a link that cannot be read.
bool destinoDe(const std::string& ruta, std::string& destino) {
    destino = ruta;
    for (int i = 0; i <= maxEnlaces; i++) {
        struct stat st;
        if (lstat(destino.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        char enlace[PATH_MAX];
        const ssize_t n = readlink(destino.c_str(), enlace, sizeof enlace);
        if (n <= 0 || size_t(n) >= sizeof enlace) return false;
        const std::string objetivo(enlace, size_t(n));
        destino = objetivo[0] == '/' ? objetivo : carpetaDe(destino) + objetivo;
    }
    return false;
}

// Removes the temporary files of `archivo` in `carpeta` that a save killed
// before its rename left behind; one that another copy of the game is
// writing is locked, and stays.
void limpiarTemporalesEn(const std::string& carpeta, const std::string& archivo) {
    DIR* d = opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (!esTemporalDe(e->d_name, archivo)) continue;
        const std::string temporal = carpeta + e->d_name;
        const int fd = open(temporal.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(temporal.c_str());
        close(fd);
    }
    closedir(d);
}

// The temporary files of `ruta` go beside it and, when it is a link, beside
// the file it leads to, where saves write them.
void limpiarTemporales(const std::string& ruta) {
    limpiarTemporalesEn(carpetaDe(ruta), nombreDe(ruta));
    std::string destino;
    if (destinoDe(ruta, destino) && destino != ruta) limpiarTemporalesEn(carpetaDe(destino), nombreDe(destino));
}

// A new temporary file beside `destino`, locked, with permissions `modo`;
// -1 when none can be made.
int crearTemporal(const std::string& destino, mode_t modo, std::string& temporal) {
    for (int intento = 0; intento < 4; intento++) {
        std::string plantilla = carpetaDe(destino) + prefijoTemporal(nombreDe(destino)) + std::string(largoAzar, 'X');
        const int fd = mkostemp(&plantilla[0], O_CLOEXEC);
        if (fd < 0) return -1;
        // Another game's clean-up may have taken it before the lock: the
        // name must still be this file.
        flock(fd, LOCK_EX);
        struct stat propio, enCarpeta;
        if (fstat(fd, &propio) == 0 && stat(plantilla.c_str(), &enCarpeta) == 0 && propio.st_dev == enCarpeta.st_dev &&
            propio.st_ino == enCarpeta.st_ino) {
            fchmod(fd, modo);
            temporal = plantilla;
            return fd;
        }
        close(fd);
    }
    return -1;
}

// Writes a temporary file beside the file that `ruta` names, through its
// links, and renames it over that file, so that the old file stays whole
// until the new one is and a link stays a link. Only a regular file is
// replaced; it keeps its permissions.
bool escribirArchivo(const std::string& ruta, const std::string& texto) {
    std::string destino;
    if (!destinoDe(ruta, destino) || nombreDe(destino).empty()) return false;
    const mode_t mascara = umask(0);
    umask(mascara);
    mode_t modo = 0666 & ~mascara;
    struct stat st;
    if (lstat(destino.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        modo = st.st_mode & 0777;
    }
    limpiarTemporales(ruta);
    std::string temporal;
    const int fd = crearTemporal(destino, modo, temporal);
    if (fd < 0) return false;
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        unlink(temporal.c_str());
        close(fd);
        return false;
    }
    bool ok = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    ok = std::fflush(f) == 0 && ok;
    ok = (fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) && ok;
    // Renamed while still locked, so that no clean-up takes it first.
    ok = ok && std::rename(temporal.c_str(), destino.c_str()) == 0;
    if (!ok) unlink(temporal.c_str());
    std::fclose(f);
    if (!ok) return false;
    const std::string carpeta = carpetaDe(destino);
    const int dir = open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

// atoi without its undefined overflow: leading blanks, a sign, digits; the
// rest is ignored and the value is clamped to the range of int.
int aEntero(const std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || (texto[i] >= '\t' && texto[i] <= '\r'))) i++;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    long long v = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; i++) {
        v = v * 10 + (texto[i] - '0');
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (negativo) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return int(v);
}

bool enBlanco(const std::string& texto) {
    for (char c : texto)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
    return true;
}

// Lines are read at most this many characters at a time: a longer line is
// read as several.
const size_t largoLectura = 80;

// Calls `usar(clave, valor)` for every "clave:valor" line; lines without a
// colon or without a value are skipped.
template <typename F>
void recorrerLineas(const std::string& contenido, F usar) {
    size_t inicio = 0;
    while (inicio < contenido.size()) {
        size_t fin = contenido.find('\n', inicio);
        if (fin == std::string::npos) fin = contenido.size();
        const size_t largo = std::min(fin - inicio, largoLectura);
        const std::string linea = contenido.substr(inicio, largo);
        inicio += largo;
        if (inicio == fin) inicio++;  // past the newline
        const size_t dosPuntos = linea.find(':');
        if (dosPuntos == std::string::npos) continue;
        const std::string valor = linea.substr(dosPuntos + 1);
        if (enBlanco(valor)) continue;
        if (!usar(linea.substr(0, dosPuntos), aEntero(valor))) break;
    }
}

// Copies a name into a field of `tam` bytes, cut on a UTF-8 boundary.
void copiarNombre(char* campo, size_t tam, const char* nombre) {
    size_t n = std::strlen(nombre);
    if (n > tam - 1) {
        n = tam - 1;
        while (n > 0 && (static_cast<unsigned char>(nombre[n]) & 0xC0) == 0x80) n--;
    }
    std::memcpy(campo, nombre, n);
    campo[n] = '\0';
}

constexpr bool mismaClave(const char* a, const char* b) {
    while (*a && *a == *b) a++, b++;
    return *a == *b;
}

// Each option's key and default, in the order of ClaveOpcion::todas.
struct CampoOpcion {
    const char* clave;
    int porDefecto;
};
constexpr CampoOpcion campos[] = {
    {ClaveOpcion::volMusica, Volumen::medio},
    {ClaveOpcion::volSonido, Volumen::medio},
    {ClaveOpcion::aceHardware, 1},
    {ClaveOpcion::velJuego, VelJuego::normal},
    {ClaveOpcion::fullscreen, 0},
    {ClaveOpcion::bpp, ProfundidadColor::bpp24},
};

constexpr bool camposEnOrden() {
    if (std::size(campos) != std::size(ClaveOpcion::todas)) return false;
    for (size_t i = 0; i < std::size(campos); i++)
        if (!mismaClave(campos[i].clave, ClaveOpcion::todas[i])) return false;
    return true;
}
static_assert(camposEnOrden(), "one field for each option, in the order of ClaveOpcion::todas");

}  // namespace

Configuracion::Configuracion() : puntuacionMenor(sinPuntuacion) {
    opcionesPorDefecto();
    for (int i = 0; i < numPuntuaciones; i++) {
        copiarNombre(puntuacionNombre[i], largoNombre, puntuacionesIniciales[i].nombre);
        puntuacionPuntos[i] = puntuacionesIniciales[i].puntos;
    }
}

void Configuracion::configurar() {
    const char* home = std::getenv("HOME");
    if (home && *home) {
        directorio = std::string(home) + "/.zambomelon";
        mkdir(directorio.c_str(), 0777);  // an existing folder is no error
    } else {
        directorio = "./data";
    }
    rutaOpciones = directorio + "/opciones.dat";
    rutaPuntuaciones = directorio + "/puntuaciones.dat";

    limpiarTemporales(rutaOpciones);
    limpiarTemporales(rutaPuntuaciones);

    // Defaults first: what a file does not name keeps them.
    std::string contenido;
    opcionesPorDefecto();
    Lectura l = leerArchivo(rutaOpciones, contenido);
    if (l == Lectura::leido && !contenido.empty() && contenido[0] != '\0')
        cargarOpciones(contenido);
    else if (l == Lectura::error || !escribirArchivo(rutaOpciones, textoOpciones()))
        std::printf("Archivo de opciones no cargado\n");

    puntuacionesPorDefecto();
    l = leerArchivo(rutaPuntuaciones, contenido);
    if (l == Lectura::leido && !contenido.empty() && contenido[0] != '\0')
        cargarPuntuaciones(contenido);
    else if (l == Lectura::error || !escribirArchivo(rutaPuntuaciones, textoPuntuaciones()))
        std::printf("Archivo de puntuaciones no cargado\n");
}

void Configuracion::opcionesPorDefecto() {
    for (int i = 0; i < numOpciones; i++) opciones[i] = campos[i].porDefecto;
}

void Configuracion::cargarOpciones(const std::string& contenido) {
    recorrerLineas(contenido, [this](const std::string& clave, int valor) {
        if (clave.find('\0') == std::string::npos) actualizarOpcion(clave.c_str(), valor);
        return true;
    });
}

void Configuracion::puntuacionesPorDefecto() {
    puntuacionMenor = sinPuntuacion;
    for (int i = 0; i < numPuntuaciones; i++)
        actualizarPuntuacion(puntuacionesIniciales[i].nombre, puntuacionesIniciales[i].puntos, i);
}

void Configuracion::cargarPuntuaciones(const std::string& contenido) {
    // Entries the file does not give keep the defaults set just before.
    int i = 0;
    puntuacionMenor = sinPuntuacion;
    recorrerLineas(contenido, [this, &i](const std::string& nombre, int puntos) {
        actualizarPuntuacion(nombre.c_str(), puntos, i++);
        return i < numPuntuaciones;
    });
    for (; i < numPuntuaciones; i++)
        if (puntuacionPuntos[i] < puntuacionMenor) puntuacionMenor = puntuacionPuntos[i];
}

void Configuracion::actualizarPuntuacion(const char* nombre, int puntos, int i) {
    if (i < 0 || i >= numPuntuaciones) return;
    copiarNombre(puntuacionNombre[i], largoNombre, nombre ? nombre : "");
    puntuacionPuntos[i] = puntos;
    if (puntos < puntuacionMenor) puntuacionMenor = puntos;
}

int Configuracion::indiceOpcion(const char* clave) {
    if (!clave) return -1;
    for (int i = 0; i < numOpciones; i++)
        if (!std::strcmp(ClaveOpcion::todas[i], clave)) return i;
    return -1;
}

int Configuracion::getOpcion(const char* clave) const {
    const int i = indiceOpcion(clave);
    return i >= 0 ? opciones[i] : -1;
}

void Configuracion::actualizarOpcion(const char* clave, int valor) {
    const int i = indiceOpcion(clave);
    if (i >= 0) opciones[i] = valor;
}

std::string Configuracion::textoOpciones() const {
    std::string texto;
    char linea[64];
    for (int i = 0; i < numOpciones; i++) {
        std::snprintf(linea, sizeof linea, "%s:%d\n", ClaveOpcion::todas[i], opciones[i]);
        texto += linea;
    }
    return texto;
}

std::string Configuracion::textoPuntuaciones() const {
    std::string texto;
    char linea[largoNombre + 16];
    for (int i = 0; i < numPuntuaciones; i++) {
        std::snprintf(linea, sizeof linea, "%s:%d\n", puntuacionNombre[i], puntuacionPuntos[i]);
        texto += linea;
    }
    return texto;
}

void Configuracion::guardarOpciones() {
    if (!escribirArchivo(rutaOpciones, textoOpciones()))
        std::printf("No se pudo guardar %s\n", rutaOpciones.c_str());
}

void Configuracion::guardarPuntuacion(const char* nombre, int puntos) {
    // The new score takes the place of the first lowest entry; the table is
    // written unsorted.
    for (int i = 0; i < numPuntuaciones; i++)
        if (puntuacionPuntos[i] == puntuacionMenor) {
            copiarNombre(puntuacionNombre[i], largoNombre, nombre ? nombre : "");
            puntuacionPuntos[i] = puntos;
            break;
        }
    puntuacionMenor = sinPuntuacion;
    for (int i = 0; i < numPuntuaciones; i++)
        if (puntuacionPuntos[i] < puntuacionMenor) puntuacionMenor = puntuacionPuntos[i];
    if (!escribirArchivo(rutaPuntuaciones, textoPuntuaciones()))
        std::printf("No se pudo guardar %s\n", rutaPuntuaciones.c_str());
}

void Configuracion::ordenarPuntuaciones() {
    for (int i = 0; i < numPuntuaciones - 1; i++) {
        int m = i;
        for (int j = i + 1; j < numPuntuaciones; j++)
            if (puntuacionPuntos[j] > puntuacionPuntos[m]) m = j;
        if (m == i) continue;
        std::swap(puntuacionPuntos[i], puntuacionPuntos[m]);
        char nombre[largoNombre];
        std::memcpy(nombre, puntuacionNombre[i], largoNombre);
        std::memcpy(puntuacionNombre[i], puntuacionNombre[m], largoNombre);
        std::memcpy(puntuacionNombre[m], nombre, largoNombre);
    }
}
