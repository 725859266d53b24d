/*
 * Opens the lobby on different saves, preferences and settings and checks what the player then
 * sees and what the drive receives. Most cases prepare the save and prefs first, call OpenLobby,
 * and then compare the session, the loaded record, the file on disk and the scene's labels. The
 * session holds mode, route and vehicle; pressing start sends them with the scene load as a
 * DriveChoice. Loading the lobby sets the session up afresh, so a test that wants another mode or
 * route sets it after OpenLobby and before the tap on start.
 */
#include <algorithm>
#include <fstream>
#include <filesystem>
#include <vector>

#include "LobbyFixture.h"
#include "engine/Context.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "game/data/OnlineState.h"
#include "game/data/save/PlayerSave.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/VehicleSpawner.h"
#include "game/lobby/CanvasMainMenu.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/LobbyShowroom.h"
#include "game/online/ServerConfig.h"
#include "game/ui/I18n.h"

namespace lobbytest {
namespace {

// Keeps the order of the records, so comparing the result also checks that new liveries are
// appended and not sorted in.
std::vector<int> CarIds(const game::GameData& data) {
  std::vector<int> ids;
  for (const auto& c : data.customDataList.cutomDatas) ids.push_back(c.carId);
  return ids;
}

// Calls AddDefaultLiveries directly, without opening the lobby; the catalog is there from SetUp.
// With {2} the ids 1 and 3 are missing and go to the end, giving {2, 1, 3}. With {5, 6, 7} nothing
// is added although 1, 2 and 3 are all missing, because the count of records decides first.
TEST_F(LobbyTest, DefaultLiveriesOnlyForMissingIdsAmongTheFirstThree) {
  struct Case {
    std::vector<int> before;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{}, {1, 2, 3}},
      {{2}, {2, 1, 3}},
      {{1, 3}, {1, 3, 2}},
      {{4, 5}, {4, 5, 1, 2, 3}},
      {{1, 2, 3}, {1, 2, 3}},
      {{5, 6, 7}, {5, 6, 7}},  // three or more records: used unchanged
  };
  for (const Case& c : cases) {
    game::GameData data;
    for (int id : c.before) {
      game::CustomDataV5 kept;
      kept.carId = id;
      // A marker that shows whether an existing record was overwritten by the catalog's livery.
      kept.numberPlate = "KEEP";
      data.customDataList.cutomDatas.push_back(kept);
    }
    game::lobby::Lobby::AddDefaultLiveries(data);
    EXPECT_EQ(CarIds(data), c.after);
    // Records that were there stay as they were; new ones start from the catalog's livery.
    for (const auto& livery : data.customDataList.cutomDatas) {
      bool existed = std::find(c.before.begin(), c.before.end(), livery.carId) != c.before.end();
      if (existed) {
        EXPECT_EQ(livery.numberPlate, "KEEP");
        continue;
      }
      const game::Car& car = game::Database::In(engine::World::Get().context())->carById[livery.carId];
      EXPECT_EQ(livery.numberPlate, car.numberPlate);
      EXPECT_EQ(livery.mainColor, car.mainColor);
      EXPECT_EQ(livery.color2, car.color2);
      EXPECT_EQ(livery.color3, car.color3);
      EXPECT_TRUE(livery.routeFrom.empty() && livery.routeTo.empty() && livery.liveryFile.empty());
      EXPECT_FALSE(livery.useCustomLivery || livery.useRearSticker);
    }
  }
}

TEST_F(LobbyTest, CreationPreparesTheDriveAndSavesAddedLiveries) {
  game::GameData data = Player(7);
  data.customDataList.cutomDatas.resize(1);  // only vehicle 1 has a livery
  game::Prefs::SetCurrentCarID(1);
  // Left over from an earlier drive: mode 3 is set before the lobby loads, and opening it must
  // bring the mode back to 1.
  game::lobby::LobbySession::In(engine::World::Get().context()).SetPlayMode(3);
  OpenLobby(data);

  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 1);
  ASSERT_NE(game::lobby::LobbySession::In(engine::World::Get().context()).route(), nullptr);
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).route()->id, 7);
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 1);
  auto stored = Stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(CarIds(*stored), (std::vector<int>{1, 2, 3}));
  // Comparing the whole record shows that the liveries added in memory also reached the file, with
  // nothing else differing.
  EXPECT_EQ(*stored, *engine::World::Get().context().Get<game::PlayerSave>().data());
  // The livery table points into the loaded save, one entry per vehicle.
  ASSERT_EQ(engine::World::Get().context().Get<game::PlayerSave>().customDataById().size(), 3u);
  // Addresses are compared, not values, so the loop must take references. The table points at
  // elements of this vector, and anything that makes the vector reallocate would leave those
  // pointers dangling.
  for (auto& livery : engine::World::Get().context().Get<game::PlayerSave>().data()->customDataList.cutomDatas)
    EXPECT_EQ(engine::World::Get().context().Get<game::PlayerSave>().Livery(livery.carId), &livery);
}

