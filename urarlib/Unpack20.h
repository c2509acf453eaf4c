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
    // decoder state goes here
};

}  // namespace urar
