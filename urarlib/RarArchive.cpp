/*
 * Lists and extracts the entries of RAR 1.5-2.x archives, read either from a file or from memory.
 * open or openMemory must come first. readHeaders checks the signature and the main header, then
 * walks the blocks and records each file header's sizes and offsets, bounding every size by the
 * file size. open keeps the list in a cache keyed by path and stat data. extract gathers the
 * entry's solid group, checks every member, then reads and decrypts each one, decodes compressed
 * members through the thread's window with Unpack15 or Unpack20, and compares every CRC before
 * handing back the target's bytes.
 */
#include "RarArchive.h"

#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <cstring>
#include <memory>
#include <new>

#include "BitReader.h"
#include "Crc32.h"
#include "Crypt20.h"
#include "RegularFile.h"
#include "Unpack15.h"
#include "Unpack20.h"
#include "Window.h"

namespace urar {
namespace {

const uint8_t kSignature[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};

enum : uint8_t { kMainHead = 0x73, kFileHead = 0x74, kEndArc = 0x7B };

enum : uint16_t {
    kMainEncryptedHeaders = 0x0080,
    kFileComment = 0x0008,
    kFileLarge = 0x0100,
    kFileUnicode = 0x0200,
    kLongBlock = 0x8000,
};

constexpr uint8_t kMethodStored = 0x30;

// A compressed bit can stand for at most a few hundred output bytes; a
// larger declared size cannot be real and must not be allocated.
constexpr uint64_t kMaxRatio = 2600;
// A compressed entry may declare at most packSize * 2600 + 65536 bytes: 10 packed bytes allow up
// to 91536 unpacked bytes.
constexpr uint64_t kRatioSlack = 65536;

inline uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The stored check is the low 16 bits of the CRC-32 of the header, taken from offset 2 up to
// coveredEnd.
bool headerCrcOk(const uint8_t* head, size_t coveredEnd) {
    return (crc32(0, head + 2, coveredEnd - 2) & 0xFFFF) == get16(head);
}

// Version 15 entries use Crypt15 and versions 20 and 26 use Crypt20 (see readPacked); other
// versions are refused only when encrypted.
bool supportedCipher(const RarEntry& e) {
    return !e.isEncrypted() || e.unpVer == 15 || e.unpVer == 20 || e.unpVer == 26;
}

bool supportedMethod(const RarEntry& e) {
    if (e.method == kMethodStored) return true;
    return e.method > kMethodStored && e.method <= 0x35 &&
           (e.unpVer == 15 || e.unpVer == 20 || e.unpVer == 26);
}

bool plausibleSize(const RarEntry& e) {
    // Encrypted stored data may be padded to whole 16-byte blocks, so the packed size can exceed
    // the unpacked size but never the reverse.
    if (e.method == kMethodStored) return e.unpSize <= e.packSize;
    return e.unpSize <= e.packSize * kMaxRatio + kRatioSlack;
}

}  // namespace

RarArchive::~RarArchive() {
    if (file_) std::fclose(file_);
}

bool RarArchive::readAt(uint64_t offset, void* buf, size_t size) {
    // The check is written as size > fileSize_ - offset so that offset + size cannot overflow; a
    // short read also fails.
    if (offset > fileSize_ || size > fileSize_ - offset) return false;
    if (fseeko(file_, off_t(offset), SEEK_SET) != 0) return false;
    return std::fread(buf, 1, size, file_) == size;
}

namespace {

// The listings of the last archives opened: the game reads hundreds of
// entries from the same few archives, one call each. A listing is reused
// only while the file is the same (device, inode, size, change time).
struct ListingCache {
    struct Item {
        std::string path;
        dev_t dev;
        ino_t ino;
        off_t size;
        struct timespec mtime, ctime;
        std::shared_ptr<const std::vector<RarEntry>> entries;
    };
    static constexpr size_t kItems = 8;
    std::mutex mutex;
    std::deque<Item> items;

    static bool same(const Item& it, const char* path, const struct stat& st) {
        return it.path == path && it.dev == st.st_dev && it.ino == st.st_ino && it.size == st.st_size &&
               it.mtime.tv_sec == st.st_mtim.tv_sec && it.mtime.tv_nsec == st.st_mtim.tv_nsec &&
               it.ctime.tv_sec == st.st_ctim.tv_sec && it.ctime.tv_nsec == st.st_ctim.tv_nsec;
    }

    bool find(const char* path, const struct stat& st, std::shared_ptr<const std::vector<RarEntry>>& out) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Item& it : items)
            if (same(it, path, st)) {
                out = it.entries;
                return true;
            }
        return false;
    }

    // Newest first, and past kItems the oldest is dropped. find does not reorder the items, so a
    // listing in frequent use can still be dropped.
    void store(const char* path, const struct stat& st, const std::shared_ptr<const std::vector<RarEntry>>& entries) {
        std::lock_guard<std::mutex> lock(mutex);
        items.push_front(Item{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, entries});
        if (items.size() > kItems) items.pop_back();
    }
};

