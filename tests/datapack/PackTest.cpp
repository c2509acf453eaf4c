// The built data pack (DATA_DIR) against its manifest: every archive and
// entry present and readable, pictures, sounds, scripts, maps and fonts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Audio.h"
#include "ClaveArchivos.h"
#include "Descomprimir.h"
#include "DibujosPack.h"
#include "Manifiesto.h"
#include "RarArchive.h"
#include "SDL_Animation.h"

namespace {

using Clase = Manifiesto::Clase;

std::string ruta(const std::string& archivo) { return std::string(DATA_DIR) + "/" + archivo; }

// True when `s` ends with `fin`. The length check keeps `compare` from starting before the string,
// so a suffix longer than `s` gives false; for example, termina("a.zimp", "zimp") is true and
// termina("mp", "zimp") is false.
bool termina(const std::string& s, const char* fin) {
    size_t n = std::strlen(fin);
    return s.size() >= n && s.compare(s.size() - n, n, fin) == 0;
}

// Whole contents of one entry of one archive under DATA_DIR. The buffer from `descomprimir` is
// copied and then released with `free`.
std::string leer(const std::string& archivo, const std::string& entrada) {
    void* datos = nullptr;
    unsigned long tam = 0;
    // Failure returns a six-byte marker whose first byte is NUL, never an empty string. Callers'
    // checks therefore trip on it: `atoi` reads it as 0, the digit check in MapsNameOnlyTheirTiles
    // rejects it, and expat cannot parse it.
    if (!descomprimir(ruta(archivo).c_str(), entrada.c_str(), &datos, &tam)) return std::string("\0falta", 6);
    std::string s(static_cast<char*>(datos), tam);
    std::free(datos);
    return s;
}

// What a script names from its asset archive.
struct Guion {
    // Set from the parse result, so a script that is not well-formed XML leaves it false.
    bool ok = false;
    // Values of `file` attributes ending in zimp or zsog, in document order; duplicates are kept.
    std::vector<std::string> recursos;
};

// One expat parser per call, with `g` as its user data. Only the start-element handler does work;
// the end handler is empty.
Guion leerGuion(const std::string& texto) {
    Guion g;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &g);
    XML_SetElementHandler(
        p,
        [](void* d, const XML_Char*, const XML_Char** a) {
            // Expat passes attributes as a null-terminated array of name, value pairs, so `i`
            // steps by two and a[i + 1] is the value of a[i].
            for (int i = 0; a[i]; i += 2) {
                std::string v = a[i + 1];
                // Values holding a '$' are skipped, as are names with any other ending, so only
                // these reach `recursos`.
                if (std::strcmp(a[i], "file") == 0 && v.find('$') == std::string::npos &&
                    (termina(v, "zimp") || termina(v, "zsog")))
                    static_cast<Guion*>(d)->recursos.push_back(v);
            }
        },
        [](void*, const XML_Char*) {});
    // The whole text is parsed in one call with the final flag set. Any XML_STATUS_ERROR marks the
    // script bad.
    g.ok = XML_Parse(p, texto.data(), int(texto.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(p);
    return g;
}

// Fixture shared by every TEST_F below: the manifest and SDL state are set up once for the suite,
// and each test checks the result before it runs.
class PackTest : public ::testing::Test {
protected:
    // A failure here must fail every test: ctest would count a suite that
    // skips its tests as passed.
    static void SetUpTestSuite() {
        // The steps stop at the first failure and keep its message. The 640x480 32-bit video mode
        // is what SDL_DisplayFormatAlpha in `imagen` and SDL_GetVideoSurface in the script test
        // work against. The mixer's 44100 Hz 16-bit stereo format is what the sound tests assume
        // when they turn bytes into seconds and read samples as Sint16.
        if (!manifiesto_.leer(std::string(SOURCE_DIR) + "/datapack/manifiesto.txt")) fallo_ = manifiesto_.error();
        else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) fallo_ = SDL_GetError();
        else if (!SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) fallo_ = SDL_GetError();
        else if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) fallo_ = Mix_GetError();
        else if (TTF_Init() != 0) fallo_ = TTF_GetError();
    }
    // Runs before each test, so a failed suite setup fails every test with its message.
    void SetUp() override { ASSERT_TRUE(fallo_.empty()) << fallo_; }
    static void TearDownTestSuite() {
        // Shuts down in the reverse order of the setup.
        TTF_Quit();
        Mix_CloseAudio();
        SDL_Quit();
    }

