#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

enum class UIDrawKind { Image, Text, Slider, ColorPicker };

// One thing to draw, already placed: the front end draws items in order and decides nothing
// about layout, visibility or hits. Positions here are window pixels with the origin at the
// top-left (what a renderer wants), unlike the y-up pixels game code sees in pointer events.
struct UIDrawItem {
  UIDrawKind kind = UIDrawKind::Image;
  const GameObject* object = nullptr;  // valid until the scene changes; for debugging and tests

  // The rectangle as shown, in its own orientation: top-left, top-right, bottom-right,
  // bottom-left. A mirrored (negative) scale swaps them, so a renderer mapping texture corners
  // to these gets mirroring for free.
  glm::vec2 corners[4];
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};        // width and height in pixels along the item's own axes
  float rotation = 0.0f;       // degrees, clockwise on screen
  glm::vec4 color{1.0f};       // tint × widget state × canvas-group alpha
  bool clipped = false;
  glm::vec4 clip{0.0f};        // x, y, width, height in window pixels, when clipped

  // Set when a widget tints this item: it is pressed or cannot be used right now.
  bool pressed = false;
  bool interactable = true;

  // Image
  std::string sprite;
  bool filled = false;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  // Text
  std::string text;
  float fontPixels = 0.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool truncate = true;
  int caret = -1;  // byte offset into text, -1 when no caret is shown
  glm::vec4 outline{0.0f};  // the canvas's text outline; alpha 0 for none

  // Slider drawn in the default look (a slider without fill or handle objects of its own)
  float normalizedValue = 0.0f;
  bool vertical = false;
  bool reversed = false;

  // Colour picker: the saturation/value square and the hue bar, both as (x, y, w, h) window pixels
  glm::vec3 hsv{0.0f};
  glm::vec4 svRect{0.0f};
  glm::vec4 hueRect{0.0f};
};

struct UIDrawList {
  std::vector<UIDrawItem> items;  // back to front
  // An input field has the keyboard focus: the front end should take text input and can place
  // an on-screen keyboard or IME window near textInputRect (x, y, w, h window pixels).
  bool wantsTextInput = false;
  glm::vec4 textInputRect{0.0f};
};

}  // namespace engine
