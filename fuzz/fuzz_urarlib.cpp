// libFuzzer target: any bytes as an archive; list it and extract every entry.
#include <cstdint>
#include <cstdlib>

#include "RarArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    urar::RarArchive rar;
    if (!rar.openMemory(data, size)) return 0;
    size_t n = rar.entries().size();
    for (size_t i = 0; i < n && i < 64; ++i) {
        uint8_t* out = nullptr;
        uint64_t got = 0;
        // The fixtures' password, so that mutated encrypted entries still decode far.
        if (rar.extract(i, "password", &out, &got)) {
            if (!out || got != rar.entries()[i].unpSize) std::abort();
            std::free(out);
        } else if (out || got) {
            std::abort();
        }
    }
    return 0;
}
