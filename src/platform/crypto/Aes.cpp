/*
 * Wraps OpenSSL's EVP interface for AES in CBC and GCM mode. Each operation makes its own context,
 * held by Ctx so that it is freed on every way out, and runs init, update and final in that order;
 * the fetched ciphers are shared and kept for the life of the process. Sealing and encrypting
 * report failure by throwing, opening and decrypting by nullopt, except that a CBC key of the
 * wrong length throws both ways.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "platform/crypto/SecureRandom.h"

namespace platform {
namespace {

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Fetched once: an implicit fetch on every call costs more than encrypting a small save.
const EVP_CIPHER* CbcCipher(size_t keyLength) {
  static EVP_CIPHER* c128 = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  static EVP_CIPHER* c192 = EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr);
  static EVP_CIPHER* c256 = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  switch (keyLength) {
    case 16: return c128;
    case 24: return c192;
    case 32: return c256;
    // OpenSSL receives only a pointer to the key, so its length has to be settled here.
    default: throw std::invalid_argument("AES key must be 16, 24 or 32 bytes");
  }
}

const EVP_CIPHER* GcmCipher() {
  static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
  return c;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// This is OpenSSL's default GCM nonce length, so the calls below don't set one; another value
// would need that.
constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;

}  // namespace

std::string Aes::EncryptCbc(std::string_view key, const Iv& iv, std::string_view plain) {
  const EVP_CIPHER* cipher = CbcCipher(key.size());
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_EncryptInit_ex2(ctx.get(), cipher, Bytes(key), iv.data(), nullptr))
    throw std::runtime_error("AES-CBC encrypt init failed");
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough. For 20 bytes of text, Update writes
  // 16 and Final 16, and the buffer of 36 is cut to 32.
  std::string out(plain.size() + 16, '\0');
  int n = 0, tail = 0;
  if (!EVP_EncryptUpdate(ctx.get(), Bytes(out), &n, Bytes(plain), static_cast<int>(plain.size())) ||
      !EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + n, &tail))
    throw std::runtime_error("AES-CBC encrypt failed");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

std::optional<std::string> Aes::DecryptCbc(std::string_view key, const Iv& iv, std::string_view cipherText) {
  const EVP_CIPHER* cipher = CbcCipher(key.size());
  // Padding makes even an empty text one full block, so real output is never empty.
  if (cipherText.empty() || cipherText.size() % 16 != 0) return std::nullopt;
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_DecryptInit_ex2(ctx.get(), cipher, Bytes(key), iv.data(), nullptr)) return std::nullopt;
  std::string out(cipherText.size() + 16, '\0');
  int n = 0, tail = 0;
  // Update holds back the last block until Final has checked and stripped its padding: 32 bytes
  // that hold 20 of text give n = 16 and tail = 4.
  if (!EVP_DecryptUpdate(ctx.get(), Bytes(out), &n, Bytes(cipherText), static_cast<int>(cipherText.size())) ||
      !EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + n, &tail))
    return std::nullopt;
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

std::string Aes::SealGcm(std::string_view key, std::string_view plain) {
  if (key.size() != 32) throw std::invalid_argument("AES-GCM key must be 32 bytes");
  std::string out = SecureRandom::Bytes(kNonce);
  // Resizing keeps the nonce in front and makes room for the rest. A 5-byte text gives 33 bytes:
  // nonce at 0 to 11, ciphertext at 12 to 16, tag at 17 to 32.
  out.resize(kNonce + plain.size() + kTag);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int n = 0, tail = 0;
  // The tag exists only after Final, so it is fetched last.
  if (!ctx || !EVP_EncryptInit_ex2(ctx.get(), GcmCipher(), Bytes(key), Bytes(out), nullptr) ||
      !EVP_EncryptUpdate(ctx.get(), Bytes(out) + kNonce, &n, Bytes(plain), static_cast<int>(plain.size())) ||
      !EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + kNonce + n, &tail) ||
      !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, Bytes(out) + kNonce + plain.size()))
    throw std::runtime_error("AES-GCM encrypt failed");
  return out;
}

std::optional<std::string> Aes::OpenGcm(std::string_view key, std::string_view sealed) {
  // The subtraction below is unsigned and would wrap on shorter input. Exactly 28 bytes is valid:
  // a sealed empty text.
  if (key.size() != 32 || sealed.size() < kNonce + kTag) return std::nullopt;
  size_t bodyLength = sealed.size() - kNonce - kTag;
  std::string out(bodyLength, '\0');
  std::string tag(sealed.substr(kNonce + bodyLength));
  Ctx ctx(EVP_CIPHER_CTX_new());
  int n = 0, tail = 0;
  // Final compares the tag, so it must be set before that call. Until then the bytes in out are
  // unverified, and on failure they are dropped.
  if (!ctx || !EVP_DecryptInit_ex2(ctx.get(), GcmCipher(), Bytes(key), Bytes(sealed), nullptr) ||
      !EVP_DecryptUpdate(ctx.get(), Bytes(out), &n, Bytes(sealed) + kNonce, static_cast<int>(bodyLength)) ||
      !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, Bytes(tag)) ||
      !EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + n, &tail))
    return std::nullopt;
  // GCM adds no padding, so out already has the exact length.
  return out;
}

}  // namespace platform
