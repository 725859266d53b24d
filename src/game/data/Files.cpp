#include "game/data/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/data/Crypt.h"
#include "game/data/Pool.h"

namespace game {
namespace {

// Identity of a file version: a save compares the file it is about to replace with the version
// it last wrote or read back successfully, so the usual case needs no decryption to know the old
// file is good and worth keeping as .bak.
struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  long long mtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

std::map<std::pair<std::string, std::string>, Stamp>& KnownGood() {
  static std::map<std::pair<std::string, std::string>, Stamp> known;
  return known;
}

void Remember(const std::string& path, const std::string& uuid) {
  if (auto stamp = StampOf(path)) KnownGood()[{path, uuid}] = *stamp;
  else KnownGood().erase({path, uuid});
}

// Keeps the current file as <path>.bak. A hard link costs no copy: the save that follows renames
// a new file over <path>, and the link keeps the old one. Where links are not allowed, copy.
bool KeepBackup(const std::string& path, std::string* error) {
  std::string bak = path + ".bak";
  std::string tmp = path + ".bak.tmp";
  ::unlink(tmp.c_str());
  if (::link(path.c_str(), tmp.c_str()) == 0) {
    if (::rename(tmp.c_str(), bak.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
  }
  auto bytes = engine::AtomicFile::Read(path);
  return bytes && engine::AtomicFile::Write(bak, *bytes, error);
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
  if (auto stamp = StampOf(path)) {
    std::string problem;
    auto known = KnownGood().find({path, uuid});
    if (known == KnownGood().end() || !(known->second == *stamp)) {
      auto old = engine::AtomicFile::Read(path);
      if (!old) {
        problem = "cannot be read";
      } else {
        try {
          check(Crypt::AesDecrypt(Crypt::KeyFor(uuid), *old));
        } catch (const FileFailure& e) {
          problem = std::string(e.kind()) + ": " + e.what();
        }
      }
    }
    if (problem.empty()) {
      std::string bakError;
      if (!KeepBackup(path, &bakError))
        engine::Log::Warning("Files: cannot keep " + FileName(path) + ".bak: " + bakError);
    } else {
      SetAside(path, problem);
    }
  }
  std::string writeError;
  if (!engine::AtomicFile::Write(path, cipherText, &writeError)) {
    engine::Log::Error("Files: cannot write " + FileName(path) + ": " + writeError);
    if (error) *error = writeError;
    KnownGood().erase({path, uuid});
    return false;
  }
  Remember(path, uuid);
  return true;
}

bool Files::SecureLoadAt(const std::string& path, const std::string& uuid, const JsonCheck& parse) {
  if (!engine::AtomicFile::Exists(path)) return false;
  std::string text = engine::AtomicFile::Read(path).value_or("");
  try {
    parse(Crypt::AesDecrypt(Crypt::KeyFor(uuid), text));
    Remember(path, uuid);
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
