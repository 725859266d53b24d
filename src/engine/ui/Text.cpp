#include "engine/ui/Text.h"

#include "engine/ui/UIDrawList.h"

namespace engine {

void Text::FillDrawItem(UIDrawItem& item, const UIRect&) const {
  item.kind = UIDrawKind::Text;
  item.text = text;
  item.alignment = alignment;
  item.bold = bold;
  item.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  item.truncate = verticalOverflow == VerticalOverflow::Truncate;
  item.caret = caret_;
  // fontPixels needs the node's scale; the collector multiplies it in.
  item.fontPixels = fontSize;
}

}  // namespace engine
