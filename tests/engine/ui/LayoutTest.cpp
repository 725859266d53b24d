/*
 * Checks where UI objects end up and what the drawing side is told about them. The tests build
 * small trees under one canvas and read the results in two ways: from the computed rectangle,
 * whose y runs upwards, and from the list UI::Collect() returns, whose pixel positions have y
 * running downwards. The expected numbers rest on a 1920×1080 screen, where one canvas unit is one
 * pixel, unless a test sets another size. A collected list is a snapshot, so a later change of
 * state shows only in a newly collected one.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiKit.h"
#include "engine/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : canvas(uikit::Canvas()) {}
  // Top edge and height of an object in canvas units (the canvas is 1080 high at 1920×1080).
  static glm::vec2 TopAndHeight(GameObject& go) {
    // The bounds come as left, bottom, right, top, so w is the top edge and w − y the height.
    glm::vec4 b = UIRect(RectTransform::Of(go).ComputeRect()).ScreenBounds();
    return {b.w, b.w - b.y};
  }
  // Matches by object identity and returns null when the object was not drawn, for instance
  // because a mask clipped it away. The pointer leads into the list passed in, so it must not be
  // used once that list is replaced.
  const UIDrawItem* ItemOf(const UIDrawList& list, const std::string& path) {
    GameObject* go = world.Find(path);
    for (auto& item : list.items)
      if (item.object == go) return &item;
    return nullptr;
  }
  // Members are built in this order, so the world exists before the constructor creates the canvas
  // in it. They go in reverse, so the guard resets the screen size while the world is still there.
  TestWorld world;
  uikit::ScreenGuard screen;
  GameObject& canvas;
};
}  // namespace

TEST_F(LayoutTest, VerticalLayoutStacksActiveRowsAndFitsItsHeight) {
  GameObject& list = uikit::Rect("List", canvas, {400, 0}, {0, 0});
  auto& rt = RectTransform::Of(list);
  // With the pivot on the top edge the list grows downwards, and its top stays at 1040 whatever
  // height the rows add up to.
  rt.pivot = {0.5f, 1.0f};
  rt.anchoredPosition = {0, 500};  // top edge at y = 540 + 500
  auto& layout = list.AddComponent<VerticalLayoutGroup>();
  layout.padding.top = 10;
  layout.padding.bottom = 20;
  layout.padding.left = 30;
  layout.spacing = 5;
  layout.fitHeight = true;
  GameObject& template_ = uikit::Panel("Template", list, {0, 999});
  template_.SetActive(false);  // the row template stays as child 0 and takes no room
  GameObject& a = uikit::Panel("A", list, {0, 50});
  GameObject& b = uikit::Panel("B", list, {0, 60});
  GameObject& c = uikit::Panel("C", list, {0, 70});
  b.transform().SetLocalScale({0, 0, 0});  // hidden but still in the layout

  // The sum is 220. The inactive template adds neither its 999 nor a gap, while B, scaled to
  // nothing, still counts with its 60 and its spacing.
  EXPECT_EQ(TopAndHeight(list), glm::vec2(1040, 10 + 50 + 5 + 60 + 5 + 70 + 20));
  EXPECT_EQ(TopAndHeight(a), glm::vec2(1040 - 10, 50));
  EXPECT_EQ(TopAndHeight(c), glm::vec2(1040 - 10 - 50 - 5 - 60 - 5, 70));
  glm::vec4 ab = RectTransform::Of(a).ComputeRect().ScreenBounds();
  EXPECT_EQ(ab.x, 960 - 200 + 30);  // padding left, width controlled
  EXPECT_EQ(ab.z, 960 + 200);

  // Rebuilding the list the usual way: rows from index 1 go, new ones come from the template.
  for (int i = 1; i < list.transform().childCount(); ++i) Destroy(list.transform().GetChild(i)->gameObject());
  // The loop above counts up against childCount(), which works only while destroyed children keep
  // their places. This frame is what removes them, so it must run before the new rows are counted.
  world.RunFrames(1);
  Prefab row = [](Scene&, Transform* parent) -> GameObject& {
    GameObject& go = uikit::Panel("Row", parent->gameObject(), {0, 40});
    return go;
  };
  for (int i = 0; i < 3; ++i) Instantiate(row, &list.transform());
  ASSERT_EQ(list.transform().childCount(), 4);
  EXPECT_EQ(TopAndHeight(list).y, 10 + 3 * 40 + 2 * 5 + 20);
  // A row of 40 and its gap of 5 take 45, so the third row starts two such steps down, at 1040 −
  // 10 − 90 = 940.
  EXPECT_EQ(TopAndHeight(list.transform().GetChild(3)->gameObject()), glm::vec2(1040 - 10 - 2 * 45, 40));
}

TEST_F(LayoutTest, CanvasScalingKeepsAnchoredControlsInPlace) {
  uikit::Button("Centre", canvas, {200, 100});
  GameObject& corner = uikit::Panel("Corner", canvas, {150, 150});
  auto& crt = RectTransform::Of(corner);
  // Anchors and pivot share the bottom-right corner, so the offset below is the gap between the
  // two corners, and only that gap scales with the canvas.
  crt.anchorMin = crt.anchorMax = crt.pivot = {1.0f, 0.0f};
  crt.anchoredPosition = {-50, 50};
  int clicks = 0;
  world.Find("Canvas/Centre")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  struct Case {
    int w, h;
    float scale;
  };
  // The last case has another aspect ratio: width gives 1440 / 1920 = 0.75 and height gives 1, and
  // the expected factor is their geometric mean, √0.75 ≈ 0.866.
  for (Case c : {Case{1920, 1080, 1.0f}, Case{1280, 720, 2.0f / 3.0f}, Case{3840, 2160, 2.0f}, Case{1440, 1080, 0.8660254f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
    UIDrawList list = UI::Collect();
    const UIDrawItem* centre = ItemOf(list, "Canvas/Centre");
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->center.x, c.w / 2.0f, 1e-3f);
    EXPECT_NEAR(centre->center.y, c.h / 2.0f, 1e-3f);
    EXPECT_NEAR(centre->size.x, 200 * c.scale, 1e-3f);
    EXPECT_NEAR(centre->size.y, 100 * c.scale, 1e-3f);
    const UIDrawItem* cornerItem = ItemOf(list, "Canvas/Corner");
    ASSERT_NE(cornerItem, nullptr);
    // At 3840×2160 the gap of 50 units becomes 100 pixels, which puts this corner at (3740, 2060).
    EXPECT_NEAR(cornerItem->corners[2].x, c.w - 50 * c.scale, 1e-3f);  // bottom-right, window pixels
    EXPECT_NEAR(cornerItem->corners[2].y, c.h - 50 * c.scale, 1e-3f);
    int before = clicks;
    EXPECT_TRUE(world.Tap("Canvas/Centre"));
    EXPECT_EQ(clicks, before + 1);
  }
}

TEST_F(LayoutTest, DrawListCarriesWhatTheFrontEndNeeds) {
  Screen::SetSize(3840, 2160);
  // Created before the window yet expected last in the draw order, because its sort order of 5
  // outranks the main canvas's 0.
  GameObject& popups = uikit::Canvas("Popups", 5);
  uikit::Panel("Toast", popups, {300, 80}).GetComponent<Image>()->sprite = "rounded";
  GameObject& window = uikit::Panel("Window", canvas, {800, 600});
  window.GetComponent<Image>()->color = {1, 0, 0, 0.5f};
  window.AddComponent<CanvasGroup>().alpha = 0.5f;
  window.AddComponent<Mask>();
  auto& label = uikit::Rect("Label", window, {400, 100}).AddComponent<Text>();
  label.text = "Halo";
  label.fontSize = 40;
  label.alignment = TextAnchor::UpperLeft;
  GameObject& wheel = uikit::Panel("Wheel", window, {300, 300});
  wheel.GetComponent<Image>()->sprite = "wheel";
  wheel.transform().SetLocalEulerAngles({0, 0, -90});  // a positive steering angle: clockwise
  uikit::Panel("Outside", window, {100, 100}, {2000, 0});  // clipped away entirely
  uikit::Button("Btn", canvas, {100, 100}, {-800, 0});

  ASSERT_TRUE(world.PointerDown("Canvas/Btn"));
  UIDrawList list = UI::Collect();
  std::vector<std::string> order;
  for (auto& item : list.items) order.push_back(item.object->name());
  // Parents come before their children and siblings in the order they were added. "Outside" has no
  // entry at all.
  EXPECT_EQ(order, (std::vector<std::string>{"Window", "Label", "Wheel", "Btn", "Toast"}));

  const UIDrawItem* w = ItemOf(list, "Canvas/Window");
  EXPECT_EQ(w->color, glm::vec4(1, 0, 0, 0.25f));  // own alpha × group alpha
  EXPECT_FALSE(w->clipped);                        // a mask clips what is below it
  const UIDrawItem* l = ItemOf(list, "Canvas/Window/Label");
  EXPECT_EQ(l->kind, UIDrawKind::Text);
  EXPECT_EQ(l->text, "Halo");
  EXPECT_EQ(l->fontPixels, 80.0f);
  EXPECT_EQ(l->alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(l->color.a, 0.5f);
  EXPECT_TRUE(l->clipped);
  // The clip is left, top, width, height in pixels: the 800×600 window doubled to 1600×1200 around
  // the screen centre (1920, 1080).
  EXPECT_EQ(l->clip, glm::vec4(1920 - 800, 1080 - 600, 1600, 1200));
  const UIDrawItem* wh = ItemOf(list, "Canvas/Window/Wheel");
  EXPECT_EQ(wh->sprite, "wheel");
  // The sign flips because the draw list counts clockwise as positive, while the transform counts
  // anticlockwise.
  EXPECT_NEAR(wh->rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(wh->corners[0].x, 1920 + 300, 1e-2f);  // its top-left corner turned to the top-right
  EXPECT_NEAR(wh->corners[0].y, 1080 - 300, 1e-2f);
  const UIDrawItem* b = ItemOf(list, "Canvas/Btn");
  EXPECT_TRUE(b->pressed);
  EXPECT_EQ(b->color, Selectable::ColorBlock{}.pressed);
  ASSERT_TRUE(world.EndDrag("Canvas/Btn"));
  world.Find("Canvas/Btn")->GetComponent<Button>()->interactable = false;
  // Releasing the button and disabling it left the old list untouched, so the disabled colour
  // needs a fresh one. The item pointers taken above are not to be used past this point.
  list = UI::Collect();
  EXPECT_FALSE(ItemOf(list, "Canvas/Btn")->interactable);
  EXPECT_EQ(ItemOf(list, "Canvas/Btn")->color, Selectable::ColorBlock{}.disabled);
}
