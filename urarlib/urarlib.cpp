/*
 * C entry point that opens the archive, finds the named entry and hands its extracted bytes to the
 * caller.
 */
#include "urarlib.h"

#include <cstdint>

#include "RarArchive.h"

extern "C" int urarlib_get(void** data, unsigned long* size, const char* entry, const char* archive,
                           const char* password) {
    // Outputs are cleared first so any failure returns with them null and zero.
    if (data) *data = nullptr;
    if (size) *size = 0;
    if (!data || !size || !entry || !archive) return 0;

    urar::RarArchive rar;
    if (!rar.open(archive)) return 0;
    long index = rar.find(entry);
    if (index < 0) return 0;
    uint8_t* bytes = nullptr;
    uint64_t n = 0;
    if (!rar.extract(size_t(index), password, &bytes, &n)) return 0;
    *data = bytes;
    *size = static_cast<unsigned long>(n);
    return 1;
}
