#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ReservedArea.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

std::vector<std::string> Problems() {
  std::vector<std::string> out;
  for (auto& p : LayoutAudit::Run()) out.push_back(p.Describe());
  return out;
}

class LayoutAuditTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas_ = &uikit::Canvas(); }
  TestWorld world_;
  uikit::ScreenGuard screen_;
  GameObject* canvas_ = nullptr;
};

TEST_F(LayoutAuditTest, ApartTouchingAndNestedControlsAreFine) {
  uikit::Button("A", *canvas_, {200, 100}, {-300, 0});
  uikit::Button("B", *canvas_, {200, 100}, {300, 0});
  // Side by side, sharing one edge.
  uikit::Button("C", *canvas_, {200, 100}, {0, 300});
  uikit::Button("D", *canvas_, {200, 100}, {200, 300});
  // A button inside a button is one piece.
  GameObject& outer = uikit::Button("Outer", *canvas_, {400, 200}, {0, -300}).gameObject();
  uikit::Button("Inner", outer, {60, 60}, {150, 50});
  EXPECT_EQ(LayoutAudit::ReachableElements().size(), 6u);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(LayoutAuditTest, OverlapsAndControlsPastTheEdgeAreListed) {
  uikit::Button("A", *canvas_, {200, 100}, {0, 0});
  // A held pad (no Button) half over A.
  uikit::Panel("Pad", *canvas_, {200, 100}, {100, 40})
      .AddComponent<EventTrigger>()
      .AddListener(EventTriggerType::PointerDown, [](PointerEventData&) {});
  uikit::Button("Edge", *canvas_, {200, 100}, {900, 0});  // 960 + 900 + 100 > 1920
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("overlap: Canvas/A"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("Canvas/Pad"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("outside the screen: Canvas/Edge"), std::string::npos) << problems[1];
  // The same layout on a wider screen keeps Edge inside: anchors and sizes follow the canvas.
  Screen::SetSize(2560, 1080);
  EXPECT_EQ(Problems().size(), 1u);
}

TEST_F(LayoutAuditTest, ControlsUnderAWindowsCoverOrOutOfUseDoNotCount) {
  uikit::Button("Hud", *canvas_, {200, 100}, {0, 0});
  uikit::Button("Off", *canvas_, {200, 100}, {50, 0}).interactable = false;
  GameObject& window = uikit::Rect("Window", *canvas_, {0, 0});
  RectTransform::Of(window).Stretch();
  GameObject& cover = uikit::Panel("Cover", window, {0, 0});
  RectTransform::Of(cover).Stretch();
  uikit::Button("Ok", window, {200, 100}, {100, 0});
  // Under the cover only the window's own button is in play.
  auto reachable = LayoutAudit::ReachableElements();
  ASSERT_EQ(reachable.size(), 1u);
  EXPECT_EQ(reachable[0].path, "Canvas/Window/Ok");
  EXPECT_TRUE(Problems().empty());
  // A cover that lets touches through leaves the HUD button under the window's.
  cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(Problems().size(), 1u);
}

TEST_F(LayoutAuditTest, RowsScrolledOutOfAViewAreNotOffscreen) {
  GameObject& view = uikit::Panel("View", *canvas_, {400, 200}, {0, 0});
  view.AddComponent<Mask>();
  uikit::Button("Seen", view, {400, 100}, {0, 50});
  uikit::Button("Hidden", view, {400, 100}, {0, 2000});  // far below the screen's top, clipped away
  auto reachable = LayoutAudit::ReachableElements();
  ASSERT_EQ(reachable.size(), 1u);
  EXPECT_EQ(reachable[0].path, "Canvas/View/Seen");
  EXPECT_TRUE(Problems().empty());
}

}  // namespace

namespace {

// A banner over a button hides it from the finger: the audit names the button it covers, even
// though the banner took its touches, and stays quiet once the banner goes.
TEST_F(LayoutAuditTest, AControlUnderAReservedAreaIsListedWhileTheAreaShows) {
  uikit::Button("Mode", *canvas_, {300, 100}, {-700, -400});
  uikit::Button("Start", *canvas_, {300, 100}, {700, -400});
  GameObject& banner = uikit::Panel("Banner", *canvas_, {640, 100}, {-640, -440});
  banner.AddComponent<ReservedArea>();
  uikit::Panel("text", banner, {400, 50}, {0, 0});
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("under Canvas/Banner"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(": Canvas/Mode"), std::string::npos) << problems[0];
  banner.SetActive(false);
  EXPECT_TRUE(Problems().empty());
}

}  // namespace
