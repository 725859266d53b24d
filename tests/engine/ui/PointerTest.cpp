/*
 * Drives simulated fingers through the event system and checks which object hears about them, in
 * what order and at what position. A gesture is a PointerDown, any number of Drag steps and an
 * EndDrag. Each step is relative to the previous finger position, so the expected positions are
 * running sums. The first group of tests records raw trigger callbacks, and the second watches a
 * scroll view, where a drag that starts on a row has to reach the view around it. Positions are
 * screen pixels with y upwards, on a 1920×1080 screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Record {
  std::string kind;
  int pointerId;
  glm::vec2 position;
  glm::vec2 delta;
};

// An event trigger that writes down every callback it gets.
EventTrigger& Recorder(GameObject& go, std::vector<Record>& out) {
  // The listeners keep a reference to the caller's vector, so it has to outlive the last event
  // sent to this object.
  auto& trigger = go.AddComponent<EventTrigger>();
  const std::pair<EventTriggerType, const char*> kinds[] = {
      {EventTriggerType::PointerDown, "down"}, {EventTriggerType::PointerUp, "up"}, {EventTriggerType::BeginDrag, "begin"},
      {EventTriggerType::Drag, "drag"}, {EventTriggerType::EndDrag, "end"}};
  for (auto [type, name] : kinds)
    trigger.AddListener(type, [&out, name = std::string(name)](PointerEventData& e) {
      // The lambda owns its own copy of the name, since the loop variables are gone by the time an
      // event arrives.
      out.push_back({name, e.pointerId, e.position, e.delta});
    });
  return trigger;
}

std::vector<std::string> Kinds(const std::vector<Record>& r) {
  std::vector<std::string> k;
  for (auto& e : r) k.push_back(e.kind);
  return k;
}

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() : canvas(uikit::Canvas()) {}
  TestWorld world;
  GameObject& canvas;
};
}  // namespace

TEST_F(PointerTest, EventTriggerGetsDownDragAndEndWithDeltas) {
  std::vector<Record> got;
  Recorder(uikit::Panel("Wheel", canvas, {400, 400}, {-500, -200}), got);
  // The panel's offset is counted from the screen centre (960, 540), which puts the wheel's centre
  // at (460, 340).
  const glm::vec2 centre{960 - 500, 540 - 200};  // screen pixels, y up

  ASSERT_TRUE(world.PointerDown("Canvas/Wheel", {50, 0}));
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {30, 40}));
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {0, -10}));
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {600, 0}));  // off the wheel: the drag stays with it
  ASSERT_TRUE(world.EndDrag("Canvas/Wheel"));
  // The first move past the threshold raises both begin and drag, and on release "up" comes before
  // "end". The indices below rely on this order: 2 to 4 are the drags and 6 is the end.
  ASSERT_EQ(Kinds(got), (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "up", "end"}));
  EXPECT_EQ(got[0].position, centre + glm::vec2(50, 0));
  // The first drag reports the whole move, with nothing taken off for the threshold.
  EXPECT_EQ(got[2].delta, glm::vec2(30, 40));
  EXPECT_EQ(got[3].delta, glm::vec2(0, -10));
  // The steps add up from the press at (50, 0): 50 + 30 + 0 + 600 = 680 across and 40 − 10 = 30
  // up.
  EXPECT_EQ(got[4].position, centre + glm::vec2(680, 30));
  EXPECT_EQ(got[6].position, centre + glm::vec2(680, 30));

  // A press that never moves past the threshold ends without an end-of-drag.
  got.clear();
  ASSERT_TRUE(world.PointerDown("Canvas/Wheel"));
  // A move of (4, 3) is 5 pixels long, short enough to remain a plain press.
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {4, 3}));
  ASSERT_TRUE(world.EndDrag("Canvas/Wheel"));
  EXPECT_EQ(Kinds(got), (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, TwoFingersOnTwoWidgetsAtOnce) {
  std::vector<Record> wheel, pedal;
  Recorder(uikit::Panel("Wheel", canvas, {400, 400}, {-600, -200}), wheel);
  Recorder(uikit::Panel("Gas", canvas, {150, 300}, {700, -250}), pedal);

  ASSERT_TRUE(world.PointerDown("Canvas/Wheel", {0, 100}, 1));
  ASSERT_TRUE(world.PointerDown("Canvas/Gas", {0, 0}, 2));  // the pedal goes down while steering
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {80, -20}, 1));
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {40, -60}, 1));
  ASSERT_TRUE(world.EndDrag("Canvas/Gas", 2));  // pedal released; the wheel is still held
  // Lifting finger 2 must not release finger 1, because each pointer id keeps its own press and
  // drag state.
  EXPECT_TRUE(EventSystem::Get().IsPointerDown(1));
  ASSERT_TRUE(world.Drag("Canvas/Wheel", {10, 0}, 1));
  ASSERT_TRUE(world.EndDrag("Canvas/Wheel", 1));

  EXPECT_EQ(Kinds(wheel), (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "up", "end"}));
  EXPECT_EQ(Kinds(pedal), (std::vector<std::string>{"down", "up"}));
  for (auto& r : wheel) EXPECT_EQ(r.pointerId, 1);
  for (auto& r : pedal) EXPECT_EQ(r.pointerId, 2);
  // Finger 1 alone moved 80 + 40 + 10 = 130 across and −20 − 60 = −80 up from its press, so it
  // ends at (490, 360).
  EXPECT_EQ(wheel.back().position, glm::vec2(960 - 600 + 130, 540 - 200 + 100 - 80));
}

TEST_F(PointerTest, ScrollViewDragsItsListAndADragIsNoClick) {
  GameObject& view = uikit::Panel("View", canvas, {400, 300});
  view.AddComponent<Mask>();
  GameObject& content = uikit::Rect("Content", view, {400, 0});
  auto& crt = RectTransform::Of(content);
  crt.anchorMin = crt.anchorMax = {0.5f, 1.0f};
  // Anchored and pivoted at the view's top edge, the content has y = 0 when scrolled to the top,
  // and its y is then the distance scrolled.
  crt.pivot = {0.5f, 1.0f};
  auto& layout = content.AddComponent<VerticalLayoutGroup>();
  // Ten rows of 100 make the content 1000 high. The view shows 300 of it, which leaves 700 to
  // scroll.
  layout.fitHeight = true;
  int clicks[10] = {};
  for (int i = 0; i < 10; ++i) uikit::Button("Row" + std::to_string(i), content, {0, 100}).onClick.AddListener([&clicks, i] { ++clicks[i]; });
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = &crt;
  // Without inertia the content stops where the finger leaves it, so the positions below can be
  // compared exactly.
  scroll.inertia = false;

  EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
  // Row 1 lies 100 to 200 below the top, inside the 300 the view shows. Row 5 starts at 500 and is
  // out of reach until the list scrolls.
  ASSERT_TRUE(world.Tap("Canvas/View/Content/Row1"));
  EXPECT_EQ(clicks[1], 1);
  EXPECT_FALSE(world.Tap("Canvas/View/Content/Row5"));  // clipped away by the view: not there
  EXPECT_EQ(clicks[5], 0);

  // Drag up from row 1 by 300 units: the list scrolls and row 1 is not clicked.
  ASSERT_TRUE(world.PointerDown("Canvas/View/Content/Row1"));
  ASSERT_TRUE(world.Drag("Canvas/View/Content/Row1", {0, 300}));
  EXPECT_FALSE(world.EndDrag("Canvas/View/Content/Row1"));  // lifts, but row 1 has left the view
  EXPECT_FALSE(EventSystem::Get().IsPointerDown(0));
  EXPECT_EQ(clicks[1], 1);
  EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 300.0f);
  // The position runs from 1 at the top to 0 at the end, so 300 of 700 gives about 0.571.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 300.0f / 700.0f, 1e-4f);
  ASSERT_TRUE(world.Tap("Canvas/View/Content/Row5"));  // now in view
  EXPECT_EQ(clicks[5], 1);

  // Far past the end stops at the last row.
  ASSERT_TRUE(world.PointerDown("Canvas/View"));
  ASSERT_TRUE(world.Drag("Canvas/View", {0, 5000}));
  ASSERT_TRUE(world.EndDrag("Canvas/View"));
  EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 700.0f);
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.0f);

  scroll.SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(crt.anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(PointerTest, FlickGlidesAndSettles) {
  GameObject& view = uikit::Panel("View", canvas, {400, 300});
  GameObject& content = uikit::Rect("Content", view, {400, 3000});
  auto& crt = RectTransform::Of(content);
  crt.anchorMin = crt.anchorMax = crt.pivot = {0.5f, 1.0f};
  auto& scroll = view.AddComponent<ScrollRect>();
  // Inertia keeps its default here, and the glide after the release depends on it.
  scroll.content = &crt;
  ASSERT_TRUE(world.PointerDown("Canvas/View"));
  ASSERT_TRUE(world.Drag("Canvas/View", {0, 40}));
  ASSERT_TRUE(world.Drag("Canvas/View", {0, 40}));
  ASSERT_TRUE(world.EndDrag("Canvas/View"));
  // Read back instead of assumed, so that the check below measures only the movement after the
  // release.
  float released = crt.anchoredPosition.y;
  world.RunFrames(10);
  EXPECT_GT(crt.anchoredPosition.y, released + 40.0f);  // kept moving after the finger left
  world.RunSeconds(5);
  // The velocity has to reach exactly zero, not just become small, or the content would go on
  // creeping and the last comparison could fail.
  EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
  float settled = crt.anchoredPosition.y;
  world.RunFrames(5);
  EXPECT_EQ(crt.anchoredPosition.y, settled);
}