    // The archive's entries as the manifest expects them, tiles included.
    static std::vector<Manifiesto::Entrada> esperadas(const Manifiesto::Archivo& a) {
        // Only archives with numbered tiles read ntiles.dsc. If that entry is missing, `leer`
        // returns the NUL-led marker, `atoi` gives 0 and `expandidas` gets n = 0.
        int n = 0;
        if (a.tieneTeselasN()) n = std::atoi(leer(a.nombre, "ntiles.dsc").c_str());
        return a.expandidas(n);
    }

    // Decodes a picture as the game does: from memory, then to the display
    // format with alpha. Null on failure.
    static SDL_Surface* imagen(const std::string& archivo, const std::string& entrada) {
        // The decoded source is freed whether or not the conversion succeeds; the caller owns and
        // frees the returned surface.
        SDL_Surface* s = dibujosPack::decodificar(archivo, entrada);
        if (!s) return nullptr;
        // Needs the video mode set in SetUpTestSuite. The result is 32-bit, which `pixel` depends
        // on.
        SDL_Surface* d = SDL_DisplayFormatAlpha(s);
        SDL_FreeSurface(s);
        return d;
    }

    // Static and shared by all tests; they are defined at namespace scope just below.
    static Manifiesto manifiesto_;
    static std::string fallo_;
};

Manifiesto PackTest::manifiesto_;
std::string PackTest::fallo_;

