/*
 * Computes CRC-32 with the reflected polynomial 0xEDB88320 from eight lookup tables built at
 * compile time. Table 0 updates the register by one byte. Table s gives the effect of a byte
 * followed by s zero bytes, which lets crc32Raw fold eight input bytes per step before finishing
 * the tail byte by byte. crc32 wraps that raw update in the usual inversions, and kCrcTable
 * exposes table 0 to the ciphers.
 */
#include "Crc32.h"

namespace urar {
namespace {

struct Tables {
    uint32_t t[8][256];
    constexpr Tables() : t{} {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[0][i] = c;
        }
        // Each further table shifts one more zero byte through the register.
        for (int s = 1; s < 8; ++s)
            for (uint32_t i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

constexpr Tables kTables;

}  // namespace

const uint32_t kCrcTable[256] = {
#define R(i) kTables.t[0][i]
#define R4(i) R(i), R(i + 1), R(i + 2), R(i + 3)
#define R16(i) R4(i), R4(i + 4), R4(i + 8), R4(i + 12)
#define R64(i) R16(i), R16(i + 16), R16(i + 32), R16(i + 48)
    R64(0), R64(64), R64(128), R64(192)
#undef R64
#undef R16
#undef R4
#undef R
};

uint32_t crc32Raw(uint32_t reg, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Slicing by 8: eight table lookups per 8 input bytes.
    while (size >= 8) {
        // Only the first four bytes of the group take in the register, and byte k of the group
        // goes through table 7 - k.
        uint32_t lo = reg ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        uint32_t hi = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
        reg = kTables.t[7][lo & 0xFF] ^ kTables.t[6][(lo >> 8) & 0xFF] ^ kTables.t[5][(lo >> 16) & 0xFF] ^
              kTables.t[4][lo >> 24] ^ kTables.t[3][hi & 0xFF] ^ kTables.t[2][(hi >> 8) & 0xFF] ^
              kTables.t[1][(hi >> 16) & 0xFF] ^ kTables.t[0][hi >> 24];
        p += 8;
        size -= 8;
    }
    while (size--) reg = kTables.t[0][(reg ^ *p++) & 0xFF] ^ (reg >> 8);
    return reg;
}

uint32_t crc32(uint32_t crc, const void* data, size_t size) {
    // Inverting on the way in and on the way out lets an earlier result be passed back in:
    // crc32(crc32(0, A), B) equals crc32(0, AB).
    return ~crc32Raw(~crc, data, size);
}

}  // namespace urar
