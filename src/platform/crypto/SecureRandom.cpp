/*
 * Draws bytes from OpenSSL's generator and shapes them into ranged integers and UUIDs; both go
 * through Bytes, so its exception reaches their callers too.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace platform {

std::string SecureRandom::Bytes(size_t count) {
  std::string out(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("the system random generator failed");
  return out;
}

int SecureRandom::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, since max - min can overflow an int: -2000000000 to 2000000000
  // spans 4000000000.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v = 0;
  // limit is a multiple of span. For span 10 it ends in ...610, so the six values ...610 to ...615
  // are drawn again.
  do {
    std::string b = Bytes(sizeof v);
    v = 0;
    for (unsigned char c : b) v = (v << 8) | c;
  } while (v >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(v % span));
}

std::string SecureRandom::UuidV4() {
  std::string b = Bytes(16);
  // The version goes into the high half of byte 6, the variant into the top two bits of byte 8.
  b[6] = static_cast<char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<char>((b[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    auto c = static_cast<unsigned char>(b[i]);
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
  return out;
}

}  // namespace platform
