#include "Unpack20.h"

namespace urar {

Unpack20::Unpack20() {}

bool Unpack20::decode(BitReader&, Window&, uint64_t, bool) { return false; }

}  // namespace urar