uint32_t pixel(SDL_Surface* s, int x, int y) {
    // Reads one 32-bit pixel, stepping rows by `pitch` and columns by 4 bytes. It assumes a 32-bit
    // surface such as `imagen` returns, locked by the caller.
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

// Alpha of a raw pixel taken through the surface's own mask and shift, so it does not depend on
// channel order.
uint8_t alfa(SDL_Surface* s, uint32_t p) { return uint8_t((p & s->format->Amask) >> s->format->Ashift); }

// Zero padding follows the written start, so {08..11} gives two digits. Lists multiply out left to
// right. {0..N} stays as a {n} placeholder, and a reversed or unclosed range expands to nothing.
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
    // A fresh Manifiesto for each text, so no archive header or entry carries over from one case
    // into the next.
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

// Each case checks both sides: the name the manifest must hold and a near miss it must not, such
// as an unpadded frame number.
TEST_F(PackTest, KeepsTheRuledNamesExactly) {
    // The two music names left open, the two-digit octopus frames, the
    // optional explosions made too, and the odd names kept as they are.
    struct Caso {
        const char* archivo;
        const char* entrada;
        bool esta;
    } casos[] = {
        {"sonidos.zso", "barco.zsog", true},          {"sonidos.zso", "carnaval.zsog", true},
        {"jefe2.zim", "tent1_05.zimp", true},         {"jefe2.zim", "tent1_5.zimp", false},
        {"jefe2.zim", "tent3_11.zimp", true},         {"jefe2.zim", "disparando_07.zimp", true},
        {"jefe2.zim", "disparando_7.zimp", false},    {"explosiones.zim", "lancha_exp9.zimp", true},
        {"explosiones.zim", "expgr0_36.zimp", true},  {"opciones.zim", "fondo.zimj", true},
        {"opciones.zim", "fondo.zimp", false},        {"jefe3.zim", "hercules_00001.zimp", true},
        {"jefe3.zim", "hercules_0001.zimp", false},   {"jefe3.zim", "baco_0047.zimp", true},
        {"ene_fase.zim", "cautobus_0.zimp", true},    {"ene_fase.zim", "cautobus0.zimp", false},
        {"mapaagua.zma", "ntiles.dsc", false},
    };
    for (const Caso& c : casos) {
        const Manifiesto::Archivo* a = manifiesto_.archivo(c.archivo);
        ASSERT_NE(a, nullptr) << c.archivo;
        bool esta = false;
        for (const auto& e : a->entradas) esta = esta || e.nombre == c.entrada;
        EXPECT_EQ(esta, c.esta) << c.archivo << "/" << c.entrada;
    }
}

TEST_F(PackTest, ArchivesHoldExactlyTheirEntries) {
    for (const auto& a : manifiesto_.archivos()) {
        urar::RarArchive rar;
        // Compares the archive's real listing with the expected entries.
        ASSERT_TRUE(rar.open(ruta(a.nombre).c_str())) << a.nombre;
        std::set<std::string> dentro;
        for (const auto& e : rar.entries()) dentro.insert(e.name);
        for (const auto& e : esperadas(a)) {
            EXPECT_EQ(dentro.count(e.nombre), 1u) << a.nombre << ": falta " << e.nombre;
            // Each expected name is removed from `dentro`, so what is left afterwards is exactly
            // what the manifest does not list.
            dentro.erase(e.nombre);
        }
        // Leftovers are allowed only in archives flagged `recursos`, and only if they are pictures
        // or sounds.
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
            // Decompression goes through `descomprimir`, and every expected entry must come out
            // with at least one byte.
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
            // Pixel (0, 0) is the reference transparent value that `choca` pictures are checked
            // against.
            uint32_t clave = pixel(s, 0, 0);
            int transparentes = 0, distintos = 0, opacos = 0, velados = 0;
            for (int y = 0; y < s->h; y++)
                for (int x = 0; x < s->w; x++) {
                    uint32_t p = pixel(s, x, y);
                    uint8_t al = alfa(s, p);
                    transparentes += al == 0;
                    // Counts transparent pixels whose full 32-bit value, colour bits included,
                    // differs from the reference.
                    distintos += al == 0 && p != clave;
                    opacos += al == 255;
                    velados += al > 0 && al < 255;
                }
            SDL_UnlockSurface(s);
            // `choca` also needs every transparent pixel identical to (0, 0), then falls through
            // to the sprite checks: (0, 0) transparent and at least one pixel not transparent. A
            // fondo must be fully opaque. A velo needs partly transparent pixels over half its
            // area, so a 10x10 velo needs 51 or more.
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
    // Guards against the loop passing by seeing too few pictures.
    EXPECT_GT(vistas, 1200);
}

TEST_F(PackTest, OverlayTextsFitInsideTheirBox) {
    // The message box is centred on (260, 220); each text is centred where
    // the overlay screens draw it, and must stay within the box's border.
    const int borde = 10;
    SDL_Surface* caja = imagen("miscelanea.zim", "caja.zimp");
    ASSERT_NE(caja, nullptr);
    // The box's inner rectangle less its border. For a 200x100 box: x = 260 - 100 + 10 = 170, y =
    // 220 - 50 + 10 = 180, and the size is 180x80.
    SDL_Rect dentro = {Sint16(260 - caja->w / 2 + borde), Sint16(220 - caja->h / 2 + borde), Uint16(caja->w - 2 * borde),
                       Uint16(caja->h - 2 * borde)};
    SDL_FreeSurface(caja);
    struct Caso {
        const char* entrada;
        int x, y;
    } casos[] = {
        {"txt_pausa.zimp", 260, 250},     {"txt_salir.zimp", 260, 210},     {"txt_continuar.zimp", 260, 210},
        {"txt_escondio.zimp", 270, 220},  {"txt_fracasada.zimp", 264, 290}, {"txt_si_sel.zimp", 210, 280},
        {"txt_si_nosel.zimp", 210, 280},  {"txt_no_sel.zimp", 310, 280},    {"txt_no_nosel.zimp", 310, 280},
    };
    for (const Caso& c : casos) {
        SDL_Surface* t = imagen("textos.zim", c.entrada);
        ASSERT_NE(t, nullptr) << c.entrada;
        // Top-left corner of a text centred on its point. A 60-pixel-wide text at x 260 starts at
        // 230 and must end by dentro.x + dentro.w.
        int x = c.x - t->w / 2, y = c.y - t->h / 2;
        EXPECT_TRUE(x >= dentro.x && y >= dentro.y && x + t->w <= dentro.x + dentro.w && y + t->h <= dentro.y + dentro.h)
            << c.entrada << " (" << t->w << "x" << t->h << " centrado en " << c.x << ", " << c.y
            << ") se sale de la caja " << dentro.x << "," << dentro.y << " " << dentro.w << "x" << dentro.h;
        // Yes and no sit side by side, 100 pixels apart.
        if (std::strstr(c.entrada, "txt_si") || std::strstr(c.entrada, "txt_no")) {
            // Under 100 pixels wide, each half is under 50, so the yes text at 210 and the no text
            // at 310 cannot overlap.
            EXPECT_LT(t->w, 100) << c.entrada;
        }
        SDL_FreeSurface(t);
    }
}

TEST_F(PackTest, SoundsAndMusicLoadWithTheMixer) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (!Manifiesto::esSonido(e.clase)) continue;
            // Freesrc 1 in Mix_LoadWAV_RW hands the stream to the mixer to close.
            SDL_RWops* rw = flujoDeRar(ruta(a.nombre).c_str(), e.nombre.c_str(), "Error al descomprimir!: %s, %s\n");
            ASSERT_NE(rw, nullptr) << e.nombre;
            Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
            ASSERT_NE(c, nullptr) << e.nombre << ": " << Mix_GetError();
            // 44100 Hz, 16-bit stereo: 176400 bytes a second.
            double segundos = c->alen / 176400.0;
            if (e.clase == Clase::musica) EXPECT_GT(segundos, 20.0) << e.nombre;
            else EXPECT_GT(segundos, 0.02) << e.nombre;
            // The caps are 150 s for music and 8 s for anything else.
            EXPECT_LT(segundos, e.clase == Clase::musica ? 150.0 : 8.0) << e.nombre;
            Mix_FreeChunk(c);
        }
}

