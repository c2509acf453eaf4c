// Decoded samples kept by their bytes: the same bytes decode once, other
// bytes and a switched-off memory decode anew, a failure is never kept.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Ayudas.h"
#include "RecuerdoSonidos.h"

using namespace ayudas;

namespace {

class RecuerdoSonidosTest : public ::testing::Test {
protected:
    // Audio is opened before the memory is switched on because SDL_mixer decodes samples into the
    // opened device's format.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
        RecuerdoSonidos::activar();
    }
    // Undoes SetUp in reverse order.
    void TearDown() override {
        RecuerdoSonidos::desactivar();
        Mix_CloseAudio();
        SDL_Quit();
    }
    // The stream reads the string's own bytes, so the string must outlive the load.
    static Mix_Chunk* cargar(const std::string& bytes) {
        return RecuerdoSonidos::cargar(SDL_RWFromConstMem(bytes.data(), int(bytes.size())));
    }
    // Copies the alen bytes of decoded samples so that two chunks are compared by content rather
    // than by pointer; c must not be null.
    static std::string muestras(const Mix_Chunk* c) { return std::string(reinterpret_cast<char*>(c->abuf), c->alen); }
};

TEST_F(RecuerdoSonidosTest, TheSameBytesShareOneDecodingAndOtherBytesGetTheirOwn) {
    const std::string a = wav(4000);
    // XOR with 0x55 always changes the byte, so b differs from a in exactly one byte near its end.
    std::string b = a;  // one sample's byte differs
    b[b.size() - 2] = char(b[b.size() - 2] ^ 0x55);
    Mix_Chunk* primero = cargar(a);
    Mix_Chunk* segundo = cargar(a);
    Mix_Chunk* tercero = cargar(a);
    Mix_Chunk* otro = cargar(b);
    ASSERT_TRUE(primero && segundo && tercero && otro);
    // In SDL_mixer, allocated 1 means Mix_FreeChunk frees abuf; 0 means the chunk only borrows it.
    EXPECT_EQ(primero->allocated, 1) << "the first load decodes";
    EXPECT_EQ(segundo->allocated, 0) << "a load of the same bytes points at the kept samples";
    EXPECT_EQ(segundo->abuf, tercero->abuf);
    EXPECT_EQ(muestras(segundo), muestras(primero));
    EXPECT_NE(muestras(otro), muestras(primero));
    EXPECT_EQ(otro->allocated, 1);
    // The shared chunks have allocated 0, so freeing them leaves the kept samples in place for the
    // others.
    for (Mix_Chunk* c : {primero, segundo, tercero, otro}) Mix_FreeChunk(c);
}

TEST_F(RecuerdoSonidosTest, SwitchedOffOrFailingEveryLoadDecodes) {
    const std::string a = wav(3000);
    Mix_Chunk* kept = cargar(a);
    RecuerdoSonidos::desactivar();
    Mix_Chunk* again = cargar(a);
    ASSERT_TRUE(kept && again);
    EXPECT_EQ(again->allocated, 1);
    EXPECT_EQ(muestras(again), muestras(kept));

    RecuerdoSonidos::activar();
    // Sixty-four 'x' bytes are not a sound file. Loading them twice checks that a failure is not
    // kept: the second load must fail and report again.
    const std::string roto(64, 'x');
    for (int vez = 0; vez < 2; vez++) {
        // Clearing first ensures a non-empty error comes from this load.
        SDL_ClearError();
        EXPECT_EQ(cargar(roto), nullptr);
        EXPECT_STRNE(SDL_GetError(), "") << "the decoder's reason, each time";
    }
    Mix_FreeChunk(kept);
    Mix_FreeChunk(again);
}

}  // namespace
