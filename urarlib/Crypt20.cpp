/*
 * Implements the RAR 2.0 block cipher and the RAR 1.5 stream cipher over one shared CRC-32 table.
 * For 2.0, a Schedule built from the password holds the starting key words and a substitution
 * table shuffled by the password. setPassword finds or builds a Schedule in a small shared cache
 * and copies its key words into the object. Each 16-byte block runs 32 rounds and then feeds its
 * ciphertext into the key words, so an entry's blocks must be processed in order from its start.
 * Crypt15 derives four 16-bit words from the password and XORs one keystream byte into each data
 * byte.
 */
#include "Crypt20.h"

#include <cstring>
#include <mutex>
#include <string>

#include "Crc32.h"

namespace urar {
namespace {

const uint8_t kInitSubstTable[256] = {
    0xd7, 0x13, 0x95, 0x23, 0x49, 0xc5, 0xc0, 0xcd, 0xf9, 0x1c, 0x10, 0x77, 0x30, 0xdd, 0x02, 0x2a,
    0xe8, 0x01, 0xb1, 0xe9, 0x0e, 0x58, 0xdb, 0x19, 0xdf, 0xc3, 0xf4, 0x5a, 0x57, 0xef, 0x99, 0x89,
    0xff, 0xc7, 0x93, 0x46, 0x5c, 0x42, 0xf6, 0x0d, 0xd8, 0x28, 0x3e, 0x1d, 0xd9, 0xe6, 0x56, 0x06,
    0x47, 0x18, 0xab, 0xc4, 0x65, 0x71, 0xda, 0x7b, 0x5d, 0x5b, 0xa3, 0xb2, 0xca, 0x43, 0x2c, 0xeb,
    0x6b, 0xfa, 0x4b, 0xea, 0x31, 0xa7, 0x7d, 0xd3, 0x53, 0x72, 0x9d, 0x90, 0x20, 0xc1, 0x8f, 0x24,
    0x9e, 0x7c, 0xf7, 0xbb, 0x59, 0xd6, 0x8d, 0x2f, 0x79, 0xe4, 0x3d, 0x82, 0xd5, 0xc2, 0xae, 0xfb,
    0x61, 0x6e, 0x36, 0xe5, 0x73, 0x39, 0x98, 0x5e, 0x69, 0xf3, 0xd4, 0x37, 0xd1, 0xf5, 0x3f, 0x0b,
    0xa4, 0xc8, 0x1f, 0x9c, 0x51, 0xb0, 0xe3, 0x15, 0x4c, 0x63, 0x8b, 0xbc, 0x7f, 0x11, 0xf8, 0x33,
    0xcf, 0x78, 0xbd, 0xd2, 0x08, 0xe2, 0x29, 0x48, 0xb7, 0xcb, 0x87, 0xa5, 0xa6, 0x3c, 0x62, 0x07,
    0x7a, 0x26, 0x9b, 0xaa, 0x45, 0xac, 0xfc, 0xee, 0x27, 0x86, 0x3b, 0x80, 0xec, 0x1b, 0xf0, 0x50,
    0x83, 0x03, 0x55, 0xce, 0x91, 0x4f, 0x9a, 0x8e, 0x9f, 0xdc, 0xc9, 0x85, 0x4a, 0x40, 0x14, 0x81,
    0xe0, 0xb9, 0x8a, 0x67, 0xad, 0xb6, 0x2b, 0x22, 0xfe, 0x52, 0xc6, 0x97, 0xe7, 0xb4, 0x3a, 0x0a,
    0x76, 0x1a, 0x66, 0x0c, 0x32, 0x84, 0x16, 0xbf, 0x88, 0x6f, 0xa2, 0xb3, 0x2d, 0x04, 0x94, 0x6c,
    0xa1, 0x38, 0x4e, 0x7e, 0xf2, 0xde, 0x0f, 0xaf, 0x92, 0x17, 0x21, 0xf1, 0xb5, 0xbe, 0x4d, 0xe1,
    0x00, 0x2e, 0xa9, 0xba, 0x44, 0x5f, 0xed, 0x41, 0x35, 0xd0, 0xfd, 0xa8, 0x09, 0x12, 0x64, 0x34,
    0x74, 0xb8, 0xa0, 0x60, 0x6d, 0x25, 0x1e, 0x6a, 0x8c, 0x68, 0x96, 0x05, 0xcc, 0x75, 0x70, 0x54,
};

inline uint32_t rotl(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

inline uint32_t load32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void store32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Passwords are at most this many bytes; longer ones are cut, as RAR does.
constexpr size_t kMaxPassword = 127;

}  // namespace

// What the key set-up leaves: the initial key words and the substitution table.
struct Crypt20::Schedule {
    std::string password;
    uint32_t key[4];
    uint8_t subst[256];
    // The table applied to two bytes at once: half the lookups per round.
    uint16_t subst2[65536];

