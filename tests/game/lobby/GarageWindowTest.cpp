// The garage and gift windows drawn by the front end, as a player sees them at 1280×720: the
// colour picker is drawn with its hues, and the other screens come out without a GL error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GarageFixture.h"
#include "LobbyFixture.h"
#include "Picture.h"
#include "game/data/Game.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasGift.h"
#include "render/FrontEnd.h"

namespace garage_test {
namespace {

// One window for the whole program: opening a GL context is the slow part. It stays open until
// the process ends (closing it unloads the GL driver, whose leftovers the leak checker could no
// longer tell from ours).
render::FrontEnd* Front(std::string* error) {
  static std::string why;
  static render::FrontEnd* front = [] {
    auto* f = new render::FrontEnd();
    render::WindowOptions o;
    o.fullscreen = false;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.fpsCap = 0;
    if (f->Open(o, &why)) return f;
    delete f;
    return static_cast<render::FrontEnd*>(nullptr);
  }();
  if (error) *error = why;
  return front;
}

// Draws the frame and reads it back; kept in MINIBUS_TEST_SHOTS when that names a folder.
Picture Shoot(engine::testing::TestWorld& world, const std::string& name) {
  render::FrontEnd* front = Front(nullptr);
  world.RunFrames(1);
  front->PumpEvents();
  front->Render();
  std::string path = world.home() + "/" + name + ".png";
  EXPECT_TRUE(front->Screenshot(path));
  if (const char* keep = std::getenv("MINIBUS_TEST_SHOTS"))
    std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                               std::filesystem::copy_options::overwrite_existing);
  Picture p;
  EXPECT_TRUE(Picture::Load(path, &p)) << path;
  EXPECT_FALSE(front->glErrorSeen()) << name;
  return p;
}

class GarageWindowTest : public GarageTest {
 protected:
  void SetUp() override {
    std::string error;
    if (!Front(&error)) GTEST_SKIP() << "no window: " << error;
    Front(nullptr)->PumpEvents();
  }
  Picture Shoot(const std::string& name) { return garage_test::Shoot(world, name); }
};

TEST_F(GarageWindowTest, TheColourPickerIsDrawnWithEveryHue) {
  ASSERT_TRUE(TapTab("btnColor"));
  ASSERT_TRUE(Tap("windowColor/btnColor2"));
  Picture p = Shoot("garage-paint");
  auto pure = [](int channel) {
    return [channel](glm::vec3 c) {
      for (int i = 0; i < 3; ++i)
        if (i == channel ? c[i] < 0.85f : c[i] > 0.25f) return false;
      return true;
    };
  };
  // Only the hue bar has pure red, green and blue in it.
  for (int channel = 0; channel < 3; ++channel) EXPECT_GT(p.Share(0, 0, 1, 1, pure(channel)), 1e-4f) << channel;
  // The whole square from white through the hue to black: a wide spread of greys and colours.
  EXPECT_GT(p.Variance(), 0.01f);
}

TEST_F(GarageWindowTest, EveryScreenIsDrawn) {
  ASSERT_TRUE(TapTab("btnCar"));
  ASSERT_TRUE(Tap("windowCar/view/container/ItemCar2"));
  EXPECT_GT(Shoot("garage-vehicles").Variance(), 0.005f);
  ASSERT_TRUE(TapTab("btnEngine"));
  EXPECT_GT(Shoot("garage-engine").Variance(), 0.005f);
  ASSERT_TRUE(TapTab("btnCustomize"));
  ASSERT_TRUE(Tap("windowCustomize/btnPlate"));
  EXPECT_GT(Shoot("garage-plate").Variance(), 0.005f);
  ASSERT_TRUE(Tap("btnClose"));
  // The daily gift and the first coin gift waiting, with their countdowns.
  game::Prefs::SetLastDailyClaim(game::Game::CurrentUnixTime() - 60);
  game::Prefs::SetLastC1Claim(game::Game::CurrentUnixTime() - 100);
  game::lobby::CanvasGift::Build(*canvas).Show();
  EXPECT_GT(Shoot("gift").Variance(), 0.005f);
}

class LobbyGarageWindowTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    std::string error;
    if (!Front(&error)) GTEST_SKIP() << "no window: " << error;
    LobbyTest::SetUp();
    Front(nullptr)->PumpEvents();
  }
};

TEST_F(LobbyGarageWindowTest, TheGarageAndGiftWindowsAreDrawnOverTheLobby) {
  OpenLobby(Player());
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnGarage"));
  ASSERT_TRUE(world.Tap("Canvas/CanvasGarage/mainWindow/tabs/btnCar"));
  EXPECT_GT(Shoot(world, "lobby-garage").Variance(), 0.005f);
  ASSERT_TRUE(world.Tap("Canvas/CanvasGarage/mainWindow/btnClose"));
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnGift"));
  EXPECT_GT(Shoot(world, "lobby-gift").Variance(), 0.005f);
}

TEST_F(LobbyGarageWindowTest, TheProfileWithItsAccountLinksAndTheEmailWindowAreDrawn) {
  game::Prefs::SetConnected(2, "g-1");  // one row linked, one to connect
  OpenLobby(Player());
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnProfile"));
  EXPECT_GT(Shoot(world, "lobby-profile").Variance(), 0.005f);
  ASSERT_TRUE(world.Tap("Canvas/WindowProfile/window/panel/links/EmailId/btnConnect"));
  EXPECT_GT(Shoot(world, "lobby-profile-email").Variance(), 0.005f);
}

}  // namespace
}  // namespace garage_test
