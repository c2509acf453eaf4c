// Truncated, bit-flipped and forged archives fail cleanly: no crash, no
// over-read (the sanitizer build checks), never wrong bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Crc32.h"
#include "FixtureTable.h"
#include "RarArchive.h"
#include "RarWriter.h"

namespace {

// Builds the byte vector from the whole stream. A path that cannot be opened yields an empty
// vector, which the fixture test rejects with its emptiness assertion.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Extracts every entry; whatever comes out must carry its header's CRC.
// Returns how many entries came out.
int extractAll(const std::vector<uint8_t>& bytes, const char* password) {
    urar::RarArchive rar;
    // A buffer refused at opening counts as zero good entries and checks nothing more, because
    // refusing the whole archive is an acceptable outcome for hostile input.
    if (!rar.openMemory(bytes.data(), bytes.size())) return 0;
    int good = 0;
    for (size_t i = 0; i < rar.entries().size(); ++i) {
        uint8_t* out = nullptr;
        uint64_t size = 0;
        // Both branches are checked. Success must give a buffer of exactly unpSize bytes whose CRC
        // matches the header. Failure must leave out null and size zero, so partial output never
        // reaches the caller.
        if (rar.extract(i, password, &out, &size)) {
            EXPECT_NE(out, nullptr);
            EXPECT_EQ(size, rar.entries()[i].unpSize);
            EXPECT_EQ(urar::crc32(0, out, size_t(size)), rar.entries()[i].crc);
            std::free(out);
            ++good;
        } else {
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(size, 0u);
        }
    }
    return good;
}

// Re-seals a file header's CRC after a field was forged.
void resealFileHeader(std::vector<uint8_t>& v, size_t at) {
    // The header size is read little-endian from bytes 5 and 6. The CRC covers the header from
    // byte 2 to its end, and only its low 16 bits are stored in bytes 0 and 1. For example, a
    // 32-byte header at 20 gets a CRC over the 30 bytes from 22.
    size_t headSize = v[at + 5] | v[at + 6] << 8;
    uint32_t crc = urar::crc32(0, v.data() + at + 2, headSize - 2);
    v[at] = uint8_t(crc);
    v[at + 1] = uint8_t(crc >> 8);
}

// Two entries under password "pw". The second name carries a folder with a backslash separator.
std::vector<uint8_t> smallArchive() {
    urar::RarWriter w("pw");
    std::string a(40, 'a'), b = "second entry";
    w.add("a.txt", a.data(), a.size());
    w.add("sub\\b.txt", b.data(), b.size());
    return w.bytes();
}

TEST(HostileArchive, EveryTruncationFailsOrGivesGoodEntries) {
    std::vector<uint8_t> full = smallArchive();
    // The intact archive must yield both entries first, so the truncated runs below are known to
    // start from a good archive.
    ASSERT_EQ(extractAll(full, "pw"), 2);
    // Every proper prefix is tried, from empty up to one byte short. The return value is ignored
    // because extractAll's expectations do the checking.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + n);
        extractAll(cut, "pw");
    }
}

TEST(HostileArchive, EveryBitFlipFailsOrGivesGoodEntries) {
    std::vector<uint8_t> full = smallArchive();
    // Eight single-bit flips per byte, so an archive of N bytes is tried in 8·N variants.
    for (size_t i = 0; i < full.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> v = full;
            v[i] ^= uint8_t(1 << bit);
            extractAll(v, "pw");
        }
    }
}