// The fault: fifteen effects decoded above full scale and clipped (the
// castanets by 4.3 dB). Every sound of every archive, as the mixer decodes
// it, peaks at -0.3 dBFS or under.
TEST_F(PackTest, EveryDecodedSoundPeaksUnderFullScale) {
    // The ceiling is -0.3 dBFS in 16-bit sample units: 32768 * 10^(-0.015) is about 31655, so a
    // peak of 31656 or more fails.
    const double techo = 32768 * std::pow(10.0, -0.3 / 20);
    std::string peor;
    int picoPeor = 0, vistos = 0;
    for (const auto& a : manifiesto_.archivos()) {
        urar::RarArchive rar;
        ASSERT_TRUE(rar.open(ruta(a.nombre).c_str())) << a.nombre;
        // Walks every zsog actually inside the archive, not the manifest's list, so sounds left in
        // `recursos` archives are checked too.
        for (const auto& e : rar.entries()) {
            if (!termina(e.name, "zsog")) continue;
            const std::string quien = a.nombre + "/" + e.name;
            SDL_RWops* rw = flujoDeRar(ruta(a.nombre).c_str(), e.name.c_str(), "Error al descomprimir!: %s, %s\n");
            ASSERT_NE(rw, nullptr) << quien;
            Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
            ASSERT_NE(c, nullptr) << quien << ": " << Mix_GetError();
            const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
            int pico = 0;
            // `alen / 2` samples, with both channels interleaved. The value is made an int before
            // `abs` so that -32768 gives 32768.
            for (Uint32 i = 0; i < c->alen / 2; i++) pico = std::max(pico, std::abs(int(s[i])));
            Mix_FreeChunk(c);
            EXPECT_LE(pico, techo) << quien << " llega a " << 20 * std::log10(pico / 32768.0) << " dBFS";
            if (pico > picoPeor) {
                picoPeor = pico;
                peor = quien;
            }
            vistos++;
        }
    }
    EXPECT_GT(vistos, 100);
    // `max(picoPeor, 1)` keeps the summary's logarithm finite when every sound is silent.
    std::printf("[ pico    ] %d sonidos; el mayor, %s: %.2f dBFS\n", vistos, peor.c_str(),
                20 * std::log10(std::max(picoPeor, 1) / 32768.0));
}

TEST_F(PackTest, SoundArchiveHoldsEveryChunkTheGameLoads) {
    // The game's own table of chunk entries against the pack.
    const Manifiesto::Archivo* a = manifiesto_.archivo("sonidos.zso");
    ASSERT_NE(a, nullptr);
    // The count must match the game's table as well as each name, so the manifest cannot hold
    // extra chunks.
    EXPECT_EQ(a->entradas.size(), size_t(Audio::numSonidos));
    for (int i = 0; i < Audio::numSonidos; i++) {
        std::string entrada = Audio::entradaSonido(i);
        bool esta = false;
        for (const auto& e : a->entradas) esta = esta || e.nombre == entrada;
        EXPECT_TRUE(esta) << "sonido " << i << ": " << entrada;
    }
}

