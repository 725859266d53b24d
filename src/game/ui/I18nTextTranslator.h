#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// Put beside a text label whose words come from the language files: when it starts, and again
// whenever the player switches the language, the label shows the translation of textId().
class I18nTextTranslator : public engine::Component {
 public:
  I18nTextTranslator() = default;
  explicit I18nTextTranslator(std::string textId) : textId_(std::move(textId)) {}

  // The key of the text shown.
  const std::string& textId() const { return textId_; }
  // Shows the text of `textId` from now on, starting at once.
  void Show(const std::string& textId);
  // Shows the translation of textId() in the current language now.
  void Translate();

 protected:
  void Start() override;

 private:
  std::string textId_;
};

}  // namespace game
