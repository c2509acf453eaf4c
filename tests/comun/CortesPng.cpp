/*
 * Reads entries of the encrypted data archive and checks and cuts PNG pictures laid out as the
 * pack's. entradasDe and entradaDe open the archive and copy entries through extraer.
 * comoLasDelPack checks the fixed chunk offsets, and cortes then uses the IDAT length at byte 51
 * and the total size to place each cut, so it needs a picture that passed that check.
 */
#include "CortesPng.h"

#include <cstdlib>
#include <cstring>

#include "ClaveArchivos.h"
#include "RarArchive.h"

namespace cortesPng {

namespace {

// Reads the four bytes from pos as one big-endian number, e.g. 00 00 00 06 gives 6; pos + 3 must
// lie inside b.
size_t granEndian(const std::string& b, size_t pos) {
    size_t v = 0;
    for (size_t i = 0; i < 4; i++) v = v << 8 | static_cast<unsigned char>(b[pos + i]);
    return v;
}

// Entry i of `a`, read with the archives' password.
bool extraer(urar::RarArchive& a, size_t i, std::string& bytes) {
    uint8_t* datos = nullptr;
    uint64_t tam = 0;
    if (!a.extract(i, claveArchivos(), &datos, &tam)) return false;
    // The bytes are copied before the buffer is freed, and only on success, so a failed read
    // leaves `bytes` untouched.
    bytes.assign(reinterpret_cast<char*>(datos), size_t(tam));
    std::free(datos);
    return true;
}

}  // namespace

ayudas::EntradasRar entradasDe(const std::string& ruta) {
    ayudas::EntradasRar entradas;
    urar::RarArchive a;
    if (!a.open(ruta.c_str())) return entradas;
    for (size_t i = 0; i < a.entries().size(); i++) {
        entradas.emplace_back(a.entries()[i].name, std::string());
        // One unreadable entry empties the whole result, so callers get every entry or none.
        if (!extraer(a, i, entradas.back().second)) return {};
    }
    return entradas;
}

std::string entradaDe(const std::string& ruta, const std::string& entrada) {
    urar::RarArchive a;
    std::string bytes;
    if (!a.open(ruta.c_str())) return bytes;
    for (size_t i = 0; i < a.entries().size(); i++)
        if (a.entries()[i].name == entrada) {
            extraer(a, i, bytes);
            break;
        }
    return bytes;
}

::testing::AssertionResult comoLasDelPack(const std::string& png) {
    struct Trozo {
        size_t pos;
        const char* tipo;
    };
    // 63 is the IDAT offset 51 plus its 12-byte frame (length, type, CRC); a chunk's type sits 4
    // bytes after its length.
    if (png.size() < 63 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return ::testing::AssertionFailure() << "no es un PNG";
    for (const Trozo& t : {Trozo{8, "IHDR"}, Trozo{33, "bKGD"}, Trozo{51, "IDAT"}, Trozo{png.size() - 12, "IEND"}})
        if (png.compare(t.pos + 4, 4, t.tipo) != 0)
            return ::testing::AssertionFailure() << "no hay " << t.tipo << " en el byte " << t.pos;
    // A bKGD of 6 bytes is the colour form.
    if (granEndian(png, 33) != 6) return ::testing::AssertionFailure() << "el bKGD no es de color";
    // Example: an IDAT length of 100 needs 163 bytes to end no later than the IEND start.
    if (51 + 12 + granEndian(png, 51) > png.size() - 12) return ::testing::AssertionFailure() << "el IDAT no cabe";
    return ::testing::AssertionSuccess();
}

std::vector<Corte> cortes(const std::string& png) {
    return {{"en la firma", 4, false},
            {"en la cabecera", 20, false},
            {"en el fondo, byte 41", 41, false},
            {"en el fondo, byte 43", 43, false},
            {"en el fondo, byte 45", 45, false},
            {"en los datos", 59 + granEndian(png, 51) / 2, false},
            {"antes del final", png.size() - 12, false},
            {"entera", png.size(), true}};
}

}  // namespace cortesPng
