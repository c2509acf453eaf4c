#include "Unpack15.h"

namespace urar {

Unpack15::Unpack15() {}

bool Unpack15::decode(BitReader&, Window&, uint64_t, bool) { return false; }

}  // namespace urar
