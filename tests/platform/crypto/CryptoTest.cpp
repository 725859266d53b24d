/*
 * Checks the MD5, Base64, AES and random-number helpers against published vectors, a second Base64
 * coder and properties that random output must have. The Base64 tests compare with PlainBase64, a
 * slow coder written out here, over many lengths and damaged texts. Decoding, decrypting and
 * opening report refusal as an empty optional, while encrypting with a key of unsupported length
 * throws. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"

namespace {

using platform::Aes;
using platform::Base64;

TEST(Md5, MatchesRfc1321Vectors) {
  EXPECT_EQ(platform::Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(platform::Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(platform::Md5::Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Base64, EncodesRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
  for (auto [plain, text] : cases) {
    EXPECT_EQ(Base64::Encode(plain), text);
    EXPECT_EQ(Base64::Decode(text), std::string(plain)) << text;
  }
}

TEST(Base64, DecodeRejectsMalformedText) {
  // The cases cover missing, surplus and misplaced padding, text after padding, the URL-safe
  // characters, a non-ASCII byte and a lone fifth character.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v=", "Zg==Zg==", "Zm9-", "Zm9_", "Zm\x80v", "====", "Zm9vY"})
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

TEST(Base64, DecodeSkipsWhitespaceLikeTheEarlierDecoder) {
  EXPECT_EQ(Base64::Decode("Zm9v\nYmFy\r\n"), std::string("foobar"));
  EXPECT_EQ(Base64::Decode(" Zm8= "), std::string("fo"));
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // 37 leaves remainder 1 when divided by 3, so successive lengths 0, 37 and 74 give no padding,
  // two signs and one sign in turn.
  for (size_t n = 0; n < all.size(); n += 37) EXPECT_EQ(Base64::Decode(Base64::Encode(all.substr(0, n))), all.substr(0, n));
}

// Bit by bit, as RFC 4648 describes it, to hold the table-driven coder against.
std::string PlainBase64(const std::string& bytes) {
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, have = 0;
  // The low `have` bits of `bits` are still to be written. For "f" (102), the first six bits give
  // 102 >> 2 = 25, 'Z', and two bits remain.
  for (unsigned char c : bytes) {
    bits = (bits << 8) | c;
    have += 8;
    while (have >= 6) out += alphabet[(bits >> (have -= 6)) & 63];
  }
  // Zeros fill the last sextet from the right: for "f", (102 << 4) & 63 = 32, 'g', and the padding
  // then completes "Zg==".
  if (have > 0) out += alphabet[(bits << (6 - have)) & 63];
  while (out.size() % 4) out += '=';
  return out;
}

TEST(Base64, EveryLengthAndEveryBadPlaceAgreeWithThePlainCoder) {
  std::string bytes;
  for (int i = 0; i < 64; ++i) bytes += static_cast<char>((i * 97 + 31) & 0xFF);
  for (size_t n = 0; n <= bytes.size(); ++n) {
    std::string plain = bytes.substr(0, n);
    std::string text = PlainBase64(plain);
    EXPECT_EQ(Base64::Encode(plain), text) << n;
    EXPECT_EQ(Base64::Decode(text), plain) << n;
  }
  // A character outside the alphabet is refused wherever it stands, white space taken anywhere.
  std::string text = PlainBase64(bytes.substr(0, 48));
  // 48 bytes encode to 64 characters without padding, so each position tried holds data.
  for (size_t at = 0; at < text.size(); ++at) {
    for (char bad : {'-', '_', '*', '\x80', '\0'}) {
      std::string broken = text;
      broken[at] = bad;
      EXPECT_FALSE(Base64::Decode(broken).has_value()) << at << " " << bad;
    }
    std::string spaced = text;
    // The line break shifts the characters after it, so the decoder must form its groups of four
    // from what remains once white space is dropped.
    spaced.insert(at, "\n");
    EXPECT_EQ(Base64::Decode(spaced), bytes.substr(0, 48)) << at;
  }
}

// Long enough for the wide steps of 24 bytes (32 characters) and every tail after them.
TEST(Base64, LongTextsAndEveryByteValueInTheWideStepsAgreeWithThePlainCoder) {
  std::string bytes;
  uint32_t seed = 7;
  for (int i = 0; i < 400; ++i) bytes += static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
  // 7 shares no factor with 24 or 3, so these lengths reach every remainder after the 24-byte
  // steps as well as every padding.
  for (size_t n = 0; n <= bytes.size(); n += 7) {
    std::string text = PlainBase64(bytes.substr(0, n));
    ASSERT_EQ(Base64::Encode(bytes.substr(0, n)), text) << n;
    ASSERT_EQ(Base64::Decode(text), bytes.substr(0, n)) << n;
  }
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = PlainBase64(bytes.substr(0, 96));  // 128 characters, no padding
  // 31 and 32 lie on either side of the border between two 32-character steps.
  for (size_t at : {0u, 5u, 31u, 32u, 63u, 100u, 126u}) {
    for (int c = 0; c < 256; ++c) {
      std::string changed = text;
      changed[at] = static_cast<char>(c);
      size_t sextet = alphabet.find(static_cast<char>(c));
      auto decoded = Base64::Decode(changed);
      // White space is refused here too: it replaces a character, which leaves 127, not a multiple
      // of four. An '=' is refused because data follows it.
      if (sextet == std::string::npos) {
        EXPECT_FALSE(decoded.has_value()) << at << " " << c;
      } else {
        // The plain coder's bytes of the changed text: its decoding encodes back to it.
        ASSERT_TRUE(decoded.has_value()) << at << " " << c;
        EXPECT_EQ(PlainBase64(*decoded), changed) << at << " " << c;
      }
    }
  }
}

TEST(AesCbc, MatchesNistVectorAndPadsAlways) {
  // NIST SP 800-38A F.2.5, first block, with PKCS#7 padding adding one more block.
  auto hex = [](const std::string& h) {
    std::string out;
    for (size_t i = 0; i < h.size(); i += 2) out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return out;
  };
  std::string key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  Aes::Iv iv;
  std::string ivBytes = hex("000102030405060708090a0b0c0d0e0f");
  std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
  std::string cipher = Aes::EncryptCbc(key, iv, hex("6bc1bee22e409f96e93d7e117393172a"));
  ASSERT_EQ(cipher.size(), 32u);
  // The vector covers only the first block. The second holds nothing but padding, because the
  // 16-byte text already fills a block.
  EXPECT_EQ(cipher.substr(0, 16), hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(Aes::DecryptCbc(key, iv, cipher), hex("6bc1bee22e409f96e93d7e117393172a"));
}

TEST(AesCbc, DecryptRejectsBadLengthsPaddingAndKeySizes) {
  Aes::Iv iv{};
  std::string key(32, 'k');
  std::string cipher = Aes::EncryptCbc(key, iv, "hello");
  EXPECT_FALSE(Aes::DecryptCbc(key, iv, "").has_value());
  EXPECT_FALSE(Aes::DecryptCbc(key, iv, cipher.substr(0, 15)).has_value());
  std::string other(32, 'x');
  // CBC carries no tag, so a wrong key shows only as bad padding, and about one random key in 256
  // would give valid padding by chance. The fixed inputs keep this result the same on each run.
  EXPECT_FALSE(Aes::DecryptCbc(other, iv, cipher).has_value());
  EXPECT_THROW(Aes::EncryptCbc("short", iv, "x"), std::invalid_argument);
  // 16- and 24-byte keys select AES-128 and AES-192.
  for (size_t n : {16u, 24u}) EXPECT_EQ(Aes::DecryptCbc(std::string(n, 'a'), iv, Aes::EncryptCbc(std::string(n, 'a'), iv, "x")), "x");
}

TEST(AesGcm, DetectsAnyChangeAndWrongKey) {
  std::string key(32, 'k');
  std::string sealed = Aes::SealGcm(key, "secret token");
  EXPECT_EQ(Aes::OpenGcm(key, sealed), "secret token");
  EXPECT_EQ(sealed.find("secret"), std::string::npos);
  EXPECT_NE(Aes::SealGcm(key, "secret token"), sealed) << "each seal uses a fresh nonce";
  for (size_t i = 0; i < sealed.size(); ++i) {
    std::string altered = sealed;
    altered[i] ^= 1;
    EXPECT_FALSE(Aes::OpenGcm(key, altered).has_value()) << "byte " << i;
  }
  EXPECT_FALSE(Aes::OpenGcm(std::string(32, 'j'), sealed).has_value());
  EXPECT_FALSE(Aes::OpenGcm(key, sealed.substr(0, 27)).has_value());
}

TEST(SecureRandom, UuidIsVersion4LowerCase) {
  // The 4 is the version digit, and [89ab] is the digit whose top two bits are the variant 10.
  std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string id = platform::SecureRandom::UuidV4();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(SecureRandom, RangeStaysInHalfOpenInterval) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = platform::SecureRandom::Range(0, 9);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 9);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(platform::SecureRandom::Range(5, 5), 5);
  EXPECT_EQ(platform::SecureRandom::Range(5, 2), 5);
  // The width of this range is 2^32 - 1, which does not fit in an int, so the subtraction has to
  // be done in a wider or unsigned type.
  int wide = platform::SecureRandom::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
