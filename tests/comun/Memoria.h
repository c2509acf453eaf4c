#pragma once
// Memory checks of the tests: CON_ASAN is defined when AddressSanitizer is
// on, whose LeakSanitizer then tells at exit what the allocator's own
// counters would tell here.
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CON_ASAN 1
#endif
#endif

namespace comun {

const double MiB = 1024.0 * 1024.0;

// Bytes the C allocator has handed out and not taken back.
inline size_t memoriaEnUso() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

}  // namespace comun