    explicit Schedule(const char* pw);

    // Substitutes each of the four bytes of t through subst, two bytes per lookup: subst2[v] holds
    // subst of v's low byte in its low half and subst of v's high byte in its high half.
    uint32_t substLong(uint32_t t) const { return uint32_t(subst2[t & 0xFFFF]) | uint32_t(subst2[t >> 16]) << 16; }
};

namespace {

inline uint32_t substLong(const Crypt20::Schedule& s, uint32_t t) { return s.substLong(t); }

// Both directions run the same rounds, only their order differs.
#define CRYPT20_ROUND(r)                                          \
    do {                                                          \
        uint32_t k = key[(r)&3];                                  \
        uint32_t ta = a ^ substLong(s, (c + rotl(d, 11)) ^ k);    \
        uint32_t tb = b ^ substLong(s, (d ^ rotl(c, 17)) + k);    \
        a = c;                                                    \
        b = d;                                                    \
        c = ta;                                                   \
        d = tb;                                                   \
    } while (0)

// Thirty-two rounds over four 32-bit words, with the key words XORed in on entry and on exit.
// Decryption runs the same round body with the round index, and so the key word used, going from
// 31 down to 0.
inline void rounds(const Crypt20::Schedule& s, const uint32_t* key, uint8_t* buf, bool forward) {
    uint32_t a = load32(buf) ^ key[0], b = load32(buf + 4) ^ key[1];
    uint32_t c = load32(buf + 8) ^ key[2], d = load32(buf + 12) ^ key[3];
    if (forward) {
        for (int r = 0; r < 32; r += 4) {
            CRYPT20_ROUND(r);
            CRYPT20_ROUND(r + 1);
            CRYPT20_ROUND(r + 2);
            CRYPT20_ROUND(r + 3);
        }
    } else {
        for (int r = 31; r >= 0; r -= 4) {
            CRYPT20_ROUND(r);
            CRYPT20_ROUND(r - 1);
            CRYPT20_ROUND(r - 2);
            CRYPT20_ROUND(r - 3);
        }
    }
    // Writing c and d before a and b swaps the halves, and this swap is what lets the reversed
    // rounds undo the forward ones.
    store32(buf, c ^ key[0]);
    store32(buf + 4, d ^ key[1]);
    store32(buf + 8, a ^ key[2]);
    store32(buf + 12, b ^ key[3]);
}

#undef CRYPT20_ROUND

}  // namespace

Crypt20::Schedule::Schedule(const char* pw) {
    // A null password counts as empty, and at most kMaxPassword bytes are read.
    size_t len = pw ? strnlen(pw, kMaxPassword) : 0;
    password.assign(pw ? pw : "", len);
    key[0] = 0xD3A3B879u;
    key[1] = 0x3F6D12F7u;
    key[2] = 0x7515A235u;
    key[3] = 0xA4E7F123u;
    std::memcpy(subst, kInitSubstTable, sizeof subst);

    // Zero-filled, with room for psw[i + 1] past an odd length and for a whole last block. For
    // "Secret7" the pairs are bytes 0..7, with byte 7 zero, and one block of 7 password bytes plus
    // 9 zeros is encrypted.
    uint8_t psw[kMaxPassword + 1 + 16] = {};
    std::memcpy(psw, password.data(), len);
    for (unsigned j = 0; j < 256; ++j) {
        for (size_t i = 0; i < len; i += 2) {
            // Each pair of password bytes gives two indexes from the low bytes of CRC table
            // entries. subst[n1] is swapped with the entry i + k further on, n1 steps up modulo
            // 256 until it meets n2, and equal indexes change nothing.
            unsigned n1 = uint8_t(kCrcTable[(psw[i] - j) & 0xFF]);
            unsigned n2 = uint8_t(kCrcTable[(psw[i + 1] + j) & 0xFF]);
            for (unsigned k = 1; n1 != n2; n1 = (n1 + 1) & 0xFF, ++k) {
                uint8_t t = subst[n1];
                subst[n1] = subst[(n1 + i + k) & 0xFF];
                subst[(n1 + i + k) & 0xFF] = t;
            }
        }
    }

    // Filled after the shuffle and before the password is encrypted below, because rounds() reads
    // subst2 through *this.
    for (unsigned v = 0; v < 65536; ++v) subst2[v] = uint16_t(subst[v & 0xFF] | subst[v >> 8] << 8);

    // Encrypting the password evolves the key words; the result is discarded.
    for (size_t i = 0; i < len; i += 16) {
        // The same key advance as updateKeys, applied to each password block's ciphertext; a
        // 40-byte password gives blocks at 0, 16 and 32.
        rounds(*this, key, psw + i, true);
        for (int b = 0; b < 16; b += 4)
            for (int w = 0; w < 4; ++w) key[w] ^= kCrcTable[psw[i + b + w]];
    }
}

void Crypt20::setPassword(const char* password) {
    // The last few passwords: a reader that tries two in turn must not
    // set up the key again for every entry.
    static std::mutex mutex;
    // Most recently used first. A hit moves to the front: asking for C in [A, B, C, D] gives [C,
    // A, B, D]. A miss builds a new schedule, shifts the rest down and drops D. A holder of an
    // evicted schedule keeps it alive through its shared_ptr.
    static std::shared_ptr<const Schedule> recent[4];
    const char* pw = password ? password : "";
    const std::string wanted(pw, strnlen(pw, kMaxPassword));
    {
        std::lock_guard<std::mutex> lock(mutex);
        size_t i = 0;
        while (i < 4 && recent[i] && recent[i]->password != wanted) ++i;
        // The schedule is built while the lock is held, so a second thread asking for the same
        // password waits and then finds it.
        std::shared_ptr<const Schedule> found =
            i < 4 && recent[i] ? recent[i] : std::make_shared<const Schedule>(pw);
        for (size_t k = (i < 4 ? i : 3); k > 0; --k) recent[k] = recent[k - 1];
        recent[0] = found;
        schedule_ = found;
    }
    // Copied on every call, so setPassword always restarts the key chain, even when the password
    // is unchanged.
    std::memcpy(key_, schedule_->key, sizeof key_);
}

const uint8_t* Crypt20::substTable() const { return schedule_->subst; }

void Crypt20::encryptBlock(uint8_t* buf) {
    rounds(*schedule_, key_, buf, true);
    updateKeys(buf);
}

// The key update needs the ciphertext, and the in-place decryption overwrites it, so a copy is
// kept first.
void Crypt20::decryptBlock(uint8_t* buf) {
    uint8_t in[16];
    std::memcpy(in, buf, 16);
    rounds(*schedule_, key_, buf, false);
    updateKeys(in);
}

// Byte i of the block is looked up in the CRC table and XORed into key word i mod 4.
void Crypt20::updateKeys(const uint8_t* block) {
    for (int i = 0; i < 16; i += 4) {
        key_[0] ^= kCrcTable[block[i]];
        key_[1] ^= kCrcTable[block[i + 1]];
        key_[2] ^= kCrcTable[block[i + 2]];
        key_[3] ^= kCrcTable[block[i + 3]];
    }
}

void Crypt20::encrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i + 16 <= size; i += 16) encryptBlock(data + i);
}

