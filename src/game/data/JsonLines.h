#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

// The line on which each value of a JSON text starts, by JSON pointer ("/cars/0/ID"), so content
// problems can name the line a designer has to fix. Expects text that already parsed.
class JsonLines {
 public:
  explicit JsonLines(std::string_view text);
  // Line of the value at `pointer`, or of its nearest enclosing value that is known; 1 for "".
  int LineOf(std::string pointer) const;

 private:
  std::unordered_map<std::string, int> lines_;
};

}  // namespace game
