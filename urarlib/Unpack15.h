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
    // decoder state goes here
};

}  // namespace urar
