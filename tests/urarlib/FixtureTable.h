#pragma once
#include <string>
#include <vector>

// Expected contents of the real archives beside the project, read from the
// description (.txt) next to each archive.
struct FixtureEntry {
    std::string name;  // 8-bit name as stored in the archive
    unsigned long size = 0;
    unsigned long crc = 0;
    bool encrypted = false;
    bool split = false;  // continues in another volume: must be refused
};

struct Fixture {
    std::string archive;   // full path of the .rar
    std::string password;  // empty when none
    std::vector<FixtureEntry> entries;
};

std::vector<Fixture> loadFixtures();
std::string fixturePath(const std::string& file);
