#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"

namespace engine {

struct UIRect;

// Stacks the active children from the top down, in sibling order, so a list rebuilt from a row
// template lays itself out. Children keep their own heights; with controlChildWidth they take
// the group's width less the padding. With fitHeight the group also sets its own height to what
// the rows need, so the content of a scroll view grows with its list. Inactive children take no
// room; children shrunk to scale zero keep theirs (hidden but still in the layout). Children
// without a RectTransform are left alone.
class VerticalLayoutGroup : public UIBehaviour {
 public:
  enum class Alignment { Left, Center, Right };
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Role uiRole() const override { return Role::Layout; }

  Padding padding;
  float spacing = 0.0f;
  bool controlChildWidth = true;
  Alignment childAlignment = Alignment::Center;
  bool fitHeight = false;

  // Height the children need, padding included (nested fitting groups are measured first).
  float PreferredHeight() const;
  // Places the children inside `own`, this object's rectangle. The UI calls it before it draws
  // or hit-tests; call it yourself only to read children's positions at once.
  void Apply(const UIRect& own) const;
  // Sets the height of this object from PreferredHeight when fitHeight is on.
  void Fit() const;

 protected:
  void OnEnable() override { HitChanged(); }
  void OnDisable() override { HitChanged(); }
};

}  // namespace engine
