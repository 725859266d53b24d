#pragma once
#include <string>

#include "game/ui/TranslationTable.h"

namespace game {

// The translation module: the table of the language in Statis::Lang, read from the content
// folder's i18n/<lang>.txt on first use (or by LoadLanguage). It is loaded once per run; a
// language change takes effect at the next start.
class I18n {
 public:
  static void LoadLanguage();
  // A fresh process as far as translations go: empty, and loading again on first use.
  static void Reset();

  static inline TranslationTable Fields{[] { LoadLanguage(); }};
};

}  // namespace game
