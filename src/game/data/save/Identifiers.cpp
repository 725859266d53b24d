/*
 * Finds, stores and repairs the identifier that the save file's key is derived from. Recover tests
 * candidates by decrypting and parsing the save, Known gathers those candidates, and Keep writes
 * the chosen one to the identity file and then to prefs. Rekey moves the save and its backup to
 * another identifier and relies on Keep having run first. The class holds no state of its own:
 * prefs and the files are read afresh on each call.
 */
#include "game/data/save/Identifiers.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/data/FileFailure.h"
#include "game/data/Gen.h"
#include "game/data/Pool.h"
#include "game/data/RecordJson.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"

namespace game {
namespace {

// Includes the current identifier: Keep puts it first, so at most seven earlier ones follow and
// the oldest drop off the end.
constexpr size_t kKeptIdentifiers = 8;

// Keeps the order of first appearance. Callers pass raw lines and failed lookups unchecked,
// because an empty string is not plausible and is dropped here.
void AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (Identifiers::Plausible(id) && id != Prefs::kNoUUID && std::find(list.begin(), list.end(), id) == list.end())
    list.push_back(id);
}

// The identifier entry of a prefs file that did not load as a whole, found by its key alone.
std::string UuidEntryOf(const std::string& text) {
  // Quotes and backslashes are excluded, so a value with JSON escapes does not match at all
  // instead of being taken undecoded.
  static const std::regex entry(R"re("96be3"\s*:\s*"([^"\\]{1,128})")re");
  std::smatch match;
  return std::regex_search(text, match, entry) ? match[1].str() : "";
}

void Note(int line, const std::string& message) {
  Pool::LogError("Identifiers:" + std::to_string(line) + " - " + message);
}

}  // namespace

bool Identifiers::Plausible(const std::string& text) {
  if (text.empty() || text.size() > 128) return false;
  // The two bounds reject non-ASCII bytes whether char is signed or not. Line breaks fail too,
  // which keeps the identity file at one identifier per line.
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::vector<std::string> Identifiers::FromFile() {
  std::vector<std::string> ids;
  std::istringstream lines(Files::ReadFileContent(kFile));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    AddOnce(ids, line);
  }
  return ids;
}

bool Identifiers::Keep(const std::string& uuid) {
  if (!Plausible(uuid) || uuid == Prefs::kNoUUID) return false;
  // Starting with `uuid` moves a known identifier to the front: with A, B, C in the file, Keep(C)
  // writes C, A, B.
  std::vector<std::string> ids{uuid};
  for (const std::string& id : FromFile())
    if (ids.size() < kKeptIdentifiers) AddOnce(ids, id);
  std::string text;
  for (const std::string& id : ids) text += id + "\n";
  bool inFile = Files::ReadFileContent(kFile) == text || Files::WriteFileContent(kFile, text);
  Prefs::SetUUID(uuid);
  engine::PlayerPrefs::Save();
  // Prefs that are still dirty after Save count as not written.
  bool inPrefs = !engine::PlayerPrefs::Dirty();
  if (!inFile || !inPrefs)
    engine::Log::Warning(std::string("Identifiers: the identifier is kept only in ") + (inFile ? kFile : "prefs"));
  return inFile || inPrefs;
}

// Looks at prefs alone, so an identifier that survives only in the identity file is reused only if
// Recover has run before.
std::string Identifiers::Ensure() {
  std::string uuid = Prefs::UUID();
  if (uuid != Prefs::kNoUUID && Plausible(uuid)) return uuid;
  uuid = Gen::UUID(false);
  Keep(uuid);
  return uuid;
}

std::vector<std::string> Identifiers::Known() {
  std::vector<std::string> ids;
  AddOnce(ids, Prefs::UUID());
  for (const std::string& id : FromFile()) AddOnce(ids, id);
  // With the error code, a directory that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::ConfigPath(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("prefs.json.", 0) != 0) continue;
    if (auto text = engine::AtomicFile::Read(entry.path().string())) AddOnce(ids, UuidEntryOf(*text));
  }
  std::string device = engine::Application::deviceUniqueIdentifier();
  if (device != "n/a") AddOnce(ids, device);
  return ids;
}

// Either the save or its backup is enough, and the content must parse as GameData as well as
// decrypt.
bool Identifiers::SaveOpensWith(const std::string& uuid) {
  std::string path = Files::PathOf(kSaveFile);
  for (const std::string& file : {path, path + ".bak"}) {
    if (!engine::AtomicFile::Exists(file)) continue;
    try {
      RecordJson::Read<GameData>(Files::DecryptFile(file, uuid));
      return true;
    } catch (const FileFailure&) {
    }
  }
  return false;
}

void Identifiers::Rekey(const std::string& from, const std::string& to) {
  std::string path = Files::PathOf(kSaveFile);
  for (const std::string& file : {path + ".bak", path}) {
    if (!engine::AtomicFile::Exists(file)) continue;
    try {
      auto record = RecordJson::Read<GameData>(Files::DecryptFile(file, from));
      // The record carries the identifier too; one that differs from `from` is left alone.
      if (record->user.uuid == from) record->user.uuid = to;
      // Written in place: under its old key the file would count as unreadable and go aside.
      engine::AtomicFile::Write(file, Crypt::AesEncrypt(Crypt::KeyFor(to), RecordJson::Write(*record)));
    } catch (const FileFailure&) {
    }
  }
}

std::string Identifiers::Recover() {
  std::string current = Prefs::UUID();
  bool haveCurrent = current != Prefs::kNoUUID && Plausible(current);
  std::vector<std::string> fromFile = FromFile();
  // Without a save there is nothing to test an identifier against, so the stored one is accepted
  // as it stands.
  if (!Files::HasSaved(kSaveFile) || (haveCurrent && SaveOpensWith(current))) {
    if (haveCurrent) {
      if (fromFile.empty() || fromFile.front() != current) Keep(current);
      return current;
    }
    if (!fromFile.empty()) {
      Note(__LINE__, "the identifier was missing from prefs; took it back from " + std::string(kFile));
      Keep(fromFile.front());
      return fromFile.front();
    }
    return Prefs::kNoUUID;
  }
  std::vector<std::string> known = Known();
  for (const std::string& id : known) {
    if (id == current || !SaveOpensWith(id)) continue;
    Note(__LINE__, "the save opens with an identifier prefs did not hold; using it again");
    Keep(id);
    return id;
  }
  // Tried separately because AddOnce keeps the placeholder out of Known.
  if (SaveOpensWith(Prefs::kNoUUID)) {
    std::string fresh = Gen::UUID(false);
    Note(__LINE__, "the save was keyed with the placeholder identifier; keyed it anew");
    // Must come before Rekey: a stop between the two then leaves a save that still opens with the
    // placeholder, not one keyed with an unstored identifier.
    Keep(fresh);
    Rekey(Prefs::kNoUUID, fresh);
    return fresh;
  }
  Note(__LINE__, "the save opens with none of the " + std::to_string(known.size()) + " identifiers known");
  if (haveCurrent) return current;
  std::string id = fromFile.empty() ? Gen::UUID(false) : fromFile.front();
  Keep(id);
  return id;
}

}  // namespace game
