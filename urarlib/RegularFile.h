#pragma once
#include <cstdio>

// The file at `path` (symbolic links followed) opened for reading in binary
// mode, or null when it is missing, unreadable or not a regular file. A FIFO,
// a device or a folder in its place is never opened, so nothing blocks on it;
// errno is ENOENT for a missing file.
std::FILE* openRegularFile(const char* path);
