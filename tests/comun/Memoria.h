#pragma once
// Memory checks of the tests: CON_ASAN is defined when AddressSanitizer is
// on, whose LeakSanitizer then tells at exit what the allocator's own
// counters would tell here. Under ThreadSanitizer (CON_TSAN) the C
// library's allocator is not the one in use: its counters stay at zero.
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CON_ASAN 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define CON_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CON_TSAN 1
#endif
#endif

#ifdef CON_TSAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace comun {

const double MiB = 1024.0 * 1024.0;

// Bytes the C allocator has handed out and not taken back.
inline size_t memoriaEnUso() {
#ifdef CON_TSAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace comun