void Crypt20::decrypt(uint8_t* data, size_t size) {
    // Each block's key words follow from the ciphertext before it, which is
    // known in advance: decrypting several blocks at once hides the latency
    // of the table lookups.
    constexpr int kLanes = 4;
    const Schedule& s = *schedule_;
    size_t i = 0;
    // In each group of four blocks, key[j] is the key before block j, and updateKeys then advances
    // key_ past that block. All four key sets are therefore known before any block is overwritten,
    // and key_ is ready for the next group.
    for (; i + 16 * kLanes <= size; i += 16 * kLanes) {
        uint8_t* p = data + i;
        uint32_t key[kLanes][4];
        for (int j = 0; j < kLanes; ++j) {
            std::memcpy(key[j], key_, sizeof key_);
            updateKeys(p + 16 * j);
        }
        uint32_t a[kLanes], b[kLanes], c[kLanes], d[kLanes];
        for (int j = 0; j < kLanes; ++j) {
            a[j] = load32(p + 16 * j) ^ key[j][0];
            b[j] = load32(p + 16 * j + 4) ^ key[j][1];
            c[j] = load32(p + 16 * j + 8) ^ key[j][2];
            d[j] = load32(p + 16 * j + 12) ^ key[j][3];
        }
        for (int r = 31; r >= 0; --r) {
            for (int j = 0; j < kLanes; ++j) {
                uint32_t k = key[j][r & 3];
                uint32_t ta = a[j] ^ s.substLong((c[j] + rotl(d[j], 11)) ^ k);
                uint32_t tb = b[j] ^ s.substLong((d[j] ^ rotl(c[j], 17)) + k);
                a[j] = c[j];
                b[j] = d[j];
                c[j] = ta;
                d[j] = tb;
            }
        }
        for (int j = 0; j < kLanes; ++j) {
            store32(p + 16 * j, c[j] ^ key[j][0]);
            store32(p + 16 * j + 4, d[j] ^ key[j][1]);
            store32(p + 16 * j + 8, a[j] ^ key[j][2]);
            store32(p + 16 * j + 12, b[j] ^ key[j][3]);
        }
    }
    // The remaining blocks are decrypted one at a time: 112 bytes make one group of four followed
    // by three single blocks.
    for (; i + 16 <= size; i += 16) decryptBlock(data + i);
}

