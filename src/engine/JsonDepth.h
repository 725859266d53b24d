#pragma once
#include <string>
#include <string_view>

namespace engine {

// How deeply a JSON text nests its objects and lists, found in one pass without parsing. Every
// reader of a file or answer from outside asks this first (the direct record reader, which never
// recurses past its record's members, holds the values it skips to the same limit instead): the
// tree readers and writers recurse once per level (a prefs.json nested 100,000 deep overflowed
// the stack when written back), and a fixed limit keeps the time and memory of a hostile text
// linear in its length.
class JsonDepth {
 public:
  // Deeper than anything we write or author: records nest four levels, content files six.
  static constexpr int kMax = 64;

  // True when no object or list lies more than `limit` levels deep. Brackets inside strings do not
  // count, nor anything after a NUL byte (where our readers end the text); a text that is not JSON
  // at all is left for the parser to refuse.
  static bool Within(std::string_view text, int limit = kMax);
  // The text for a refusal, the same wherever it is shown.
  static std::string Refusal() { return "nested deeper than " + std::to_string(kMax) + " levels"; }
};

}  // namespace engine
