/*
 * Carries out the command-line operations on save files, preferences and legacy files, writing
 * results to one stream and messages to another. Decode and Encode both start in Resolve, which
 * settles the file and the identifier before any file is touched. Failures thrown while reading
 * are caught in each command and turned into an exit code by Failed. Commands given a home repoint
 * the process-wide Paths and PlayerPrefs at it, and that setting stays in place afterwards.
 */
#include "tools/SaveTool.h"

#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/data/RecordJson.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/InboxData.h"
#include "game/data/save/LegacyReader.h"
#include "game/data/save/Prefs.h"

namespace tools {
namespace {

int Failed(const game::FileFailure& failure, std::ostream& err) {
  err << failure.kind() << ": " << failure.what() << "\n";
  return 2;
}

bool KnownRecord(const std::string& record, std::ostream& err) {
  if (record == "game" || record == "inbox") return true;
  err << "unknown record \"" << record << "\" (use game or inbox)\n";
  return false;
}

// The record's own JSON after reading the text into it.
std::string Reparse(const std::string& record, const std::string& json) {
  // When the text does not yield a record, Read returns an empty result and the output is the JSON
  // word null.
  if (record == "inbox") {
    auto r = game::RecordJson::Read<game::InboxData>(json);
    return r ? game::RecordJson::Write(*r) : "null";
  }
  auto r = game::RecordJson::Read<game::GameData>(json);
  return r ? game::RecordJson::Write(*r) : "null";
}

}  // namespace

int SaveTool::Md5(const std::string& text, std::ostream& out) {
  out << game::Crypt::MD5(text) << "\n";
  return 0;
}

int SaveTool::Key(const std::string& uuid, std::ostream& out) {
  out << game::Crypt::KeyFor(uuid) << "\n";
  return 0;
}

// `file` is both input and output: a path given by the caller is kept, even with a home, and only
// an empty one is replaced by the home's default. `uuid` is meaningful only when this returns
// true.
bool SaveTool::Resolve(std::string& file, const Identity& who, const std::string& record, std::string& uuid,
                       std::ostream& err) {
  if (!KnownRecord(record, err)) return false;
  if (!who.uuid.empty() && !who.home.empty()) {
    err << "give either --uuid or --home, not both\n";
    return false;
  }
  if (!who.home.empty()) {
    // The order matters: the home is set, then the preferences are reloaded from it, and only then
    // is the identifier read. Without the reload, it could come from preferences loaded earlier.
    engine::Paths::SetHome(who.home);
    engine::PlayerPrefs::Reload();
    uuid = game::Prefs::UUID();
    // "NEW" is the value that means no identifier has been stored, so it must not be used to key a
    // file.
    if (uuid == "NEW") {
      err << "no identifier is stored in " << who.home << "\n";
      return false;
    }
    if (file.empty()) file = game::Files::PathOf(record == "inbox" ? "Data_b7b37.dat" : "Data_1bff4.dat");
  } else {
    if (who.uuid.empty()) {
      err << "give --uuid UUID or --home DIR\n";
      return false;
    }
    uuid = who.uuid;
  }
  if (file.empty()) {
    err << "give the FILE to work on (or --home DIR for that home's save)\n";
    return false;
  }
  return true;
}

int SaveTool::Decode(std::string file, const Identity& who, bool parse, const std::string& record, std::ostream& out,
                     std::ostream& err) {
  std::string uuid;
  if (!Resolve(file, who, record, uuid, err)) return 1;
  // Tested ahead of decrypting so that a missing file exits with 1, while one that cannot be
  // decoded exits with 2.
  if (!engine::AtomicFile::Exists(file)) {
    err << file << ": no such file\n";
    return 1;
  }
  try {
    std::string json = game::Files::DecryptFile(file, uuid);
    // The parsed form ends with a line break. The plain form adds nothing, so the output is
    // exactly the stored text.
    if (parse) out << Reparse(record, json) << "\n";
    else out << json;
    return 0;
  } catch (const game::FileFailure& failure) {
    return Failed(failure, err);
  }
}

int SaveTool::Encode(std::string file, const Identity& who, const std::string& record, std::istream& in,
                     std::ostream& err) {
  std::string uuid;
  if (!Resolve(file, who, record, uuid, err)) return 1;
  // Stream-buffer iterators keep white space that formatted reading would skip. In the trim below,
  // "{}\n" becomes "{}", and input of nothing but white space becomes empty, because npos + 1
  // wraps to 0.
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A trailing line break from a shell or editor is not part of the record.
  json.erase(json.find_last_not_of(" \t\r\n") + 1);
  game::Files::JsonCheck check =
      record == "inbox" ? game::Files::CheckerFor<game::InboxData>() : game::Files::CheckerFor<game::GameData>();
  try {
    // Bad input is refused before anything is written, so the existing file stays as it was. Empty
    // input has its own test and does not depend on what the checker makes of it.
    check(json);
    if (json.empty()) throw game::FormatFailure("no JSON on standard input");
  } catch (const game::FileFailure& failure) {
    return Failed(failure, err);
  }
  std::string error;
  // The same check goes along with the save. A failure here is a file-system problem and returns
  // 1, unlike the 2 for bad input above.
  if (!game::Files::SecureSaveAt(file, json, uuid, check, &error)) {
    err << file << ": cannot write: " << error << "\n";
    return 1;
  }
  return 0;
}

int SaveTool::PrefsGet(const std::string& key, const std::string& home, std::ostream& out, std::ostream& err) {
  if (home.empty()) {
    err << "give --home DIR\n";
    return 1;
  }
  // Refused before the home is opened, so the answer is the same whether or not the key is stored.
  if (key == "e7de6") {
    err << "the access token is a credential and is not shown\n";
    return 1;
  }
  engine::Paths::SetHome(home);
  engine::PlayerPrefs::Reload();
  if (!engine::PlayerPrefs::HasKey(key)) {
    err << "no preference \"" << key << "\" in " << home << "\n";
    return 1;
  }
  // The store is typed; try each type with two different defaults to tell which one it holds.
  const std::string a = "\x01", b = "\x02";
  // A string equal to one default still differs from the other, so even a stored "\x01" is
  // recognised by the second comparison.
  if (engine::PlayerPrefs::GetString(key, a) != a || engine::PlayerPrefs::GetString(key, b) != b) {
    out << engine::PlayerPrefs::GetString(key) << "\n";
  } else if (engine::PlayerPrefs::GetInt(key, 1) == engine::PlayerPrefs::GetInt(key, 2)) {
    // A stored integer ignores the default, so both calls agree. Any other type would hand back 1
    // and 2, which differ, and falls through to the float case.
    out << engine::PlayerPrefs::GetInt(key) << "\n";
  } else {
    out << game::Json(engine::PlayerPrefs::GetFloat(key)).dump() << "\n";
  }
  return 0;
}

int SaveTool::LegacyDump(const std::string& file, std::ostream& out, std::ostream& err) {
  try {
    auto bytes = engine::AtomicFile::Read(file);
    if (!bytes) throw game::FormatFailure("cannot read " + file);
    // Legacy text may hold bytes that are not valid UTF-8. The replace handler substitutes them,
    // where the default would throw an exception that the catch below does not cover. The indent
    // of -1 keeps the output on one line.
    out << game::LegacyReader::Dump(*bytes).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
    return 0;
  } catch (const game::FileFailure& failure) {
    return Failed(failure, err);
  }
}

}  // namespace tools
