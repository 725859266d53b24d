#include "game/ui/ShownTextCheck.h"

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/VerbatimText.h"

namespace game {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasLetter(const std::string& text) {
  // Any byte of a multi-byte character counts: those are letters of some script.
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
  });
}

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool Verbatim(const engine::GameObject& go) {
  for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<VerbatimText>()) return true;
    // What the player types into a field is the player's own.
    if (auto* field = t->gameObject().GetComponent<engine::InputField>();
        field && field->textComponent.get() && &field->textComponent->gameObject() == &go)
      return true;
  }
  return false;
}

}  // namespace

bool ShownTextCheck::MadeOfTranslations(const std::string& text) {
  if (!HasLetter(text)) return true;
  std::vector<std::string> values = I18n::Fields.Values();
  // Longest first, so a long text is not broken up by a short word inside it.
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  std::string rest = text;
  for (const std::string& v : values) {
    if (v.empty() || !HasLetter(v)) continue;
    // Whole words only: "Ke" taken out of "Kesalahan" would hide a text typed into the code.
    for (size_t at = rest.find(v); at != std::string::npos; at = rest.find(v, at + 1)) {
      bool before = at > 0 && IsAsciiLetter(rest[at - 1]);
      bool after = at + v.size() < rest.size() && IsAsciiLetter(rest[at + v.size()]);
      if (before || after) continue;
      rest.replace(at, v.size(), " ");
    }
    if (!HasLetter(rest)) return true;
  }
  return !HasLetter(rest);
}

void ShownTextCheck::Scan(const std::string& lang, std::vector<std::string>& problems, bool shownOnly) {
  std::set<std::string> seen(problems.begin(), problems.end());
  for (engine::GameObject* go : engine::AllGameObjects()) {
    if (shownOnly && !engine::UI::IsShowing(*go)) continue;
    for (engine::Text* label : go->GetComponents<engine::Text>()) {
      if (!HasLetter(label->text)) continue;
      if (auto* t = go->GetComponent<I18nTextTranslator>(); t && I18n::Fields.ContainsKey(t->textId())) continue;
      if (Verbatim(*go) || MadeOfTranslations(label->text)) continue;
      std::string problem = lang + ": " + PathOf(*go) + ": \"" + label->text + "\" is not from the language files";
      if (seen.insert(problem).second) problems.push_back(problem);
    }
  }
}

}  // namespace game
