/*
 * Hashes a byte string through OpenSSL's EVP interface and spells the digest in hex, with one
 * algorithm handle for the process and one context per thread.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace platform {

std::string Md5::Hex(std::string_view bytes) {
  static EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  // One context per thread, reused: setting one up costs more than hashing an identifier.
  struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  thread_local std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The init call resets the reused context, so nothing from an earlier hash carries over into
  // this one.
  if (!md5 || !ctx || !EVP_DigestInit_ex2(ctx.get(), md5, nullptr) ||
      !EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) || !EVP_DigestFinal_ex(ctx.get(), digest, &length))
    throw std::runtime_error("MD5 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x3A becomes "3a".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace platform