// key_[0] and key_[1] are the halves of the password's raw CRC register, started from all ones.
// key_[2] and key_[3] then fold in each byte together with the low or the high 16 bits of its
// table entry.
Crypt15::Crypt15(const char* password) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(password ? password : "");
    size_t len = strnlen(reinterpret_cast<const char*>(p), kMaxPassword);
    uint32_t reg = crc32Raw(0xFFFFFFFFu, p, len);
    key_[0] = uint16_t(reg);
    key_[1] = uint16_t(reg >> 16);
    key_[2] = key_[3] = 0;
    for (size_t i = 0; i < len; ++i) {
        uint8_t c = p[i];
        key_[2] = uint16_t(key_[2] ^ c ^ kCrcTable[c]);
        key_[3] = uint16_t(key_[3] + c + (kCrcTable[c] >> 16));
    }
}

void Crypt15::apply(uint8_t* data, size_t size) {
    // Works on copies that are written back at the end, so successive calls continue one
    // keystream. Two calls on the halves of a buffer give the same bytes as one call on all of it.
    uint16_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
    for (size_t i = 0; i < size; ++i) {
        k0 = uint16_t(k0 + 0x1234);
        uint32_t t = kCrcTable[(k0 & 0x1FE) >> 1];
        k1 ^= uint16_t(t);
        k2 = uint16_t(k2 - (t >> 16));
        k0 ^= k2;
        // k3 is rotated right by one bit, XORed with k1, and then rotated right once more.
        k3 = uint16_t(((k3 >> 1) | (k3 << 15)) ^ k1);
        k3 = uint16_t((k3 >> 1) | (k3 << 15));
        k0 ^= k3;
        data[i] ^= uint8_t(k0 >> 8);
    }
    key_[0] = k0;
    key_[1] = k1;
    key_[2] = k2;
    key_[3] = k3;
}

}  // namespace urar
