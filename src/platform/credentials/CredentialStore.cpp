/*
 * Keeps named text entries in one encrypted JSON document, with its key in a second file. Nothing
 * is cached: each call reads the key first, then opens the data file with it. Set and Remove
 * change the decoded entries and seal the whole document again, while Get only reads.
 */
#include "platform/credentials/CredentialStore.h"

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/JsonDepth.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/SecureRandom.h"

namespace platform {
namespace {

using Json = nlohmann::json;
constexpr size_t kKeyBytes = 32;
// Binds the sealed data to its use, so a blob from another store of ours cannot be swapped in.
constexpr const char* kMagic = "minibus-credentials-1";

Json Entries(const std::string& key, const std::string& path) {
  auto sealed = engine::AtomicFile::Read(path);
  if (!sealed) return Json::object();
  auto plain = Aes::OpenGcm(key, *sealed);
  if (!plain) return Json::object();
  Json j = engine::JsonDepth::Within(*plain) ? Json::parse(*plain, nullptr, false) : Json(nullptr);
  // The object test must come first, since value() throws on anything else; text nested too deeply
  // arrives here as null and fails it.
  if (!j.is_object() || j.value("magic", "") != kMagic || !j.contains("entries") || !j["entries"].is_object())
    return Json::object();
  return j["entries"];
}

}  // namespace

CredentialStore::CredentialStore(std::string folder) : folder_(std::move(folder)) {}

std::string CredentialStore::DataPath() const { return (std::filesystem::path(folder_) / "credentials.dat").string(); }
std::string CredentialStore::KeyPath() const { return (std::filesystem::path(folder_) / "credentials.key").string(); }

std::optional<std::string> CredentialStore::Key() const {
  auto key = engine::AtomicFile::Read(KeyPath());
  // A key file of any other length counts as no key at all.
  if (!key || key->size() != kKeyBytes) return std::nullopt;
  return key;
}

std::string CredentialStore::KeyOrCreate() {
  if (auto key = Key()) return *key;
  std::string key = SecureRandom::Bytes(kKeyBytes);
  // The key must be on disk before anything is sealed with it, or that data could not be opened
  // later. An empty result tells Set to stop.
  if (!engine::AtomicFile::Write(KeyPath(), key)) return "";
  return key;
}

std::optional<std::string> CredentialStore::Get(const std::string& name) const {
  auto key = Key();
  if (!key) return std::nullopt;
  Json entries = Entries(*key, DataPath());
  auto it = entries.find(name);
  if (it == entries.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool CredentialStore::Write(const std::string& key, const std::string& plainJson) {
  return engine::AtomicFile::Write(DataPath(), Aes::SealGcm(key, plainJson));
}

bool CredentialStore::Set(const std::string& name, const std::string& value) {
  std::string key = KeyOrCreate();
  if (key.empty()) return false;
  // Existing entries are loaded first because the write replaces the whole file; a name already
  // present gets the new value.
  Json entries = Entries(key, DataPath());
  entries[name] = value;
  Json doc = {{"magic", kMagic}, {"entries", entries}};
  return Write(key, doc.dump());
}

bool CredentialStore::Remove(const std::string& name) {
  auto key = Key();
  if (!key) return true;
  Json entries = Entries(*key, DataPath());
  // An absent entry counts as removed, so the file is not rewritten.
  if (!entries.contains(name)) return true;
  entries.erase(name);
  Json doc = {{"magic", kMagic}, {"entries", entries}};
  return Write(*key, doc.dump());
}

}  // namespace platform
