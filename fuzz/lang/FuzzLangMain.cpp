// Fuzzes the language-file reader: any bytes must read without a crash, and what it reads must
// keep its promises: entries in file order with rising line numbers, no key twice, shown texts
// no longer than written, and a reported duplicate naming a key read earlier than its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "game/ui/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = game::LanguageFile::Parse(text);
  std::set<std::string> keys;
  int lastLine = 0;
  for (const auto& e : result.entries) {
    if (e.line <= lastLine) std::abort();
    lastLine = e.line;
    if (!keys.insert(e.key).second) std::abort();
    // A line break stands for two characters, so the shown text is never longer.
    if (game::LanguageFile::Unescape(e.value).size() > e.value.size()) std::abort();
  }
  if (result.duplicate) {
    if (!keys.count(result.duplicate->key)) std::abort();
    if (result.duplicate->firstLine >= result.duplicate->line) std::abort();
  }
  return 0;
}
