/*
 * Opens a path for binary reading only when it names a regular file, checked with stat before
 * opening and with fstat on the descriptor after, then clears O_NONBLOCK so later reads block
 * normally.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::FILE* openRegularFile(const char* path) {
    if (!path) {
        errno = EINVAL;
        return nullptr;
    }
    struct stat st;
    if (stat(path, &st) != 0) return nullptr;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return nullptr;
    }
    // Non-blocking in case a FIFO took the file's place since the check.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    // When fdopen fails, the descriptor is still ours to close.
    if (!f) close(fd);
    return f;
}