TEST_F(PackTest, ScriptsParseAndTheirAssetsLoad) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (e.clase != Clase::guion) continue;
            std::string quien = a.nombre + "/" + e.nombre;
            // An unreadable entry comes back as the NUL-led marker, which fails to parse and so
            // sets `ok` to false.
            Guion g = leerGuion(leer(a.nombre, e.nombre));
            EXPECT_TRUE(g.ok) << quien << " no es XML bien formado";
            // The conversations take their pictures and sounds from the intercom.
            std::string recursos = a.nombre == "conversaciones.zc" ? "intercom.zim" : a.nombre;
            for (const std::string& r : g.recursos) {
                // Pictures are decoded as the game decodes them; every other name is a zsog loaded
                // by the mixer, and a null stream counts as a failed load.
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

TEST_F(PackTest, ScriptsPlayToTheirEndInThePlayer) {
    // Every script but the cover's (the engine's tests play that one), as the
    // game plays it: from the game's working folder, with its variables and
    // its asset archive, one cycle per call, silently and to its end.
    char anterior[4096];
    // The working folder is saved and changed to BINARY_DIR so the relative `data` paths given to
    // the player resolve. No ASSERT inside the loop can skip the restore at the end.
    ASSERT_NE(getcwd(anterior, sizeof anterior), nullptr);
    ASSERT_EQ(chdir(BINARY_DIR), 0);
    SDL_Surface* pantalla = SDL_GetVideoSurface();
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (e.clase != Clase::guion || a.nombre == "portada.zin") continue;
            std::string quien = a.nombre + "/" + e.nombre;
            // The versus screens and the first two diaries cover the play area only.
            bool area = a.nombre.compare(0, 3, "vs_") == 0 || a.nombre == "diario_fase1.zvs" ||
                        a.nombre == "diario_fase2.zvs";
            std::string recursos = a.nombre == "conversaciones.zc" ? "intercom.zim" : a.nombre;
            std::string texto = leer(a.nombre, e.nombre);
            int ciclos = 0;
            bool fin = false;
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            {
                // The player is created in its own scope so it is destroyed, with anything it
                // prints on the way out, before the capture is read.
                auto animacion = std::make_unique<SDL_Animation>(pantalla, area ? 520 : 640, 480);
                animacion->inVariable("fuente", "data/verabd.zttf");
                animacion->inVariable("conf_ruta", "data");
                animacion->loadBuffer(texto, recursos.c_str());
                // At most 5000 cycles. `DrawAnimation` returning true ends the loop.
                while (!fin && ciclos < 5000) {
                    ciclos++;
                    fin = animacion->DrawAnimation();
                }
            }
            // Both streams are flushed so that buffered output lands in the capture.
            std::fflush(stdout);
            std::fflush(stderr);
            std::string dicho = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            EXPECT_TRUE(fin) << quien << " no termina solo";
            // More than 20 cycles is required, so a script that ends at once fails.
            EXPECT_GT(ciclos, 20) << quien;
            // Any output at all on either stream fails the script.
            EXPECT_EQ(dicho, "") << quien;
        }
    ASSERT_EQ(chdir(anterior), 0);
}

TEST_F(PackTest, MapsNameOnlyTheirTiles) {
    for (const auto& a : manifiesto_.archivos())
        for (const auto& e : esperadas(a)) {
            if (e.clase != Clase::mapa && e.clase != Clase::mapa468) continue;
            std::string mapa = leer(a.nombre, e.nombre);
            // Maps of 468 cells allow cell values up to 11. Full maps take their cap from
            // ntiles.dsc.
            int tope = 11;
            if (e.clase == Clase::mapa) {
                std::string n = leer(a.nombre, "ntiles.dsc");
                ASSERT_FALSE(n.empty());
                // This check is what catches the NUL-led marker when ntiles.dsc cannot be read.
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
    // The scripts' font is Bitstream Vera Sans Bold; the others are our choice.
    struct Caso {
        const char* archivo;
        const char* familia;
        const char* estilo;
    } casos[] = {
        {"verabd.zttf", "Bitstream Vera Sans", "Bold"},
        {"gilgon__.zttf", nullptr, nullptr},
        {"kmkdspb_.zttf", nullptr, nullptr},
        {"toontime.zttf", nullptr, nullptr},
    };
    for (const Caso& caso : casos) {
        const char* f = caso.archivo;
        TTF_Font* fuente = TTF_OpenFont(ruta(f).c_str(), 16);
        ASSERT_NE(fuente, nullptr) << f << ": " << TTF_GetError();
        // Only the font with a named family and style is checked on those; the rest are only
        // checked for opening, glyphs and rendering.
        if (caso.familia) {
            const char* familia = TTF_FontFaceFamilyName(fuente);
            const char* estilo = TTF_FontFaceStyleName(fuente);
            EXPECT_STREQ(familia ? familia : "", caso.familia) << f;
            EXPECT_STREQ(estilo ? estilo : "", caso.estilo) << f;
        }
        // Each character fits in one UTF-16 unit, which is what TTF_GlyphIsProvided takes as a
        // Uint16.
        for (Uint16 c : {u'á', u'é', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'¿', u'¡', u'ü', u'0', u'9'})
            EXPECT_GT(TTF_GlyphIsProvided(fuente, c), 0) << f << " no tiene U+" << std::hex << c;
        SDL_Color blanco = {255, 255, 255, 0};
        // The blended render of a UTF-8 line with accents and inverted punctuation must give a
        // surface.
        SDL_Surface* s = TTF_RenderUTF8_Blended(fuente, "¡Misión fracasada!", blanco);
        EXPECT_NE(s, nullptr) << f;
        if (s) SDL_FreeSurface(s);
        TTF_CloseFont(fuente);
    }
}

}  // namespace
