// Known answers of both ciphers: key set-up, block encryption, keystream.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Crc32.h"
#include "Crypt20.h"

namespace {

// Writes each byte as two lowercase hex digits, high nibble first. For example, 0x1F becomes "1f".
std::string hex(const uint8_t* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

TEST(Crc32, MatchesTheStandardCheckValue) {
    // 0xCBF43926 is the standard CRC-32 check value for "123456789". Empty input started at 0
    // stays 0.
    EXPECT_EQ(urar::crc32(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(urar::crc32(0, "", 0), 0u);
    // Continuing a CRC over pieces gives the CRC of the whole.
    std::string s(1000, 'x');
    // Fills the buffer with varied bytes, i * 31 + 7 reduced to a char, so that splitting the data
    // into pieces is a real test.
    for (size_t i = 0; i < s.size(); ++i) s[i] = char(i * 31 + 7);
    // The first 333 bytes' CRC is passed as the start value for the remaining 667 bytes.
    EXPECT_EQ(urar::crc32(urar::crc32(0, s.data(), 333), s.data() + 333, 667), urar::crc32(0, s.data(), 1000));
    EXPECT_EQ(urar::kCrcTable[1], 0x77073096u);
    EXPECT_EQ(urar::kCrcTable[255], 0x2D02EF8Du);
}

// encrypted may be null. In that case only the key words and the substitution table's CRC are
// checked.
struct Crypt20Case {
    const char* password;
    uint32_t key[4];
    uint32_t substCrc;
    const char* encrypted;  // "0123456789abcdef" "Hello, RAR 2.0!!" right after set-up
};

TEST(Crypt20, KeySetUpAndEncryptionGiveTheKnownAnswers) {
    const Crypt20Case cases[] = {
        {"password", {0xe916e9b7, 0x906709bb, 0xb0af998b, 0x6debd1a5}, 0x280da311,
         "b714545a558bcaf7bc1838171d9e31abd771b853cb3674f59f59d763da36ee52"},
        {"Secret7", {0x3fc04a5f, 0x7e696897, 0x4616bfd0, 0x0f36cc7a}, 0x3ac45f12,
         "361f2c90acdd4918bea8fdcbc8e00e279032dc024c941c07304a0b2420b67259"},
        {"a much longer pass phrase, 41 characters", {0xd8786758, 0xa5d2a141, 0x86acd37d, 0x6debd1a5},
         0xc0db880a, nullptr},
    };
    for (const Crypt20Case& c : cases) {
        SCOPED_TRACE(c.password);
        urar::Crypt20 crypt(c.password);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(crypt.key()[i], c.key[i]) << i;
        EXPECT_EQ(urar::crc32(0, crypt.substTable(), 256), c.substCrc);
        if (!c.encrypted) continue;
        // 33 bytes hold the 32 characters plus the string's terminating null. Only the 32
        // characters are encrypted.
        uint8_t block[33] = "0123456789abcdefHello, RAR 2.0!!";
        crypt.encrypt(block, 32);
        EXPECT_EQ(hex(block, 32), c.encrypted);
        // A fresh key state decrypts it back.
        urar::Crypt20(c.password).decrypt(block, 32);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 32), "0123456789abcdefHello, RAR 2.0!!");
    }
}

TEST(Crypt20, PaddedStoredEntry) {
    // The 11 bytes after "hello" are zero-initialised, so a 5-byte entry is encrypted padded with
    // zeros to one 16-byte block.
    uint8_t block[16] = {'h', 'e', 'l', 'l', 'o'};
    urar::Crypt20("password").encrypt(block, 16);
    EXPECT_EQ(hex(block, 16), "1901c7d113e3998090447109620ea77b");
}

TEST(Crypt15, KeySetUpAndKeystream) {
    urar::Crypt15 crypt("password");
    const uint16_t expected[4] = {0xb92a, 0xca3d, 0x0dea, 0xd49d};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(crypt.key()[i], expected[i]) << i;
    uint8_t zeros[16] = {};
    crypt.apply(zeros, 16);
    EXPECT_EQ(hex(zeros, 16), "43dc9ff02e86dd8868161fa0eda0531e");
}

}  // namespace
