// Which UI items a window shows: an opaque plain rectangle over the whole window (a loading
// screen's cover) hides everything drawn before it, so none of that is painted; anything that
// lets some of the picture through hides nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIDrawList.h"
#include "render/UiPainter.h"

namespace {

using engine::UIDrawItem;
constexpr int kW = 1280, kH = 720;

// A rectangle from (x0, y0) to (x1, y1), corners clockwise from the top-left.
UIDrawItem Rect(float x0, float y0, float x1, float y1, glm::vec4 color = {0.1f, 0.1f, 0.2f, 1.0f}) {
  UIDrawItem it;
  it.corners[0] = {x0, y0};
  it.corners[1] = {x1, y0};
  it.corners[2] = {x1, y1};
  it.corners[3] = {x0, y1};
  it.center = {(x0 + x1) / 2, (y0 + y1) / 2};
  it.size = {x1 - x0, y1 - y0};
  it.color = color;
  return it;
}

UIDrawItem Cover() { return Rect(0, 0, kW, kH); }

TEST(UiPainterCoverTest, AnOpaqueWindowWideRectangleHidesWhatLiesUnderIt) {
  UIDrawItem hud = Rect(10, 10, 90, 90);
  hud.sprite = "icon_handbrake";
  UIDrawItem label = Rect(500, 300, 700, 360);
  label.kind = engine::UIDrawKind::Text;
  // The HUD under a loading cover with its own label on top: the cover and what is above it show.
  EXPECT_EQ(render::UiPainter::FirstShown({hud, hud, Cover(), label}, kW, kH), 2u);
  // Of two covers the upper one counts; one larger than the window covers it too.
  EXPECT_EQ(render::UiPainter::FirstShown({hud, Cover(), hud, Rect(-50, -50, kW + 50, kH + 50), label}, kW, kH), 3u);
  // Its corners listed the other way round (a mirrored cover) still make the same rectangle.
  UIDrawItem mirrored = Cover();
  std::swap(mirrored.corners[0], mirrored.corners[1]);
  std::swap(mirrored.corners[2], mirrored.corners[3]);
  EXPECT_EQ(render::UiPainter::FirstShown({hud, mirrored}, kW, kH), 1u);
  EXPECT_EQ(render::UiPainter::FirstShown({}, kW, kH), 0u);
}

TEST(UiPainterCoverTest, NothingIsHiddenByWhatLetsThePictureThrough) {
  struct Case {
    const char* what;
    UIDrawItem item;
  };
  std::vector<Case> cases;
  auto add = [&cases](const char* what, UIDrawItem item) { cases.push_back({what, item}); };
  add("see-through", Rect(0, 0, kW, kH, {0, 0, 0, 0.99f}));
  add("a pixel short of the right edge", Rect(0, 0, kW - 1, kH));
  add("a pixel below the top", Rect(0, 1, kW, kH));
  UIDrawItem rounded = Cover();
  rounded.sprite = "rounded";
  add("rounded corners", rounded);
  UIDrawItem icon = Cover();
  icon.sprite = "icon_network";
  add("a picture", icon);
  UIDrawItem text = Cover();
  text.kind = engine::UIDrawKind::Text;
  add("text", text);
  UIDrawItem half = Cover();
  half.filled = true;
  half.fillAmount = 0.5f;
  add("half filled", half);
  UIDrawItem clipped = Cover();
  clipped.clipped = true;
  clipped.clip = {0, 0, 100, 100};
  add("clipped", clipped);
  UIDrawItem turned = Cover();  // a diamond round the window's middle reaching past its edges
  turned.corners[0] = {kW / 2.0f, -kW};
  turned.corners[1] = {kW * 2.0f, kH / 2.0f};
  turned.corners[2] = {kW / 2.0f, kH + kW};
  turned.corners[3] = {-kW * 1.0f, kH / 2.0f};
  add("turned", turned);
  UIDrawItem folded = Cover();  // two corners on one spot: a triangle over half the window
  folded.corners[3] = folded.corners[2];
  add("a triangle", folded);
  for (const Case& c : cases) {
    UIDrawItem under = Rect(10, 10, 90, 90);
    EXPECT_EQ(render::UiPainter::FirstShown({under, c.item}, kW, kH), 0u) << c.what;
  }
}

}  // namespace
