#pragma once
#include <string>

namespace game {

// The save files' cryptography: MD5 key text and AES-CBC with an all-zero vector into Base64.
// The format is fixed by files already on players' devices, so none of it may change.
class Crypt {
 public:
  // 32 lower-case hexadecimal characters of the MD5 of the UTF-8 bytes.
  static std::string MD5(const std::string& usedString);
  // The key text of a file kept under `identifier`: its MD5 text, whose 32 characters are used
  // as the key bytes (so the cipher is AES-256).
  // The last key is remembered: a session uses one identifier for every save and load.
  static std::string KeyFor(const std::string& identifier);
  // `key` must be 16, 24 or 32 bytes (std::invalid_argument otherwise).
  static std::string AesEncrypt(const std::string& key, const std::string& plainText);
  // FormatFailure for text that is not Base64, CipherFailure when the bytes do not decrypt.
  static std::string AesDecrypt(const std::string& key, const std::string& cipherText);
};

}  // namespace game
