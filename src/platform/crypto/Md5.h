#pragma once
#include <string>
#include <string_view>

namespace platform {

// MD5 (RFC 1321). Not for security: the save format derives its key text from it.
class Md5 {
 public:
  // 32 lower-case hexadecimal characters.
  static std::string Hex(std::string_view bytes);
};

}  // namespace platform
