// Archives of our writer: byte for byte as RAR writes them, read back by our
// reader and by unar.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FixtureTable.h"
#include "RarArchive.h"
#include "RarWriter.h"
#include "urarlib.h"

namespace {

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string, which the
// fixture test checks for.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh directory under /tmp for one test, removed with everything in it when the object goes
// out of scope.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/zambomelon-rar-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// The seven entries of the derived fixtures.
std::vector<std::pair<std::string, std::string>> derivedEntries() {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "line %04d: the quick brown fox jumps over the lazy dog\r\n", i);
        text += line;
    }
    // Byte i is (7i + 3) mod 256, so byte 0 is 3 and byte 37 is 6; 4099 bytes are 256 blocks of 16
    // plus 3.
    std::string bytes(4099, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((7 * i + 3) % 256);
    auto counting = [](size_t n) {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i) s[i] = char(i);
        return s;
    };
    // The sizes 0, 1, 15, 16 and 17 sit around the 16-byte block of the RAR 2.0 cipher, and names
    // use backslash as the separator, as they are stored.
    return {{"EMPTY.BIN", ""},           {"ONE.BIN", "A"},          {"FIFTEEN.BIN", counting(15)},
            {"SIXTEEN.BIN", counting(16)}, {"SEVNTEEN.BIN", counting(17)}, {"DATA\\TEXT.TXT", text},
            {"DATA\\BYTES.BIN", bytes}};
}

// Each fixture is rebuilt from the same seven entries and compared whole. One password has odd
// length, and the other, 40 bytes long, spans three 16-byte blocks in the key set-up.
TEST(RarWriter, ReproducesTheDerivedArchivesByteForByte) {
    const std::pair<const char*, const char*> archives[] = {
        {"derived-stored-crypt20-oddpw.rar", "Secret7"},
        {"derived-stored-crypt20-longpw.rar", "a much longer pass phrase, 41 characters"},
    };
    for (const auto& a : archives) {
        SCOPED_TRACE(a.first);
        urar::RarWriter w(a.second, 0x5822645C);
        for (const auto& e : derivedEntries()) ASSERT_TRUE(w.add(e.first, e.second.data(), e.second.size()));
        std::string expected = readFile(fixturePath(a.first));
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(std::string(w.bytes().begin(), w.bytes().end()) == expected);
    }
}

TEST(RarWriter, RoundTripsEverySize) {
    TempDir dir;
    const size_t sizes[] = {0, 1, 15, 16, 17, 65537, 5u << 20};
    for (const char* password : {"clave de prueba", ""}) {
        SCOPED_TRACE(password);
        urar::RarWriter w(password);
        std::vector<std::string> contents;
        for (size_t n : sizes) {
            std::string s(n, '\0');
            // Each size seeds its own generator, and each byte is the top eight bits of the next
            // state x * 1103515245 + 12345, modulo 2^32.
            uint32_t x = uint32_t(n) * 2654435761u + 1;
            for (char& c : s) c = char((x = x * 1103515245u + 12345u) >> 24);
            contents.push_back(s);
            ASSERT_TRUE(w.add("dir\\e" + std::to_string(n) + ".bin", s.data(), s.size()));
        }
        std::string path = dir.path + "/round.rar";
        ASSERT_TRUE(w.save(path));
        for (size_t i = 0; i < contents.size(); ++i) {
            std::string name = "dir\\e" + std::to_string(sizes[i]) + ".bin";
            void* data = nullptr;
            // Preset to a non-zero value, so the check below shows it was overwritten, also for
            // the empty entry.
            unsigned long size = 99;
            ASSERT_TRUE(urarlib_get(&data, &size, name.c_str(), path.c_str(), password)) << name;
            ASSERT_NE(data, nullptr);  // even for an empty entry
            EXPECT_EQ(size, contents[i].size());
            EXPECT_TRUE(std::string(static_cast<char*>(data), size) == contents[i]) << name;
            std::free(data);
        }
    }
}

// The reader takes both the name length and the header size from 16-bit fields, so a 70000-byte
// name cannot be stored while a 1000-byte one can; an empty name is refused too.
TEST(RarWriter, RefusesNamesThatCannotBeStored) {
    urar::RarWriter w("x");
    EXPECT_FALSE(w.add("", "a", 1));
    EXPECT_FALSE(w.add(std::string(70000, 'n'), "a", 1));
    EXPECT_TRUE(w.add(std::string(1000, 'n'), "a", 1));
}

// Skipped when unar is not on the PATH; the archive is extracted into out under the temporary
// directory.
TEST(RarWriter, UnarReadsOurArchives) {
    if (std::system("command -v unar >/dev/null 2>&1") != 0) GTEST_SKIP() << "unar is not installed";
    TempDir dir;
    urar::RarWriter w("Zambo melon 2");
    auto entries = derivedEntries();
    for (const auto& e : entries) ASSERT_TRUE(w.add(e.first, e.second.data(), e.second.size()));
    ASSERT_TRUE(w.save(dir.path + "/ours.rar"));
    std::string cmd = "cd '" + dir.path + "' && unar -q -f -D -p 'Zambo melon 2' -o out ours.rar >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const auto& e : entries) {
        std::string rel = e.first;
        // Stored names use backslashes, while the extracted files lie in subdirectories.
        for (char& c : rel)
            if (c == '\\') c = '/';
        std::string path = dir.path + "/out/" + rel;
        struct stat st;
        // Checked first, so a missing file fails with its path rather than as a mismatch against
        // an empty read.
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_TRUE(readFile(path) == e.second) << rel;
    }
}

}  // namespace
