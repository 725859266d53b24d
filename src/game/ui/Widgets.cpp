/*
 * Builds UI nodes in code by layering small helpers: Full and Box make the rectangles, Cover and
 * CaptionButton add to them, and KeyLabel and KeyButton build a plain widget with empty text and
 * then bind it to a translation key. Each helper creates its object under the given parent and
 * returns a reference to the new component or object, so callers can go on adjusting it.
 */
#include "game/ui/Widgets.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nTextTranslator.h"

namespace game {

engine::GameObject& Widgets::Full(const std::string& name, engine::Transform& parent) {
  auto& go = engine::GameObject::Create(name, &parent);
  engine::RectTransform::Of(go).Stretch();
  return go;
}

engine::Image& Widgets::Box(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                            glm::vec4 color, const std::string& sprite) {
  auto& go = engine::GameObject::Create(name, &parent);
  auto& rt = engine::RectTransform::Of(go);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  auto& image = go.AddComponent<engine::Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

engine::Image& Widgets::Cover(const std::string& name, engine::Transform& parent, glm::vec4 color) {
  auto& image = Full(name, parent).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& Widgets::Label(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                             const std::string& text, float fontSize) {
  auto& go = engine::GameObject::Create(name, &parent);
  auto& rt = engine::RectTransform::Of(go);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  auto& label = go.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.raycastTarget = false;  // a label never steals a press from the button under it
  return label;
}

// The button sits on the same object as its background image. The caption is a child at {0, 0}
// with the button's own size, so it covers the whole button, and presses still reach the button
// because Label turns off raycastTarget.
engine::Button& Widgets::CaptionButton(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                       glm::vec2 size, const std::string& caption, engine::Text** captionOut) {
  engine::Image& back = Box(name, parent, position, size, kAccent, "rounded");
  auto& button = back.gameObject().AddComponent<engine::Button>();
  engine::Text& label = Label("text", back.transform(), {0, 0}, size, caption, 40.0f);
  label.bold = true;
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  if (captionOut) *captionOut = &label;
  return button;
}

// Reuses a translator already on the label, so binding again changes the key instead of leaving
// two translators to write the same text.
engine::Text& Widgets::BindKey(engine::Text& label, const std::string& key) {
  auto* translator = label.gameObject().GetComponent<I18nTextTranslator>();
  if (!translator) translator = &label.gameObject().AddComponent<I18nTextTranslator>();
  translator->Show(key);
  return label;
}

engine::Text& Widgets::KeyLabel(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                                const std::string& key, float fontSize) {
  // The empty text is a placeholder that BindKey fills from the key.
  return BindKey(Label(name, parent, position, size, "", fontSize), key);
}

engine::Button& Widgets::KeyButton(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                   glm::vec2 size, const std::string& key, engine::Text** captionOut) {
  // A local pointer is needed because the caption must be bound even when the caller passes no
  // captionOut.
  engine::Text* caption = nullptr;
  engine::Button& button = CaptionButton(name, parent, position, size, "", &caption);
  BindKey(*caption, key);
  if (captionOut) *captionOut = caption;
  return button;
}

}  // namespace game