TEST_F(LobbyTest, ShowroomHoldsEveryVehicleAndShowsTheCurrentOneInItsLivery) {
  game::Prefs::SetCurrentCarID(2);
  game::GameData data = Player();
  // Item 2000 makes vehicle 2 owned; without it the lobby would fall back to vehicle 1 and the
  // checks below would look at the wrong model.
  data.user.inventory.push_back(2000);
  OpenLobby(data);

  auto* spawner = Find("Showroom/VehicleSpawner")->GetComponent<game::VehicleSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->spawnedVehicles.size(), game::Database::In(engine::World::Get().context())->cars.size());
  for (auto& [id, model] : spawner->spawnedVehicles) EXPECT_EQ(model->gameObject().activeSelf(), id == 2) << id;
  ASSERT_TRUE(spawner->spawned);
  // The current vehicle is the very model from the table, not a second instance of it.
  EXPECT_EQ(spawner->spawned.get(), spawner->spawnedVehicles.at(2).get());
  // Player() builds the plate as "B " + id + "23 XY", so id 2 gives "B 223 XY".
  EXPECT_EQ(spawner->spawnedVehicles.at(2)->parts().textPlate.front()->text, "B 223 XY");

  // Viewpoints 0, 1 and 2: the camera settles on each tripod.
  auto* cameras = Find("Showroom/Camera")->GetComponent<game::Cameras>();
  ASSERT_NE(cameras, nullptr);
  ASSERT_EQ(cameras->tripods.size(), 3u);
  EXPECT_EQ(cameras->current(), 0);
  // The camera starts at viewpoint 0, so the order 1, 2, 0 makes each step a real move, the return
  // to the start included.
  for (int view : {1, 2, 0}) {
    ASSERT_TRUE(cameras->SwitchCam(view));
    world.RunSeconds(3.0f);
    EXPECT_LT(glm::distance(cameras->cam->transform().position(), cameras->tripods[view]->transform().position()), 0.05f)
        << view;
  }
}

TEST_F(LobbyTest, MenuShowsAmountsRoundedDownAndGrouped) {
  struct Case {
    float money;
    float coin;
    const char* moneyText;
    const char* coinText;
  };
  // The values are picked so that rounding to nearest would fail: 1999.9 would become 2,000 and
  // 999.99 would become 1,000 instead of 999. They also cover zero, an amount below one and one or
  // two group separators.
  const Case cases[] = {{1999.9f, 1234567.5f, "1,999", "1,234,567"}, {999.99f, 0.4f, "999", "0"}, {0, 1000, "0", "1,000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::lobby::CanvasMainMenu::FormatAmount(c.money), c.moneyText);
    EXPECT_EQ(game::lobby::CanvasMainMenu::FormatAmount(c.coin), c.coinText);
  }
  OpenLobby(Player(7, 1999.9f, 1234567.5f));
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "1,999");
  EXPECT_EQ(TextOf("Canvas/Menu/top/coin/textCoin"), "1,234,567");
  EXPECT_EQ(TextOf("Canvas/Menu/top/btnProfile/textUsername"), "Budi");
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textMode"), "Career");
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textRoute"), "Route 7");
  EXPECT_EQ(TextOf("Canvas/Menu/carname/textCarname"), "City Angkot") << "the catalog name in English";
}

TEST_F(LobbyTest, LabelsRepaintWithinASecondOfAChangeAndKeepACarNotOwned) {
  OpenLobby(Player());
  // Writes straight into the loaded record without raising the change flag. The wait below is
  // longer than a second, so an old label afterwards means that the menu repaints on request and
  // does not poll the amounts.
  engine::World::Get().context().Get<game::PlayerSave>().data()->user.money = 5000;
  game::Prefs::SetCurrentCarID(3);  // not in the inventory
  world.RunSeconds(1.5f);
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "1,999") << "nothing asked for a repaint";

  game::OnlineState::In(engine::World::Get().context()).ProfileChanged();
  world.RunSeconds(1.0f);
  // The menu lowers the flag itself once it has repainted, so each later change has to raise it
  // again.
  EXPECT_FALSE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "5,000");
  EXPECT_EQ(TextOf("Canvas/Menu/carname/textCarname"), "City Angkot") << "the catalog name in English";

  // Changing the mode raises no flag here, so the next line does. Mode 3 has no route to name, and
  // the route label must end up empty instead of keeping the old text.
  game::lobby::LobbySession::In(engine::World::Get().context()).SetPlayMode(3);
  game::OnlineState::In(engine::World::Get().context()).ProfileChanged();
  world.RunSeconds(1.0f);
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textMode"), "Roam");
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textRoute"), "");
}

