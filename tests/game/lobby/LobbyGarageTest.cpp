// The garage and gift windows inside the real lobby scene: opened from the menu, used with the
// mouse or the keyboard alone, closed with Esc, and the menu repainted after a purchase.
#include <string>

#include "LobbyFixture.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "game/data/Game.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/CanvasGift.h"
#include "game/lobby/LobbyKeyboard.h"
#include "game/lobby/SubContentColor.h"
#include "game/online/ServerConfig.h"

namespace garage_test {
namespace {

using engine::KeyCode;

// Ends in a slash so a control's path can be added straight after it. The additions below wrap the
// second part in std::string because two C strings cannot be joined with +.
constexpr const char* kGarage = "Canvas/CanvasGarage/mainWindow/";

class LobbyGarageTest : public lobbytest::LobbyTest {
 protected:
  std::string Focused() {
    auto* s = Find("Lobby")->GetComponent<game::lobby::LobbyKeyboard>()->focused();
    return s ? s->gameObject().path() : "";
  }
  // Tabs through the reachable controls until `path` has the focus; false when it never gets it.
  bool FocusOn(const std::string& path) {
    for (int i = 0; i < 80; ++i) {
      world.Key(KeyCode::Tab);
      if (Focused() == path) return true;
    }
    return false;
  }
};

TEST_F(LobbyGarageTest, AnEngineBoughtInTheGarageShowsInTheMenuWithinASecond) {
  OpenLobby(Player(7, 20000, 0));
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "20,000");
  // The banner needs a moment after the lobby opens. Without this wait, its absence in the open
  // garage would prove nothing.
  world.RunSeconds(2.5f);
  ASSERT_TRUE(BannerShowing());
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnGarage"));
  ASSERT_TRUE(Showing(kGarage + std::string("tabs/btnEngine")));
  EXPECT_FALSE(BannerShowing());
  // The menu goes while the garage is open: nothing of it shows through or can be pressed.
  world.RunFrames(1);
  for (const char* button : {"Canvas/Menu/bottom/btnStart", "Canvas/Menu/bottom/btnMode", "Canvas/Menu/top/btnGift",
                             "Canvas/Menu/side/btnSocials"})
    EXPECT_FALSE(Pressable(button)) << button;
  EXPECT_FALSE(MenuDrawn());
  EXPECT_EQ(TextOf(kGarage + std::string("wallet/money/text")), "20,000");
  ASSERT_TRUE(world.Tap(kGarage + std::string("tabs/btnEngine")));
  // The engine takes the whole 20,000, so both the garage's wallet and, later, the menu must read
  // 0.
  ASSERT_TRUE(world.Tap(kGarage + std::string("windowUpgrade/container/windowUpgrade/btnBuyMoney")));
  EXPECT_EQ(TextOf(kGarage + std::string("wallet/money/text")), "0");
  // The menu repaints about once a second, not at the moment of purchase; 1.1 seconds is long
  // enough to include one repaint.
  world.RunSeconds(1.1f);
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "0");
  // Read from the save rather than from memory: the purchase must already be stored, as the last
  // entry of the inventory.
  EXPECT_EQ(Stored()->user.inventory.back(), 1011);
  ASSERT_TRUE(world.Tap(kGarage + std::string("btnClose")));
  EXPECT_FALSE(Showing("Canvas/CanvasGarage/mainWindow"));
  world.RunSeconds(0.5f);
  EXPECT_TRUE(BannerShowing());
}

