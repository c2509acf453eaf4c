/*
 * Builds an archive in memory. The constructor writes the signature and a main header block, and
 * each add appends a file header block followed by the entry's bytes, zero-padded to a multiple of
 * 16 and encrypted with Crypt20 when the password is not empty. Every header begins with a 16-bit
 * CRC field that sealHeader fills once the rest of that header is in place; bytes and save expose
 * the finished buffer.
 */
#include "RarWriter.h"

#include <cstdio>
#include <cstring>

#include "Crc32.h"
#include "Crypt20.h"

namespace urar {
namespace {

// Little-endian: 0x1234 is stored as 0x34 then 0x12.
void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// Fills in HEAD_CRC of the block that starts at `start` and ends at the back of v.
void sealHeader(std::vector<uint8_t>& v, size_t start) {
    // The CRC skips the two CRC bytes themselves and runs to the end of v, so it must be called
    // after the header's last byte and before any data is appended.
    uint32_t crc = crc32(0, v.data() + start + 2, v.size() - start - 2) & 0xFFFF;
    v[start] = uint8_t(crc);
    v[start + 1] = uint8_t(crc >> 8);
}

constexpr size_t kFileHeadSize = 32;

}  // namespace

RarWriter::RarWriter(std::string password, uint32_t dosTime)
    : password_(std::move(password)), dosTime_(dosTime) {
    static const uint8_t kSignature[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
    out_.assign(kSignature, kSignature + 7);
    size_t start = out_.size();
    put16(out_, 0);     // HEAD_CRC
    out_.push_back(0x73);
    put16(out_, 0);     // flags
    // 13 is the 2+1+2+2+2+4 bytes of this block.
    put16(out_, 13);    // HEAD_SIZE
    put16(out_, 0);     // reserved
    put32(out_, 0);
    sealHeader(out_, start);
}

bool RarWriter::add(const std::string& name, const void* data, size_t size) {
    // HEAD_SIZE is 16 bits and holds the 32 fixed bytes plus the name.
    if (name.empty() || name.size() > 0xFFFF - kFileHeadSize) return false;
    if (uint64_t(size) > 0xFFFFFFFFu) return false;
    bool encrypt = !password_.empty();
    size_t packSize = encrypt ? (size + 15) / 16 * 16 : size;
    // Padding can overflow: a size of 0xFFFFFFF1 passes the first check but pads to 0x100000000.
    if (uint64_t(packSize) > 0xFFFFFFFFu) return false;

    size_t start = out_.size();
    put16(out_, 0);  // HEAD_CRC
    out_.push_back(0x74);
    put16(out_, encrypt ? 0x8004 : 0x8000);
    put16(out_, uint32_t(kFileHeadSize + name.size()));
    put32(out_, uint32_t(packSize));
    put32(out_, uint32_t(size));
    out_.push_back(0);  // HOST_OS: MS-DOS
    put32(out_, crc32(0, data, size));
    put32(out_, dosTime_);
    out_.push_back(20);    // UNP_VER
    out_.push_back(0x30);  // stored
    put16(out_, uint32_t(name.size()));
    put32(out_, 0x20);  // archive attribute
    out_.insert(out_.end(), name.begin(), name.end());
    sealHeader(out_, start);

    size_t dataStart = out_.size();
    out_.resize(dataStart + packSize, 0);  // zero padding up to the cipher block
    if (size) std::memcpy(out_.data() + dataStart, data, size);
    if (encrypt) Crypt20(password_.c_str()).encrypt(out_.data() + dataStart, packSize);
    return true;
}

bool RarWriter::save(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out_.data(), 1, out_.size(), f) == out_.size();
    // The file is closed even after a short write, and a failed close also fails the save.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace urar
