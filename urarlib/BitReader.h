#pragma once
#include <cstddef>
#include <cstdint>

namespace urar {

// Most-significant-bit-first reader over one entry's packed bytes.
// The buffer must be followed by at least kPadding readable zero bytes.
// Reading past the end yields zeros; overrun() tells when a decoder has
// consumed more than a few bytes beyond the data, which means corruption.
class BitReader {
public:
    static constexpr size_t kPadding = 8;

    BitReader(const uint8_t* data, size_t size) : data_(data), size_(size), pos_(0) {}

    // The next 16 bits, without consuming them.
    uint32_t peek16() const {
        size_t byte = pos_ >> 3;
        if (byte > size_ + 4) return 0;
        uint32_t v = uint32_t(data_[byte]) << 16 | uint32_t(data_[byte + 1]) << 8 | data_[byte + 2];
        return (v >> (8 - (pos_ & 7))) & 0xFFFF;
    }

    void skip(unsigned n) { pos_ += n; }

    // The next n bits (n <= 16) as an unsigned number, consumed.
    uint32_t bits(unsigned n) {
        if (n == 0) return 0;
        uint32_t v = peek16() >> (16 - n);
        pos_ += n;
        return v;
    }

    bool overrun() const { return (pos_ >> 3) > size_ + 4; }

    // Whole bytes not yet touched by the read position.
    size_t bytesLeft() const {
        size_t byte = pos_ >> 3;
        return byte < size_ ? size_ - byte : 0;
    }

    size_t size() const { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
};

}  // namespace urar
