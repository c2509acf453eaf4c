// libFuzzer target: any bytes as an archive; list it and extract every entry,
// encrypted ones with the fixtures' password and with the data pack's, so
// that mutated archives of either kind still decode far.
#include <cstdint>
#include <cstdlib>

#include "ClaveArchivos.h"
#include "RarArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    urar::RarArchive rar;
    if (!rar.openMemory(data, size)) return 0;
    const char* const claves[] = {"password", claveArchivos()};
    size_t n = rar.entries().size();
    for (size_t i = 0; i < n && i < 64; ++i) {
        const int intentos = rar.entries()[i].isEncrypted() ? 2 : 1;
        for (int k = 0; k < intentos; ++k) {
            uint8_t* out = nullptr;
            uint64_t got = 0;
            if (rar.extract(i, claves[k], &out, &got)) {
                if (!out || got != rar.entries()[i].unpSize) std::abort();
                std::free(out);
                break;
            }
            if (out || got) std::abort();
        }
    }
    return 0;
}
