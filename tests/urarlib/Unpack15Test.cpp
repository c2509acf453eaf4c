// The unpack-1.5 decoder on its own: solid chains, empty entries and
// damaged streams, using the packed streams of the real archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BitReader.h"
#include "Crc32.h"
#include "FixtureTable.h"
#include "RarArchive.h"
#include "Unpack15.h"
#include "Window.h"

namespace {

struct Packed {
    std::vector<uint8_t> data;  // packed bytes, without the reader's padding
    uint64_t unpSize = 0;
    uint32_t crc = 0;
};

Packed loadPacked(const char* archive, const char* name) {
    Packed p;
    std::string path = fixturePath(archive);
    urar::RarArchive rar;
    if (!rar.open(path.c_str())) return p;
    long i = rar.find(name);
    if (i < 0) return p;
    const urar::RarEntry& e = rar.entries()[size_t(i)];
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (e.dataOffset + e.packSize > file.size()) return p;
    p.data.assign(file.begin() + long(e.dataOffset), file.begin() + long(e.dataOffset + e.packSize));
    p.unpSize = e.unpSize;
    p.crc = e.crc;
    return p;
}

// Decodes one entry of the current chain into out (resized to unpSize).
bool decodeEntry(urar::Unpack15& dec, urar::Window& win, const uint8_t* data, size_t size, uint64_t unpSize,
                 bool solid, std::vector<uint8_t>& out) {
    std::vector<uint8_t> buf(data, data + size);
    buf.resize(size + urar::BitReader::kPadding, 0);
    out.assign(size_t(unpSize), 0);
    win.startEntry(out.data(), unpSize);
    urar::BitReader in(buf.data(), size);
    bool ok = dec.decode(in, win, unpSize, solid);
    win.flush();
    return ok && win.produced() >= unpSize;
}

// Decodes a stream as the first entry of a new chain.
bool decodeFresh(const std::vector<uint8_t>& data, uint64_t unpSize, std::vector<uint8_t>& out) {
    urar::Unpack15 dec;
    urar::Window win;
    win.startChain();
    return decodeEntry(dec, win, data.data(), data.size(), unpSize, false, out);
}

struct Source {
    const char* archive;
    const char* name;
};

const Source kSources[] = {
    {"Rar15.rar", "EXE\\TEST.EXE"},
    {"Rar15.rar", "JPG\\TEST.JPG"},
    {"Rar15.rar", "TECT.TXT"},
    {"BoatModernEnglish-regular-unpack15-win.rar", "BoatModernEnglish.wav"},
};

TEST(Unpack15, EmptyEntryReadsNothing) {
    const uint8_t garbage[8 + urar::BitReader::kPadding] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (size_t size : {size_t(0), size_t(8)}) {
        for (bool solid : {false, true}) {
            urar::Unpack15 dec;
            urar::Window win;
            win.startChain();
            win.startEntry(nullptr, 0);
            urar::BitReader in(garbage, size);
            EXPECT_TRUE(dec.decode(in, win, 0, solid)) << size << solid;
            EXPECT_EQ(win.produced(), 0u);
            EXPECT_EQ(in.bytesLeft(), size);
        }
    }
}

// A stream cut where the decoder is about to read a flags byte at a byte
// boundary (outside stream mode and repeat runs) is exactly what a solid
// archive stores for the next entry, so each piece must decode as the next
// entry of a chain and the pieces together give the whole file.
struct SolidCut {
    size_t packedAt;
    uint64_t unpackedAt;
};

struct SolidCase {
    Source source;
    std::vector<SolidCut> cuts;
};

TEST(Unpack15, SolidChainCarriesTheStateAcrossEntries) {
    const SolidCase cases[] = {
        // Long lengths (L2 code) and toggled short-match codes carried over.
        {{"Rar15.rar", "EXE\\TEST.EXE"}, {{8163, 17517}, {17382, 36189}}},
        // The literal run counter is at its stream-mode threshold at the cut.
        {{"Rar15.rar", "JPG\\TEST.JPG"}, {{1756, 3219}}},
        // A cut right after the first flags bytes, and one deep into the text.
        {{"Rar15.rar", "TECT.TXT"}, {{34, 42}, {1621, 9622}}},
        // Audio: literals far down their list (longest literal codes) and
        // toggled short-match codes carried over.
        {{"BoatModernEnglish-regular-unpack15-win.rar", "BoatModernEnglish.wav"}, {{8151, 12744}, {28866, 36014}}},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.source.name);
        Packed p = loadPacked(c.source.archive, c.source.name);
        ASSERT_FALSE(p.data.empty());

        std::vector<SolidCut> bounds{{0, 0}};
        bounds.insert(bounds.end(), c.cuts.begin(), c.cuts.end());
        bounds.push_back({p.data.size(), p.unpSize});

        urar::Unpack15 dec;
        urar::Window win;
        win.startChain();
        std::vector<uint8_t> whole, piece;
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            const SolidCut& from = bounds[i];
            const SolidCut& to = bounds[i + 1];
            bool solid = i > 0;
            ASSERT_TRUE(decodeEntry(dec, win, p.data.data() + from.packedAt, to.packedAt - from.packedAt,
                                    to.unpackedAt - from.unpackedAt, solid, piece))
                << "piece " << i;
            whole.insert(whole.end(), piece.begin(), piece.end());
            // An empty entry in the chain leaves the state alone.
            ASSERT_TRUE(decodeEntry(dec, win, nullptr, 0, 0, true, piece));
        }
        EXPECT_EQ(urar::crc32(0, whole.data(), whole.size()), p.crc);

