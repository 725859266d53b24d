/*
 * Opens the pause window at two screen sizes and compares the screen rectangles of its panel, key
 * list, buttons and advert banner, then reads a few translated key labels. Bounds supplies each
 * rectangle, and Overlap and Inside compare them.
 */
#include "HudFixture.h"

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

// Corners as Overlap and Inside read them: x and y hold the low corner, z and w the high one.
glm::vec4 Bounds(engine::GameObject& go) { return engine::RectTransform::Of(go).ComputeRect().ScreenBounds(); }
// Strict comparisons let rectangles share an edge: spans 0 to 10 and 10 to 20 do not overlap, as
// 10 < 10 is false.
bool Overlap(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

// The pause window lists the drive's keys beside its buttons, translated, on the screen and
// clear of the buttons and the advert banner, at the sizes players run the game at.
TEST_F(HudTest, PauseWindowListsTheKeysBesideItsButtonsAt720pAnd1080p) {
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    SCOPED_TRACE(size.x);
    engine::Screen::SetSize(size.x, size.y);
    ui->DoPause();
    world.RunFrames(2);
    glm::vec4 screen{0, 0, size.x, size.y};
    glm::vec4 panel = Bounds(*world.Find("CanvasHUD/windowPause/panel"));
    glm::vec4 list = Bounds(*world.Find("CanvasHUD/windowPause/keyList"));
    EXPECT_TRUE(Inside(panel, screen));
    EXPECT_TRUE(Inside(list, panel));
    for (const char* button : {"btnResume", "btnRestart", "btnExit"}) {
      glm::vec4 b = Bounds(*world.Find(std::string("CanvasHUD/windowPause/") + button));
      EXPECT_TRUE(Inside(b, panel)) << button;
      EXPECT_FALSE(Overlap(b, list)) << button;
    }
    engine::GameObject* banner = world.Find("HouseAds/Banner");
    if (banner && engine::UI::IsShowing(*banner)) {
      EXPECT_FALSE(Overlap(Bounds(*banner), panel));
    }
    // Unpaused so the next size starts from a running drive.
    ui->DoUnPause();
  }
  engine::Screen::SetSize(1920, 1080);
  EXPECT_EQ(TextOf("CanvasHUD/windowPause/keyList/throttle"), "Accelerate");
  EXPECT_EQ(TextOf("CanvasHUD/windowPause/keyList/throttleKey"), "W / Up");
  EXPECT_EQ(TextOf("CanvasHUD/windowPause/keyList/handbrakeKey"), "Space");
}

}  // namespace
