// Fuzzes the earlier version's binary-file reader: any bytes give a record or a FormatFailure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/FileFailure.h"
#include "game/data/save/LegacyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    game::LegacyReader::Dump(bytes).dump();
  } catch (const game::FormatFailure&) {
  }
  return 0;
}
