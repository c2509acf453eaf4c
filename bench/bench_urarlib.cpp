// Extraction throughput of the RAR layer: a large stored encrypted entry,
// the large compressed entries of the real archives, and a load of many
// small entries by name, as the game's common load does.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RarArchive.h"
#include "RarWriter.h"
#include "urarlib.h"

namespace {

// The same password both writes the generated archives and reads them back.
const char* kPassword = "clave de banco";

// Generated archives stay here, so that other tools can be timed on them.
std::string benchDir() {
    struct stat st;
    // Uses /dev/shm, a memory-backed file system on Linux, when it exists, and /tmp otherwise; an
    // already existing folder makes mkdir fail harmlessly.
    std::string dir = (stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp");
    dir += "/zambomelon-bench";
    mkdir(dir.c_str(), 0755);
    return dir;
}

std::string noise(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    // Each byte takes one linear congruential step and keeps bits 23 to 30 of the new seed, so the
    // same seed always gives the same bytes.
    for (char& c : s) c = char((seed = seed * 1103515245u + 12345u) >> 23);
    return s;
}

const std::string& storedArchive() {
    static std::string path;
    // The archive is built on the first call only; later calls return the cached path.
    if (path.empty()) {
        urar::RarWriter w(kPassword);
        std::string big = noise(20u << 20, 7);
        w.add("grande.bin", big.data(), big.size());
        path = benchDir() + "/stored20.rar";
        w.save(path);
    }
    return path;
}

const std::string& manyEntriesArchive() {
    static std::string path;
    if (path.empty()) {
        urar::RarWriter w(kPassword);
        for (int i = 0; i < 1300; ++i) {
            // Sizes run from 6000 to 10999 bytes and wrap: entry 1 gets 6037 bytes, entry 136 gets
            // 6000 + 5032 % 5000 = 6032. The seed i makes each entry's bytes differ.
            std::string s = noise(6000 + (i * 37) % 5000, uint32_t(i));
            // The backslash name must match the one BM_Load1300Entries rebuilds, or its lookup
            // fails and the benchmark stops.
            w.add("sprites\\s" + std::to_string(i) + ".zimp", s.data(), s.size());
        }
        path = benchDir() + "/many1300.rar";
        w.save(path);
    }
    return path;
}

void extract(benchmark::State& state, const std::string& archive, const char* entry, const char* password) {
    uint64_t bytes = 0;
    for (auto _ : state) {
        void* data = nullptr;
        unsigned long size = 0;
        // Each pass gets a new buffer, which is freed inside the loop, so memory use stays flat
        // across iterations.
        if (!urarlib_get(&data, &size, entry, archive.c_str(), password)) {
            state.SkipWithError("extraction failed");
            return;
        }
        benchmark::DoNotOptimize(data);
        std::free(data);
        bytes += size;
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_StoredEncrypted20MiB(benchmark::State& state) { extract(state, storedArchive(), "grande.bin", kPassword); }
BENCHMARK(BM_StoredEncrypted20MiB)->Unit(benchmark::kMillisecond);

void BM_Load1300Entries(benchmark::State& state) {
    const std::string& archive = manyEntriesArchive();
    uint64_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1300; ++i) {
            // The name is built exactly as in manyEntriesArchive.
            std::string name = "sprites\\s" + std::to_string(i) + ".zimp";
            void* data = nullptr;
            unsigned long size = 0;
            if (!urarlib_get(&data, &size, name.c_str(), archive.c_str(), kPassword)) {
                state.SkipWithError("extraction failed");
                return;
            }
            std::free(data);
            bytes += size;
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_Load1300Entries)->Unit(benchmark::kMillisecond);

struct FixtureCase {
    const char* label;
    const char* archive;
    const char* entry;
    const char* password;
};

// The labels become benchmark names and, with '/' turned into '-', the names of the replicated
// archive files.
const FixtureCase kFixtureCases[] = {
    {"unpack15/exe", "Rar15.rar", "EXE\\TEST.EXE", nullptr},
    {"unpack15/jpg", "Rar15.rar", "JPG\\TEST.JPG", nullptr},
    {"unpack15/wav", "BoatModernEnglish-regular-unpack15-win.rar", "BoatModernEnglish.wav", nullptr},
    {"unpack20/exe", "Rar2.rar", "exe\\test.exe", nullptr},
    {"unpack20/jpg", "Rar2.rar", "jpg\\test.jpg", nullptr},
    {"unpack20/wav", "BoatModernEnglish-regular-unpack20.rar", "BoatModernEnglish.wav", nullptr},
    {"unpack20/audio-wav", "BoatModernEnglish-audio-text-unpack20.rar", "BoatModernEnglish.wav", nullptr},
    {"unpack20/m5", "test_v2.rar", "p5.bin", nullptr},
    {"unpack20/audio-3ch", "test_v2.rar", "pMM.bin", nullptr},
    {"unpack20/m5-crypt20", "derived-methods-crypt20.rar", "p5.bin", "password"},
    {"unpack20/solid", "test_v2solid5.rar", "p5_solid.bin", nullptr},
};

// For timing other extractors, whose start-up would hide the extraction of
// one small entry: an archive holding the entry's block many times over
// (about 8 MiB of output in all), with a note of the count.
void writeReplicated(const FixtureCase& c, const std::string& path) {
    urar::RarArchive rar;
    // A negative index, whether from a missing entry or an archive that did not open, leads to no
    // replica.
    long i = rar.open(path.c_str()) ? rar.find(c.entry) : -1;
    // Nothing is written for an entry marked continuesSolid.
    if (i < 0 || rar.entries()[size_t(i)].continuesSolid()) return;
    const urar::RarEntry& e = rar.entries()[size_t(i)];
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The block runs from the entry's header to the end of its packed data.
    std::string block = all.substr(size_t(e.headerOffset), size_t(e.dataOffset + e.packSize - e.headerOffset));
    // The copies add up to about 8 MiB of output. An entry of 100000 bytes gives 8388608 / 100000
    // = 83 copies; a zero-size entry counts as one byte, and at least one copy is always written.
    size_t copies = std::max<size_t>(1, (8u << 20) / std::max<uint64_t>(e.unpSize, 1));
    std::string label = c.label;
    for (char& ch : label)
        if (ch == '/') ch = '-';
    std::string base = benchDir() + "/rep-" + label;
    std::ofstream out(base + ".rar", std::ios::binary);
    out << all.substr(0, 20);  // signature and main header
    for (size_t k = 0; k < copies; ++k) out << block;
    // The note holds the copy count and the unpacked size, so an outside tool's time can be
    // divided per entry.
    std::ofstream(base + ".txt") << copies << " " << e.unpSize << "\n";
}

// Runs from a static initializer, so every fixture is registered before BENCHMARK_MAIN reads its
// flags.
int registerFixtures() {
    for (const FixtureCase& c : kFixtureCases) {
        std::string path = std::string(FIXTURES_RAR_DIR) + "/" + c.archive;
        writeReplicated(c, path);
        // The lambda captures path by value because the local string ends with the loop iteration.
        benchmark::RegisterBenchmark((std::string("BM_Fixture/") + c.label).c_str(),
                                     [path, c](benchmark::State& s) { extract(s, path, c.entry, c.password); })
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}
// The value exists only to make registerFixtures run at start-up.
const int registered = registerFixtures();

}  // namespace

BENCHMARK_MAIN();
