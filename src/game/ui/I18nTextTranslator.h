#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// Put beside a text label whose words come from the language files: when it starts, and again
// whenever the player switches the language, the label shows the translation of TextId.
class I18nTextTranslator : public engine::Component {
 public:
  I18nTextTranslator() = default;
  explicit I18nTextTranslator(std::string textId) : TextId(std::move(textId)) {}

  std::string TextId;

  // Shows the translation of TextId in the current language now.
  void Translate();

 protected:
  void Start() override;
};

}  // namespace game
