#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UIDrawList.h"
#include "render/TextureCache.h"

struct ImDrawList;
struct ImFont;

namespace render {

class UiFonts;

// Draws the engine's UI draw list with Dear ImGui draw lists: rectangles, rounded panels,
// circles and the named procedural sprites (steering wheel, pedals, arrows, icons, vehicle
// pictures), fills, labels with wrapping, alignment and an input field's caret, default sliders
// and the colour picker. Layout, visibility and hits are the engine's; this only paints.
class UiPainter {
 public:
  void SetFonts(const UiFonts* fonts) { fonts_ = fonts; }
  // Paints this frame's UI over the bound framebuffer; returns the draw calls it made.
  int Draw(int width, int height);
  bool wantsTextInput() const { return list_.wantsTextInput; }
  const engine::UIDrawList& lastList() const { return list_; }
  void Shutdown() { icons_.Clear(); }

  // Paints one item (exposed for tests).
  void Paint(ImDrawList& dl, const engine::UIDrawItem& item, double time) const;
  // The first item of `items` (back to front) that shows in a `width` × `height` window: the
  // last opaque plain rectangle that covers the whole window (a loading screen's cover), or 0.
  // What lies under such a cover is not painted at all, so its icons are not even made yet.
  static size_t FirstShown(const std::vector<engine::UIDrawItem>& items, int width, int height);

 private:
  void PaintImage(ImDrawList& dl, const engine::UIDrawItem& item) const;
  void PaintSprite(ImDrawList& dl, const engine::UIDrawItem& item) const;
  // Draws a painted icon texture for the sprite's name; false when no icon has that name.
  bool PaintIcon(ImDrawList& dl, const engine::UIDrawItem& item) const;
  void WarnOnce(const std::string& sprite) const;
  void PaintText(ImDrawList& dl, const engine::UIDrawItem& item, double time) const;
  void PaintSlider(ImDrawList& dl, const engine::UIDrawItem& item) const;
  void PaintColorPicker(ImDrawList& dl, const engine::UIDrawItem& item) const;

  const UiFonts* fonts_ = nullptr;
  engine::UIDrawList list_;
  mutable TextureCache icons_;
  mutable std::set<std::string> warned_;
};

}  // namespace render
