/*
 * Builds the table of expected archive contents. It lists the .rar files in FIXTURES_RAR_DIR,
 * sorts them, and reads the .txt file that has the same base name. A "Password: " line sets the
 * password, with "(none)" meaning empty. After an "Entries (" header, each line that starts with
 * two spaces and has a size= field becomes an entry, up to the next blank line. Sizes are read as
 * decimal and CRCs as hex. If a .txt file is missing, its archive is still listed, with no
 * entries.
 */
#include "FixtureTable.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The descriptions show 8-bit names as if they were Latin-1; turn them back
// into the stored bytes.
std::string latin1FromUtf8(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        // Lead bytes C0..C3 begin the two-byte UTF-8 forms of code points up to 0xFF. The low bits
        // of both bytes are joined, so C3 A9 gives (3 << 6) | 0x29 = 0xE9. Any other byte,
        // including a lead byte at the very end, is copied unchanged.
        if (c >= 0xC0 && c < 0xC4 && i + 1 < s.size()) {
            out += char(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string field(const std::string& line, const std::string& key) {
    // The key is searched for with a tab before it and '=' after it, so it cannot match the end of
    // a longer key. An absent key yields an empty string.
    size_t p = line.find("\t" + key + "=");
    if (p == std::string::npos) return {};
    // Skips the tab, the key and '=', so that for "\tsize=42\t" p lands on '4'. When no tab
    // follows, npos - p makes substr take the rest of the line.
    p += key.size() + 2;
    return line.substr(p, line.find('\t', p) - p);
}

}  // namespace

std::string fixturePath(const std::string& file) { return std::string(FIXTURES_RAR_DIR) + "/" + file; }

std::vector<Fixture> loadFixtures() {
    std::vector<std::string> names;
    if (DIR* d = opendir(FIXTURES_RAR_DIR)) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            // A name must be longer than ".rar" itself to count.
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".rar") == 0) names.push_back(n);
        }
        closedir(d);
    }
    // readdir returns names in no set order. Sorting keeps the order of fixtures, and of test
    // output, the same on every run.
    std::sort(names.begin(), names.end());

    std::vector<Fixture> out;
    for (const std::string& n : names) {
        Fixture f;
        f.archive = fixturePath(n);
        std::ifstream txt(fixturePath(n.substr(0, n.size() - 4) + ".txt"));
        std::string line;
        bool inEntries = false;
        while (std::getline(txt, line)) {
            if (line.rfind("Password: ", 0) == 0) {
                f.password = line.substr(10);
                if (f.password == "(none)") f.password.clear();
            } else if (line.rfind("Entries (", 0) == 0) {
                inEntries = true;
            } else if (inEntries && line.rfind("  ", 0) == 0 && line.find("\tsize=") != std::string::npos) {
                FixtureEntry e;
                // The name is the text between the two leading spaces and the first tab.
                e.name = latin1FromUtf8(line.substr(2, line.find('\t') - 2));
                e.size = std::stoul(field(line, "size"));
                e.crc = std::stoul(field(line, "crc32"), nullptr, 16);
                e.encrypted = field(line, "encrypted") == "yes";
                // A line counts as split if "SPLIT" appears anywhere in it.
                e.split = line.find("SPLIT") != std::string::npos;
                f.entries.push_back(e);
            } else if (inEntries && line.empty()) {
                inEntries = false;
            }
        }
        out.push_back(f);
    }
    return out;
}
