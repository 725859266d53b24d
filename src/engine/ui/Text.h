#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text label. The size is in canvas units, so it scales with the canvas and with the label's
// own scale; the front end turns it into pixels from the draw item.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  float fontSize = 30.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

  // Byte offset of the caret when an input field that owns this label is being edited, else -1.
  int caret() const { return caret_; }

  void FillDrawItem(UIDrawItem& item, const UIRect& rect) const override;

 private:
  friend class InputField;
  int caret_ = -1;
};

}  // namespace engine
