// Every entry of every real archive extracts to its recorded size and CRC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Crc32.h"
#include "FixtureTable.h"
#include "RarArchive.h"
#include "urarlib.h"

namespace {

// Keeps only the file name after the last '/'. With no '/', rfind gives npos, and npos + 1 wraps
// to 0, which keeps the whole path.
std::string describe(const Fixture& f, const FixtureEntry& e) {
    return f.archive.substr(f.archive.rfind('/') + 1) + " : " + e.name;
}

TEST(Fixtures, AreThere) {
    std::vector<Fixture> all = loadFixtures();
    // Fewer than 20 archives means the directory was not found or not filled, so the test stops
    // there.
    ASSERT_GE(all.size(), 20u) << "fixtures not found in " << FIXTURES_RAR_DIR;
    for (const Fixture& f : all) EXPECT_FALSE(f.entries.empty()) << f.archive;
}

TEST(Fixtures, EveryEntryExtractsToItsCrc) {
    for (const Fixture& f : loadFixtures()) {
        for (const FixtureEntry& e : f.entries) {
            SCOPED_TRACE(describe(f, e));
            // data and size are preset to non-empty values. In the split case, this proves
            // urarlib_get itself writes null and 0 rather than leaving them unchanged.
            void* data = reinterpret_cast<void*>(1);
            unsigned long size = 123;
            int ok = urarlib_get(&data, &size, e.name.c_str(), f.archive.c_str(), f.password.c_str());
            if (e.split) {
                EXPECT_EQ(ok, 0);
                EXPECT_EQ(data, nullptr);
                EXPECT_EQ(size, 0u);
                continue;
            }
            // A failed entry is reported and skipped. There is no buffer to free.
            if (!ok || !data) {
                ADD_FAILURE() << "not extracted";
                continue;
            }
            EXPECT_EQ(size, e.size);
            EXPECT_EQ(urar::crc32(0, data, size), e.crc);
            // The buffer is released with std::free, so urarlib_get is expected to hand back
            // memory from the C allocator.
            std::free(data);
        }
    }
}

TEST(Fixtures, EncryptedEntriesFailWithAWrongPassword) {
    int checked = 0;
    for (const Fixture& f : loadFixtures()) {
        for (const FixtureEntry& e : f.entries) {
            // Entries that are not encrypted, or that have no data, are skipped, because a wrong
            // password could not affect them.
            if (!e.encrypted || e.size == 0) continue;
            SCOPED_TRACE(describe(f, e));
            // The wrong passwords include an empty one, a case change, a truncation and an
            // unrelated word.
            for (const char* wrong : {"", "Password", "passwor", "x"}) {
                void* data = nullptr;
                // size is preset to 7 so that a failure must reset it to 0.
                unsigned long size = 7;
                EXPECT_EQ(urarlib_get(&data, &size, e.name.c_str(), f.archive.c_str(), wrong), 0) << wrong;
                EXPECT_EQ(data, nullptr);
                EXPECT_EQ(size, 0u);
            }
            ++checked;
        }
    }
    // More than 20 encrypted entries must actually have been tried, so the test cannot pass
    // vacuously.
    EXPECT_GT(checked, 20);
}

TEST(Fixtures, ListingMatchesTheDescriptions) {
    for (const Fixture& f : loadFixtures()) {
        SCOPED_TRACE(f.archive);
        urar::RarArchive rar;
        ASSERT_TRUE(rar.open(f.archive.c_str()));
        std::vector<std::string> files;
        // Directories are dropped, so the archive's files, in archive order, are compared with the
        // description's order.
        for (const urar::RarEntry& e : rar.entries())
            if (!e.isDirectory()) files.push_back(e.name);
        std::vector<std::string> expected;
        for (const FixtureEntry& e : f.entries) expected.push_back(e.name);
        EXPECT_EQ(files, expected);
    }
}

TEST(Fixtures, SolidEntryNeedsItsPredecessorAndMatchesTheReference) {
    std::ifstream in(fixturePath("test_v2-etalon.bin"), std::ios::binary);
    std::string etalon((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The reference file must be 16384 bytes. Otherwise it was not found or is not the expected
    // file.
    ASSERT_EQ(etalon.size(), 16384u);
    // Each name is extracted by its own call, so each call alone must produce the full reference.
    for (const char* name : {"p5_solid.bin", "p5.bin"}) {
        void* data = nullptr;
        unsigned long size = 0;
        ASSERT_TRUE(urarlib_get(&data, &size, name, fixturePath("test_v2solid5.rar").c_str(), nullptr)) << name;
        EXPECT_EQ(std::string(static_cast<char*>(data), size), etalon) << name;
        std::free(data);
    }
}

TEST(Fixtures, NamesMatchExactlyAsStored) {
    std::string rar = fixturePath("Rar2.rar");
    // The wrong names differ in separator, case, directory part, trailing space or length. Each
    // one must fail, so a name matches only byte for byte as stored.
    for (const char* wrong : {"exe/test.exe", "EXE\\TEST.EXE", "test.exe", "exe\\test.exe ", "exe", ""}) {
        void* data = nullptr;
        unsigned long size = 0;
        EXPECT_EQ(urarlib_get(&data, &size, wrong, rar.c_str(), nullptr), 0) << wrong;
    }
}

}  // namespace
