#include "platform/device/DeviceId.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>

namespace platform {

namespace {

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::string DeviceId::Get(const std::string& machineIdPath) {
  std::ifstream file(machineIdPath, std::ios::binary);
  if (!file) return kUnavailable;
  // A machine id is 32 hex digits; anything much longer is not one.
  std::string content(4096, '\0');
  file.read(content.data(), static_cast<std::streamsize>(content.size()));
  if (file.bad()) return kUnavailable;
  content.resize(static_cast<size_t>(file.gcount()));
  const std::string id = Trimmed(content);
  // systemd writes "uninitialized" until the first boot has committed a real id.
  if (id.empty() || id == "uninitialized") return kUnavailable;

  const std::string input = "minibus:" + id;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    return kUnavailable;
  }
  static const char* hex = "0123456789abcdef";
  std::string result;
  result.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    result += hex[digest[i] >> 4];
    result += hex[digest[i] & 0x0f];
  }
  return result;
}

}  // namespace platform
