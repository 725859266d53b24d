/*
 * Checks when the keyboard belongs to the HUD's windows, by pressing keys in a headless drive and
 * reading which button holds the focus. SetUp ties the keyboard component to the fixture's HUD, so
 * the base SetUp has to run first. Press sends one key and runs a frame, and Focused gives the
 * result as a name to compare. The walks open a window through the HUD and run a frame before
 * their first key.
 */
#include "HudFixture.h"

#include "engine/Input.h"
#include "game/gameplay/CanvasFailed.h"
#include "game/gameplay/GameplayKeyboard.h"

namespace {

class GameplayKeyboardTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    keys = &engine::GameObject::Create("Keys").AddComponent<game::GameplayKeyboard>();
    keys->hud = ui;
    world.RunFrames(1);
  }
  void Press(engine::KeyCode key) {
    world.Key(key);
    world.RunFrames(1);
  }
  // An empty name stands for no focus, so the tests can compare it like a button's name.
  std::string Focused() const {
    engine::Selectable* s = keys->focused.get();
    return s ? s->gameObject().name() : "";
  }
  game::GameplayKeyboard* keys = nullptr;
};

using engine::KeyCode;

TEST_F(GameplayKeyboardTest, DrivingKeysAreLeftToTheBusWhileNoWindowIsOpen) {
  for (KeyCode key : {KeyCode::Tab, KeyCode::Down, KeyCode::Return, KeyCode::Space}) Press(key);
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(ui->paused());
  EXPECT_FALSE(Showing("CanvasHUD/windowPause"));
}

TEST_F(GameplayKeyboardTest, PauseWindowIsWalkedWithTabAndArrowsAndEnterResumes) {
  ui->DoPause();
  world.RunFrames(1);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnResume");
  Press(KeyCode::Down);
  EXPECT_EQ(Focused(), "btnRestart");
  Press(KeyCode::Down);
  EXPECT_EQ(Focused(), "btnExit");
  Press(KeyCode::Down);
  EXPECT_EQ(Focused(), "btnResume") << "wraps round";
  Press(KeyCode::Up);
  EXPECT_EQ(Focused(), "btnExit");
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnResume");
  // Return acts on the focused button, so the Tab before it must have landed on btnResume.
  Press(KeyCode::Return);
  EXPECT_FALSE(ui->paused());
  EXPECT_FALSE(Showing("CanvasHUD/windowPause"));
  // Back on the road the highlight is gone and the keys drive again.
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "");
}

TEST_F(GameplayKeyboardTest, FinishAndFailureWindowsTakeTheKeysToo) {
  ui->ShowWindowFinish();
  world.RunFrames(1);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnNextLevel");
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnX2");
  // The finish window is put away, and a frame run, before the failure window opens, so the next
  // Tab starts in the new window instead of moving on from btnX2.
  world.Find("CanvasHUD/windowFinish")->SetActive(false);
  world.RunFrames(1);

  ui->ShowWindowFailed(3);
  world.RunFrames(1);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnRestart") << "no advert offer for a missed target";
  Press(KeyCode::Right);
  EXPECT_EQ(Focused(), "btnExit");
}

}  // namespace
