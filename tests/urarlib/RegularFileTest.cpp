// Only regular files are opened, and nothing blocks in the open itself: a
// FIFO in an archive's place would otherwise hold the game for good.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "Ayudas.h"
#include "RarArchive.h"
#include "RegularFile.h"
#include "comun/Vigilante.h"

namespace {

// `make` builds whatever sits at `path` inside the folder. An `error` of 0 accepts any errno
// except ENOENT.
struct Case {
    const char* what;
    std::function<void(const std::string& folder, const std::string& path)> make;
    bool opened;
    int error;  // errno when not opened, 0 when any
};

TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingBlocks) {
    const Case cases[] = {
        {"a regular file", [](const std::string&, const std::string& p) { ayudas::escribir(p, "Rar!"); }, true, 0},
        {"a link to a regular file",
         [](const std::string& f, const std::string& p) {
             ayudas::escribir(f + "/real", "Rar!");
             ASSERT_EQ(symlink((f + "/real").c_str(), p.c_str()), 0);
         },
         true, 0},
        {"nothing", [](const std::string&, const std::string&) {}, false, ENOENT},
        {"a dangling link",
         [](const std::string& f, const std::string& p) { ASSERT_EQ(symlink((f + "/nada").c_str(), p.c_str()), 0); },
         false, ENOENT},
        {"a FIFO", [](const std::string&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, false, 0},
        {"a folder", [](const std::string&, const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }, false, 0},
        {"a link to a device",
         [](const std::string&, const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh temporary folder, so the links and files of one case never meet
        // another.
        ayudas::DirectorioTemporal folder;
        const std::string path = folder.ruta() + "/portada.zin";
        c.make(folder.ruta(), path);
        std::FILE* f = nullptr;
        int error = 0;
        {
            // The braces limit watchdog to the open and the errno capture.
            comun::Vigilante watchdog(c.what);
            // errno is cleared so a stale value cannot pass for the open's own error.
            errno = 0;
            f = openRegularFile(path.c_str());
            // errno is captured at once, before later calls can overwrite it.
            error = errno;
        }
        EXPECT_EQ(f != nullptr, c.opened);
        if (f) {
            char bytes[8] = {};
            // The file holds four bytes, so a request for eight returns 4. The zeroed buffer
            // supplies the terminator that EXPECT_STREQ needs.
            EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), 4u);
            EXPECT_STREQ(bytes, "Rar!");
            std::fclose(f);
        } else if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            // A FIFO, folder or device must not report ENOENT, so a caller can tell these cases
            // apart from a missing file.
            EXPECT_NE(error, ENOENT) << "not taken for a missing file";
        }
        urar::RarArchive rar;
        comun::Vigilante watchdog(c.what);
        // RarArchive::open must fail in every case too: four bytes reading "Rar!" do not make an
        // archive.
        EXPECT_FALSE(rar.open(path.c_str())) << "no archive in any of them";
    }
}

}  // namespace
