#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reads the text of one language file: "key=value" lines, CR LF or LF endings, "#" comment
// lines, lines without "=" skipped, nothing trimmed around the "=", and the two characters
// backslash-n in a value turned into a line break. A repeated key ends the reading at its line,
// so what a designer sees loaded is exactly what precedes the mistake.
class LanguageFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
    int line = 0;  // 1-based
  };
  struct Duplicate {
    std::string key;
    int line = 0;       // where the key came again
    int firstLine = 0;  // where it was first given
  };
  struct Result {
    std::vector<Entry> entries;  // in file order, up to the first duplicate
    std::optional<Duplicate> duplicate;
  };

  static Result Parse(std::string_view text);
  // The value as shown: every backslash-n becomes a line break.
  static std::string Unescape(std::string_view raw);
};

}  // namespace game
