#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

std::string Md5::Hex(std::string_view bytes) {
  static EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!md5 || !EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5, nullptr))
    throw std::runtime_error("MD5 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace platform