TEST(HostileArchive, CompressedFixturesSurviveCorruption) {
    // Flip bytes inside the packed data of real compressed entries.
    for (const char* name : {"test_v2.rar", "Rar15.rar", "test_v2solid5.rar", "BoatModernEnglish-audio-text-unpack20.rar",
                             "derived-methods-crypt20.rar"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> full = readFile(fixturePath(name));
        ASSERT_FALSE(full.empty());
        // The seed is fixed, so the same offsets are corrupted on every run and failures
        // reproduce.
        uint32_t x = 12345;
        for (int round = 0; round < 40; ++round) {
            std::vector<uint8_t> v = full;
            // Rounds cycle through 1, 2, 3 and 4 corrupted bytes.
            for (int k = 0; k < 1 + round % 4; ++k) {
                x = x * 1103515245u + 12345u;
                // Offsets start at 20, leaving the first 20 bytes untouched. For a 1000-byte file,
                // `at` falls in 20..999.
                size_t at = 20 + (x >> 8) % (v.size() - 20);
                // The XOR mask ranges over 1..255 and is never zero, so the chosen byte always
                // changes.
                v[at] ^= uint8_t(1 + (x >> 3) % 255);
            }
            extractAll(v, "password");
        }
        // Truncated in the middle of the data.
        for (size_t frac : {2u, 3u, 5u}) extractAll(std::vector<uint8_t>(full.begin(), full.begin() + full.size() / frac), "password");
    }
}

TEST(HostileArchive, ForgedSizesAreRefusedBeforeAllocating) {
    struct Forgery {
        const char* what;
        size_t offset;  // within the first file header
        uint32_t value;
        // Only the low byteCount bytes of value are written, little-endian.
        int byteCount;
    };
    // First file header starts at 20: PACK_SIZE at +7, UNP_SIZE at +11, METHOD +25, NAME_SIZE +26.
    const Forgery forgeries[] = {
        {"stored entry larger than its data", 11, 0xFFFFFFF0u, 4},
        {"compressed entry of absurd ratio", 11, 0xFFFFFFF0u, 4},
        {"data past the end of the file", 7, 0x7FFFFFFFu, 4},
        {"name longer than the header", 26, 0xFFFF, 2},
        {"unknown method", 25, 0x39, 1},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        std::vector<uint8_t> v = smallArchive();
        // This case also rewrites the method byte at +25. That is the only thing setting it apart
        // from the first forgery, which forges the same field with the same value.
        if (std::strcmp(f.what, "compressed entry of absurd ratio") == 0) v[20 + 25] = 0x35;
        for (int i = 0; i < f.byteCount; ++i) v[20 + f.offset + i] = uint8_t(f.value >> (8 * i));
        // Resealing makes the header pass its CRC check, so the reader has to reject the forged
        // field itself.
        resealFileHeader(v, 20);
        urar::RarArchive rar;
        ASSERT_TRUE(rar.openMemory(v.data(), v.size()));
        // A header rejected while listing leaves no entries, which also counts as a refusal.
        if (rar.entries().empty()) continue;  // header refused outright
        ASSERT_EQ(rar.entries()[0].name, "a.txt");
        uint8_t* out = nullptr;
        uint64_t size = 0;
        // Extraction must fail and leave out null, so no buffer comes back for the forged size.
        EXPECT_FALSE(rar.extract(0, "pw", &out, &size));
        EXPECT_EQ(out, nullptr);
    }
}

TEST(HostileArchive, UnsupportedFormatsAreRefused) {
    const std::vector<uint8_t> rar5 = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00, 0x33, 0x92, 0xB5, 0xE5, 0x0A, 0x01};
    const std::vector<uint8_t> rar14 = {0x52, 0x45, 0x7E, 0x5E, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> noise(64, 0x52);
    // Each buffer must be refused at opening: two signatures other than the one smallArchive
    // writes, and 64 repeated bytes.
    for (const auto* v : {&rar5, &rar14, &noise}) {
        urar::RarArchive rar;
        EXPECT_FALSE(rar.openMemory(v->data(), v->size()));
    }
    urar::RarArchive missing;
    EXPECT_FALSE(missing.open("/nonexistent/zambomelon.rar"));
    // Opening must fail both for a path that does not exist and for a directory.
    EXPECT_FALSE(missing.open("/tmp"));  // a folder is not an archive
}

TEST(HostileArchive, EncryptedRar3EntriesAreRefused) {
    // A stored, encrypted entry labelled with unpack version 29 (AES): not ours to read.
    std::vector<uint8_t> v = smallArchive();
    // Byte +24 is set to 29, and the header is resealed so that only this field differs.
    v[20 + 24] = 29;
    resealFileHeader(v, 20);
    urar::RarArchive rar;
    ASSERT_TRUE(rar.openMemory(v.data(), v.size()));
    uint8_t* out = nullptr;
    uint64_t size = 0;
    EXPECT_FALSE(rar.extract(0, "pw", &out, &size));
}

TEST(HostileArchive, BadHeaderCrcEndsTheListing) {
    std::vector<uint8_t> v = smallArchive();
    // 20 bytes come before the first header, which is 32 bytes, followed by the 5-byte name
    // "a.txt" and the 40 data bytes padded to 48, so second is 105. The assertion guards this
    // arithmetic.
    size_t second = 20 + 32 + 5 + 48;  // header + name + padded data of the first entry
    ASSERT_EQ(v[second + 2], 0x74);
    // Flipping one bit inside the second header breaks its CRC.
    v[second + 10] ^= 1;
    urar::RarArchive rar;
    ASSERT_TRUE(rar.openMemory(v.data(), v.size()));
    // The listing stops at the bad header, but the first entry still extracts.
    ASSERT_EQ(rar.entries().size(), 1u);
    EXPECT_EQ(extractAll(v, "pw"), 1);
}

}  // namespace
