#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace urar {

// One file header of the archive, as stored.
struct RarEntry {
    std::string name;  // 8-bit name, separators as stored
    uint64_t headerOffset = 0;
    uint64_t dataOffset = 0;
    uint64_t packSize = 0;
    uint64_t unpSize = 0;
    uint32_t crc = 0;
    uint16_t flags = 0;
    uint8_t unpVer = 0;
    uint8_t method = 0;

    bool isDirectory() const { return (flags & 0x00E0) == 0x00E0; }
    bool isSplit() const { return (flags & 0x0003) != 0; }
    bool isEncrypted() const { return (flags & 0x0004) != 0; }
    bool continuesSolid() const { return (flags & 0x0010) != 0; }
};

// A RAR 1.5-2.x archive: reads the block headers, then extracts entries.
// Every size read from the file is checked against the file before use.
class RarArchive {
public:
    RarArchive() = default;
    ~RarArchive();
    RarArchive(const RarArchive&) = delete;
    RarArchive& operator=(const RarArchive&) = delete;

    // False when the file cannot be read or is not a RAR 1.5-2.x archive.
    // A damaged header ends the list of entries there.
    bool open(const char* path);

    // The same over an archive held in memory; the bytes must outlive this.
    bool openMemory(const void* data, size_t size);

    const std::vector<RarEntry>& entries() const { return *entries_; }

    // Index of the entry named exactly `name`, or -1.
    long find(const char* name) const;

    // Extracts entry `index` into a new malloc()ed buffer of its exact size
    // (never null on success), decoding earlier entries of its solid group
    // first. False on wrong password, damaged data or unsupported entries.
    bool extract(size_t index, const char* password, uint8_t** out, uint64_t* size);

private:
    bool readHeaders();
    bool readAt(uint64_t offset, void* buf, size_t size);
    // Reads and decrypts an entry's data into buf, which holds packSize +
    // BitReader::kPadding bytes; the padding is zeroed.
    bool readPacked(const RarEntry& e, const char* password, uint8_t* buf);

    std::FILE* file_ = nullptr;
    uint64_t fileSize_ = 0;
    // Shared with the listing cache; never changed once the archive is read.
    std::shared_ptr<const std::vector<RarEntry>> entries_ = std::make_shared<const std::vector<RarEntry>>();
};

}  // namespace urar
