// The built data pack (DATA_DIR) against its manifest: every archive and
// entry present and readable, pictures, sounds, scripts, maps and fonts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClaveArchivos.h"
#include "Descomprimir.h"
#include "Manifiesto.h"
#include "RarArchive.h"

namespace {

using Clase = Manifiesto::Clase;

std::string ruta(const std::string& archivo) { return std::string(DATA_DIR) + "/" + archivo; }

bool termina(const std::string& s, const char* fin) {
    size_t n = std::strlen(fin);
    return s.size() >= n && s.compare(s.size() - n, n, fin) == 0;
}

std::string leer(const std::string& archivo, const std::string& entrada) {
    void* datos = nullptr;
    unsigned long tam = 0;
    if (!descomprimir(ruta(archivo).c_str(), entrada.c_str(), &datos, &tam)) return std::string("\0falta", 6);
    std::string s(static_cast<char*>(datos), tam);
    std::free(datos);
    return s;
}

// What a script names from its asset archive.
struct Guion {
    bool ok = false;
    std::vector<std::string> recursos;
};

Guion leerGuion(const std::string& texto) {
    Guion g;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &g);
    XML_SetElementHandler(
        p,
        [](void* d, const XML_Char*, const XML_Char** a) {
            for (int i = 0; a[i]; i += 2) {
                std::string v = a[i + 1];
                if (std::strcmp(a[i], "file") == 0 && v.find('$') == std::string::npos &&
                    (termina(v, "zimp") || termina(v, "zsog")))
                    static_cast<Guion*>(d)->recursos.push_back(v);
            }
        },
        [](void*, const XML_Char*) {});
    g.ok = XML_Parse(p, texto.data(), int(texto.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(p);
    return g;
}

class PackTest : public ::testing::Test {
protected:
    // A failure here must fail every test: ctest would count a suite that
    // skips its tests as passed.
    static void SetUpTestSuite() {
        if (!manifiesto_.leer(std::string(SOURCE_DIR) + "/datapack/manifiesto.txt")) fallo_ = manifiesto_.error();
        else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) fallo_ = SDL_GetError();
        else if (!SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) fallo_ = SDL_GetError();
        else if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) fallo_ = Mix_GetError();
        else if (TTF_Init() != 0) fallo_ = TTF_GetError();
    }
    void SetUp() override { ASSERT_TRUE(fallo_.empty()) << fallo_; }
    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        SDL_Quit();
    }

    // The archive's entries as the manifest expects them, tiles included.
    static std::vector<Manifiesto::Entrada> esperadas(const Manifiesto::Archivo& a) {
        int n = 0;
        if (a.tieneTeselasN()) n = std::atoi(leer(a.nombre, "ntiles.dsc").c_str());
        return a.expandidas(n);
    }

    // Decodes a picture as the game does: from memory, then to the display
    // format with alpha. Null on failure.
    static SDL_Surface* imagen(const std::string& archivo, const std::string& entrada) {
        SDL_RWops* rw = flujoDeRar(ruta(archivo).c_str(), entrada.c_str(), "Error al descomprimir! %s - %s\n");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        if (!s) return nullptr;
        SDL_Surface* d = SDL_DisplayFormatAlpha(s);
        SDL_FreeSurface(s);
        return d;
    }

    static Manifiesto manifiesto_;
    static std::string fallo_;
};

Manifiesto PackTest::manifiesto_;
std::string PackTest::fallo_;

