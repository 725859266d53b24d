/*
 * One pass over the text tracks the open containers on a stack and counts newlines, storing the
 * line on which each value begins under its JSON pointer. LineOf then looks a pointer up in that
 * table and climbs to its parents when it is not there.
 */
#include "game/data/JsonLines.h"

#include <vector>

namespace game {
namespace {

struct Level {
  bool isArray = false;
  int index = 0;       // next element of an array
  std::string key;     // current member of an object
  std::string prefix;  // pointer of the container itself
};

// JSON pointer escaping (RFC 6901).
std::string Escape(const std::string& key) {
  // Working one character at a time keeps the '~' of an inserted escape from being escaped again:
  // "a/b~" gives "a~1b~0".
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

}  // namespace

JsonLines::JsonLines(std::string_view text) {
  std::vector<Level> stack;
  int line = 1;
  bool expectKey = false;
  size_t i = 0;
  auto here = [&]() -> std::string {
    if (stack.empty()) return "";
    const Level& top = stack.back();
    return top.prefix + "/" + (top.isArray ? std::to_string(top.index) : Escape(top.key));
  };
  auto valueStarts = [&]() {
    std::string p = here();
    // The container must not be on the stack yet, or here() would name its first child. emplace
    // keeps the first line when a key is repeated.
    lines_.emplace(p, line);
    return p;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == ':') {
      ++i;
    } else if (c == ',') {
      if (!stack.empty()) {
        if (stack.back().isArray) ++stack.back().index;
        else expectKey = true;
      }
      ++i;
    } else if (c == '{' || c == '[') {
      std::string p = valueStarts();
      stack.push_back(Level{c == '[', 0, "", p});
      expectKey = c == '{';
      ++i;
    } else if (c == '}' || c == ']') {
      if (!stack.empty()) stack.pop_back();
      expectKey = false;
      ++i;
    } else if (c == '"') {
      size_t j = i + 1;
      std::string s;
      while (j < text.size() && text[j] != '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        if (text[j] == '\\' && j + 1 < text.size()) {
          s += text[j];
          ++j;
        }
        s += text[j];
        ++j;
      }
      if (expectKey && !stack.empty() && !stack.back().isArray) {
        stack.back().key = s;  // escapes inside keys are kept as written; catalog keys have none
        expectKey = false;
      } else {
        valueStarts();
      }
      i = j + 1;
    } else {
      // A number, true, false or null. The scan stops before the delimiter, so the main loop still
      // counts a newline or handles a comma.
      valueStarts();
      while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != '\n' &&
             text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
        ++i;
    }
  }
}

int JsonLines::LineOf(std::string pointer) const {
  for (;;) {
    auto it = lines_.find(pointer);
    if (it != lines_.end()) return it->second;
    // With no entry for "/cars/7/ID", this tries "/cars/7", then "/cars", then "".
    size_t slash = pointer.rfind('/');
    if (slash == std::string::npos || pointer.empty()) return 1;
    pointer.erase(slash);
  }
}

}  // namespace game
