/*
 * Turns base64 keys and vectors into byte arrays, runs AES-CBC over text with them, and
 * hex-encodes SHA-1 digests. A constructor given bytes of the wrong length leaves its object empty
 * instead of throwing, so encrypt and decrypt test both objects before they touch OpenSSL. The
 * holder classes at the end each own one heap-allocated platform object and copy it by value.
 */
#include "qdnplatCrypto.h"

// The low-level AES and one-shot SHA-1 calls are deprecated in OpenSSL 3 but
// still offered, and give the same results as the EVP interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/sha.h>

#include <algorithm>

#include "qdnutilsStrings.h"

namespace qdn {
namespace plat {

namespace {

std::vector<uint8_t> decodeBase64(const std::string& text) {
  const std::string bytes = qdn::utils::base64Decode(text);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

AESKey::AESKey(const std::string& base64) {
  std::vector<uint8_t> bytes = decodeBase64(base64);
  if (bytes.size() == 16 || bytes.size() == 24 || bytes.size() == 32) {
    // Bits, as OpenSSL expects: 16 bytes give 128. The size is taken before the move below, which
    // may empty the local vector.
    size_ = static_cast<int>(bytes.size() * 8);
    bytes_ = std::move(bytes);
  }
}

AESKey::~AESKey() = default;

bool AESKey::encrypt(const AESInitializationVector& vector, const std::string& plain, std::string& cipher) const {
  if (size_ == 0 || !vector.isUsable()) return false;
  AES_KEY schedule;
  if (AES_set_encrypt_key(bytes_.data(), size_, &schedule) != 0) return false;
  unsigned char working[AES_BLOCK_SIZE];
  // AES_cbc_encrypt overwrites the vector it is given as it chains blocks, so it gets a copy. The
  // isUsable check guarantees that exactly 16 bytes fill the array.
  std::copy(vector.bytes().begin(), vector.bytes().end(), working);
  // The smallest multiple of 16 above the text's length: the text is always
  // followed by 1 to 16 zero bytes.
  const size_t length = (plain.size() / AES_BLOCK_SIZE + 1) * AES_BLOCK_SIZE;
  // Filling with zeros first supplies the padding: 5 bytes of text make 16, 16 make 32, and empty
  // text makes 16.
  std::string data(length, '\0');
  std::copy(plain.begin(), plain.end(), data.begin());
  std::string out(length, '\0');
  AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(data.data()), reinterpret_cast<unsigned char*>(&out[0]),
                  length, &schedule, working, AES_ENCRYPT);
  cipher = qdn::utils::base64Encode(out);
  return true;
}

bool AESKey::decrypt(const AESInitializationVector& vector, const std::string& cipher, std::string& plain) const {
  if (size_ == 0 || !vector.isUsable()) return false;
  AES_KEY schedule;
  // CBC decryption needs its own key schedule; the one built for encryption would not work here.
  if (AES_set_decrypt_key(bytes_.data(), size_, &schedule) != 0) return false;
  unsigned char working[AES_BLOCK_SIZE];
  std::copy(vector.bytes().begin(), vector.bytes().end(), working);
  const std::string data = qdn::utils::base64Decode(cipher);
  // CBC works on whole blocks only; a partial block would make the cipher
  // read past the data.
  if (data.size() % AES_BLOCK_SIZE != 0) return false;
  std::string out(data.size(), '\0');
  AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(data.data()), reinterpret_cast<unsigned char*>(&out[0]),
                  data.size(), &schedule, working, AES_DECRYPT);
  // Drops the zero padding. With no zero byte, find gives npos and the whole text is kept; empty
  // cipher data gives empty text and true.
  plain = out.substr(0, out.find('\0'));
  return true;
}

AESInitializationVector::AESInitializationVector(const std::string& base64) {
  std::vector<uint8_t> bytes = decodeBase64(base64);
  if (bytes.size() == 16) bytes_ = std::move(bytes);
}

AESInitializationVector::~AESInitializationVector() = default;

std::string sha1Hex(const std::string& text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * SHA_DIGEST_LENGTH);
  for (unsigned char byte : digest) {
    // High half first, so byte 0x4f becomes "4f".
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

}  // namespace plat

namespace core {
namespace crypt {
namespace aes {

Key::Key(const std::string& base64) : key_(new qdn::plat::AESKey(base64)) {}

Key::Key(const Key& other) : key_(new qdn::plat::AESKey(*other.key_)) {}

Key& Key::operator=(const Key& other) {
  // Assigns into the existing object, so a pointer got earlier from platformKey stays valid and
  // sees the new key.
  if (this != &other) *key_ = *other.key_;
  return *this;
}

Key::~Key() {
  delete key_;
}

InitVector::InitVector(const std::string& base64) : vector_(new qdn::plat::AESInitializationVector(base64)) {}

InitVector::InitVector(const InitVector& other) : vector_(new qdn::plat::AESInitializationVector(*other.vector_)) {}

InitVector& InitVector::operator=(const InitVector& other) {
  if (this != &other) *vector_ = *other.vector_;
  return *this;
}

InitVector::~InitVector() {
  delete vector_;
}

}  // namespace aes
}  // namespace crypt
}  // namespace core
}  // namespace qdn
