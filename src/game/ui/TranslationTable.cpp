/*
 * Serves texts from a map that is filled on the first read. Find, size and Values call
 * EnsureLoaded first, so even a const lookup can run the loader; Clear and Add do not.
 */
#include "game/ui/TranslationTable.h"

#include "engine/Log.h"

namespace game {

void TranslationTable::EnsureLoaded() const {
  if (loaded_ || !load_) return;
  loaded_ = true;  // first, so a lookup made while loading does not load again
  load_();
}

const std::string* TranslationTable::Find(const std::string& key) const {
  EnsureLoaded();
  auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

std::string TranslationTable::operator[](const std::string& key) const {
  if (const std::string* text = Find(key)) return *text;
  // emplace succeeds just the first time a key is missed since the last Clear, so a lookup
  // repeated every frame logs one line.
  if (warned_.emplace(key, true).second)
    engine::Log::Error("I18n: no text for key \"" + key + "\"; showing the key");
  return key;
}

size_t TranslationTable::size() const {
  EnsureLoaded();
  return texts_.size();
}

std::vector<std::string> TranslationTable::Values() const {
  EnsureLoaded();
  std::vector<std::string> values;
  values.reserve(texts_.size());
  for (const auto& [key, text] : texts_) values.push_back(text);
  return values;
}

// Leaves loaded_ alone: a loaded table then reads as empty instead of loading again.
void TranslationTable::Clear() {
  texts_.clear();
  warned_.clear();
}

bool TranslationTable::Add(const std::string& key, const std::string& value) {
  return texts_.emplace(key, value).second;
}

}  // namespace game
