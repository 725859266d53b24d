#include "game/data/Files.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/data/Crypt.h"
#include "game/data/Pool.h"

namespace game {
namespace {

// The bytes last written or read back successfully, per file and key. A save compares the file
// it is about to replace with them, so the usual case needs no decryption to know the old file is
// good and worth keeping as .bak.
std::map<std::pair<std::string, std::string>, std::string>& KnownGood() {
  static std::map<std::pair<std::string, std::string>, std::string> known;
  return known;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string Files::PathOf(const std::string& filename) {
  return (std::filesystem::path(engine::Paths::PersistentDataPath()) / filename).string();
}

bool Files::Exists(const std::string& filename) { return engine::AtomicFile::Exists(PathOf(filename)); }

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
  for (int n = 2; engine::AtomicFile::Exists(target) && n < 100; ++n) target = path + ".unreadable." + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  Pool::LogError("Files:" + std::to_string(__LINE__) + " - " + FileName(path) + " did not load (" + reason +
                 "); kept as " + FileName(target));
}

bool Files::SecureSaveAt(const std::string& path, const std::string& json, const std::string& uuid,
                         const JsonCheck& check, std::string* error) {
  std::string cipherText = Crypt::AesEncrypt(Crypt::KeyFor(uuid), json);
  auto& known = KnownGood()[{path, uuid}];
  if (engine::AtomicFile::Exists(path)) {
    auto old = engine::AtomicFile::Read(path);
    if (old && *old == cipherText) {
      known = cipherText;
      return true;
    }
    std::string problem;
    if (!old) {
      problem = "cannot be read";
    } else if (known.empty() || *old != known) {
      try {
        check(Crypt::AesDecrypt(Crypt::KeyFor(uuid), *old));
      } catch (const FileFailure& e) {
        problem = std::string(e.kind()) + ": " + e.what();
      }
    }
    if (problem.empty()) {
      std::string bakError;
      if (!engine::AtomicFile::Write(path + ".bak", *old, &bakError))
        engine::Log::Warning("Files: cannot keep " + FileName(path) + ".bak: " + bakError);
    } else {
      SetAside(path, problem);
    }
  }
  std::string writeError;
  if (!engine::AtomicFile::Write(path, cipherText, &writeError)) {
    engine::Log::Error("Files: cannot write " + FileName(path) + ": " + writeError);
    if (error) *error = writeError;
    known.clear();
    return false;
  }
  known = std::move(cipherText);
  return true;
}

bool Files::SecureLoadAt(const std::string& path, const std::string& uuid, const JsonCheck& parse) {
  if (!engine::AtomicFile::Exists(path)) return false;
  std::string text = engine::AtomicFile::Read(path).value_or("");
  try {
    parse(Crypt::AesDecrypt(Crypt::KeyFor(uuid), text));
    KnownGood()[{path, uuid}] = std::move(text);
    return true;
  } catch (const FileFailure& failure) {
    std::string bak = path + ".bak";
    if (engine::AtomicFile::Exists(bak)) {
      try {
        parse(DecryptFile(bak, uuid));
        Pool::LogError("Files:" + std::to_string(__LINE__) + " - " + FileName(path) + " did not load (" +
                       failure.kind() + ": " + failure.what() + "); loaded " + FileName(bak) + " instead");
        return true;
      } catch (const FileFailure&) {
        // The backup is no better; report the main file's own failure.
      }
    }
    throw;
  }
}

}  // namespace game
