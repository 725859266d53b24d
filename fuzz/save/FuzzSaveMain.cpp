// Fuzzes the save loader. The first byte picks the input's role: the file text itself (Base64 ->
// AES -> JSON -> GameData), or a plaintext that is encrypted first so the JSON reader is reached
// past the padding check; a plaintext that reads must read the same through a JSON tree, and
// save and load back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/FileFailure.h"
#include "game/data/RecordJson.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string key = game::Crypt::KeyFor("fuzz-0000-4000-8000-identifier");
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    std::string json = (data[0] & 1) ? game::Crypt::AesDecrypt(key, game::Crypt::AesEncrypt(key, input))
                                     : game::Crypt::AesDecrypt(key, input);
    auto record = game::RecordJson::Read<game::GameData>(json);
    // The direct reader must agree with reading a JSON tree first.
    try {
      game::JsonIn tree = game::RecordJson::Parse(json);
      if (tree.is_null() != !record) std::abort();
      if (record) {
        game::GameData viaTree;
        game::RecordJson::FromJson(tree, viaTree);
        if (!(viaTree == *record)) std::abort();
      }
    } catch (const game::FormatFailure&) {
      std::abort();
    }
    if (!record) return 0;
    std::string again = game::RecordJson::Write(*record);
    auto back = game::RecordJson::Read<game::GameData>(game::Crypt::AesDecrypt(key, game::Crypt::AesEncrypt(key, again)));
    if (!back || !(*back == *record)) std::abort();
  } catch (const game::FileFailure&) {
  }
  return 0;
}
