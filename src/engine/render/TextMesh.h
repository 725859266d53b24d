#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text drawn in the world (anchored like UI labels): number plates and route signs. The text lies in the object's XY plane,
// reading along +X with +Y up, and is seen from the −Z side (a camera looking along +Z reads it).
// One line is `characterSize` × `fontSize` / 10 world units high (so size 1 and font size 10 make
// 1-unit letters); "\n" starts a new line.
class TextMesh : public Component {
 public:
  ~TextMesh() override;

  std::string text;
  float characterSize = 1.0f;
  int fontSize = 10;
  float lineSpacing = 1.0f;
  glm::vec4 color{1.0f};
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;

  // World units per line of text.
  float lineHeight() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }

  static const std::vector<TextMesh*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
