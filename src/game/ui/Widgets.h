#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// Small builders for the widget trees made in code: a rectangle placed in its parent, a label, a
// captioned button. Positions and sizes are canvas units around the parent's centre.
class Widgets {
 public:
  static constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr glm::vec4 kWindow{0.13f, 0.16f, 0.22f, 0.98f};
  static constexpr glm::vec4 kAccent{0.98f, 0.70f, 0.12f, 1.0f};
  static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

  // An empty node covering its whole parent.
  static engine::GameObject& Full(const std::string& name, engine::Transform& parent);
  // An image of `size` at `position`.
  static engine::Image& Box(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                            glm::vec4 color, const std::string& sprite = "");
  // An image over the whole parent (dimming backgrounds, full-screen windows).
  static engine::Image& Cover(const std::string& name, engine::Transform& parent, glm::vec4 color);
  static engine::Text& Label(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                             const std::string& text, float fontSize = 36.0f);
  // A rounded button with a caption label named "text" as its only child.
  static engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                       glm::vec2 size, const std::string& caption, engine::Text** captionOut = nullptr);
  // The same two, showing the translation of `key` and taking the new one when the language changes.
  static engine::Text& KeyLabel(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                                const std::string& key, float fontSize = 36.0f);
  static engine::Button& KeyButton(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                   glm::vec2 size, const std::string& key, engine::Text** captionOut = nullptr);
  // Binds an existing label to `key` (shown at once, and again at each language change).
  static engine::Text& BindKey(engine::Text& label, const std::string& key);
};

}  // namespace game
