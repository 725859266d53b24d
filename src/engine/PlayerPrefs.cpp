#include "engine/PlayerPrefs.h"

#include <cmath>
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
  // Why the last save failed, so a folder that stays unwritable is reported once, not per frame.
  std::string failing;
};
Store& S() {
  static Store s;
  return s;
}

Json& Data() {
  Store& s = S();
  if (s.data) return *s.data;
  s.path = Paths::ConfigPath() + "/prefs.json";
  s.data = Json::object();
  if (auto text = AtomicFile::Read(s.path)) {
    // Too deep a file would overflow the stack when written back; it is as unreadable as junk.
    Json parsed = JsonDepth::Within(*text) ? Json::parse(*text, nullptr, false) : Json(nullptr);
    if (parsed.is_object()) {
      s.data = std::move(parsed);
    } else {
      // Keep the damaged file for a human to look at; start from defaults.
      AtomicFile::Write(s.path + ".bad", *text);
      Log::Warning("prefs file was unreadable; kept it as prefs.json.bad and started fresh");
    }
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
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  Json& d = Data();
  auto it = d.find(key);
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
  Data() = Json::object();
  Changed();
}

void PlayerPrefs::Save() {
  Store& s = S();
  if (!s.data || !s.dirty) return;
  std::string error;
  if (AtomicFile::Write(s.path, s.data->dump(1, '\t', false, Json::error_handler_t::replace), &error)) {
    s.dirty = false;
    if (!s.failing.empty()) Log::Info("prefs saved again");
    s.failing.clear();
  } else if (std::string reason = error.empty() ? "unknown" : error; reason != s.failing) {
    // The engine retries every frame while the prefs are unsaved; say so once per reason.
    Log::Error("could not save prefs: " + reason + " (retrying; said again only when the reason changes)");
    s.failing = reason;
  }
}

void PlayerPrefs::Reload() {
  S() = Store{};
}

bool PlayerPrefs::Dirty() { return S().dirty; }

}  // namespace engine