TEST_F(LobbyTest, BackKeyAsksBeforeQuittingWithTheKeyboardDefaultOnStaying) {
  OpenLobby(Player());
  auto* ui = game::GlobalUI::In(engine::World::Get().context());
  world.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(ui->parts().windowPopup->activeSelf()) << "asked, not quit";
  EXPECT_EQ(ui->parts().textPopup->text, game::I18n::Fields["confirm.quit"]);
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(ui->parts().windowPopup->activeSelf()) << "Esc again answers no";
  EXPECT_FALSE(engine::Application::quitRequested());

  world.Key(engine::KeyCode::Escape);
  // Two presses are needed: the first only puts the highlight on an answer, the second presses it.
  world.Key(engine::KeyCode::Return);  // the highlight lands on the safe answer
  world.Key(engine::KeyCode::Return);
  EXPECT_FALSE(ui->parts().windowPopup->activeSelf());
  EXPECT_FALSE(engine::Application::quitRequested()) << "pressing on without reading keeps the game";

  world.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  // Quitting is only a recorded request here, so the test can check it and still go on to
  // TearDown.
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(LobbyTest, StartShowsLoadingAndTheInterstitialThenLoadsTheDrive) {
  OpenLobby(Player(7));
  // The fixture's ads take 0.2 seconds to load and always fill, so this wait leaves ample room for
  // both.
  world.RunSeconds(2.5f);  // banner up, interstitial loaded
  EXPECT_TRUE(BannerShowing());
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnStart"));
  EXPECT_TRUE(game::GlobalUI::In(engine::World::Get().context())->parts().windowLoading->activeSelf());
  EXPECT_FALSE(BannerShowing());
  // The fixture lets the interstitial be closed after one second, so the button is waited for.
  // Until it is pressed the lobby must remain the active scene.
  ASSERT_TRUE(world.RunUntil([&] { return Showing("HouseAds/Interstitial/btnClose"); }, 5.0f));
  EXPECT_EQ(ActiveScene(), "Lobby") << "the drive waits for the interstitial";
  ReachTheDrive();
  // The choice is read from the active scene, so this works only once the drive has loaded.
  const game::DriveChoice* sent = SentChoice();
  ASSERT_NE(sent, nullptr) << "the lobby's choice travels with the load";
  ASSERT_NE(sent->route, nullptr);
  EXPECT_EQ(sent->route->id, 7);
  EXPECT_EQ(sent->carId, game::lobby::LobbySession::In(engine::World::Get().context()).carId());
  EXPECT_EQ(sent->playMode, game::DriveChoice::kCareer);
  EXPECT_FALSE(sent->tutorial);
}

// The route alone decides on the tutorial: route 1 gives it in modes 1, 2 and 3, while route 5 in
// mode 2 does not. The player has reached route 5, so the tutorial does not come from the saved
// progress either.
TEST_F(LobbyTest, RouteOneIsTheTutorialInAnyMode) {
  struct Case {
    int mode;
    int route;
    bool tutorial;
  };
  for (const Case& c : {Case{1, 1, true}, Case{2, 1, true}, Case{3, 1, true}, Case{2, 5, false}}) {
    OpenLobby(Player(5));
    // Set after opening, because loading the lobby puts the mode back to 1 and picks the route
    // from the save.
    game::lobby::LobbySession::In(engine::World::Get().context()).SetPlayMode(c.mode);
    game::lobby::LobbySession::In(engine::World::Get().context())
        .SetRoute(game::Database::In(engine::World::Get().context())->routeById.Find(c.route));
    ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnStart"));
    ReachTheDrive();
    ASSERT_NE(SentChoice(), nullptr);
    EXPECT_EQ(SentChoice()->tutorial, c.tutorial) << c.mode << " " << c.route;
    EXPECT_EQ(SentChoice()->playMode, c.mode);
  }
}

TEST_F(LobbyTest, AutopilotPressesStartAndClosesTheInterstitial) {
  game::PlayRun::In(engine::World::Get().context()).SetAutopilot(true);
  OpenLobby(Player(1));
  // ReachTheDrive is not used, since it would close the interstitial itself and hide an autopilot
  // that fails to. The limit covers the press on start, the ad and the load.
  EXPECT_TRUE(world.RunUntil([&] { return ActiveScene() == "Gameplay"; }, 15.0f));
  ASSERT_NE(SentChoice(), nullptr);
  EXPECT_TRUE(SentChoice()->tutorial);
}

TEST_F(LobbyTest, MissingOrUnreadableSaveStillOpensTheLobbyAndLosesNothing) {
  // Nothing was saved, so the lobby starts from a new player's record: route 1 and the catalog's
  // first vehicle owned.
  OpenLobby();
  ASSERT_TRUE(engine::World::Get().context().Get<game::PlayerSave>().data());
  ASSERT_NE(game::lobby::LobbySession::In(engine::World::Get().context()).route(), nullptr);
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).route()->id, 1);
  EXPECT_TRUE(engine::World::Get().context().Get<game::PlayerSave>().data()->user.Owns(game::Database::In(engine::World::Get().context())->cars.front().inventoryId));
  EXPECT_TRUE(Showing("Canvas/Menu/bottom/btnStart"));

  ASSERT_TRUE(game::Files::WriteFileContent(kSave, "not a save"));
  // The backup goes too, so that no readable copy is left to stand in for the broken file.
  game::Files::Delete(std::string(kSave) + ".bak");
  OpenLobby();
  EXPECT_TRUE(Showing("Canvas/Menu/bottom/btnStart"));
  // The unreadable bytes are kept under another name, so the record that replaces them does not
  // destroy what the player had.
  EXPECT_EQ(game::Files::ReadFileContent(std::string(kSave) + ".unreadable"), "not a save");
}

