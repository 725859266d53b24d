#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/RecordJson.h"
#include "game/data/save/CustomData.h"
#include "game/data/save/LegacyReader.h"
#include "game/data/save/SaveFileLedger.h"
#include "game/data/save/User.h"

namespace game {

// The game's files in the persistent data folder: whole plain-text files, records kept as
// encrypted JSON, and the earlier version's binary records. Names are relative to the data folder.
//
// Encrypted saves are crash-safe: each write replaces the file atomically, the previous good
// copy is kept beside it as "<name>.bak", and a load that fails falls back to that copy (with a
// line in the error log). A file that does not read is never overwritten: the next save moves it
// aside as "<name>.unreadable" first, and the player is told (see TakeSetAsideNotices). A name
// that holds anything but a regular file (a folder, a link) counts as a file that does not read.
class Files {
 public:
  using SetAsideNotice = SaveFileLedger::SetAsideNotice;

  static std::string PathOf(const std::string& filename);

  static bool Exists(const std::string& filename);
  static bool CheckExists(const std::string& filename) { return Exists(filename); }
  static bool CheckExistsContent(const std::string& filename) { return Exists(filename); }
  // Something of an encrypted file is there, readable or not: the file or its .bak, in any form.
  // A player with such a file is a returning one, whose progress a new record must never replace.
  static bool HasSaved(const std::string& filename);
  // An absent file is not an error.
  static void Delete(const std::string& filename);
  // "" when the file is absent or cannot be read (the reason goes to the engine log). A leading
  // byte-order mark is dropped.
  static std::string ReadFileContent(const std::string& filename);
  // Replaces the whole file atomically; false (and a line in the engine log) when that failed,
  // in which case the old file is untouched.
  static bool WriteFileContent(const std::string& filename, const std::string& content);

  template <JsonRecord T>
  static bool SecureSave(const std::string& filename, const T& obj, const std::string& uuid) {
    return SecureSaveAt(PathOf(filename), RecordJson::Write(obj), uuid, CheckerFor<T>());
  }
  // nullptr when neither the file nor its .bak is there. CipherFailure / FormatFailure when
  // neither reads. Refuses to write under the placeholder identifier "NEW" (false).
  template <JsonRecord T>
  static std::shared_ptr<T> SecureLoad(const std::string& filename, const std::string& uuid) {
    std::shared_ptr<T> record;
    SecureLoadAt(PathOf(filename), uuid, [&record](const std::string& json) { record = RecordJson::Read<T>(json); });
    return record;
  }

  // The earlier version's binary record (User or CustomData); nullptr when the file is absent,
  // FormatFailure when it is not such a record.
  template <class T>
  static std::shared_ptr<T> LoadData(const std::string& filename) {
    static_assert(std::is_same_v<T, User> || std::is_same_v<T, CustomData>, "only the two legacy records exist");
    if (!CheckExists(filename)) return nullptr;
    std::string bytes = ReadBinary(PathOf(filename));
    if constexpr (std::is_same_v<T, User>) {
      return std::make_shared<User>(LegacyReader::ReadUser(bytes));
    } else {
      return std::make_shared<CustomData>(LegacyReader::ReadCustomData(bytes));
    }
  }

  // Path-level forms for tools that work on any file. `check` throws a FileFailure when JSON text
  // is not the record; it decides whether the file being replaced was good enough to keep as .bak.
  using JsonCheck = std::function<void(const std::string& json)>;
  static bool SecureSaveAt(const std::string& path, const std::string& json, const std::string& uuid,
                           const JsonCheck& check, std::string* error = nullptr);
  // False when neither the file nor its .bak is there; otherwise `parse` has been given the JSON
  // of the file, or of its .bak when the file itself failed, and true is returned. Throws when
  // neither reads.
  static bool SecureLoadAt(const std::string& path, const std::string& uuid, const JsonCheck& parse);
  // The decrypted JSON text of one file exactly as stored, without the .bak fallback.
  static std::string DecryptFile(const std::string& path, const std::string& uuid);

  template <JsonRecord T>
  static JsonCheck CheckerFor() {
    return [](const std::string& json) { RecordJson::Read<T>(json); };
  }

  // The files set aside since the last call, oldest first; the UI tells the player about them.
  static std::vector<SetAsideNotice> TakeSetAsideNotices();

 private:
  static std::string ReadBinary(const std::string& path);
  static void SetAside(const std::string& path, const std::string& reason);
  // Why the file at `path` is no good under `uuid`, or "" when it reads as the record.
  static std::string ProblemWith(const std::string& path, const std::string& uuid, const JsonCheck& check);
};

}  // namespace game
