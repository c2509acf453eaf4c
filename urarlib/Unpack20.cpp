/*
 * Decodes LZ and audio blocks into a Window. readTables reads code lengths, delta-coded against
 * the previous ones through the bitLengths_ code, and builds either main_, dist_ and len_ or one
 * audio_ code per channel; decode then turns symbols into literals, matches, repeats of recent
 * distances or a table reread. Audio symbols are deltas that audioByte applies to a per-channel
 * prediction, with channels taken in turn. Tables, distances and audio state persist across a
 * solid chain unless reset runs.
 */
#include "Unpack20.h"

#include <cstdlib>
#include <cstring>

namespace urar {
namespace {

// Length slot i is kLenBase[i] plus kLenBits[i] raw bits, e.g. slot 12 covers 16 to 19 before the
// offset the caller adds.
const uint8_t kLenBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,   10,  12,  14,  16,  20,
                              24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
const uint8_t kLenBits[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                              2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

// Short-match distance slots, used for length-2 matches.
const uint8_t kShortBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
const uint8_t kShortBits[8] = {2, 2, 3, 4, 5, 6, 6, 6};

// Distance slots: four of 0 extra bits, each of 1..15 twice, then 16 bits.
struct DistTable {
    uint32_t base[48];
    uint8_t bits[48];
    constexpr DistTable() : base(), bits() {
        for (int i = 0; i < 48; ++i) bits[i] = uint8_t(i < 4 ? 0 : i < 34 ? (i - 2) / 2 : 16);
        // Each base follows the previous slot's range: 0, 1, 2, 3, 4, 6, 8, 12 and so on.
        for (int i = 1; i < 48; ++i) base[i] = base[i - 1] + (uint32_t(1) << bits[i - 1]);
    }
};
constexpr DistTable kDist;
static_assert(kDist.base[47] + (1u << 16) == 1u << 20, "the longest distance is 1 MiB");

}  // namespace

// An empty code: every limit is 0 and the fast table is empty, so decode returns -1 until a real
// build.
Unpack20::Huffman::Huffman() { build(nullptr, 0); }

void Unpack20::Huffman::build(const uint8_t* lengths, int count) {
    unsigned perLength[16] = {};
    for (int i = 0; i < count; ++i) ++perLength[lengths[i]];
    // Length 0 marks an unused symbol.
    perLength[0] = 0;

    uint16_t next[16];
    uint32_t code = 0;
    unsigned index = 0;
    for (int len = 1; len < 16; ++len) {
        // Canonical codes: with lengths {1, 2, 2}, first[1] = 0 and first[2] = (0 + 1) << 1 = 2,
        // giving codes 0, 10 and 11.
        code = (code + perLength[len - 1]) << 1;
        first[len] = code;
        start[len] = uint16_t(index);
        next[len] = uint16_t(index);
        index += perLength[len];
        // Over-full code sets saturate: their surplus codes can never be read.
        uint32_t end = (code + perLength[len]) << (16 - len);
        limit[len] = end > 0x10000 ? 0x10000 : end;
    }
    for (int i = 0; i < count; ++i)
        if (lengths[i]) sorted[next[lengths[i]]++] = uint16_t(i);

    std::memset(fast, 0, sizeof fast);
    for (int len = 1; len <= kFastBits; ++len) {
        unsigned span = 1u << (kFastBits - len);
        for (unsigned k = 0; k < perLength[len]; ++k) {
            uint32_t c = first[len] + k;
            // Codes that spill past len bits belong to an over-full set and get no fast entry.
            if (c >= (1u << len)) break;
            uint16_t entry = uint16_t(sorted[start[len] + k] << 4 | len);
            // Each short code fills 2^(kFastBits - len) slots, e.g. a 1-bit code 0 fills
            // fast[0..511].
            for (unsigned j = 0; j < span; ++j) fast[(c << (kFastBits - len)) + j] = entry;
        }
    }
}

// Codes up to kFastBits long fill exactly the left-aligned range below
// limit[kFastBits], so a miss in the fast table starts the search above it.
int Unpack20::Huffman::decodeLong(BitReader& in, uint32_t v) const {
    for (int len = kFastBits + 1; len < 16; ++len) {
        if (v < limit[len]) {
            in.skip(unsigned(len));
            // Offset of v's code within its length, plus where that length's symbols start.
            return sorted[start[len] + ((v >> (16 - len)) - first[len])];
        }
    }
    return -1;
}

Unpack20::Unpack20() { reset(); }

void Unpack20::reset() {
    std::memset(oldLengths_, 0, sizeof oldLengths_);
    std::memset(oldDist_, 0, sizeof oldDist_);
    oldDistPtr_ = 0;
    lastDist_ = 0;
    lastLen_ = 0;
    tablesRead_ = false;
    audioMode_ = false;
    channels_ = 1;
    curChannel_ = 0;
    channelDelta_ = 0;
    std::memset(channel_, 0, sizeof channel_);
}

bool Unpack20::readTables(BitReader& in) {
    tablesRead_ = false;
    // Bit 0 keeps the previous lengths as the base for deltas; bit 1 selects audio.
    uint32_t head = in.bits(2);
    bool audio = (head & 2) != 0;
    if (!(head & 1)) std::memset(oldLengths_, 0, sizeof oldLengths_);
    int n = kLzLengths;
    if (audio) {
        channels_ = int(in.bits(2)) + 1;
        // A channel count that shrank must not leave the current channel out of range.
        if (curChannel_ >= channels_) curChannel_ = 0;
        n = kAudioSymbols * channels_;
    }

    uint8_t bl[19];
    for (uint8_t& b : bl) b = uint8_t(in.bits(4));
    bitLengths_.build(bl, 19);

    // New lengths are changes to the previous ones, so they are built in place.
    uint8_t* lengths = oldLengths_;
    int i = 0;
    while (i < n) {
        int sym = bitLengths_.decode(in);
        if (sym < 0 || in.overrun()) return false;
        if (sym < 16) {
            // Deltas wrap modulo 16, e.g. old 14 plus 5 gives 3.
            lengths[i] = uint8_t((sym + lengths[i]) & 15);
            ++i;
            continue;
        }
        uint8_t value = 0;
        int run;
        if (sym == 16) {
            if (i == 0) return false;
            value = lengths[i - 1];
            run = int(in.bits(2)) + 3;
        } else if (sym == 17) {
            run = int(in.bits(3)) + 3;
        } else {
            run = int(in.bits(7)) + 11;
        }
        // Runs are cut at the table end instead of failing.
        if (run > n - i) run = n - i;
        std::memset(lengths + i, value, size_t(run));
        i += run;
    }
    if (in.overrun()) return false;

    // The mode changes only after a complete read; a failed one leaves tablesRead_ false.
    audioMode_ = audio;
    if (audio) {
        for (int c = 0; c < channels_; ++c) audio_[c].build(lengths + c * kAudioSymbols, kAudioSymbols);
    } else {
        main_.build(lengths, kMainSymbols);
        dist_.build(lengths + kMainSymbols, kDistSymbols);
        len_.build(lengths + kMainSymbols + kDistSymbols, kLenSymbols);
    }
    tablesRead_ = true;
    return true;
}

inline bool Unpack20::match(Window& win, uint32_t dist, uint32_t len) {
    // The pointer is masked, not wrapped; unsigned overflow keeps the low two bits in step.
    oldDist_[oldDistPtr_++ & 3] = dist;
    lastDist_ = dist;
    lastLen_ = len;
    // Only a repeat before any match has no length; it copies nothing.
    return len == 0 || win.copy(dist, len);
}

// One byte of an audio block: a linear prediction from the channel's recent
// deltas, minus the coded delta. The error sums track how each weight, one
// step up or down, would have done; every 32 bytes the best step is taken.
uint8_t Unpack20::audioByte(unsigned delta) {
    AudioChannel& c = channel_[curChannel_];
    ++c.count;
    c.d4 = c.d3;
    c.d3 = c.d2;
    c.d2 = c.lastDelta - c.d1;
    c.d1 = c.lastDelta;
    int predicted = 8 * c.lastByte + c.weight[0] * c.d1 + c.weight[1] * c.d2 + c.weight[2] * c.d3 +
                    c.weight[3] * c.d4 + c.weight[4] * channelDelta_;
    // The sum is in eighths, so the shift yields a byte prediction.
    predicted = (predicted >> 3) & 0xFF;
    unsigned byte = unsigned(predicted - int(delta)) & 0xFF;

    // Delta as a signed value scaled like the predictor, e.g. 250 gives -48.
    int dv = (delta < 128 ? int(delta) : int(delta) - 256) * 8;
    // error[0] scores no change; odd slots score lowering a weight, even slots raising it.
    c.error[0] += unsigned(std::abs(dv));
    c.error[1] += unsigned(std::abs(dv - c.d1));
    c.error[2] += unsigned(std::abs(dv + c.d1));
    c.error[3] += unsigned(std::abs(dv - c.d2));
    c.error[4] += unsigned(std::abs(dv + c.d2));
    c.error[5] += unsigned(std::abs(dv - c.d3));
    c.error[6] += unsigned(std::abs(dv + c.d3));
    c.error[7] += unsigned(std::abs(dv - c.d4));
    c.error[8] += unsigned(std::abs(dv + c.d4));
    c.error[9] += unsigned(std::abs(dv - channelDelta_));
    c.error[10] += unsigned(std::abs(dv + channelDelta_));

    int diff = int(byte) - c.lastByte;
    // Wraps the step between bytes to -128..127.
    diff = (diff + 128) & 0xFF;
    c.lastDelta = channelDelta_ = diff - 128;
    c.lastByte = int(byte);

    if ((c.count & 31) == 0) {
        int best = 0;
        for (int k = 1; k < 11; ++k)
            if (c.error[k] < c.error[best]) best = k;
        std::memset(c.error, 0, sizeof c.error);
        if (best != 0) {
            // Slots 1 and 2 adjust weight 0, slots 9 and 10 weight 4; weights stay within -17..16.
            int& w = c.weight[(best - 1) / 2];
            if (best & 1) {
                if (w >= -16) --w;
            } else {
                if (w < 16) ++w;
            }
        }
    }
    return uint8_t(byte);
}

bool Unpack20::decode(BitReader& in, Window& win, uint64_t unpSize, bool solid) {
    if (!solid) reset();
    // An empty entry may come without any packed data, hence without tables.
    if (!tablesRead_ && (unpSize > 0 || in.size() > 0) && !readTables(in)) return false;

    while (win.produced() < unpSize) {
        if (in.overrun()) return false;
        win.maybeFlush();

        if (audioMode_) {
            int sym = audio_[curChannel_].decode(in);
            if (sym < 0) return false;
            if (sym == 256) {
                if (!readTables(in)) return false;
                continue;
            }
            win.put(audioByte(unsigned(sym)));
            // Channels take bytes in turn.
            if (++curChannel_ == channels_) curChannel_ = 0;
            continue;
        }

        int sym = main_.decode(in);
        if (sym < 256) {
            if (sym < 0) return false;
            win.put(uint8_t(sym));
            continue;
        }
        if (sym >= 270) {
            int i = sym - 270;
            // Symbols 270..297 are length slots 0..27.
            uint32_t len = kLenBase[i] + 3 + in.bits(kLenBits[i]);
            int d = dist_.decode(in);
            if (d < 0) return false;
            uint32_t dist = kDist.base[d] + 1 + in.bits(kDist.bits[d]);
            // Far distances add to the length: 0x2000 adds 1, 0x40000 adds 2.
            if (dist >= 0x2000) {
                ++len;
                if (dist >= 0x40000) ++len;
            }
            if (!match(win, dist, len)) return false;
        } else if (sym == 269) {
            if (!readTables(in)) return false;
        } else if (sym >= 261) {
            int i = sym - 261;
            // Symbols 261..268 are short-match slots with length 2.
            uint32_t dist = kShortBase[i] + 1 + in.bits(kShortBits[i]);
            if (!match(win, dist, 2)) return false;
        } else if (sym == 256) {
            // 256 repeats the last match length and distance, and records it again.
            if (!match(win, lastDist_, lastLen_)) return false;
        } else {
            // 257..260 reuse the distance 1 to 4 matches back, with a fresh length.
            uint32_t dist = oldDist_[(oldDistPtr_ - unsigned(sym - 256)) & 3];
            int s = len_.decode(in);
            if (s < 0) return false;
            uint32_t len = kLenBase[s] + 2 + in.bits(kLenBits[s]);
            // Example: an old distance of 0x2000 adds 2 to the length.
            if (dist >= 0x101) {
                ++len;
                if (dist >= 0x2000) {
                    ++len;
                    if (dist >= 0x40000) ++len;
                }
            }
            if (!match(win, dist, len)) return false;
        }
    }
    if (in.overrun()) return false;

    // The encoder may put the next solid entry's tables after this entry's
    // last symbol. A failed read there leaves the chain without tables, so
    // only a following entry that relies on them fails.
    if (tablesRead_ && in.bytesLeft() >= 5) {
        // Reads one more symbol and acts only on a table switch.
        int sym = audioMode_ ? audio_[curChannel_].decode(in) : main_.decode(in);
        if (sym == (audioMode_ ? 256 : 269)) readTables(in);
    }
    return true;
}

}  // namespace urar
