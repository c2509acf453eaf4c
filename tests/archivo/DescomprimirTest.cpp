// Reading entries of the data archives: raw bytes, streams and texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Ayudas.h"
#include "Descomprimir.h"

namespace {

// Each test gets its own folder holding prueba.zin, written with the default archive password, and
// ajena.zin, which has the same text entry under another password.
class DescomprimirTest : public ::testing::Test {
protected:
    void SetUp() override {
        archivo_ = dir_ + "/prueba.zin";
        ASSERT_TRUE(ayudas::archivoRar(archivo_,
                                       {{"guion.zxml", texto_}, {"tiles\\tile0.zimb", "\x01\x02\x03"}, {"vacia", ""}}));
        ASSERT_TRUE(ayudas::archivoRar(dir_ + "/ajena.zin", {{"guion.zxml", texto_}}, "otra clave"));
    }

    ayudas::DirectorioTemporal carpeta_;
    // Initialised from carpeta_, which is declared first and so already exists.
    const std::string dir_ = carpeta_.ruta();
    std::string archivo_;
    const std::string texto_ = "<animation><object name='a'/></animation>";
};

TEST_F(DescomprimirTest, GivesTheEntryBytesWithTheArchivePassword) {
    void* datos = nullptr;
    unsigned long tam = 0;
    ASSERT_TRUE(descomprimir(archivo_.c_str(), "tiles\\tile0.zimb", &datos, &tam));
    ASSERT_EQ(tam, 3u);
    EXPECT_EQ(std::string(static_cast<char*>(datos), tam), "\x01\x02\x03");
    std::free(datos);
}

// A missing entry, the same name with a forward slash, a wrong password and a missing archive must
// all fail.
TEST_F(DescomprimirTest, FailuresGiveNothing) {
    struct Caso {
        std::string archivo, entrada;
    } casos[] = {
        {archivo_, "no_existe"},
        {archivo_, "tiles/tile0.zimb"},
        {dir_ + "/ajena.zin", "guion.zxml"},  // another password
        {dir_ + "/falta.zin", "guion.zxml"},
    };
    for (const Caso& c : casos) {
        // Both outputs start with non-empty values, so the test sees that failure itself sets them
        // to null and 0.
        void* datos = reinterpret_cast<void*>(1);
        unsigned long tam = 5;
        EXPECT_FALSE(descomprimir(c.archivo.c_str(), c.entrada.c_str(), &datos, &tam)) << c.archivo << " " << c.entrada;
        EXPECT_EQ(datos, nullptr);
        EXPECT_EQ(tam, 0u);
    }
}

TEST_F(DescomprimirTest, StreamReadsTheEntryAndClosingFreesIt) {
    SDL_RWops* rw = flujoDeRar(archivo_.c_str(), "guion.zxml", "Error al descomprimir! %s - %s\n");
    ASSERT_NE(rw, nullptr);
    // Seeking to the end returns the entry's size, here the length of texto_.
    EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_END), int(texto_.size()));
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    std::string leido(texto_.size(), '\0');
    EXPECT_EQ(SDL_RWread(rw, &leido[0], 1, int(leido.size())), int(texto_.size()));
    EXPECT_EQ(leido, texto_);
    SDL_RWclose(rw);  // the sanitizer build reports a leak if the bytes stay
}

TEST_F(DescomprimirTest, TextIsExactlyTheEntryAndAlsoACString) {
    unsigned long tam = 0;
    char* texto = textoDeRar(archivo_.c_str(), "guion.zxml", "Error al descomprimir (pantalla)!: %s - %s\n", &tam);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(tam, texto_.size());
    // The size leaves out a terminating zero placed after the entry's bytes.
    EXPECT_EQ(texto[tam], '\0');
    EXPECT_EQ(std::string(texto), texto_);
    std::free(texto);

    // An empty entry still gives a buffer, holding only the terminating zero.
    char* vacia = textoDeRar(archivo_.c_str(), "vacia", "x", &tam);
    ASSERT_NE(vacia, nullptr);
    EXPECT_EQ(tam, 0u);
    EXPECT_EQ(vacia[0], '\0');
    std::free(vacia);
}

TEST_F(DescomprimirTest, WrappersPrintTheirOwnMessageOnFailure) {
    struct Caso {
        const char* mensaje;
        std::string esperado;
    } casos[] = {
        {"Error al descomprimir! %s - %s\n", "Error al descomprimir! " + archivo_ + " - falta.zimp\n"},
        {"Error al descomprimir sonido!\n", "Error al descomprimir sonido!\n"},
        {"Error al descomprimir!: %s, %s\n", "Error al descomprimir!: " + archivo_ + ", falta.zimp\n"},
    };
    for (const Caso& c : casos) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(flujoDeRar(archivo_.c_str(), "falta.zimp", c.mensaje), nullptr);
        // Flushed so everything printed reaches the capture before it is read.
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.esperado);

        testing::internal::CaptureStdout();
        unsigned long tam = 9;
        EXPECT_EQ(textoDeRar(archivo_.c_str(), "falta.zimp", c.mensaje, &tam), nullptr);
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.esperado);
        EXPECT_EQ(tam, 0u);
    }
}

}  // namespace
