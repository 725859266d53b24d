#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// AES block cipher modes the game needs: CBC with PKCS#7 padding for the save files (their format
// is fixed: the key text's bytes as the key, an all-zero vector) and GCM for secrets kept at rest,
// where tampering must be detected.
class Aes {
 public:
  using Iv = std::array<std::uint8_t, 16>;

  // Key of 16, 24 or 32 bytes picks AES-128/192/256; any other length throws std::invalid_argument.
  static std::string EncryptCbc(std::string_view key, const Iv& iv, std::string_view plain);
  // nullopt when the input is not a whole, non-empty number of blocks or the padding is wrong.
  static std::optional<std::string> DecryptCbc(std::string_view key, const Iv& iv, std::string_view cipher);

  // AES-256-GCM with a fresh random 12-byte nonce: returns nonce | ciphertext | 16-byte tag.
  // The key must be 32 bytes.
  static std::string SealGcm(std::string_view key, std::string_view plain);
  // nullopt when the data is too short, the key is wrong or anything was altered.
  static std::optional<std::string> OpenGcm(std::string_view key, std::string_view sealed);
};

}  // namespace platform
