// Fuzzes what the account server's answers are read into. The first byte picks the answer's
// record; the rest is the body. An answer is read the way the requests read it (a JSON tree, then
// the record), and the direct record reader must agree; a record that reads must write and read
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/FileFailure.h"
#include "game/data/RecordJson.h"
#include "game/lobby/GiftResponse.h"
#include "game/online/ServerRecords.h"

namespace {

template <class R>
void Check(const std::string& body) {
  std::string viaTree, direct;
  try {
    game::JsonIn json = game::RecordJson::Parse(body);
    if (!json.is_object()) return;
    R record;
    game::RecordJson::FromJson(json, record);
    viaTree = game::RecordJson::Write(record);
  } catch (const game::FormatFailure&) {
    viaTree = "failure";
  }
  try {
    auto record = game::RecordJson::Read<R>(body);
    direct = record ? game::RecordJson::Write(*record) : "none";
  } catch (const game::FormatFailure&) {
    direct = "failure";
  }
  if (viaTree != direct) std::abort();
  if (viaTree == "failure") return;
  auto back = game::RecordJson::Read<R>(viaTree);
  if (!back || game::RecordJson::Write(*back) != viaTree) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 9) {
    case 0: Check<game::online::RegisterResponse>(body); break;
    case 1: Check<game::online::SyncResponse>(body); break;
    case 2: Check<game::online::MigrateResponse>(body); break;
    case 3: Check<game::online::ConnectCheckResponse>(body); break;
    case 4: Check<game::online::LoginResponse>(body); break;
    case 5: Check<game::online::ConfirmResponse>(body); break;
    case 6: Check<game::online::InboxResponse>(body); break;
    case 7: Check<game::lobby::GiftResponse>(body); break;
    default: Check<game::GameData>(body); break;
  }
  return 0;
}