        // The last piece means something else to a decoder that starts afresh.
        const SolidCut& last = bounds[bounds.size() - 2];
        std::vector<uint8_t> tail(p.data.begin() + long(last.packedAt), p.data.end());
        bool ok = decodeFresh(tail, p.unpSize - last.unpackedAt, piece);
        EXPECT_FALSE(ok && std::equal(piece.begin(), piece.end(), whole.begin() + long(last.unpackedAt)));
    }
}

TEST(Unpack15, NonSolidEntryForgetsThePreviousOne) {
    // Every source leaves a different adaptive state behind; the next
    // non-solid entry must still decode as if the decoder were new.
    urar::Unpack15 dec;
    urar::Window win;
    std::vector<uint8_t> out;
    for (int round = 0; round < 2; ++round) {
        for (const Source& s : kSources) {
            SCOPED_TRACE(s.name);
            Packed p = loadPacked(s.archive, s.name);
            ASSERT_FALSE(p.data.empty());
            win.startChain();
            ASSERT_TRUE(decodeEntry(dec, win, p.data.data(), p.data.size(), p.unpSize, false, out));
            EXPECT_EQ(urar::crc32(0, out.data(), out.size()), p.crc);
        }
    }
}

TEST(Unpack15, TruncatedStreamsFail) {
    // Each cut leaves far more output undone than the few zero bytes the
    // reader tolerates past the end could produce.
    const double keep[] = {0.0, 0.001, 0.25, 0.5};
    for (const Source& s : kSources) {
        SCOPED_TRACE(s.name);
        Packed p = loadPacked(s.archive, s.name);
        ASSERT_FALSE(p.data.empty());
        std::vector<uint8_t> out;
        ASSERT_TRUE(decodeFresh(p.data, p.unpSize, out));
        for (double k : keep) {
            std::vector<uint8_t> cut(p.data.begin(), p.data.begin() + long(double(p.data.size()) * k));
            EXPECT_FALSE(decodeFresh(cut, p.unpSize, out)) << k;
        }
    }
}

TEST(Unpack15, DamagedStreamsNeverDecodeToTheRightBytes) {
    // Single flipped bits all over each stream, and streams of noise: the
    // decoder must stop cleanly (the sanitizer build checks memory) and a
    // flip must never go unnoticed.
    std::vector<uint8_t> out;
    for (const Source& s : kSources) {
        SCOPED_TRACE(s.name);
        Packed p = loadPacked(s.archive, s.name);
        ASSERT_FALSE(p.data.empty());
        size_t bits = p.data.size() * 8;
        size_t step = bits / 300 + 1;
        for (size_t bit = 3; bit < bits; bit += step) {
            std::vector<uint8_t> damaged = p.data;
            damaged[bit / 8] ^= uint8_t(0x80 >> (bit % 8));
            bool ok = decodeFresh(damaged, p.unpSize, out);
            EXPECT_FALSE(ok && urar::crc32(0, out.data(), out.size()) == p.crc) << "bit " << bit;
        }
    }
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> noise(size_t(round * 37 % 1500));
        for (uint8_t& b : noise) {
            seed = seed * 1103515245u + 12345u;
            b = uint8_t(seed >> 23);
        }
        EXPECT_FALSE(decodeFresh(noise, 70000, out)) << round;
    }
}

}  // namespace
