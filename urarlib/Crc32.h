#pragma once
#include <cstddef>
#include <cstdint>

namespace urar {

// CRC-32 (reflected polynomial 0xEDB88320), as zlib computes it.
extern const uint32_t kCrcTable[256];

// Continues a CRC: pass 0 to start, pass the previous result to go on.
uint32_t crc32(uint32_t crc, const void* data, size_t size);

// The raw register update used by the ciphers: no pre/post inversion.
uint32_t crc32Raw(uint32_t reg, const void* data, size_t size);

}  // namespace urar
