#pragma once
#include <string>

namespace engine {

// The engine's typed key-value preference store, kept as JSON (prefs.json) in the config folder.
// Changes are written atomically (temp file, fsync, rename) at Save(), which the engine also calls at
// the end of every frame that changed something and at quit; the version replaced is kept as
// prefs.json.bak. A prefs.json that does not read as a JSON object (junk, a typo, an empty file,
// a folder, a link) is moved aside as prefs.json.bad and prefs.json.bak is used instead.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // Drops the in-memory copy so the next read loads from disk (a "restart" in tests, a home change).
  static void Reload();
  static bool Dirty();
};

}  // namespace engine
