// Unpack20 on hand-built bit streams: tables carried to the next solid entry
// by the end-of-entry look-ahead, one-channel audio blocks, and corrupt
// streams that must fail cleanly.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BitReader.h"
#include "Crc32.h"
#include "Unpack20.h"
#include "Window.h"

namespace {

constexpr size_t kMainSymbols = 298;
constexpr size_t kDistSymbols = 48;
constexpr size_t kLenSymbols = 28;
constexpr size_t kAudioSymbols = 257;
constexpr int kNewTables = 269;       // LZ mode: a table block follows
constexpr int kNewAudioTables = 256;  // audio mode: a table block follows

enum Code : size_t { kMain = 0, kDist = 1, kLen = 2 };
using Lengths = std::vector<std::pair<int, int>>;  // symbol, code length

// Code lengths of one table block: LZ (main, distance and repeat-length
// codes) or audio (one code per channel).
struct Tables {
    bool audio = false;
    std::vector<std::vector<uint8_t>> codes;
};

std::vector<uint8_t> lengthsOf(size_t symbols, const Lengths& given) {
    std::vector<uint8_t> v(symbols, 0);
    for (auto [sym, len] : given) v.at(size_t(sym)) = uint8_t(len);
    return v;
}

Tables lz(const Lengths& main, const Lengths& dist = {}, const Lengths& len = {}) {
    return {false, {lengthsOf(kMainSymbols, main), lengthsOf(kDistSymbols, dist), lengthsOf(kLenSymbols, len)}};
}

// Audio channels whose 257 symbols all get 9-bit codes.
Tables audio(int channels) {
    return {true, std::vector<std::vector<uint8_t>>(size_t(channels), std::vector<uint8_t>(kAudioSymbols, 9))};
}

// Writes a packed stream most significant bit first, and Huffman-codes
// symbols with the canonical codes of the tables in use.
class StreamWriter {
public:
    StreamWriter& bits(uint32_t value, unsigned n) {
        for (unsigned i = n; i-- > 0;) {
            if (bitCount_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= uint8_t(0x80 >> (bitCount_ % 8));
            ++bitCount_;
        }
        return *this;
    }

    // A table block that does not build on earlier lengths. Its bit-length
    // code gives symbols 0..18 five bits each, so length k is written as k.
    StreamWriter& tables(const Tables& t) {
        bits(t.audio ? 2 : 0, 2);
        if (t.audio) bits(uint32_t(t.codes.size() - 1), 2);
        for (int i = 0; i < 19; ++i) bits(5, 4);
        for (const auto& code : t.codes)
            for (uint8_t len : code) bits(len, 5);
        return use(t);
    }

    // Codes symbols with these tables without writing them (a solid entry
    // that relies on tables sent earlier).
    StreamWriter& use(const Tables& t) {
        codes_.clear();
        for (const auto& lengths : t.codes) codes_.push_back(canonical(lengths));
        return *this;
    }

    StreamWriter& sym(int s, size_t code = kMain) {
        auto [value, len] = codes_.at(code).at(size_t(s));
        EXPECT_NE(len, 0u) << "symbol " << s << " has no code";
        return bits(value, len);
    }

    StreamWriter& text(const std::string& s) {
        for (unsigned char ch : s) sym(ch);
        return *this;
    }

    size_t bitCount() const { return bitCount_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    // Shorter codes first, consecutive codes by increasing symbol.
    static std::vector<std::pair<uint32_t, unsigned>> canonical(const std::vector<uint8_t>& lengths) {
        std::vector<std::pair<uint32_t, unsigned>> out(lengths.size(), {0, 0});
        uint32_t next = 0;
        for (unsigned len = 1; len < 16; ++len, next <<= 1)
            for (size_t s = 0; s < lengths.size(); ++s)
                if (lengths[s] == len) out[s] = {next++, len};
        return out;
    }

    std::vector<uint8_t> bytes_;
    size_t bitCount_ = 0;
    std::vector<std::vector<std::pair<uint32_t, unsigned>>> codes_;
};

struct Entry {
    std::vector<uint8_t> packed;
    size_t size;
};

// Decodes the entries as one solid chain into `out`; false as soon as one
// entry is rejected.
bool decodeChain(const std::vector<Entry>& entries, std::vector<std::string>& out) {
    urar::Window win;
    urar::Unpack20 unpack;
    win.startChain();
    out.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        std::vector<uint8_t> packed = entries[i].packed;
        size_t packedSize = packed.size();
        packed.resize(packedSize + urar::BitReader::kPadding, 0);
        std::string bytes(entries[i].size, '\0');
        win.startEntry(reinterpret_cast<uint8_t*>(&bytes[0]), bytes.size());
        urar::BitReader in(packed.data(), packedSize);
        bool ok = unpack.decode(in, win, bytes.size(), i > 0);
        win.flush();
        if (!ok) return false;
        out.push_back(bytes);
    }
    return true;
}

bool decodes(const std::vector<uint8_t>& packed, size_t size) {
    std::vector<std::string> out;
    return decodeChain({{packed, size}}, out);
}

const Tables kFirst = lz({{'a', 2}, {'b', 2}, {'c', 2}, {kNewTables, 2}});
const Tables kSecond = lz({{'x', 1}, {'y', 2}, {kNewTables, 2}});

TEST(Unpack20, TablesAfterTheLastSymbolServeTheNextSolidEntry) {
    const std::vector<uint8_t> lzThenLz =
        StreamWriter().tables(kFirst).text("ab").sym(kNewTables).tables(kSecond).bytes();
    const std::vector<uint8_t> lzThenAudio =
        StreamWriter().tables(kFirst).text("ab").sym(kNewTables).tables(audio(1)).bytes();
    const std::vector<uint8_t> audioThenLz =
        StreamWriter().tables(audio(1)).sym(0xFF).sym(0xFE).sym(kNewAudioTables).tables(kSecond).bytes();
    // Any other symbol after the end is read and dropped.
    const std::vector<uint8_t> otherSymbol = StreamWriter().tables(kFirst).text("ab" + std::string(48, 'c')).bytes();
    // A 269 with fewer than five bytes left, counted from the byte holding
    // its first bit, is not looked at.
    StreamWriter shortTail;
    shortTail.tables(kFirst).text("ab");
    size_t tailByte = shortTail.bitCount() / 8;
    std::vector<uint8_t> fourLeft = shortTail.sym(kNewTables).bytes();
    fourLeft.resize(tailByte + 4, 0);

    // The following entries start with symbols, coded with the tables they inherit.
    const std::vector<uint8_t> xyyx = StreamWriter().use(kSecond).text("xyyx").bytes();
    const std::vector<uint8_t> cab = StreamWriter().use(kFirst).text("cab").bytes();
    const std::vector<uint8_t> deltas = StreamWriter().use(audio(1)).sym(0xFF).sym(0xFF).sym(0xFD).bytes();

    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> expected;
    };
    // Until the predictor first adapts (after 32 bytes), an audio byte is the
    // previous byte minus the delta: 0 - 0xFF = 1, 1 - 0xFF = 2, 2 - 0xFD = 5.
    const Case cases[] = {
        {"LZ to LZ", {{lzThenLz, 2}, {xyyx, 4}}, {"ab", "xyyx"}},
        {"LZ to audio", {{lzThenAudio, 2}, {deltas, 3}}, {"ab", "\x01\x02\x05"}},
        {"audio to LZ", {{audioThenLz, 2}, {xyyx, 4}}, {"\x01\x03", "xyyx"}},
        {"other symbol", {{otherSymbol, 2}, {cab, 3}}, {"ab", "cab"}},
        {"four bytes left", {{fourLeft, 2}, {cab, 3}}, {"ab", "cab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> out;
        ASSERT_TRUE(decodeChain(c.entries, out));
        EXPECT_EQ(out, c.expected);
    }
}

// Every kind of match; zero bits decode as the literal 0, so a stream that
// lost its tail keeps producing bytes from zeros past its end.
const Tables kAllMatches = lz(
    [] {
        Lengths l;
        for (int s : {257, 261, 270}) l.push_back({s, 9});
        for (int s = 0; s < 256; ++s) l.push_back({s, 9});
        return l;
    }(),
    {{6, 6}}, {{0, 5}});

std::vector<uint8_t> allMatchesStream() {
    return StreamWriter()
        .tables(kAllMatches)
        .text("abracadabra ")
        .sym(270).sym(6, kDist).bits(3, 2)  // length 3, distance 8 + 1 + 3
        .sym(257).sym(0, kLen)              // length 2 at the same distance
        .sym(261).bits(0, 2)                // length 2, distance 1
        .text("!")
        .bytes();
}

TEST(Unpack20, EveryMatchKindDecodes) {
    std::vector<std::string> out;
    ASSERT_TRUE(decodeChain({{allMatchesStream(), 20}}, out));
    EXPECT_EQ(out[0], "abracadabra abraccc!");
}

TEST(Unpack20, StreamsCutShortFail) {
    // The reader supplies up to four bytes of zeros past the end; a longer
    // missing tail must be noticed.
    const std::vector<uint8_t> whole = allMatchesStream();
    for (size_t cut = 5; cut <= whole.size(); ++cut) {
        std::vector<uint8_t> part(whole.begin(), whole.end() - long(cut));
        EXPECT_FALSE(decodes(part, 20)) << "without the last " << cut << " bytes";
    }
}

TEST(Unpack20, CorruptStreamsFail) {
    // A table block for `onlyA` whose first three lengths come as one run,
    // then the literal 'a'.
    const Tables onlyA = lz({{'a', 1}});
    auto firstRun = [&](int runSymbol, unsigned extraBits) {
        StreamWriter w;
        w.bits(0, 2);
        for (int i = 0; i < 19; ++i) w.bits(5, 4);
        w.bits(uint32_t(runSymbol), 5).bits(0, extraBits);
        for (size_t i = 3; i < kMainSymbols + kDistSymbols + kLenSymbols; ++i) w.bits(i == 'a', 5);
        return w.use(onlyA).sym('a').bytes();
    };

    std::vector<uint8_t> cutTables = StreamWriter().tables(kFirst).bytes();
    cutTables.resize(cutTables.size() / 2);

    const Tables shortMatch = lz({{'a', 1}, {261, 1}});
    const Tables repeat = lz({{'a', 1}, {257, 1}}, {}, {{0, 1}});
    const Tables longMatch = lz({{'a', 1}, {270, 1}}, {{10, 1}});

    struct Case {
        const char* name;
        std::vector<uint8_t> packed;
        size_t size;
        bool ok;
    };
    const Case cases[] = {
        {"no data", {}, 1, false},
        {"table block cut in half", cutTables, 2, false},
        {"zero run first", firstRun(17, 3), 1, true},
        {"repeat-previous-length first", firstRun(16, 2), 1, false},
        {"main code outside the table", StreamWriter().tables(lz({{'a', 1}})).sym('a').bits(1, 1).bytes(), 2, false},
        {"audio code outside the table", StreamWriter().tables(audio(1)).bits(511, 9).bytes(), 1, false},
        // distance = 0 + 1 + extra
        {"short match one back", StreamWriter().tables(shortMatch).sym('a').sym(261).bits(0, 2).bytes(), 3, true},
        {"short match before the start", StreamWriter().tables(shortMatch).sym('a').sym(261).bits(1, 2).bytes(), 3,
         false},
        // no match yet: the remembered distances are all unset
        {"repeated distance never set", StreamWriter().tables(repeat).sym('a').sym(257).sym(0, kLen).bytes(), 3,
         false},
        // distance = 32 + 1 + extra
        {"long match before the start",
         StreamWriter().tables(longMatch).text(std::string(33, 'a')).sym(270).sym(10, kDist).bits(1, 4).bytes(), 36,
         false},
        {"long match at the start",
         StreamWriter().tables(longMatch).text(std::string(33, 'a')).sym(270).sym(10, kDist).bits(0, 4).bytes(), 36,
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(decodes(c.packed, c.size), c.ok) << c.name;
}

// One-channel audio. The expected CRCs are what unar extracts from the same
// streams; they cover several adaptations of the predictor weights.
TEST(Unpack20, OneChannelAudio) {
    std::vector<int> deltas;
    uint32_t seed = 1;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        deltas.push_back(int((seed >> 16) % 15) - 7);
    }
    auto withDeltas = [&](StreamWriter& w) {
        for (int d : deltas) w.sym(d & 0xFF);
        return w.bytes();
    };

    struct Case {
        const char* name;
        std::vector<uint8_t> packed;
        size_t size;
        uint32_t crc;
    };
    const Case cases[] = {
        {"alone", withDeltas(StreamWriter().tables(audio(1))), 300, 0xA2776552},
        // The fourth byte leaves channel 1 current; one channel restarts at 0.
        {"after three channels",
         withDeltas(StreamWriter().tables(audio(3)).sym(1).sym(2).sym(3).sym(4).sym(kNewAudioTables).tables(audio(1))),
         304, 0xC7443017},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> out;
        ASSERT_TRUE(decodeChain({{c.packed, c.size}}, out));
        EXPECT_EQ(urar::crc32(0, out[0].data(), out[0].size()), c.crc);
    }
}

}  // namespace
