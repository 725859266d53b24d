// A player's first session, headless and through the UI only: a fresh installation, the first
// career drive played by the autopilot, back to the lobby, a redeem code from the account server
// for the money, the first engine upgrade and a new number plate bought in the garage, and the
// next drive's minibus carrying both.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../support/DriveLookup.h"
#include "FakeServer.h"
#include "GameKit.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "game/data/PlayRun.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/PlayerSave.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ORNCity.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/lobby/CanvasGift.h"
#include "game/lobby/Gift.h"
#include "game/lobby/LobbySession.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"
#include "game/ui/GlobalUI.h"
#include "scenes/Scenes.h"
#include "vehicle/CarController.h"

namespace {

constexpr const char* kGarage = "Canvas/CanvasGarage/mainWindow/";
constexpr const char* kRedeemAnswer =
    R"({"result":200,"items":[{"id":0,"type":"money","floatVal":60000,"intVal":0}]})";

class LobbyE2E : public e2etest::GameE2E {
 protected:
  LobbyE2E() {
    // Only the redeem call is scripted; every other request is refused, so the game plays offline.
    server.On(game::lobby::Gift::kRedeemPath, online_test::Reply{200, kRedeemAnswer});
    game::online::ServerConfig::SetAccountServer(server.Base());
  }
  bool DriveOnTheRoad() {
    return ReachScene("Gameplay", 30.0f) &&
           world().RunUntil(
               [] {
                 return testsupport::DriveGameManager() &&
                        testsupport::DriveGameManager()->State() == game::GameState::PLAYING;
               },
               20.0f);
  }
  static float EngineTorque() {
    auto* car =
        testsupport::DrivePlayerCar() ? testsupport::DrivePlayerCar()->GetComponent<vehicle::CarController>() : nullptr;
    return car ? car->tuning().engineTorque : -1.0f;
  }
  static std::string PlateText() {
    if (!testsupport::DrivePlayerCar()) return "<no vehicle>";
    auto* custom = testsupport::DrivePlayerCar()->gameObject().GetComponentInChildren<game::VehicleCustom>(true);
    if (!custom || custom->parts().textPlate.empty() || !custom->parts().textPlate.front()) return "<no plate>";
    return custom->parts().textPlate.front()->text;
  }

  online_test::FakeServer server;
};

TEST_F(LobbyE2E, FirstDriveThenUpgradeAndPlateThenTheNextDriveCarriesThem) {
  ASSERT_NE(world().LoadScene("Boot"), nullptr);
  ASSERT_TRUE(LobbyReady()) << "a fresh installation reaches the lobby";
  ASSERT_TRUE(game::lobby::LobbySession::In(engine::World::Get().context()).route());
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).route()->id, 1);

  // The first career drive, played by the autopilot from the start button on.
  game::PlayRun::In(engine::World::Get().context()).SetAutopilot(true);
  ASSERT_TRUE(world().Tap("Canvas/Menu/bottom/btnStart"));
  ASSERT_TRUE(DriveOnTheRoad());
  EXPECT_TRUE(testsupport::Drive()->choice().tutorial);
  float firstTorque = EngineTorque();
  ASSERT_GT(firstTorque, 0.0f);
  ASSERT_TRUE(
      world().RunUntil([] { return game::PlayRun::In(engine::World::Get().context()).DrivesEnded() > 0; }, 400.0f))
      << "the drive never ended";
  ASSERT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesSucceeded(), 1);
  // The autopilot leaves through the finish window's exit; from the lobby on the test is the player.
  game::PlayRun::In(engine::World::Get().context()).SetAutopilot(false);
  ASSERT_TRUE(LobbyReady()) << "the finish window leads back to the lobby";
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).route()->id, 2)
      << "career moves on to the next route";

  // A redeem code pays for the shopping.
  float earned = engine::World::Get().context().Get<game::PlayerSave>().data()->user.money;
  ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnGift"));
  auto* gift = engine::FindObjectOfType<game::lobby::CanvasGift>();
  ASSERT_NE(gift, nullptr);
  Type(PathOf(gift->parts().edRedeem.get()), "MINIBUS60");
  ASSERT_TRUE(world().Tap(PathOf(gift->parts().btnRedeem.get())));
  ASSERT_TRUE(RunUntilReal([&] { return engine::World::Get().context().Get<game::PlayerSave>().data()->user.money >= earned + 60000; }, 10.0f))
      << "the redeemed money reached the save";
  ASSERT_TRUE(RunUntilReal(
      [&] { return Showing(PathOf(game::GlobalUI::In(engine::World::Get().context())->parts().btnPopupGift)); }, 5.0f));
  ASSERT_TRUE(world().Tap(PathOf(game::GlobalUI::In(engine::World::Get().context())->parts().btnPopupGift)));
  ASSERT_TRUE(world().Tap(PathOf(gift->parts().btnClose.get())));

  // The garage: the first engine upgrade, then a new number plate.
  const game::Car& bus = game::Database::In(engine::World::Get().context())->carById[1];
  ASSERT_TRUE(world().Tap("Canvas/Menu/bottom/btnGarage"));
  ASSERT_TRUE(world().Tap(std::string(kGarage) + "tabs/btnEngine"));
  ASSERT_TRUE(world().Tap(std::string(kGarage) + "windowUpgrade/container/windowUpgrade/btnBuyMoney"));
  world().RunFrames(1);
  EXPECT_TRUE(engine::World::Get().context().Get<game::PlayerSave>().data()->user.Owns(bus.engines.front().inventoryId));
  ASSERT_TRUE(world().Tap(std::string(kGarage) + "tabs/btnCustomize"));
  ASSERT_TRUE(world().Tap(std::string(kGarage) + "windowCustomize/btnPlate"));
  Type(std::string(kGarage) + "windowCustomize/windowPlate/eda", "D");
  Type(std::string(kGarage) + "windowCustomize/windowPlate/edb", "77");
  Type(std::string(kGarage) + "windowCustomize/windowPlate/edc", "XY");
  ASSERT_TRUE(world().Tap(std::string(kGarage) + "windowCustomize/windowPlate/btnBuyMoney"));
  world().RunFrames(1);
  EXPECT_EQ(engine::World::Get().context().Get<game::PlayerSave>().Livery(1)->numberPlate, "D 77 XY");
  ASSERT_TRUE(world().Tap(std::string(kGarage) + "btnClose"));

  // The next drive's minibus has the stronger engine and the new plate.
  ASSERT_TRUE(world().Tap("Canvas/Menu/bottom/btnStart"));
  ASSERT_TRUE(DriveOnTheRoad());
  EXPECT_EQ(testsupport::Drive()->choice().route->id, 2);
  auto accell = [&](const game::Engine& e) {
    return e.Accell + bus.defaultBrake.Accell + bus.defaultTire.Accell;
  };
  EXPECT_NEAR(EngineTorque(), firstTorque / accell(bus.defaultEngine) * accell(bus.engines.front()), 1e-3f);
  EXPECT_GT(EngineTorque(), firstTorque);
  EXPECT_EQ(PlateText(), "D 77 XY");
}

}  // namespace
