// AES-CBC and SHA-1 against published test vectors, and the zero padding,
// base64 and cutting rules of the text helpers over them.

#include "qdnplatCrypto.h"

#include <gtest/gtest.h>

#include <string>

#include "qdnutilsStrings.h"

namespace {
namespace qdnplatCryptoTest {

using qdn::plat::AESInitializationVector;
using qdn::plat::AESKey;
using qdn::plat::sha1Hex;
using qdn::utils::base64Decode;
using qdn::utils::base64Encode;

std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::string toHex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// FIPS 180 examples (and the digest of nothing).
TEST(CryptoTest, Sha1OfThePublishedExamples) {
  struct Row {
    std::string text;
    const char* digest;
  };
  const Row rows[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text.substr(0, 20));
    EXPECT_EQ(sha1Hex(r.text), r.digest);
  }
}

TEST(CryptoTest, Sha1CoversEmbeddedNulBytes) {
  EXPECT_NE(sha1Hex(std::string("a\0b", 3)), sha1Hex("a"));
}

// SP 800-38A F.2.1, F.2.3 and F.2.5: CBC encryption of four blocks with 128-,
// 192- and 256-bit keys. The helpers always add 1 to 16 zero bytes, so the
// encryption of the 64 plain bytes gives the four published blocks and one
// more; decryption of the published four blocks gives the plain bytes back.
// The first block of each is also a FIPS 197 style single-block check.
TEST(CryptoTest, AesCbcOfThePublishedVectors) {
  const std::string iv = "000102030405060708090a0b0c0d0e0f";
  const std::string plain =
      "6bc1bee22e409f96e93d7e117393172a"
      "ae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52ef"
      "f69f2445df4f9b17ad2b417be66c3710";
  struct Row {
    int bits;
    std::string key;
    std::string cipher;
  };
  const Row rows[] = {
      {128, "2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d"
       "5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e22229516"
       "3ff1caa1681fac09120eca307586e1a7"},
      {192, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8"
       "b4d9ada9ad7dedf4e5e738763f69145a"
       "571b242012fb7ae07fa9baac3df102e0"
       "08b0e27988598881d920a9e64f5615cd"},
      {256, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd6"
       "9cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461"
       "b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  const AESInitializationVector vector(base64Encode(fromHex(iv)));
  ASSERT_TRUE(vector.isUsable());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bits);
    const AESKey key(base64Encode(fromHex(r.key)));
    EXPECT_EQ(key.size(), r.bits);

    std::string cipher;
    ASSERT_TRUE(key.encrypt(vector, fromHex(plain), cipher));
    const std::string cipherBytes = base64Decode(cipher);
    ASSERT_EQ(cipherBytes.size(), 80u);
    EXPECT_EQ(toHex(cipherBytes.substr(0, 64)), r.cipher);

    std::string decrypted;
    ASSERT_TRUE(key.decrypt(vector, base64Encode(fromHex(r.cipher)), decrypted));
    EXPECT_EQ(toHex(decrypted), plain);
    // The whole cipher text comes back without the zero padding.
    ASSERT_TRUE(key.decrypt(vector, cipher, decrypted));
    EXPECT_EQ(toHex(decrypted), plain);
  }
}

// FIPS 197 appendix C: one block under a zero vector (CBC's first block is
// then the plain cipher). The plain block starts with a zero byte, so its
// decryption is cut to nothing.
TEST(CryptoTest, AesOfTheFips197Examples) {
  const std::string plain = "00112233445566778899aabbccddeeff";
  struct Row {
    std::string key;
    const char* cipher;
  };
  const Row rows[] = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
  };
  const AESInitializationVector zero(base64Encode(std::string(16, '\0')));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key.size() * 4);
    const AESKey key(base64Encode(fromHex(r.key)));
    std::string cipher;
    ASSERT_TRUE(key.encrypt(zero, fromHex(plain), cipher));
    EXPECT_EQ(toHex(base64Decode(cipher).substr(0, 16)), r.cipher);
    std::string back = "unchanged";
    ASSERT_TRUE(key.decrypt(zero, base64Encode(fromHex(r.cipher)), back));
    EXPECT_EQ(back, "");
  }
}

