#include "engine/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/AtomicFile.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

struct Store {
  std::optional<Json> data;  // loaded lazily
  std::string path;
  bool dirty = false;
  // The version of prefs.json last read or written whole: the one worth keeping as .bak.
  std::optional<AtomicFile::Stamp> good;
  // Why the last save failed, so a folder that stays unwritable is reported once, not per frame.
  std::string failing;
};
Store& S() {
  static Store s;
  return s;
}

// The object in a prefs file, or nothing when the name holds no regular file, the file cannot be
// read, or its text is not a JSON object (a typo, junk, an empty file).
std::optional<Json> ParseFile(const std::string& path) {
  auto text = AtomicFile::Read(path);
  if (!text) return std::nullopt;
  // Too deep a file would overflow the stack when written back; it is as unreadable as junk.
  Json parsed = JsonDepth::Within(*text) ? Json::parse(*text, nullptr, false) : Json(nullptr);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// Moves whatever is at `path` to prefs.json.bad (numbered when taken) for a human to look at.
std::string SetAside(const std::string& path) {
  std::string target = path + ".bad";
  for (int n = 2; AtomicFile::Present(target) && n < 100; ++n) target = path + ".bad." + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) return "";
  AtomicFile::Step("set aside", target);
  return target;
}

Json& Data() {
  Store& s = S();
  if (s.data) return *s.data;
  s.path = Paths::ConfigPath() + "/prefs.json";
  s.data = Json::object();
  if (!AtomicFile::Present(s.path)) return *s.data;
  if (auto parsed = ParseFile(s.path)) {
    s.data = std::move(*parsed);
    s.good = AtomicFile::StampOf(s.path);
    return *s.data;
  }
  std::string keptAs = SetAside(s.path);
  if (auto backup = ParseFile(s.path + ".bak")) {
    s.data = std::move(*backup);
    s.dirty = true;  // written back as prefs.json at the next save
    Log::Warning("prefs file was unreadable; kept it as " + keptAs + " and went on with prefs.json.bak");
  } else {
    Log::Warning("prefs file was unreadable; kept it as " + keptAs + " and started fresh");
  }
  return *s.data;
}

void Changed() { S().dirty = true; }
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  Json& d = Data();
  auto it = d.find(key);
  if (it == d.end() || !it->is_number_integer()) return defaultValue;
  auto v = it->get<long long>();
  // Reading as long long first lets a stored 3000000000 give the default instead of a wrapped int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  Json& d = Data();
  auto it = d.find(key);
  // An integer 1 is the wrong kind here; SetFloat stores it as 1.0, which passes.
  if (it == d.end() || !it->is_number_float()) return defaultValue;
  return it->get<float>();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  Json& d = Data();
  auto it = d.find(key);
  if (it == d.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Data()[key] = value;
  Changed();
}

// NaN and infinity have no JSON form, so they are stored as 0.
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  // Stored as a double of the same value, so it always reads back as a float kind.
  Data()[key] = static_cast<double>(std::isfinite(value) ? value : 0.0f);
  Changed();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Data()[key] = value;
  Changed();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Data().contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Data().erase(key) > 0) Changed();
}

void PlayerPrefs::DeleteAll() {
  // Going through Data() loads the store first, which sets the path that Save needs.
  Data() = Json::object();
  Changed();
}

void PlayerPrefs::Save() {
  Store& s = S();
  if (!s.data || !s.dirty) return;
  if (auto stamp = AtomicFile::StampOf(s.path)) {
    // The file on disk becomes the backup when it is the one we read or wrote, or still reads
    // whole; anything else (changed by hand into junk, a folder, a link) is set aside instead.
    bool good = (s.good && *stamp == *s.good) || ParseFile(s.path).has_value();
    if (good) AtomicFile::KeepBackup(s.path);
    else SetAside(s.path);
  }
  std::string error;
  if (AtomicFile::Write(s.path, s.data->dump(1, '\t', false, Json::error_handler_t::replace), &error)) {
    s.dirty = false;
    s.good = AtomicFile::StampOf(s.path);
    if (!s.failing.empty()) Log::Info("prefs saved again");
    s.failing.clear();
  } else if (std::string reason = error.empty() ? "unknown" : error; reason != s.failing) {
    // The engine retries every frame while the prefs are unsaved; say so once per reason.
    Log::Error("could not save prefs: " + reason + " (retrying; said again only when the reason changes)");
    s.failing = reason;
  }
}

void PlayerPrefs::Reload() {
  // Changes that were not saved are lost.
  S() = Store{};
}

bool PlayerPrefs::Dirty() { return S().dirty; }

}  // namespace engine
