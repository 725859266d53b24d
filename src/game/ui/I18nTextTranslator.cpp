/*
 * Writes the table's text for textId_ into the Text on the same object; without a Text there,
 * Translate does nothing.
 */
#include "game/ui/I18nTextTranslator.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/I18n.h"

namespace game {

void I18nTextTranslator::Start() { Translate(); }

void I18nTextTranslator::Show(const std::string& textId) {
  textId_ = textId;
  Translate();
}

void I18nTextTranslator::Translate() {
  if (auto* label = GetComponent<engine::Text>()) label->text = I18n::Fields[textId_];
}

}  // namespace game
