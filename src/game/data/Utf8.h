#pragma once
#include <string>
#include <string_view>

namespace game {

// UTF-8 checks for text that comes from outside (old binary files): every ill-formed sequence
// becomes U+FFFD, as the earlier version's decoder did, so records only ever hold valid text.
class Utf8 {
 public:
  static std::string Repair(std::string_view text);
  // Length of the well-formed sequence starting at text[i], or 0 when it is ill-formed; for an
  // ill-formed one, *bad is how many bytes one replacement character stands for.
  static size_t SequenceAt(std::string_view text, size_t i, size_t* bad);
};

}  // namespace game
