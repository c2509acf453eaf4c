#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace urar {

// Sliding dictionary shared by the decoders. Decoded bytes go into a ring
// buffer; flush() streams the part that belongs to the current entry into
// its output (when there is one) and into its CRC. Bytes past the entry's
// size (a last match that overshoots) stay in the ring for a solid chain
// but never reach the output.
class Window {
public:
    static constexpr size_t kSize = size_t(1) << 22;  // 4 MiB, > 1 MiB distances + unflushed data
    static constexpr size_t kMask = kSize - 1;
    static constexpr uint64_t kFlushEvery = kSize / 2;

    Window();

    // A new chain: no earlier bytes can be referenced.
    void startChain() { pos_ = 0; flushed_ = 0; entryStart_ = 0; entryEnd_ = 0; }

    // The next entry's bytes go to dest (may be null: CRC only) up to size.
    void startEntry(uint8_t* dest, uint64_t size);

    // Bytes produced for the current entry so far (including any overshoot).
    uint64_t produced() const { return pos_ - entryStart_; }

    void put(uint8_t b) { buf_[pos_++ & kMask] = b; }

    // Appends len bytes found dist bytes back. False when dist reaches
    // before the start of the chain (corrupt data).
    bool copy(uint32_t dist, uint32_t len) {
        if (dist == 0 || dist > pos_ || dist > kSize - kFlushEvery) return false;
        size_t src = (pos_ - dist) & kMask;
        size_t dst = pos_ & kMask;
        if (src + len <= kSize && dst + len <= kSize) {
            uint8_t* b = buf_.get();
            if (dist >= len) {
                std::memcpy(b + dst, b + src, len);
            } else {  // overlapping: byte by byte repeats the pattern
                for (uint32_t i = 0; i < len; ++i) b[dst + i] = b[src + i];
            }
        } else {
            for (uint32_t i = 0; i < len; ++i) buf_[(dst + i) & kMask] = buf_[(src + i) & kMask];
        }
        pos_ += len;
        return true;
    }

    // Called by the decoders between symbols; cheap when nothing is due.
    void maybeFlush() {
        if (pos_ - flushed_ >= kFlushEvery) flush();
    }

    void flush();

    // CRC-32 of the current entry's bytes flushed so far.
    uint32_t crc() const { return crc_; }

private:
    std::unique_ptr<uint8_t[]> buf_;
    uint64_t pos_ = 0;
    uint64_t flushed_ = 0;
    uint64_t entryStart_ = 0;
    uint64_t entryEnd_ = 0;
    uint8_t* dest_ = nullptr;
    uint32_t crc_ = 0;
};

}  // namespace urar
