#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// The translated texts of the current language, by key (exact, case-sensitive). A key the table
// lacks is a content mistake, not a reason to stop a handler halfway: the lookup gives the key
// itself, so the player sees something, and the engine log names the key once per run.
class TranslationTable {
 public:
  // Runs before the first lookup of an unloaded table (the language loads on first use).
  explicit TranslationTable(std::function<void()> loadOnFirstUse = {}) : load_(std::move(loadOnFirstUse)) {}

  std::string operator[](const std::string& key) const;
  // The text, or null when the key is absent (no log).
  const std::string* Find(const std::string& key) const;
  bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
  size_t size() const;
  // Every text of the table, in key order.
  std::vector<std::string> Values() const;

  // Used by the loader: forgets everything, keys warned about included.
  void Clear();
  // False (nothing changed) when the key is already there.
  bool Add(const std::string& key, const std::string& value);
  void MarkLoaded() { loaded_ = true; }
  void MarkUnloaded() { loaded_ = false; }
  bool loaded() const { return loaded_; }

 private:
  void EnsureLoaded() const;
  std::function<void()> load_;
  std::map<std::string, std::string> texts_;
  mutable std::map<std::string, bool> warned_;
  mutable bool loaded_ = false;
};

}  // namespace game
