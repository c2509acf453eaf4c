// A picture with an alpha channel put in the screen's alpha format: the
// direct byte move gives what SDL_DisplayFormatAlpha gives (format, flags,
// alpha, clip and every pixel) for each screen depth and source layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Escena.h"

using namespace escena;

namespace {

// The fixture adds nothing of its own and runs on EscenaTest's setup.
class FormatoAlphaTest : public EscenaTest {};

// One source pixel layout: a name that only shows in traces, and the four channel masks handed to
// SDL_CreateRGBSurface.
struct Disposicion {
    const char* nombre;
    Uint32 r, g, b, a;
};

TEST_F(FormatoAlphaTest, TheSameSurfaceAsSdlsConversion) {
    const Disposicion disposiciones[] = {
        {"RGBA en bytes (PNG)", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
        {"ARGB", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
        {"BGRA", 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
    };
    // Every depth is crossed with every layout and with the SRCALPHA flag set or clear, so 3 × 3 ×
    // 2 = 18 conversions are compared.
    for (int bpp : {32, 24, 16}) {
        modo(bpp);
        for (const Disposicion& d : disposiciones) {
            for (bool conAlphaSuperficie : {true, false}) {
                SCOPED_TRACE(std::to_string(bpp) + " bpp, " + d.nombre + (conAlphaSuperficie ? ", SRCALPHA" : ""));
                SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 37, 23, 32, d.r, d.g, d.b, d.a);
                ASSERT_NE(s, nullptr);
                // The seed depends only on depth and red mask, so the SRCALPHA and non-SRCALPHA
                // runs of one layout fill the same pixels and differ only in the flag.
                std::srand(unsigned(bpp + d.r));
                // Two rand() calls, one shifted into the high half and XORed with the other, vary
                // the alpha byte as well as the colour bytes.
                for (int y = 0; y < s->h; y++)
                    for (int x = 0; x < s->w; x++)
                        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                            Uint32(std::rand()) << 16 ^ Uint32(std::rand());
                // Alpha 255 is passed either way; only the flag changes between the two runs.
                SDL_SetAlpha(s, conAlphaSuperficie ? SDL_SRCALPHA : 0, 255);
                SDL_Surface* sdl = SDL_DisplayFormatAlpha(s);
                SDL_Surface* nuestra = FrameObjeto::formatoPantallaAlpha(s);
                ASSERT_NE(sdl, nullptr);
                ASSERT_NE(nuestra, nullptr);
                const SDL_PixelFormat *a = sdl->format, *b = nuestra->format;
                EXPECT_EQ(b->BitsPerPixel, a->BitsPerPixel);
                EXPECT_EQ(b->Rmask, a->Rmask);
                EXPECT_EQ(b->Gmask, a->Gmask);
                EXPECT_EQ(b->Bmask, a->Bmask);
                EXPECT_EQ(b->Amask, a->Amask);
                EXPECT_EQ(b->alpha, a->alpha);
                EXPECT_EQ(nuestra->flags, sdl->flags);
                // One memcmp over the whole SDL_Rect checks x, y, w and h together.
                EXPECT_EQ(std::memcmp(&nuestra->clip_rect, &sdl->clip_rect, sizeof(SDL_Rect)), 0);
                ASSERT_EQ(nuestra->w, sdl->w);
                ASSERT_EQ(nuestra->h, sdl->h);
                // Both results are 32 bits per pixel, so a row's pixels take w × 4 bytes, 37 × 4 =
                // 148 here; the pitch only finds each row's start, so padding past the pixels is
                // not compared.
                int distintas = 0;
                for (int y = 0; y < sdl->h; y++)
                    distintas += std::memcmp(static_cast<Uint8*>(nuestra->pixels) + y * nuestra->pitch,
                                             static_cast<Uint8*>(sdl->pixels) + y * sdl->pitch, size_t(sdl->w) * 4) != 0;
                EXPECT_EQ(distintas, 0);
                SDL_FreeSurface(sdl);
                SDL_FreeSurface(nuestra);
                SDL_FreeSurface(s);
            }
        }
    }
}

}  // namespace