TEST(CryptoTest, ZeroPaddingAlwaysAddsOneToSixteenBytes) {
  const AESKey key(base64Encode(std::string(16, '\x01')));
  const AESInitializationVector vector(base64Encode(std::string(16, '\x02')));
  struct Row {
    size_t length;
    size_t cipherBytes;
  };
  const Row rows[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.length);
    const std::string text(r.length, 'x');
    std::string cipher;
    ASSERT_TRUE(key.encrypt(vector, text, cipher));
    EXPECT_EQ(base64Decode(cipher).size(), r.cipherBytes);
    EXPECT_EQ(cipher.size(), (r.cipherBytes + 2) / 3 * 4);
    std::string back;
    ASSERT_TRUE(key.decrypt(vector, cipher, back));
    EXPECT_EQ(back, text);
  }
  // An empty text is one block: 24 characters ending in "==".
  std::string cipher;
  ASSERT_TRUE(key.encrypt(vector, "", cipher));
  EXPECT_EQ(cipher.size(), 24u);
  EXPECT_EQ(cipher.substr(22), "==");
}

TEST(CryptoTest, DecryptionCutsAtTheFirstZeroByteAndVectorsAreReusable) {
  const AESKey key(base64Encode(std::string(32, '\x05')));
  const AESInitializationVector vector(base64Encode(std::string(16, '\x06')));
  std::string first, second, back;
  ASSERT_TRUE(key.encrypt(vector, std::string("left\0right", 10), first));
  ASSERT_TRUE(key.decrypt(vector, first, back));
  EXPECT_EQ(back, "left");
  // The same vector object gives the same result again.
  ASSERT_TRUE(key.encrypt(vector, std::string("left\0right", 10), second));
  EXPECT_EQ(first, second);
  ASSERT_TRUE(key.decrypt(vector, "", back));
  EXPECT_EQ(back, "");
}

TEST(CryptoTest, UnusableKeysAndVectorsLeaveTheOutputUnchanged) {
  const AESInitializationVector vector(base64Encode(std::string(16, '\x02')));
  const AESKey good(base64Encode(std::string(24, '\x01')));
  for (size_t bytes : {0, 15, 17, 20, 33}) {
    SCOPED_TRACE(bytes);
    const AESKey key(base64Encode(std::string(bytes, '\x01')));
    EXPECT_EQ(key.size(), 0);
    EXPECT_TRUE(key.bytes().empty());
    std::string out = "unchanged";
    EXPECT_FALSE(key.encrypt(vector, "text", out));
    EXPECT_FALSE(key.decrypt(vector, "AAAAAAAAAAAAAAAAAAAAAA==", out));
    EXPECT_EQ(out, "unchanged");
  }
  for (size_t bytes : {0, 15, 17}) {
    SCOPED_TRACE(bytes);
    const AESInitializationVector bad(base64Encode(std::string(bytes, '\x02')));
    EXPECT_FALSE(bad.isUsable());
    EXPECT_TRUE(bad.bytes().empty());
    std::string out = "unchanged";
    EXPECT_FALSE(good.encrypt(bad, "text", out));
    EXPECT_FALSE(good.decrypt(bad, "AAAAAAAAAAAAAAAAAAAAAA==", out));
    EXPECT_EQ(out, "unchanged");
  }
  // Cipher bytes that are not whole blocks are refused.
  std::string out = "unchanged";
  EXPECT_FALSE(good.decrypt(vector, base64Encode(std::string(20, 'c')), out));
  EXPECT_EQ(out, "unchanged");
}

TEST(CryptoTest, PublicHoldersCarryThePlatformObjects) {
  const std::string keyText = base64Encode(std::string(16, '\x07'));
  const std::string vectorText = base64Encode(std::string(16, '\x08'));
  qdn::core::crypt::aes::Key key(keyText);
  qdn::core::crypt::aes::InitVector vector(vectorText);
  qdn::core::crypt::aes::Key copy(key);
  copy = qdn::core::crypt::aes::Key("");
  EXPECT_EQ(key.platformKey()->size(), 128);
  EXPECT_EQ(copy.platformKey()->size(), 0);
  qdn::core::crypt::aes::InitVector vectorCopy = vector;
  std::string cipher, back;
  ASSERT_TRUE(key.platformKey()->encrypt(*vectorCopy.platformVector(), "secret", cipher));
  ASSERT_TRUE(key.platformKey()->decrypt(*vector.platformVector(), cipher, back));
  EXPECT_EQ(back, "secret");
}

}  // namespace qdnplatCryptoTest
}  // namespace
