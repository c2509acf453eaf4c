// A fuzz target's entry run once over each file named on the command line,
// for builds without libFuzzer: the regression inputs are replayed by the
// tests of every build.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    // Read first: a target may change the working folder.
    std::vector<std::vector<char>> entradas;
    for (int i = 1; i < argc; i++) {
        std::ifstream f(argv[i], std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "No se puede leer %s\n", argv[i]);
            return 1;
        }
        entradas.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    LLVMFuzzerInitialize(&argc, &argv);
    for (const std::vector<char>& e : entradas)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(e.data()), e.size());
    std::fprintf(stderr, "%zu entradas sin fallos\n", entradas.size());
    return 0;
}
