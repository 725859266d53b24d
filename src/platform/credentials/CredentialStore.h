#pragma once
#include <optional>
#include <string>

namespace platform {

// Protected storage for credentials (the account server's access token). This platform has no
// Secret Service here, so entries live in "credentials.dat" in the given folder, encrypted at
// rest with AES-256-GCM. The key is 32 random bytes made on first use and kept in a separate
// "credentials.key" beside it; both files are created 0600. A copy of the data file alone, a
// prefs backup or a log never shows a token, and any change to the data file is detected (it
// then reads as holding nothing). Values are never logged.
class CredentialStore {
 public:
  explicit CredentialStore(std::string folder);

  // nullopt when the entry is absent or the store cannot be read.
  std::optional<std::string> Get(const std::string& name) const;
  // False when the store could not be written; the old file is then untouched.
  bool Set(const std::string& name, const std::string& value);
  bool Remove(const std::string& name);

  std::string DataPath() const;
  std::string KeyPath() const;

 private:
  std::optional<std::string> Key() const;
  std::string KeyOrCreate();
  bool Write(const std::string& key, const std::string& plainJson);

  std::string folder_;
};

}  // namespace platform