TEST_F(LobbyTest, OpenLevelOutsideTheCatalogFallsBackToTheFirstRoute) {
  OpenLobby(Player(99));
  ASSERT_NE(game::lobby::LobbySession::In(engine::World::Get().context()).route(), nullptr);
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).route()->id, 1);
}

TEST_F(LobbyTest, ASelectedVehicleThePlayerDoesNotOwnFallsBackToOneTheyDo) {
  // 99999 from a hand-edited prefs file, 2 owned by nobody in this save, 1 owned.
  for (int wanted : {99999, 2, -1}) {
    SCOPED_TRACE(wanted);
    // Set anew in each round, because the round before wrote its fallback, vehicle 1, into the
    // prefs.
    game::Prefs::SetCurrentCarID(wanted);
    OpenLobby(Player());
    EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 1);
    EXPECT_EQ(game::Prefs::CurrentCarID(), 1);
  }
  game::GameData owner = Player();
  // Vehicle 2 is owned through item 2000, as in the showroom test, so the same choice that was
  // refused in the loop is now kept.
  owner.user.inventory.push_back(2000);
  game::Prefs::SetCurrentCarID(2);
  OpenLobby(owner);
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 2) << "an owned choice stays";
}

TEST_F(LobbyTest, SettingsThatDoNotReadAreShownOnScreenAndTheLobbyGoesOn) {
  namespace fs = std::filesystem;
  // The broken settings go into a copy under the test's own home directory, so the content shared
  // by the other tests stays untouched.
  std::string content = world.home() + "/content";
  fs::copy(engine::Paths::ContentPath(), content, fs::copy_options::recursive);
  std::ofstream(content + "/settings.json", std::ios::trunc) << "{\"servers\": [ junk";
  engine::Paths::SetContentPath(content);
  // Reset after the path changes, so the settings are read again from the copy when the lobby
  // opens.
  game::online::ServerConfig::Reset();
  OpenLobby(Player());
  auto* ui = game::GlobalUI::In(engine::World::Get().context());
  ASSERT_TRUE(ui->parts().windowPopup->activeSelf());
  // rfind with position 0 can match only at the very start, so the popup must begin with the
  // translated message; the file and the reason may follow it.
  EXPECT_EQ(ui->parts().textPopup->text.rfind(game::I18n::Fields["content.broken"], 0), 0u)
      << ui->parts().textPopup->text;
  EXPECT_NE(ui->parts().textPopup->text.find("settings.json: not valid JSON"), std::string::npos)
      << ui->parts().textPopup->text;
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  EXPECT_TRUE(Showing("Canvas/Menu/bottom/btnStart"));
  // The content path and the server settings are static and outlive the test, and the fixture's
  // TearDown does not name them, so they are put back here.
  engine::Paths::SetContentPath("");
  game::online::ServerConfig::Reset();
}

}  // namespace
}  // namespace lobbytest
