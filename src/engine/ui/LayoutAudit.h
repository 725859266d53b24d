#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Looks over what the UI shows right now for controls a player cannot use as laid out: two
// interactive elements (buttons, sliders, toggles, input fields, held pads) on top of each other,
// one that reaches past the screen's edge, or one under a reserved area (an advert's banner). Only elements a finger
// can reach somewhere count: the buttons under an open window's dimmed cover are not in play while it is open, so they
// cannot clash with the window's own.
class LayoutAudit {
 public:
  struct Element {
    std::string path;  // from the root canvas, e.g. "CanvasHUD/HUD/btnPause"
    glm::vec4 bounds;  // screen pixels (origin bottom-left): minX, minY, maxX, maxY, clipped
  };
  struct Problem {
    enum class Kind { Overlap, Offscreen, Reserved };
    Kind kind;
    Element a;
    Element b;  // the other element of an overlap, or the reserved area over `a`
    std::string Describe() const;
  };

  // Rectangles sharing no more than this many pixels either way only touch.
  static constexpr float kTolerance = 2.0f;

  // Every interactive element that shows and that a finger reaches at some point of it.
  static std::vector<Element> ReachableElements();
  // Every overlapping pair, every element past the screen's edge and every one under a reserved
  // area, in draw order.
  static std::vector<Problem> Run();
};

}  // namespace engine
