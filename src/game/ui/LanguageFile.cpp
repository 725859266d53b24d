/*
 * Splits a language file's text into entries in one pass, working on views of the caller's text
 * and copying out just keys and values. A map from key to line number spots a repeat, and values
 * go through Unescape while keys stay as written.
 */
#include "game/ui/LanguageFile.h"

#include <unordered_map>

namespace game {

std::string LanguageFile::Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += raw[i];
    }
  }
  return out;
}

LanguageFile::Result LanguageFile::Parse(std::string_view text) {
  // Editors on Windows like to start UTF-8 files with a byte-order mark; it is not part of a key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  Result result;
  std::unordered_map<std::string, int> firstLine;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    bool last = end == std::string_view::npos;
    std::string_view line = text.substr(pos, last ? std::string_view::npos : end - pos);
    // Moving past the end makes the last line end the loop; text that ends in a newline yields one
    // more, empty line, which is skipped.
    pos = last ? text.size() + 1 : end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first "=" splits, so "a=b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;

    std::string key(line.substr(0, eq));
    auto [it, added] = firstLine.emplace(key, lineNo);
    if (!added) {
      result.duplicate = Duplicate{key, lineNo, it->second};
      break;
    }
    result.entries.push_back({std::move(key), Unescape(line.substr(eq + 1)), lineNo});
  }
  return result;
}

}  // namespace game
