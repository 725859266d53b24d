// Fuzzes the parsing of server-pushed settings ("first|second|...") and of whole numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/save/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto field = game::Prefs::SecondField(text);
  if (field && field->find('|') != std::string::npos) std::abort();
  if (auto n = game::Prefs::WholeNumber(field.value_or(text))) {
    // A number that reads must read the same from its own decimal form.
    if (game::Prefs::WholeNumber(std::to_string(*n)) != n) std::abort();
  }
  return 0;
}
