#pragma once
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIWalker.h"

namespace engine {

class Graphic;
class Selectable;

// Turns the walk over the shown canvases into the draw list: final colours (tint, widget state,
// group alpha), window-pixel geometry, clip rectangles, and items for widgets that draw
// themselves. Items wholly outside the screen or their clip are left out.
class UIDrawCollector : public UIWalker::Visitor {
 public:
  explicit UIDrawCollector(UIDrawList& out);
  ~UIDrawCollector();
  void Visit(GameObject& go, const UIWalkState& st, const UINodeParts& parts) override;

 private:
  UIDrawItem* Begin(GameObject& go, const UIWalkState& st, const UIRect& rect);
  void EmitGraphic(GameObject& go, const UIWalkState& st, Graphic& g, Graphic* firstGraphic, Selectable* const* sels,
                   int selCount);
  // Scales text to pixels and turns picker parts into window pixels.
  void Finish(UIDrawItem& item, const UIWalkState& st);

  UIDrawList& out_;
  size_t count_ = 0;
  float height_;
};

}  // namespace engine
