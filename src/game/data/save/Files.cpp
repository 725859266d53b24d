/*
 * Reads and writes the player's files, with most of the work in the encrypted pair SecureSaveAt
 * and SecureLoadAt. A save first settles what happens to the existing file and its .bak, and only
 * then writes the new text. A load tries the file, then the .bak. Both share the ledger of the
 * current world, which remembers files known to be good under an identifier, so that the next save
 * can skip decrypting them, and collects the notices for the player.
 */
#include "game/data/save/Files.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "game/data/Pool.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/SaveFileLedger.h"

namespace game {
namespace {

using engine::AtomicFile;

// The stamps and notices of this world's files (see SaveFileLedger).
SaveFileLedger& Ledger() { return SaveFileLedger::In(engine::World::Get().context()); }

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string Files::PathOf(const std::string& filename) {
  return (std::filesystem::path(engine::Paths::PersistentDataPath()) / filename).string();
}

bool Files::Exists(const std::string& filename) { return engine::AtomicFile::Exists(PathOf(filename)); }

bool Files::HasSaved(const std::string& filename) {
  std::string path = PathOf(filename);
  return engine::AtomicFile::Present(path) || engine::AtomicFile::Present(path + ".bak");
}

// Removes the named file only; a .bak beside it stays and still counts for HasSaved and
// SecureLoadAt.
void Files::Delete(const std::string& filename) {
  std::string path = PathOf(filename);
  if (engine::AtomicFile::Exists(path)) engine::AtomicFile::Remove(path);
}

std::string Files::ReadFileContent(const std::string& filename) {
  if (!CheckExistsContent(filename)) return "";
  auto text = engine::AtomicFile::Read(PathOf(filename));
  if (!text) {
    engine::Log::Error("Files: cannot read " + filename);
    return "";
  }
  // rfind limited to position 0 matches only at the very start, so the same three bytes further on
  // are kept.
  if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
  return *text;
}

bool Files::WriteFileContent(const std::string& filename, const std::string& content) {
  std::string error;
  if (engine::AtomicFile::Write(PathOf(filename), content, &error)) return true;
  engine::Log::Error("Files: cannot write " + filename + ": " + error);
  return false;
}

std::string Files::ReadBinary(const std::string& path) {
  auto bytes = engine::AtomicFile::Read(path);
  if (!bytes) throw FormatFailure("cannot read " + FileName(path));
  return *bytes;
}

std::string Files::DecryptFile(const std::string& path, const std::string& uuid) {
  // An unreadable file reads as empty text, which fails as a cipher failure like an empty file.
  std::string text = engine::AtomicFile::Read(path).value_or("");
  return Crypt::AesDecrypt(Crypt::KeyFor(uuid), text);
}

void Files::SetAside(const std::string& path, const std::string& reason) {
  std::string target = path + ".unreadable";
  // With .unreadable and .unreadable.2 already taken, the loop settles on .unreadable.3.
  for (int n = 2; engine::AtomicFile::Present(target) && n < 100; ++n)
    target = path + ".unreadable." + std::to_string(n);
  // A rename moves a link or a folder itself, never what it points to.
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    Pool::LogError("Files:" + std::to_string(__LINE__) + " - " + FileName(path) + " did not load (" + reason +
                   ") and could not be moved aside: " + ec.message());
    return;
  }
  engine::AtomicFile::Step("set aside", target);
  Pool::LogError("Files:" + std::to_string(__LINE__) + " - " + FileName(path) + " did not load (" + reason +
                 "); kept as " + FileName(target));
  // Added only after the move succeeded, since the notice gives the path where the file now lies.
  Ledger().AddNotice({FileName(path), target, reason});
}

std::vector<Files::SetAsideNotice> Files::TakeSetAsideNotices() { return Ledger().TakeNotices(); }

// Puts the file through the same steps as a load, but returns a FileFailure as text, which then
// serves as the reason in SetAside. Other exceptions pass through to the caller.
std::string Files::ProblemWith(const std::string& path, const std::string& uuid, const JsonCheck& check) {
  if (!engine::AtomicFile::Exists(path)) return "not a regular file";
  auto bytes = engine::AtomicFile::Read(path);
  if (!bytes) return "cannot be read";
  try {
    check(Crypt::AesDecrypt(Crypt::KeyFor(uuid), *bytes));
  } catch (const FileFailure& e) {
    return std::string(e.kind()) + ": " + e.what();
  }
  return "";
}

bool Files::SecureSaveAt(const std::string& path, const std::string& json, const std::string& uuid,
                         const JsonCheck& check, std::string* error) {
  if (uuid.empty() || uuid == Prefs::kNoUUID) {
    // A file keyed with the placeholder would open for anyone and tie the progress to no one.
    engine::Log::Error("Files: " + FileName(path) + " not written: no identifier to key it with");
    if (error) *error = "no identifier";
    return false;
  }
  // Encrypted before any file is touched, so an exception here leaves the folder as it was.
  std::string cipherText = Crypt::AesEncrypt(Crypt::KeyFor(uuid), json);
  bool mainKept = false;
  if (auto stamp = AtomicFile::StampOf(path)) {
    std::string problem;
    const AtomicFile::Stamp* known = Ledger().KnownGood(path, uuid);
    // A file whose stamp still equals the remembered one is taken as good without decrypting it.
    // An unknown or changed file gets the full check.
    if (!known || !(*known == *stamp)) problem = ProblemWith(path, uuid, check);
    if (problem.empty()) {
      std::string bakError;
      // A failed backup is only a warning and the save goes on, but `mainKept` stays false, so the
      // older .bak is examined below.
      mainKept = AtomicFile::KeepBackup(path, &bakError);
      if (!mainKept) engine::Log::Warning("Files: cannot keep " + FileName(path) + ".bak: " + bakError);
    } else {
      SetAside(path, problem);
    }
  }
  // Without a good main file to take its place, a backup that does not read under this key would
  // be replaced by the next save: whatever it holds goes aside instead.
  std::string bak = path + ".bak";
  if (!mainKept && engine::AtomicFile::Present(bak)) {
    std::string bakProblem = ProblemWith(bak, uuid, check);
    if (!bakProblem.empty()) SetAside(bak, bakProblem);
  }
  std::string writeError;
  if (!engine::AtomicFile::Write(path, cipherText, &writeError)) {
    engine::Log::Error("Files: cannot write " + FileName(path) + ": " + writeError);
    if (error) *error = writeError;
    // After a failed write the next save must check the file in full instead of relying on an old
    // stamp.
    Ledger().Forget(path, uuid);
    return false;
  }
  Ledger().Remember(path, uuid);
  return true;
}

bool Files::SecureLoadAt(const std::string& path, const std::string& uuid, const JsonCheck& parse) {
  std::string bak = path + ".bak";
  bool mainThere = engine::AtomicFile::Present(path);
  if (!mainThere && !engine::AtomicFile::Present(bak)) return false;
  try {
    // Thrown inside the try so that a missing file takes the same way to the .bak as a damaged
    // one.
    if (!mainThere) throw FormatFailure("the file is missing");
    if (!engine::AtomicFile::Exists(path)) throw FormatFailure("not a regular file");
    std::string text = engine::AtomicFile::Read(path).value_or("");
    // `parse` can run twice, on this text and then on the backup's, so it must replace its result
    // and not add to it, as SecureLoad's lambda does by assigning.
    parse(Crypt::AesDecrypt(Crypt::KeyFor(uuid), text));
    Ledger().Remember(path, uuid);
    return true;
  } catch (const FileFailure& failure) {
    if (engine::AtomicFile::Exists(bak)) {
      try {
        parse(DecryptFile(bak, uuid));
        Pool::LogError("Files:" + std::to_string(__LINE__) + " - " + FileName(path) + " did not load (" +
                       failure.kind() + ": " + failure.what() + "); loaded " + FileName(bak) + " instead");
        // The ledger is not told of this success: the main file is still bad, and the next save
        // has to find that out and set it aside.
        return true;
      } catch (const FileFailure&) {
        // The backup is no better; report the main file's own failure.
      }
    }
    // The inner handler has ended by now, so this rethrows the main file's failure and not the
    // backup's.
    throw;
  }
}

}  // namespace game