uint32_t pixel(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

uint8_t alfa(SDL_Surface* s, uint32_t p) { return uint8_t((p & s->format->Amask) >> s->format->Ashift); }

TEST(ManifiestoTest, ExpandsRangesAndLists) {
    struct Caso {
        const char* patron;
        std::vector<std::string> nombres;
    } casos[] = {
        {"a.zimp", {"a.zimp"}},
        {"x{0..2}", {"x0", "x1", "x2"}},
        {"t_{08..11}", {"t_08", "t_09", "t_10", "t_11"}},
        {"h_{00001..00002}", {"h_00001", "h_00002"}},
        {"{a,b}{0,1}", {"a0", "a1", "b0", "b1"}},
        {"tiles\\tile{0..N}.zimb", {"tiles\\tile{n}.zimb"}},
        {"x{2..1}", {}},
        {"x{0..", {}},
        {"x}", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Manifiesto::expandir(c.patron), c.nombres) << c.patron;
}

TEST(ManifiestoTest, RejectsMalformedLines) {
    const char* malos[] = {
        "a.zimp choca",                       // no archive yet
        "[x.zim]\na.zimp nada",               // unknown class
        "[x.zim]\na.zimp sprite 0x4",         // empty side
        "[x.zim]\na.zimp sprite\na.zimp fondo",  // repeated entry
        "[x.zim] +otra\na.zimp sprite",       // unknown header flag
    };
    for (const char* t : malos) {
        Manifiesto m;
        EXPECT_FALSE(m.leerTexto(t)) << t;
    }
}

TEST_F(PackTest, ManifestCountsEveryEntryOfTheGame) {
    // 1227 fixed entries plus the 12 optional explosion pictures, the tiles
    // of the three mission maps aside.
    size_t fijas = 0;
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : a.entradas) fijas += e.porTesela ? 0 : 1;
    EXPECT_EQ(manifiesto_.archivos().size(), 40u);
    EXPECT_EQ(fijas, 1227u + 12u);
}

TEST_F(PackTest, ArchivesHoldExactlyTheirEntries) {
    for (const auto& a : manifiesto_.archivos()) {
        urar::RarArchive rar;
        ASSERT_TRUE(rar.open(ruta(a.nombre).c_str())) << a.nombre;
        std::set<std::string> dentro;
        for (const auto& e : rar.entries()) dentro.insert(e.name);
        for (const auto& e : esperadas(a)) {
            EXPECT_EQ(dentro.count(e.nombre), 1u) << a.nombre << ": falta " << e.nombre;
            dentro.erase(e.nombre);
        }
        for (const std::string& sobra : dentro)
            EXPECT_TRUE(a.recursos && (termina(sobra, "zimp") || termina(sobra, "zsog")))
                << a.nombre << ": sobra " << sobra;
    }
}

TEST_F(PackTest, EveryEntryReadsWithTheArchivePassword) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            void* datos = nullptr;
            unsigned long tam = 0;
            EXPECT_TRUE(descomprimir(ruta(a.nombre).c_str(), e.nombre.c_str(), &datos, &tam))
                << a.nombre << "/" << e.nombre;
            EXPECT_GT(tam, 0u) << a.nombre << "/" << e.nombre;
            std::free(datos);
        }
}

TEST_F(PackTest, PicturesDecodeAtTheirSizeWithTheirTransparency) {
    int vistas = 0;
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (!Manifiesto::esImagen(e.clase)) continue;
            std::string quien = a.nombre + "/" + e.nombre;
            SDL_Surface* s = imagen(a.nombre, e.nombre);
            ASSERT_NE(s, nullptr) << quien << ": " << IMG_GetError();
            vistas++;
            EXPECT_TRUE(e.tam.cumple(s->w, s->h)) << quien << " mide " << s->w << "x" << s->h << ", no " << e.tam.texto();
            SDL_LockSurface(s);
            uint32_t clave = pixel(s, 0, 0);
            int transparentes = 0, distintos = 0, opacos = 0, velados = 0;
            for (int y = 0; y < s->h; y++)
                for (int x = 0; x < s->w; x++) {
                    uint32_t p = pixel(s, x, y);
                    uint8_t al = alfa(s, p);
                    transparentes += al == 0;
                    distintos += al == 0 && p != clave;
                    opacos += al == 255;
                    velados += al > 0 && al < 255;
                }
            SDL_UnlockSurface(s);
            switch (e.clase) {
                case Clase::choca:
                    EXPECT_EQ(distintos, 0) << quien << ": transparentes de otro valor que el pixel (0, 0)";
                    [[fallthrough]];
                case Clase::sprite:
                    EXPECT_EQ(alfa(s, clave), 0) << quien << ": el pixel (0, 0) no es transparente";
                    EXPECT_LT(transparentes, s->w * s->h) << quien << ": no dibuja nada";
                    break;
                case Clase::fondo:
                    EXPECT_EQ(opacos, s->w * s->h) << quien << ": un fondo no se transparenta";
                    break;
                case Clase::velo:
                    EXPECT_GT(velados, s->w * s->h / 2) << quien << ": un velo deja ver lo de debajo";
                    break;
                default:
                    break;
            }
            SDL_FreeSurface(s);
        }
    EXPECT_GT(vistas, 1200);
}

