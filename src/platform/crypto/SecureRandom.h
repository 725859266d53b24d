#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Randomness from the operating system's generator (through OpenSSL): keys, nonces, identifiers
// and the game's small random choices alike, so nothing depends on a seed.
class SecureRandom {
 public:
  static std::string Bytes(size_t count);
  // Uniform whole number from min up to, not including, max; min when max <= min.
  static int Range(int min, int max);
  // A random RFC 4122 version 4 identifier, 36 characters, lower case.
  static std::string UuidV4();
};

}  // namespace platform
