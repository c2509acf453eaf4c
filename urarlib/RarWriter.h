#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace urar {

// Writes RAR 2.x archives of stored entries, each encrypted with the RAR 2.0
// cipher when a password is given, laid out as RAR 2.x itself writes them.
class RarWriter {
public:
    // Empty password: entries are not encrypted.
    explicit RarWriter(std::string password = std::string(), uint32_t dosTime = 0x5822645C);

    // Appends one entry; names use '\' between folders. False when the name
    // is empty or too long for a header, or the data is 4 GiB or more.
    bool add(const std::string& name, const void* data, size_t size);

    const std::vector<uint8_t>& bytes() const { return out_; }

    // Writes the archive to a file; false when it cannot be written whole.
    bool save(const std::string& path) const;

private:
    std::string password_;
    uint32_t dosTime_;
    std::vector<uint8_t> out_;
};

}  // namespace urar
