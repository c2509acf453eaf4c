#pragma once
// A file made immutable for a while (even root cannot write it, and it can
// still be read), where the file system keeps the flag.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace comun {

class Inmutable {
public:
    explicit Inmutable(const std::string& ruta) : fd_(open(ruta.c_str(), O_RDONLY)) {
        if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &antes_) != 0) return;
        const int inmutable = antes_ | FS_IMMUTABLE_FL;
        puesto_ = ioctl(fd_, FS_IOC_SETFLAGS, &inmutable) == 0;
    }
    ~Inmutable() {
        if (puesto_) ioctl(fd_, FS_IOC_SETFLAGS, &antes_);
        if (fd_ >= 0) close(fd_);
    }
    Inmutable(const Inmutable&) = delete;
    Inmutable& operator=(const Inmutable&) = delete;

    // False where the flag could not be set: the caller skips.
    bool puesto() const { return puesto_; }

private:
    int fd_;
    int antes_ = 0;
    bool puesto_ = false;
};

}  // namespace comun
