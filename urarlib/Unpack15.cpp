/*
 * Decodes the adaptive RAR 1.5 scheme into a Window. decode reads flag bytes whose bits choose,
 * per token, a literal, a long match or a short match; each reads fixed prefix codes from the
 * shared Tables, and the positions they yield index self-organising lists that move used entries
 * forward. Running averages pick which code to read next, and the nlzb_/nhfb_ counters decide what
 * a single 1 flag bit means. After long literal runs, stMode_ reads literals without flags until
 * an escape.
 */
#include "Unpack15.h"

#include <cstring>

namespace urar {

namespace {

// The fixed prefix codes that yield list positions. A code is a start
// length, the upper limits of its length classes (on the top 12 bits of the
// input) and, per bit length, the first position of that class.
struct PositionCode {
    // Bit length of the shortest codes; class i holds codes of startLen + i bits.
    unsigned startLen;
    uint16_t limit[12];  // ends with 0xFFFF, above any 12-bit input
    uint16_t first[13];
};

enum Code { kL1, kL2, kH0, kH1, kH2, kH3, kH4, kCodeCount };

const PositionCode kCodes[kCodeCount] = {
    {2,
     {0x8000, 0xa000, 0xc000, 0xd000, 0xe000, 0xea00, 0xee00, 0xf000, 0xf200, 0xf200, 0xffff},
     {0, 0, 0, 2, 3, 5, 7, 11, 16, 20, 24, 32, 32}},
    {3,
     {0xa000, 0xc000, 0xd000, 0xe000, 0xea00, 0xee00, 0xf000, 0xf200, 0xf240, 0xffff},
     {0, 0, 0, 0, 5, 7, 9, 13, 18, 22, 26, 34, 36}},
    {4,
     {0x8000, 0xc000, 0xe000, 0xf200, 0xf200, 0xf200, 0xf200, 0xf200, 0xffff},
     {0, 0, 0, 0, 0, 8, 16, 24, 33, 33, 33, 33, 33}},
    {5,
     {0x2000, 0xc000, 0xe000, 0xf000, 0xf200, 0xf200, 0xf7e0, 0xffff},
     {0, 0, 0, 0, 0, 0, 4, 44, 60, 76, 80, 80, 127}},
    {5,
     {0x1000, 0x2400, 0x8000, 0xc000, 0xfa00, 0xffff, 0xffff, 0xffff},
     {0, 0, 0, 0, 0, 0, 2, 7, 53, 117, 233, 0, 0}},
    {6,
     {0x0800, 0x2400, 0xee00, 0xfe80, 0xffff, 0xffff, 0xffff},
     {0, 0, 0, 0, 0, 0, 0, 2, 16, 218, 251, 0, 0}},
    {8,
     {0xff00, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0}},
};

// Short-match selector codes: two sets of 15 codes, left-aligned in a byte.
// The code whose length follows Buf60 is index 1 in set 0, index 3 in set 1.
const uint8_t kShortLen[2][15] = {
    {1, 3, 4, 4, 5, 6, 7, 8, 8, 4, 4, 5, 6, 6, 4},
    {2, 3, 3, 3, 4, 4, 5, 6, 6, 4, 4, 5, 6, 6, 4},
};
const uint8_t kShortBits[2][15] = {
    {0x00, 0xa0, 0xd0, 0xe0, 0xf0, 0xf8, 0xfc, 0xfe, 0xff, 0xc0, 0x80, 0x90, 0x98, 0x9c, 0xb0},
    {0x00, 0x40, 0x60, 0xa0, 0xd0, 0xe0, 0xf0, 0xf8, 0xfc, 0xc0, 0x80, 0x90, 0x98, 0x9c, 0xb0},
};
const unsigned kShortBuf60Index[2] = {1, 3};

// Gives weights 7..0 to the list in runs of 32 and points the counters at
// the start of each run.
void reweight(uint16_t* list, uint8_t* counters) {
    for (unsigned i = 0; i < 256; ++i) list[i] = uint16_t((list[i] & 0xFF00) | (7 - (i >> 5)));
    std::memset(counters, 0, 256);
    // counters[w] starts the run of weight w: weight 0 at 224, weight 6 at 32, and weight 7 at 0
    // from the memset.
    for (unsigned w = 0; w < 7; ++w) counters[w] = uint8_t((7 - w) * 32);
}

// Raises the weight of the entry at p and moves it to the front of the run
// of its old weight. When the raised weight reaches maxWeight, the list is
// reweighted first; afterwards no weight exceeds 8, so this happens at most
// once. Returns the raised entry.
uint16_t promote(uint16_t* list, uint8_t* counters, unsigned p, unsigned maxWeight) {
    if ((list[p] & 0xFF) + 1u >= maxWeight) reweight(list, counters);
    uint16_t e = list[p];
    // The old run's front entry moves to p and that run now starts one later, so the raised entry
    // ends up at the end of the heavier run.
    unsigned np = counters[e & 0xFF]++;
    ++e;
    list[p] = list[np];
    list[np] = e;
    return e;
}

// Literal weights may reach 0xA1; the others may use the whole byte.
constexpr unsigned kChMaxWeight = 0xA2;
constexpr unsigned kWrapMaxWeight = 0x100;

}  // namespace

struct Unpack15::Tables {
    // Indexed by the top 12 input bits: position | bit length << 9.
    uint16_t code[kCodeCount][4096];
    // Indexed by [set][Buf60][next byte]: selector index | bit length << 4.
    uint8_t shortSel[2][2][256];

