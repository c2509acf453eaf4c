#pragma once
#include <cstdint>

#include "BitReader.h"
#include "Window.h"

namespace urar {

// RAR 1.5 decompressor (entries with unpack version 15).
class Unpack15 {
public:
    Unpack15();

    // Decodes exactly unpSize bytes of one entry into the window. With solid
    // set, the adaptive state left by the previous entry of the chain is kept;
    // otherwise it starts afresh. False on corrupt data.
    bool decode(BitReader& in, Window& win, uint64_t unpSize, bool solid);

private:
    // Prefix-code lookup tables, shared by every instance (built once).
    struct Tables;

    void resetAll();
    bool readFlags(BitReader& in);
    bool literal(BitReader& in, Window& win);
    bool longMatch(BitReader& in, Window& win);
    bool shortMatch(BitReader& in, Window& win);
    bool copy(Window& win, uint32_t dist, uint32_t len);
    void pushDist(uint32_t dist, uint32_t len);

    const Tables* tab_;

    // Self-organising lists: value << 8 | weight (chA_ holds plain values),
    // and for each weight the list index where its run starts.
    uint16_t ch_[256], chB_[256], chC_[256], chA_[256];
    uint8_t np_[256], npB_[256], npC_[256];

    // Adaptive statistics, kept across a solid chain.
    uint32_t avrPlc_, avrPlcB_, avrLn1_, avrLn2_, avrLn3_;
    uint32_t numHuf_, buf60_, maxDist3_, nhfb_, nlzb_;
    uint32_t oldDist_[4];
    uint32_t oldDistPtr_;
    uint32_t lastDist_, lastLen_;

    // Per-entry state.
    int flagsCnt_;
    uint32_t flagBuf_;
    bool stMode_;
    uint32_t lCount_;
};

}  // namespace urar