ListingCache& listingCache() {
    static ListingCache cache;
    return cache;
}

// One sliding window per thread, kept from one extraction to the next:
// making a fresh 4 MiB buffer cost more than decoding most entries. Every
// chain starts over on it, so nothing of an earlier entry can be reached.
Window& threadWindow() {
    thread_local Window window;
    return window;
}

}  // namespace

bool RarArchive::open(const char* path) {
    // Reset first, so any failure below leaves an empty list rather than the previous archive's
    // list.
    entries_ = std::make_shared<const std::vector<RarEntry>>();
    if (file_) std::fclose(file_);
    file_ = openRegularFile(path);
    if (!file_) return false;
    struct stat st;
    if (fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    fileSize_ = uint64_t(st.st_size);
    if (listingCache().find(path, st, entries_)) return true;
    if (!readHeaders()) return false;
    // Stored only after a successful read. Because readHeaders stops quietly at a damaged header,
    // a shortened list can be cached as well.
    listingCache().store(path, st, entries_);
    return true;
}

bool RarArchive::openMemory(const void* data, size_t size) {
    entries_ = std::make_shared<const std::vector<RarEntry>>();
    if (file_) std::fclose(file_);
    file_ = size ? fmemopen(const_cast<void*>(data), size, "rb") : nullptr;
    if (!file_) return false;
    fileSize_ = size;
    return readHeaders();
}

bool RarArchive::readHeaders() {
    auto entries = std::make_shared<std::vector<RarEntry>>();
    entries_ = entries;
    std::vector<uint8_t> headBuf(65536);
    uint8_t* head = headBuf.data();
    if (!readAt(0, head, 7) || std::memcmp(head, kSignature, 7) != 0) return false;

    uint64_t pos = 7;
    if (!readAt(pos, head, 7) || head[2] != kMainHead) return false;
    uint16_t mainFlags = get16(head + 3);
    size_t mainSize = get16(head + 5);
    // The main header must be at least 13 bytes long, and its CRC covers bytes 2 to 12 whatever
    // its size.
    if (mainSize < 13 || !readAt(pos, head, mainSize) || !headerCrcOk(head, 13)) return false;
    if (mainFlags & kMainEncryptedHeaders) return false;  // RAR 3.x only
    pos += mainSize;

    while (fileSize_ - pos >= 7) {
        if (!readAt(pos, head, 7)) break;
        uint8_t type = head[2];
        uint16_t flags = get16(head + 3);
        size_t headSize = get16(head + 5);
        // A size out of range ends the listing, but the archive still opens with the entries found
        // so far.
        if (headSize < 7 || headSize > fileSize_ - pos) break;
        if (type == kEndArc) break;
        uint64_t addSize = 0;
        if (flags & kLongBlock) {
            if (headSize < 11 || !readAt(pos + 7, head + 7, 4)) break;
            addSize = get32(head + 7);
        }
        if (type == kFileHead) {
            // The packed size is at offset 7, the unpacked size at 11, the CRC at 16, the version
            // at 24, the method at 25, the name length at 26 and the name at 32. With kFileLarge,
            // the high 32 bits of both sizes are at 32 and 36, and the name moves to 40.
            if (headSize < 32 || !readAt(pos, head, headSize)) break;
            RarEntry e;
            e.flags = flags;
            e.packSize = get32(head + 7);
            e.unpSize = get32(head + 11);
            e.crc = get32(head + 16);
            e.unpVer = head[24];
            e.method = head[25];
            size_t nameSize = get16(head + 26);
            size_t nameOff = 32;
            if (flags & kFileLarge) {
                if (headSize < 40) break;
                e.packSize |= uint64_t(get32(head + 32)) << 32;
                e.unpSize |= uint64_t(get32(head + 36)) << 32;
                nameOff = 40;
            }
            if (nameSize > headSize - nameOff) break;
            // With kFileComment set, the header CRC covers only the bytes up to the end of the
            // name.
            size_t covered = (flags & kFileComment) ? nameOff + nameSize : headSize;
            if (!headerCrcOk(head, covered)) break;
            const char* name = reinterpret_cast<const char*>(head + nameOff);
            size_t len = nameSize;
            // A Unicode name keeps its 8-bit form before a zero byte.
            if (flags & kFileUnicode) len = strnlen(name, nameSize);
            e.name.assign(name, len);
            e.headerOffset = pos;
            e.dataOffset = pos + headSize;
            if (e.packSize > fileSize_ - e.dataOffset) break;  // truncated data
            entries->push_back(e);
            // The next block starts right after the data; the packed size sits at offset 7, where
            // other blocks keep their add size.
            pos = e.dataOffset + e.packSize;
        } else {
            if (addSize > fileSize_ - pos - headSize) break;
            pos += headSize + addSize;
        }
    }
    return true;
}

long RarArchive::find(const char* name) const {
    if (!name) return -1;
    const std::vector<RarEntry>& all = *entries_;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return long(i);
    return -1;
}

bool RarArchive::readPacked(const RarEntry& e, const char* password, uint8_t* buf) {
    size_t n = size_t(e.packSize);
    std::memset(buf + n, 0, BitReader::kPadding);
    if (!readAt(e.dataOffset, buf, n)) return false;
    if (!e.isEncrypted()) return true;
    if (e.unpVer == 15) {
        // A fresh cipher object for each entry, so each entry starts from the password's initial
        // key state.
        Crypt15(password).apply(buf, n);
        return true;
    }
    // The RAR 2.0 cipher works only on whole 16-byte blocks, so any other length is taken as
    // damage.
    if (n % 16 != 0) return false;
    Crypt20(password).decrypt(buf, n);
    return true;
}

bool RarArchive::extract(size_t index, const char* password, uint8_t** out, uint64_t* size) {
    *out = nullptr;
    *size = 0;
    const std::vector<RarEntry>& all = *entries_;
    if (!file_ || index >= all.size()) return false;
    const RarEntry& target = all[index];
    if (target.isDirectory()) return false;

    // The solid group: back to the last entry that does not continue one.
    // A stored entry needs none of it.
    bool storedTarget = target.method == kMethodStored;
    std::vector<size_t> chain{index};
    if (target.continuesSolid() && !storedTarget) {
        // Walks back, skipping directories, and stops after including the first entry that does
        // not continue the group. With entries 0 (plain), 1 (solid), 2 (directory) and 3 (solid
        // target), the chain is 0, 1, 3.
        for (size_t i = index; i-- > 0;) {
            if (all[i].isDirectory()) continue;
            chain.insert(chain.begin(), i);
            if (!all[i].continuesSolid()) break;
        }
    }
    for (size_t i : chain) {
        const RarEntry& e = all[i];
        // Every member is checked before any buffer is allocated or any data is decoded.
        if (e.isSplit() || !supportedCipher(e) || !supportedMethod(e) || !plausibleSize(e)) return false;
    }

    // A stored target is read and decrypted in place in the result buffer.
    size_t resultSize = size_t(storedTarget ? target.packSize + BitReader::kPadding : target.unpSize + 1);
    // The + 1 keeps malloc from being asked for 0 bytes for an empty entry, so the result is never
    // null. A stored target needs room for its padding as well as its data.
    uint8_t* result = static_cast<uint8_t*>(std::malloc(resultSize));
    if (!result) return false;

    Window* window = nullptr;
    std::unique_ptr<Unpack15> unpack15;
    std::unique_ptr<Unpack20> unpack20;
    int lastDecoder = 0;
    std::unique_ptr<uint8_t[]> packed;
    size_t packedCapacity = 0;
    bool ok = true;
    for (size_t i : chain) {
        const RarEntry& e = all[i];
        bool isTarget = i == index;
        uint8_t* data;
        if (isTarget && storedTarget) {
            data = result;
        } else {
            // The scratch buffer only grows, and it is reused for every member that is not a
            // stored target.
            size_t need = size_t(e.packSize) + BitReader::kPadding;
            if (need > packedCapacity) {
                packed.reset(new (std::nothrow) uint8_t[need]);
                packedCapacity = packed ? need : 0;
                if (!packed) {
                    ok = false;
                    break;
                }
            }
            data = packed.get();
        }
        if (!readPacked(e, password, data)) {
            ok = false;
            break;
        }
        uint32_t crc;
        if (e.method == kMethodStored) {
            // Only unpSize bytes are checked, which leaves out the cipher's block padding.
            crc = crc32(0, data, size_t(e.unpSize));
        } else {
            int decoder = e.unpVer == 15 ? 15 : 20;
            // Versions 20 and 26 share Unpack20. An entry continues the window only when the
            // previous decoded member used the same decoder; otherwise the chain starts over.
            bool solid = e.continuesSolid() && lastDecoder == decoder;
            if (!window) window = &threadWindow();
            if (!solid) window->startChain();
            window->startEntry(isTarget ? result : nullptr, e.unpSize);
            BitReader in(data, size_t(e.packSize));
            bool decoded;
            if (decoder == 15) {
                if (!unpack15) unpack15.reset(new Unpack15());
                decoded = unpack15->decode(in, *window, e.unpSize, solid);
            } else {
                if (!unpack20) unpack20.reset(new Unpack20());
                decoded = unpack20->decode(in, *window, e.unpSize, solid);
            }
            window->flush();
            // A decoder that stops short of the declared size also counts as a failure.
            if (!decoded || window->produced() < e.unpSize) {
                ok = false;
                break;
            }
            lastDecoder = decoder;
            crc = window->crc();
        }
        if (crc != e.crc) {
            ok = false;
            break;
        }
    }
    // On failure, *out and *size keep the null pointer and the zero set at the start.
    if (!ok) {
        std::free(result);
        return false;
    }
    *out = result;
    *size = target.unpSize;
    return true;
}

}  // namespace urar