TEST_F(PackTest, SoundsAndMusicLoadWithTheMixer) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (!Manifiesto::esSonido(e.clase)) continue;
            SDL_RWops* rw = flujoDeRar(ruta(a.nombre).c_str(), e.nombre.c_str(), "Error al descomprimir!: %s, %s\n");
            ASSERT_NE(rw, nullptr) << e.nombre;
            Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
            ASSERT_NE(c, nullptr) << e.nombre << ": " << Mix_GetError();
            // 44100 Hz, 16-bit stereo: 176400 bytes a second.
            double segundos = c->alen / 176400.0;
            if (e.clase == Clase::musica) EXPECT_GT(segundos, 20.0) << e.nombre;
            else EXPECT_GT(segundos, 0.02) << e.nombre;
            EXPECT_LT(segundos, e.clase == Clase::musica ? 150.0 : 8.0) << e.nombre;
            Mix_FreeChunk(c);
        }
}

TEST_F(PackTest, ScriptsParseAndTheirAssetsLoad) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (e.clase != Clase::guion) continue;
            std::string quien = a.nombre + "/" + e.nombre;
            Guion g = leerGuion(leer(a.nombre, e.nombre));
            EXPECT_TRUE(g.ok) << quien << " no es XML bien formado";
            // The conversations take their pictures and sounds from the intercom.
            std::string recursos = a.nombre == "conversaciones.zc" ? "intercom.zim" : a.nombre;
            for (const std::string& r : g.recursos) {
                if (termina(r, "zimp")) {
                    SDL_Surface* s = imagen(recursos, r);
                    EXPECT_NE(s, nullptr) << quien << " nombra " << r;
                    if (s) SDL_FreeSurface(s);
                } else {
                    SDL_RWops* rw = flujoDeRar(ruta(recursos).c_str(), r.c_str(), "Error al descomprimir!: %s, %s\n");
                    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
                    EXPECT_NE(c, nullptr) << quien << " nombra " << r;
                    if (c) Mix_FreeChunk(c);
                }
            }
        }
}

TEST_F(PackTest, MapsNameOnlyTheirTiles) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (e.clase != Clase::mapa && e.clase != Clase::mapa468) continue;
            std::string mapa = leer(a.nombre, e.nombre);
            int tope = 11;
            if (e.clase == Clase::mapa) {
                std::string n = leer(a.nombre, "ntiles.dsc");
                ASSERT_FALSE(n.empty());
                ASSERT_TRUE(n[0] >= '0' && n[0] <= '9') << a.nombre << ": ntiles.dsc empieza por " << n[0];
                tope = std::atoi(n.c_str());
                EXPECT_LE(tope, 129) << a.nombre;
                EXPECT_GE(mapa.size(), 2600u) << a.nombre;
            } else {
                EXPECT_EQ(mapa.size(), 468u) << a.nombre;
            }
            for (size_t c = 0; c < mapa.size(); c++)
                ASSERT_LE(int(uint8_t(mapa[c])), tope) << a.nombre << ": celda " << c;
        }
}

TEST_F(PackTest, FontsOpenAndWriteSpanish) {
    for (const char* f : {"verabd.zttf", "gilgon__.zttf", "kmkdspb_.zttf", "toontime.zttf"}) {
        TTF_Font* fuente = TTF_OpenFont(ruta(f).c_str(), 16);
        ASSERT_NE(fuente, nullptr) << f << ": " << TTF_GetError();
        for (Uint16 c : {u'á', u'é', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'¿', u'¡', u'ü', u'0', u'9'})
            EXPECT_GT(TTF_GlyphIsProvided(fuente, c), 0) << f << " no tiene U+" << std::hex << c;
        SDL_Color blanco = {255, 255, 255, 0};
        SDL_Surface* s = TTF_RenderUTF8_Blended(fuente, "¡Misión fracasada!", blanco);
        EXPECT_NE(s, nullptr) << f;
        if (s) SDL_FreeSurface(s);
        TTF_CloseFont(fuente);
    }
}

}  // namespace
