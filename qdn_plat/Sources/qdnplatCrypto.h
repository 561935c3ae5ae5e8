// AES in CBC mode over text, with keys and initialisation vectors given as
// base64, and the SHA-1 digest as hexadecimal text.
//
// Encryption pads with 1 to 16 zero bytes and adds no integrity check, and
// decryption cuts the text at its first zero byte: these helpers obscure
// text, they do not protect secrets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qdn {
namespace plat {

class AESInitializationVector;

// An AES key of 128, 192 or 256 bits.
class AESKey {
 public:
  // The base64 text of 16, 24 or 32 bytes; anything else makes an unusable
  // key (size 0, no bytes).
  explicit AESKey(const std::string& base64);
  virtual ~AESKey();

  // 128, 192 or 256; 0 for an unusable key.
  int size() const { return size_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Encrypts `plain` followed by 1 to 16 zero bytes (up to the next multiple
  // of 16) and writes the base64 of the cipher bytes to `cipher`. False, with
  // `cipher` unchanged, for an unusable key or vector. The vector object is
  // not changed.
  bool encrypt(const AESInitializationVector& vector, const std::string& plain, std::string& cipher) const;
  // Decrypts the base64 `cipher` and writes the text up to the first zero
  // byte to `plain`. False, with `plain` unchanged, for an unusable key or
  // vector, or cipher bytes that are not whole 16-byte blocks.
  bool decrypt(const AESInitializationVector& vector, const std::string& cipher, std::string& plain) const;

 private:
  int size_ = 0;
  std::vector<uint8_t> bytes_;
};

// An AES-CBC initialisation vector: exactly 16 bytes, or none when unusable.
class AESInitializationVector {
 public:
  // The base64 text of exactly 16 bytes; anything else makes an unusable
  // vector.
  explicit AESInitializationVector(const std::string& base64);
  virtual ~AESInitializationVector();

  bool isUsable() const { return bytes_.size() == 16; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The SHA-1 digest of the text's bytes as 40 lower-case hexadecimal digits.
std::string sha1Hex(const std::string& text);

}  // namespace plat

namespace core {
namespace crypt {
namespace aes {

// The public holder of an AES key; framework code reaches the platform key
// through `platformKey`.
class Key {
 public:
  explicit Key(const std::string& base64);
  Key(const Key& other);
  Key& operator=(const Key& other);
  virtual ~Key();

  const qdn::plat::AESKey* platformKey() const { return key_; }

 private:
  qdn::plat::AESKey* key_;
};

// The public holder of an AES initialisation vector.
class InitVector {
 public:
  explicit InitVector(const std::string& base64);
  InitVector(const InitVector& other);
  InitVector& operator=(const InitVector& other);
  virtual ~InitVector();

  const qdn::plat::AESInitializationVector* platformVector() const { return vector_; }

 private:
  qdn::plat::AESInitializationVector* vector_;
};

}  // namespace aes
}  // namespace crypt
}  // namespace core
}  // namespace qdn
