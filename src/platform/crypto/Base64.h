#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64 (RFC 4648 section 4) in one line, the encoding of the save files.
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Accepts the standard alphabet with "=" padding; whitespace is skipped, as the earlier
  // version's decoder did, so a file that gained a line break in an editor still reads.
  // nullopt for any other character, misplaced padding or a length that is not a whole quantum.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace platform
