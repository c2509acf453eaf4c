/*
 * Implements per-entry setup and the flush that feeds an entry's finished ring bytes to its CRC
 * and optional destination.
 */
#include "Window.h"

#include <algorithm>
#include <cstring>

#include "Crc32.h"

namespace urar {

Window::Window() : buf_(new uint8_t[kSize]) {}

void Window::startEntry(uint8_t* dest, uint64_t size) {
    entryStart_ = pos_;
    entryEnd_ = pos_ + size;
    flushed_ = pos_;
    dest_ = dest;
    crc_ = 0;
}

void Window::flush() {
    uint64_t end = std::min(pos_, entryEnd_);
    while (flushed_ < end) {
        size_t off = flushed_ & kMask;
        // A chunk stops at the ring's end: off 4194000 with 500 bytes due gives 304, then 196 from
        // offset 0.
        size_t n = size_t(std::min<uint64_t>(end - flushed_, kSize - off));
        crc_ = crc32(crc_, buf_.get() + off, n);
        if (dest_) std::memcpy(dest_ + (flushed_ - entryStart_), buf_.get() + off, n);
        flushed_ += n;
    }
    // Overshoot past the entry is never output; keep the flush mark moving.
    if (pos_ > flushed_) flushed_ = pos_;
}

}  // namespace urar
