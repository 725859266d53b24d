#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

// Where the drive's screen pieces sit. The canvas is 1920×1080 units at 16:9 and stretches with
// the window's shape (about 1660×1250 at 4:3, 2350×880 at 1920×720), so every piece is anchored to
// the edge or corner it belongs to and kept kMargin units inside it; the bottom corners hold the
// steering and the pedals, the bottom centre the dashboard, the top edge the value boxes (from
// the left) and the round buttons (from the right). Sizes are chosen so the pieces of one edge
// never meet between 4:3 and 21:9.
//
// A new piece takes a slot rather than a position of its own:
//   HudLayout::Place(go, HudLayout::Slot::TopButton, 3);  // a fourth button left of the camera's
// Place sets the anchors and the position; the size is the slot's (SizeOf) unless one is given.
class HudLayout {
 public:
  static constexpr float kMargin = 24;

  enum class Edge { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight, Centre };
  // Anchors `go` to `edge` and places a `size` rectangle `inset` units in from that edge (and the
  // safe margin): x from the side edge, y from the top or bottom edge. On the Top and Bottom
  // edges x moves the centre right; on Left and Right y moves it up; at the Centre both.
  static void Place(engine::GameObject& go, Edge edge, glm::vec2 inset, glm::vec2 size);

  enum class Slot {
    ValueBox,   // the top bar's boxes, index 0 at the left
    TopButton,  // the round buttons of the top-right corner, index 0 at the right
  };
  static glm::vec2 SizeOf(Slot slot);
  static void Place(engine::GameObject& go, Slot slot, int index = 0);
  static void Place(engine::GameObject& go, Slot slot, int index, glm::vec2 size);
};

}  // namespace game
