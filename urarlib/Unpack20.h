#pragma once
#include <cstdint>

#include "BitReader.h"
#include "Window.h"

namespace urar {

// RAR 2.0 decompressor (unpack versions 20 and 26), LZ and audio blocks.
class Unpack20 {
public:
    Unpack20();

    // Decodes exactly unpSize bytes of one entry into the window. With solid
    // set, tables, distances and audio state left by the previous entry of
    // the chain are kept; otherwise everything starts afresh. False on
    // corrupt data.
    bool decode(BitReader& in, Window& win, uint64_t unpSize, bool solid);

private:
    static constexpr int kMainSymbols = 298;
    static constexpr int kDistSymbols = 48;
    static constexpr int kLenSymbols = 28;
    static constexpr int kLzLengths = kMainSymbols + kDistSymbols + kLenSymbols;
    static constexpr int kAudioSymbols = 257;
    static constexpr int kMaxChannels = 4;

    // Canonical Huffman code: a lookup on the first kFastBits bits, then a
    // search by code length for the rare longer codes.
    struct Huffman {
        static constexpr int kFastBits = 10;
        uint16_t fast[1 << kFastBits];  // symbol << 4 | length; 0 = longer or invalid code
        uint32_t limit[16];             // per length: end of its codes, left-aligned to 16 bits
        uint32_t first[16];             // per length: first code
        uint16_t start[16];             // per length: index of its first symbol in sorted
        uint16_t sorted[kMainSymbols];  // used symbols by (length, symbol)

        Huffman();
        void build(const uint8_t* lengths, int count);

        // Next symbol, or -1 for a bit pattern outside the code.
        int decode(BitReader& in) const {
            uint32_t v = in.peek16();
            uint32_t e = fast[v >> (16 - kFastBits)];
            if (e) {
                in.skip(e & 15);
                return int(e >> 4);
            }
            return decodeLong(in, v);
        }
        int decodeLong(BitReader& in, uint32_t v) const;
    };

    // Predictor of one audio channel.
    struct AudioChannel {
        int weight[5];
        int d1, d2, d3, d4;
        int lastDelta;
        int lastByte;
        uint32_t error[11];
        uint32_t count;
    };

    void reset();
    bool readTables(BitReader& in);
    bool match(Window& win, uint32_t dist, uint32_t len);
    uint8_t audioByte(unsigned delta);

    Huffman main_, dist_, len_;
    Huffman audio_[kMaxChannels];
    Huffman bitLengths_;
    uint8_t oldLengths_[kMaxChannels * kAudioSymbols];

    uint32_t oldDist_[4];
    unsigned oldDistPtr_;
    uint32_t lastDist_;
    uint32_t lastLen_;

    bool tablesRead_;
    bool audioMode_;
    int channels_;
    int curChannel_;
    int channelDelta_;
    AudioChannel channel_[kMaxChannels];
};

}  // namespace urar
