#pragma once
#include <string>

#include "game/ui/TranslationTable.h"

namespace game {

// The translation module: the table of the language in Statis::Lang, read from the content
// folder's i18n/<lang>.txt on first use (or by LoadLanguage). A language chosen in the settings
// takes effect at once through SwitchLanguage.
class I18n {
 public:
  static void LoadLanguage();
  // Makes `lang` the language of the run: loads its table, then has every translated label and
  // every LanguageListener in the loaded scenes (hidden ones included) take the new texts. False,
  // changing nothing, for a text that is no language code.
  static bool SwitchLanguage(const std::string& lang);
  // A fresh process as far as translations go: empty, and loading again on first use.
  static void Reset();

  static inline TranslationTable Fields{[] { LoadLanguage(); }};
};

}  // namespace game
