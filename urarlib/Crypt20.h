#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace urar {

// The RAR 2.0 block cipher (16-byte blocks, key state chained through the
// ciphertext). A fresh object, or setPassword(), starts a new entry.
class Crypt20 {
public:
    explicit Crypt20(const char* password) { setPassword(password); }

    // The key set-up depends on the password alone, so the last one is
    // kept and reused: every entry of an archive starts from it.
    void setPassword(const char* password);

    // size must be a multiple of 16.
    void encrypt(uint8_t* data, size_t size);
    void decrypt(uint8_t* data, size_t size);

    const uint32_t* key() const { return key_; }
    const uint8_t* substTable() const;

    struct Schedule;

private:
    void encryptBlock(uint8_t* block);
    void decryptBlock(uint8_t* block);
    void updateKeys(const uint8_t* block);

    uint32_t key_[4];
    std::shared_ptr<const Schedule> schedule_;
};

// The RAR 1.5 byte stream cipher; the same operation encrypts and decrypts.
class Crypt15 {
public:
    explicit Crypt15(const char* password);

    void apply(uint8_t* data, size_t size);

    const uint16_t* key() const { return key_; }

private:
    uint16_t key_[4];
};

}  // namespace urar