TEST_F(LobbyGarageTest, TheKeyboardAloneChoosesATabBuysAndEscCloses) {
  OpenLobby(Player(7, 20000, 0));
  ASSERT_TRUE(FocusOn("Canvas/Menu/bottom/btnGarage"));
  world.Key(KeyCode::Return);
  ASSERT_TRUE(Showing("Canvas/CanvasGarage/mainWindow"));
  ASSERT_TRUE(FocusOn(kGarage + std::string("tabs/btnEngine")));
  world.Key(KeyCode::Return);
  ASSERT_TRUE(Showing(kGarage + std::string("windowUpgrade")));
  ASSERT_TRUE(FocusOn(kGarage + std::string("windowUpgrade/container/windowUpgrade/btnBuyMoney")));
  world.Key(KeyCode::Return);
  EXPECT_EQ(engine::World::Get().context().Get<game::PlayerSave>().data()->user.money, 0.0f);
  // Paint from the keyboard: a slot, then a ready-made colour.
  ASSERT_TRUE(FocusOn(kGarage + std::string("tabs/btnColor")));
  world.Key(KeyCode::Space);
  ASSERT_TRUE(FocusOn(kGarage + std::string("windowColor/btnColor1")));
  world.Key(KeyCode::Return);
  ASSERT_TRUE(FocusOn(kGarage + std::string("windowColor/pickerParent/swatch5")));
  world.Key(KeyCode::Return);
  EXPECT_NE(Find(kGarage + std::string("windowColor"))->GetComponent<game::lobby::SubContentColor>()->color(1),
            glm::vec4(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1.0f));
  // Esc closes the colour picker first, then the garage.
  ASSERT_TRUE(Showing(kGarage + std::string("windowColor/pickerParent")));
  world.Key(KeyCode::Escape);
  EXPECT_FALSE(Showing(kGarage + std::string("windowColor/pickerParent")));
  EXPECT_TRUE(Showing("Canvas/CanvasGarage/mainWindow"));
  world.Key(KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasGarage/mainWindow"));
  EXPECT_EQ(Toast(), "");
  world.RunFrames(1);
  EXPECT_TRUE(MenuDrawn()) << "the menu is back";
  EXPECT_EQ(Focused(), "Canvas/Menu/bottom/btnGarage") << "focus returns to the button that opened the garage";
}

TEST_F(LobbyGarageTest, TheGiftButtonCarriesTheDotAndOpensTheWindowThatEscCloses) {
  game::Prefs::SetLastDailyClaim(game::Game::CurrentUnixTime());
  OpenLobby(Player());
  EXPECT_FALSE(Showing("Canvas/Menu/top/btnGift/redDot"));
  game::Prefs::SetLastDailyClaim(0);
  // The dot follows the gift's availability, with a server and without one.
  for (const char* server : {"http://127.0.0.1:9", ""}) {
    SCOPED_TRACE(server);
    game::online::ServerConfig::Reset();
    game::online::ServerConfig::SetAccountServer(server);
    world.LoadScene("Lobby");
    world.RunFrames(2);
    EXPECT_TRUE(Showing("Canvas/Menu/top/btnGift/redDot"));
  }

  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnGift"));
  ASSERT_TRUE(Showing("Canvas/CanvasGift/window"));
  // Offline the claim answers at once that the gift needs a connection, and stays claimable.
  ASSERT_TRUE(world.Tap("Canvas/CanvasGift/window/panel/btnGift"));
  world.RunFrames(2);
  EXPECT_EQ(Toast(), "No connection: the daily gift comes from the game's server. Try again when you are online.");
  EXPECT_TRUE(Showing("Canvas/Menu/top/btnGift/redDot"));
  game::online::ServerConfig::Reset();
  world.Key(KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasGift/window"));
}

TEST_F(LobbyGarageTest, TwoCoinGiftsShowAsTwoCoinsInTheMenu) {
  OpenLobby(Player(7, 0, 0));
  auto* gift = Find("Canvas/CanvasGift")->GetComponent<game::lobby::CanvasGift>();
  // Each gift is worth 1.1 coins, so the save holds 2.2 and the menu, which rounds down, shows 2.
  // The exact float comparison below works because the sum is built by the same additions,
  // starting from 0.
  for (int i = 0; i < 2; ++i) gift->ApplyReward({{1, "coin", game::lobby::CanvasGift::kCoinGift, 0}});
  world.RunSeconds(1.1f);
  EXPECT_EQ(Stored()->user.coin, 1.1f + 1.1f);
  EXPECT_EQ(TextOf("Canvas/Menu/top/coin/textCoin"), "2");
}

}  // namespace
}  // namespace garage_test
