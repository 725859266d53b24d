/*
 * Turns save text into Base64 over AES-CBC and back. Both directions expect the key text that
 * KeyFor derives from the identifier, and decryption reports bad Base64 apart from bytes that do
 * not decrypt.
 */
#include "game/data/save/Crypt.h"

#include <utility>

#include "game/data/FileFailure.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"

namespace game {

namespace {
constexpr platform::Aes::Iv kZeroIv{};
}

std::string Crypt::MD5(const std::string& usedString) { return platform::Md5::Hex(usedString); }

std::string Crypt::KeyFor(const std::string& identifier) {
  thread_local std::string lastIdentifier;
  thread_local std::string lastKey;
  // The empty test covers a thread's first call, when an empty identifier would match the still
  // empty `lastIdentifier`.
  if (lastKey.empty() || identifier != lastIdentifier) {
    lastKey = MD5(identifier);
    lastIdentifier = identifier;
  }
  return lastKey;
}

std::string Crypt::AesEncrypt(const std::string& key, const std::string& plainText) {
  return platform::Base64::Encode(platform::Aes::EncryptCbc(key, kZeroIv, plainText));
}

std::string Crypt::AesDecrypt(const std::string& key, const std::string& cipherText) {
  auto bytes = platform::Base64::Decode(cipherText);
  if (!bytes) throw FormatFailure("the file is not valid Base64");
  // Tested before the block size, since zero is a multiple of 16 and would pass there.
  if (bytes->empty()) throw CipherFailure("the file holds no cipher block");
  if (bytes->size() % 16 != 0) throw CipherFailure("the cipher text is not a whole number of blocks");
  auto plain = platform::Aes::DecryptCbc(key, kZeroIv, *bytes);
  if (!plain) throw CipherFailure("the file does not decrypt under this identifier (bad padding)");
  return std::move(*plain);
}

}  // namespace game
