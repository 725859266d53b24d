#include "game/ui/I18n.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/LanguageFile.h"
#include "game/ui/LanguageListener.h"
#include "game/ui/Statis.h"

namespace game {
namespace {
// The language comes from the preference file; only a plain code may name a file, so an edited
// preference cannot point the loader anywhere else in the content folder.
bool IsLanguageCode(const std::string& lang) {
  if (lang.empty() || lang.size() > 16) return false;
  for (char c : lang)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')) return false;
  return true;
}

std::optional<std::string> LoadFor(const std::string& lang) {
  if (!IsLanguageCode(lang)) return std::nullopt;
  return engine::Resources::LoadText("i18n/" + lang);
}
}  // namespace

void I18n::LoadLanguage() {
  Fields.Clear();
  Fields.MarkLoaded();
  std::string resource = "i18n/" + Statis::Lang;
  std::optional<std::string> text = LoadFor(Statis::Lang);
  if (!text) {
    resource = "i18n/en";
    text = engine::Resources::LoadText(resource);
  }
  if (!text) {
    engine::Log::Error("File not found for I18n: Assets/Resources/I18n/" + Statis::Lang + ".txt");
    return;
  }
  LanguageFile::Result parsed = LanguageFile::Parse(*text);
  for (const auto& e : parsed.entries) Fields.Add(e.key, e.value);
  if (parsed.duplicate)
    engine::Log::Error("I18n: " + resource + ".txt:" + std::to_string(parsed.duplicate->line) + ": key \"" +
                       parsed.duplicate->key + "\" repeats line " + std::to_string(parsed.duplicate->firstLine) +
                       "; the rest of the file is not loaded");
}

bool I18n::SwitchLanguage(const std::string& lang) {
  if (!IsLanguageCode(lang)) return false;
  Statis::Lang = lang;
  LoadLanguage();
  // Labels first: a listener that joins texts may read a label a translator has just refreshed.
  std::vector<engine::GameObject*> all = engine::AllGameObjects();
  for (engine::GameObject* go : all)
    for (auto* t : go->GetComponents<I18nTextTranslator>()) t->Translate();
  for (engine::GameObject* go : all)
    for (auto* l : go->GetComponents<LanguageListener>()) l->OnLanguageChanged();
  return true;
}

void I18n::Reset() {
  Fields.Clear();
  Fields.MarkUnloaded();
}

}  // namespace game
