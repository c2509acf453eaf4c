// The cipher keeps the key set-up of its last few passwords: whatever the
// order in which passwords come, each one still gives its own keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Crc32.h"
#include "Crypt20.h"

namespace {

struct Huella {
    uint32_t key[4];
    uint32_t substCrc;
    std::string bloque;  // "0123456789abcdef" encrypted right after set-up
};

Huella huella(const char* clave) {
    urar::Crypt20 c(clave);
    Huella h;
    std::memcpy(h.key, c.key(), sizeof h.key);
    h.substCrc = urar::crc32(0, c.substTable(), 256);
    uint8_t b[16];
    std::memcpy(b, "0123456789abcdef", 16);
    c.encrypt(b, 16);
    h.bloque.assign(reinterpret_cast<char*>(b), 16);
    return h;
}

TEST(Crypt20, PasswordsTakenInTurnKeepTheirOwnKeys) {
    // More passwords than the set-ups kept, met in an order that reuses,
    // moves and drops every one of them.
    const char* claves[] = {"password", "Secret7", "tercera", "", "quinta clave", "Zamb0mel0n:puerto-1998"};
    std::vector<Huella> primeras;
    for (const char* c : claves) primeras.push_back(huella(c));
    const int orden[] = {0, 1, 0, 1, 2, 0, 3, 4, 5, 0, 5, 4, 3, 2, 1, 0, 1, 1, 5, 2, 0, 3};
    for (int i : orden) {
        SCOPED_TRACE(claves[i]);
        const Huella h = huella(claves[i]);
        EXPECT_EQ(std::memcmp(h.key, primeras[size_t(i)].key, sizeof h.key), 0);
        EXPECT_EQ(h.substCrc, primeras[size_t(i)].substCrc);
        EXPECT_EQ(h.bloque, primeras[size_t(i)].bloque);
    }
    // The known answers of two of them, after all that.
    const Huella a = huella("password"), b = huella("Secret7");
    EXPECT_EQ(a.key[0], 0xe916e9b7u);
    EXPECT_EQ(a.substCrc, 0x280da311u);
    EXPECT_EQ(b.key[0], 0x3fc04a5fu);
    EXPECT_EQ(b.substCrc, 0x3ac45f12u);
}

}  // namespace
