#pragma once
#include <string>
#include <vector>

namespace game {

// Tells whether every label in the loaded scenes shows words from the current language file: a
// label bound to a key, one marked VerbatimText, or one whose words are translations put together
// with numbers and signs ("Rute 3", "Dari: ..." is verbatim). Run with each language in turn, it
// catches a text typed into the code: that text is in at most one of the two languages.
class ShownTextCheck {
 public:
  // Adds "<lang>: <object path>: "<text>" is not from the language files" for each label that
  // fails, once per path and text. `shownOnly` leaves out labels that do not show now (after a
  // language switch, a hidden window's words are set again when it opens).
  static void Scan(const std::string& lang, std::vector<std::string>& problems, bool shownOnly = false);
  // True when `text`, with every translation of the current table taken out, has no letters left.
  static bool MadeOfTranslations(const std::string& text);
};

}  // namespace game
