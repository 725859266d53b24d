#include "HudFixture.h"

#include "engine/Input.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/GameplayKeyboard.h"

namespace {

// The drive's keyboard, with whether the keys are the windows' now open to the tests.
class KeysUnderTest : public game::GameplayKeyboard {
 public:
  using game::GameplayKeyboard::Listening;
};

class GameplayKeyboardTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    keys = &engine::GameObject::Create("Keys").AddComponent<KeysUnderTest>();
    keys->hud = ui;
    world.RunFrames(1);
  }
  void Press(engine::KeyCode key) {
    world.Key(key);
    world.RunFrames(1);
  }
  std::string Focused() const {
    engine::Selectable* s = keys->focused();
    return s ? s->gameObject().name() : "";
  }
  KeysUnderTest* keys = nullptr;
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
  world.Find("CanvasHUD/windowFinish")->SetActive(false);
  world.RunFrames(1);

  ui->ShowWindowFailed(3);
  world.RunFrames(1);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnRestart") << "no advert offer for a missed target";
  Press(KeyCode::Right);
  EXPECT_EQ(Focused(), "btnExit");
}

// Nothing walks the interface each frame to find out, yet a window opened or closed by a tap is
// noticed the next frame, and one shown by other means than switching on (grown from scale zero)
// by the first key pressed over it.
TEST_F(GameplayKeyboardTest, WindowsOpeningAndClosingWithoutAKeyAreNoticed) {
  world.RunSeconds(0.5f);
  EXPECT_FALSE(keys->Listening());
  ui->DoPause();
  world.RunFrames(1);
  EXPECT_TRUE(keys->Listening()) << "the frame after it opened";
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnResume");
  ui->DoUnPause();
  world.RunFrames(1);
  EXPECT_FALSE(keys->Listening());
  EXPECT_EQ(Focused(), "") << "the highlight goes with the window";

  engine::GameObject* window = world.Find("CanvasHUD/windowPause");
  window->transform().SetLocalScale(glm::vec3(0.0f));
  ui->DoPause();
  world.RunFrames(3);
  EXPECT_FALSE(keys->Listening()) << "shrunk to nothing it covers nothing";
  window->transform().SetLocalScale(glm::vec3(1.0f));
  world.RunFrames(3);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "btnResume");
}

}  // namespace