    Tables() {
        for (unsigned c = 0; c < kCodeCount; ++c) {
            const PositionCode& pc = kCodes[c];
            unsigned i = 0;
            for (unsigned t = 0; t < 4096; ++t) {
                // x is the 12-bit index left-aligned to 16 bits; limits never decrease, so i only
                // moves forward, and the 0xFFFF entry stops it.
                unsigned x = t << 4;
                while (pc.limit[i] <= x) ++i;
                unsigned n = pc.startLen + i;
                unsigned base = i > 0 ? pc.limit[i - 1] : 0;
                // Example for kL1: t = 0x800 gives x = 0x8000, which passes limit[0], so n = 3,
                // base = 0x8000 and pos = first[3] = 2, right after the 2-bit codes' positions 0
                // and 1.
                unsigned pos = ((x - base) >> (16 - n)) + pc.first[n];
                code[c][t] = uint16_t(pos | n << 9);
            }
        }
        for (unsigned set = 0; set < 2; ++set) {
            for (unsigned buf60 = 0; buf60 < 2; ++buf60) {
                for (unsigned b = 0; b < 256; ++b) {
                    for (unsigned k = 0; k < 15; ++k) {
                        unsigned len = kShortLen[set][k];
                        if (k == kShortBuf60Index[set]) len = buf60 + 3;
                        // Top len bits of the byte, e.g. len 3 gives 0xE0.
                        unsigned mask = (0xFF00u >> len) & 0xFF;
                        // The lowest matching index wins. Set 0, buf60 0, byte 0xA5: index 0
                        // fails, index 1 (len 3) matches as 0xA5 & 0xE0 = 0xA0, giving 1 | 3 << 4.
                        if ((b & mask) == kShortBits[set][k]) {
                            shortSel[set][buf60][b] = uint8_t(k | len << 4);
                            break;
                        }
                    }
                }
            }
        }
    }
};

namespace {

inline unsigned decodePos(BitReader& in, const uint16_t* table) {
    // The table is indexed by the top 12 of the 16 peeked bits; only the code's own length is
    // consumed.
    unsigned e = table[in.peek16() >> 4];
    in.skip(e >> 9);
    return e & 0x1FF;
}

}  // namespace

Unpack15::Unpack15() {
    static const Tables tables;
    tab_ = &tables;
    resetAll();
    flagsCnt_ = 0;
    flagBuf_ = 0;
    stMode_ = false;
    lCount_ = 0;
}

void Unpack15::resetAll() {
    for (unsigned i = 0; i < 256; ++i) {
        ch_[i] = chB_[i] = uint16_t(i << 8);
        chA_[i] = uint16_t(i);
        chC_[i] = uint16_t(((256 - i) & 0xFF) << 8);
    }
    std::memset(np_, 0, sizeof np_);
    std::memset(npC_, 0, sizeof npC_);
    reweight(chB_, npB_);
    avrPlc_ = 0x3500;
    avrPlcB_ = avrLn1_ = avrLn2_ = avrLn3_ = 0;
    numHuf_ = buf60_ = 0;
    maxDist3_ = 0x2001;
    nhfb_ = nlzb_ = 0x80;
    std::memset(oldDist_, 0, sizeof oldDist_);
    oldDistPtr_ = 0;
    lastDist_ = lastLen_ = 0;
}

bool Unpack15::decode(BitReader& in, Window& win, uint64_t unpSize, bool solid) {
    if (!solid) resetAll();
    flagsCnt_ = 0;
    flagBuf_ = 0;
    stMode_ = false;
    lCount_ = 0;
    if (unpSize == 0) return true;
    if (!readFlags(in)) return false;
    flagsCnt_ = 8;

    while (win.produced() < unpSize) {
        // Every token consumes input, so a stream of zeros past the end
        // ends here after a few bytes.
        if (in.overrun()) return false;
        win.maybeFlush();
        bool ok;
        if (stMode_) {
            ok = literal(in, win);
        } else {
            if (--flagsCnt_ < 0) {
                if (!readFlags(in)) return false;
                // 7, not 8: this token consumes one bit of the new byte.
                flagsCnt_ = 7;
            }
            if (flagBuf_ & 0x80) {
                flagBuf_ = (flagBuf_ << 1) & 0xFF;
                // When nlzb_ > nhfb_, a 1 means long match and 01 a literal; otherwise the two
                // swap. 00 is always a short match.
                ok = nlzb_ > nhfb_ ? longMatch(in, win) : literal(in, win);
            } else {
                flagBuf_ = (flagBuf_ << 1) & 0xFF;
                if (--flagsCnt_ < 0) {
                    if (!readFlags(in)) return false;
                    flagsCnt_ = 7;
                }
                bool second = flagBuf_ & 0x80;
                flagBuf_ = (flagBuf_ << 1) & 0xFF;
                if (second)
                    ok = nlzb_ > nhfb_ ? literal(in, win) : longMatch(in, win);
                else
                    ok = shortMatch(in, win);
            }
        }
        if (!ok) return false;
    }
    return !in.overrun();
}

bool Unpack15::readFlags(BitReader& in) {
    unsigned p = decodePos(in, tab_->code[kH2]);
    // kH2 can yield positions of 256 or more, which have no list entry.
    if (p >= 256) return false;
    // The flag bits are the value byte of the promoted entry.
    flagBuf_ = promote(chC_, npC_, p, kWrapMaxWeight) >> 8;
    return true;
}

bool Unpack15::copy(Window& win, uint32_t dist, uint32_t len) {
    // Repeating an empty match is harmless even before any match was seen.
    return len == 0 || win.copy(dist, len);
}

void Unpack15::pushDist(uint32_t dist, uint32_t len) {
    oldDist_[oldDistPtr_] = dist;
    oldDistPtr_ = (oldDistPtr_ + 1) & 3;
    lastDist_ = dist;
    lastLen_ = len;
}

bool Unpack15::literal(BitReader& in, Window& win) {
    unsigned x = in.peek16();
    Code c = avrPlc_ > 0x75FF ? kH4 : avrPlc_ > 0x5DFF ? kH3 : avrPlc_ > 0x35FF ? kH2 : avrPlc_ > 0x0DFF ? kH1 : kH0;
    unsigned p = decodePos(in, tab_->code[c]) & 0xFF;
    if (stMode_) {
        // In this mode position 0 is the escape only when the top four input bits are zero;
        // otherwise it becomes 256 and, after the decrement below, 255.
        if (p == 0 && x > 0x0FFF) p = 256;
        if (p == 0) {
            if (in.bits(1)) {
                numHuf_ = 0;
                stMode_ = false;
                return true;
            }
            // Escape that stays in the mode: a 3- or 4-byte match whose distance is a kH2 position
            // times 32 plus five raw bits.
            uint32_t len = in.bits(1) ? 4 : 3;
            uint32_t dist = decodePos(in, tab_->code[kH2]) << 5;
            dist |= in.bits(5);
            return copy(win, dist, len);
        }
        --p;
    } else if (numHuf_++ >= 16 && flagsCnt_ == 0) {
        stMode_ = true;
    }
    avrPlc_ += p;
    // Running average: from 0x3500, p = 10 gives 0x350A, minus 0x35, so 0x34D5.
    avrPlc_ -= avrPlc_ >> 8;
    nhfb_ += 16;
    if (nhfb_ > 0xFF) {
        nhfb_ = 0x90;
        nlzb_ >>= 1;
    }
    win.put(uint8_t(ch_[p] >> 8));
    promote(ch_, np_, p, kChMaxWeight);
    return true;
}

bool Unpack15::longMatch(BitReader& in, Window& win) {
    numHuf_ = 0;
    nlzb_ += 16;
    if (nlzb_ > 0xFF) {
        nlzb_ = 0x90;
        nhfb_ >>= 1;
    }
    uint32_t oldAvrLn2 = avrLn2_;

    uint32_t len;
    if (avrLn2_ >= 122) {
        len = decodePos(in, tab_->code[kL2]);
    } else if (avrLn2_ >= 64) {
        len = decodePos(in, tab_->code[kL1]);
    } else {
        uint32_t y = in.peek16();
        // Below 0x100 the top eight bits are zero and the low byte is a raw length over 16 bits;
        // otherwise the length counts leading zeros before a 1, e.g. 0x2345 gives 2 and skips 3
        // bits.
        if (y < 0x100) {
            len = y;
            in.skip(16);
        } else {
            len = 0;
            while (!(y & 0x8000)) {  // at most 7 leading zeros here
                ++len;
                y <<= 1;
            }
            in.skip(len + 1);
        }
    }
    avrLn2_ += len;
    avrLn2_ -= avrLn2_ >> 5;

    Code c = avrPlcB_ > 0x28FF ? kH2 : avrPlcB_ > 0x6FF ? kH1 : kH0;
    unsigned q = decodePos(in, tab_->code[c]);
    avrPlcB_ += q;
    avrPlcB_ -= avrPlcB_ >> 8;
    uint16_t e = promote(chB_, npB_, q & 0xFF, kWrapMaxWeight);
    // High byte from the list entry's value, low byte from the next 8 input bits; after the shift
    // only 7 of them count, so the distance is below 0x8000.
    uint32_t dist = ((e & 0xFF00u) | (in.peek16() >> 8)) >> 1;
    in.skip(7);

    uint32_t oldAvrLn3 = avrLn3_;
    if (len != 1 && len != 4) {
        if (len == 0 && dist <= maxDist3_) {
            ++avrLn3_;
            avrLn3_ -= avrLn3_ >> 8;
        } else if (avrLn3_ > 0) {
            --avrLn3_;
        }
    }
    // Example: len 0 with dist 0x2001 and maxDist3_ 0x2001 becomes 4; len 0 with dist 100 becomes
    // 11.
    len += 3;
    if (dist >= maxDist3_) ++len;
    if (dist <= 256) len += 8;
    maxDist3_ = (oldAvrLn3 > 0xB0 || (avrPlc_ >= 0x2A00 && oldAvrLn2 < 0x40)) ? 0x7F00 : 0x2001;

    pushDist(dist, len);
    return copy(win, dist, len);
}

bool Unpack15::shortMatch(BitReader& in, Window& win) {
    numHuf_ = 0;
    unsigned y = in.peek16();
    // After two repeats in a row the next token starts with one bit: 1 repeats once more without
    // resetting the count.
    if (lCount_ == 2) {
        in.skip(1);
        if (y & 0x8000) return copy(win, lastDist_, lastLen_);
        y <<= 1;
        lCount_ = 0;
    }
    unsigned set = avrLn1_ < 37 ? 0 : 1;
    unsigned sel = tab_->shortSel[set][buf60_][(y >> 8) & 0xFF];
    unsigned k = sel & 15;
    in.skip(sel >> 4);

    if (k == 9) {
        ++lCount_;
        return copy(win, lastDist_, lastLen_);
    }
    lCount_ = 0;
    if (k == 14) {
        // Index 14: a kL2 length plus 5 and a 15-bit distance with the top bit set; the ring is
        // not updated.
        uint32_t len = decodePos(in, tab_->code[kL2]) + 5;
        uint32_t dist = (in.peek16() >> 1) | 0x8000;
        in.skip(15);
        lastLen_ = len;
        lastDist_ = dist;
        return copy(win, dist, len);
    }
    if (k >= 10) {
        // Indexes 10 to 13 reuse the distance 1 to 4 slots back; 10 is the latest.
        uint32_t dist = oldDist_[(oldDistPtr_ - (k - 9)) & 3];
        uint32_t len = decodePos(in, tab_->code[kL1]) + 2;
        // Position 255 under index 10 is no match: it toggles buf60_, which changes the selector
        // length named in kShortBuf60Index.
        if (len == 0x101 && k == 10) {
            buf60_ ^= 1;
            return true;
        }
        if (dist > 256) ++len;
        if (dist >= maxDist3_) ++len;
        pushDist(dist, len);
        return copy(win, dist, len);
    }
    avrLn1_ += k;
    avrLn1_ -= avrLn1_ >> 4;
    unsigned p = decodePos(in, tab_->code[kH2]) & 0xFF;
    // chA_ holds distance minus one; the used entry swaps one place toward the front, e.g. p = 3
    // trades places with p = 2.
    uint32_t dist = uint32_t(chA_[p]) + 1;
    if (p > 0) {
        chA_[p] = chA_[p - 1];
        chA_[p - 1] = uint16_t(dist - 1);
    }
    // Indexes 0 to 8 give lengths 2 to 10.
    uint32_t len = k + 2;
    pushDist(dist, len);
    return copy(win, dist, len);
}

}  // namespace urar
