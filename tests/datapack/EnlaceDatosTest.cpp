// The link a build given another build's pack makes as its data/: run on
// every build, it must never take the pack away from tests reading it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "Ayudas.h"

namespace {

class EnlaceDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* pack : {"a", "b"}) {
            ASSERT_EQ(mkdir((raiz_ + "/" + pack).c_str(), 0755), 0);
            ayudas::escribir(raiz_ + "/" + pack + "/marca", pack);
        }
    }
    // The build's step: links data/ to pack `pack`; whether it succeeded.
    bool enlazar(const std::string& pack) {
        const std::string enlace = "-DENLACE=" + enlace_, destino = "-DDESTINO=" + raiz_ + "/" + pack;
        const std::string guion = SOURCE_DIR "/scripts/enlazar_datos.cmake";
        std::fflush(nullptr);
        const pid_t hijo = fork();
        if (hijo == 0) {
            execl(CMAKE_EJECUTABLE, "cmake", enlace.c_str(), destino.c_str(), "-P", guion.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int estado = 0;
        return hijo > 0 && waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }
    // The pack read through the link: its mark, or "" when missing.
    std::string marca() { return ayudas::existe(enlace_ + "/marca") ? ayudas::leer(enlace_ + "/marca") : ""; }
    // The link's own inode; 0 when it is not a link.
    static ino_t nodo(const std::string& ruta) {
        struct stat st = {};
        return lstat(ruta.c_str(), &st) == 0 && S_ISLNK(st.st_mode) ? st.st_ino : 0;
    }

    ayudas::DirectorioTemporal carpeta_;
    const std::string raiz_ = carpeta_.ruta();
    const std::string enlace_ = raiz_ + "/data";
};

// Missing, or a pack built in its place: the link is made. Right: the very
// same link stays.
TEST_F(EnlaceDatosTest, ALinkIsMadeWhereNoneIsAndARightOneIsLeftAsItIs) {
    ASSERT_TRUE(enlazar("a"));
    EXPECT_EQ(marca(), "a");
    ASSERT_NE(nodo(enlace_), ino_t(0)) << "a symbolic link";
    // A second name for the link itself keeps its inode from being reused
    // by one made again.
    const std::string mismo = raiz_ + "/mismo";
    ASSERT_EQ(linkat(AT_FDCWD, enlace_.c_str(), AT_FDCWD, mismo.c_str(), 0), 0);
    ASSERT_TRUE(enlazar("a"));
    EXPECT_EQ(nodo(enlace_), nodo(mismo)) << "a link already right is not made again";
    EXPECT_EQ(marca(), "a");

    ASSERT_EQ(unlink(enlace_.c_str()), 0);
    ASSERT_EQ(mkdir(enlace_.c_str(), 0755), 0);
    ayudas::escribir(enlace_ + "/viejo", "pack de antes");
    ASSERT_TRUE(enlazar("b"));
    EXPECT_NE(nodo(enlace_), ino_t(0));
    EXPECT_EQ(marca(), "b");
    EXPECT_TRUE(ayudas::existe(raiz_ + "/a/marca")) << "the pack linked before is untouched";
}

// A link to another pack is replaced in one step: a reader going through it
// all along finds one pack or the other, never none.
TEST_F(EnlaceDatosTest, ALinkToAnotherPackIsReplacedInOneStep) {
    ASSERT_TRUE(enlazar("a"));
    std::atomic<bool> fin{false};
    std::atomic<int> lecturas{0}, faltas{0};
    std::thread lector([&] {
        while (!fin) {
            lecturas++;
            if (marca().empty()) faltas++;
        }
    });
    for (int i = 0; i < 40; i++) EXPECT_TRUE(enlazar(i % 2 ? "a" : "b"));
    fin = true;
    lector.join();
    EXPECT_EQ(faltas, 0) << "of " << lecturas << " reads";
    EXPECT_EQ(marca(), "a");
}

}  // namespace
