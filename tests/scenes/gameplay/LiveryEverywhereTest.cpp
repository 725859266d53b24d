// One vehicle, one look: the lobby's showroom, the garage's preview and the drive's bus wear the
// same livery, for a vehicle the player owns and painted and for one they have not bought yet.
#include <string>

#include "../../support/DriveLookup.h"
#include "SceneKit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UI.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/gameplay/VehicleSpawner.h"
#include "game/lobby/LobbyWindows.h"
#include "game/ui/GlobalUI.h"

namespace scenetest {
namespace {

// Prefix of the object paths for everything inside the garage's main window, so each tap names
// only what lies below it.
constexpr const char* kGarage = "Canvas/CanvasGarage/mainWindow/";

// What a player sees of a livery: the three body colours, whether the stripe lost its pattern,
// the plate and the route sign.
struct Look {
  glm::vec4 paint[3];
  bool stripePatterned;
  std::string plate, from, to;
  // Colours are compared as exact floats, so even a rounding difference between two places counts
  // as a different look.
  bool operator==(const Look& o) const {
    return paint[0] == o.paint[0] && paint[1] == o.paint[1] && paint[2] == o.paint[2] &&
           stripePatterned == o.stripePatterned && plate == o.plate && from == o.from && to == o.to;
  }
};

// GoogleTest prints a Look through this operator when a comparison fails. It finds it by the
// type's namespace, so the two must stay in the same one.
std::ostream& operator<<(std::ostream& os, const Look& l) {
  os << "{";
  for (const glm::vec4& c : l.paint) os << "(" << c.r << "," << c.g << "," << c.b << ") ";
  return os << (l.stripePatterned ? "patterned " : "plain ") << l.plate << " / " << l.from << "-" << l.to << "}";
}

// Reads the look off the spawned object itself, its materials and texts, not off the save or the
// catalog. Only the first renderer and the first text of each kind are read, so the vehicle must
// have at least one of each.
Look LookOf(const game::VehicleCustom& custom) {
  const auto& parts = custom.parts();
  auto materials = parts.renderers.front()->materials();
  // The initialisers follow the order of Look's fields: three colours, pattern flag, plate, from,
  // to. A field added in the middle shifts the rest.
  Look look{{materials[parts.color1_index]->color, materials[parts.color2_index]->color,
             materials[parts.color3_index]->color},
            !materials[parts.color2_index]->mainTexture.empty(),
            parts.textPlate.front()->text,
            parts.textRouteFrom.front()->text,
            parts.textRouteTo.front()->text};
  return look;
}

class LiveryEverywhere : public SceneFixture {
 protected:
  // The player owns vehicle 1, painted and signed, and has the money for vehicle 4.
  void WritePlayer() {
    // Set before saving, because the same UUID is handed to SecureSave below and has to match when
    // the game loads the file.
    game::Prefs::SetUUID("livery-test-player");
    game::GameData gd;
    gd.user.money = 5000000;
    gd.user.openLevel = 3;
    // Only vehicle 1 and its parts. Vehicle 4 would be id 4000, and its absence is what makes it
    // unbought.
    gd.user.inventory = {1000, 1001, 1002, 1003};
    game::CustomDataV5 painted;
    painted.carId = 1;
    painted.mainColor = "#123456";
    painted.color2 = "#ABCDEF";
    painted.color3 = "#FEDCBA";
    painted.numberPlate = "D 77 XY";
    painted.routeFrom = "Cicaheum";
    painted.routeTo = "Ledeng";
    gd.customDataList.cutomDatas.push_back(painted);
    // ASSERT needs a function returning void and leaves only this helper; the calling test carries
    // on.
    ASSERT_TRUE(game::Files::SecureSave(game::GameManager::kSaveFile, gd, game::Prefs::UUID()));
    game::Prefs::SetCurrentCarID(1);
  }
  // False when the scene does not load or the loading window is still up after 8 seconds.
  bool OpenLobby() {
    if (!world.LoadScene("Lobby")) return false;
    world.RunFrames(2);
    return world.RunUntil(
        [] { return !game::GlobalUI::In(engine::World::Get().context())->parts().windowLoading->activeInHierarchy(); },
        8.0f);
  }
  Look Showroom() {
    auto* spawner = world.Find("Showroom/VehicleSpawner")->GetComponent<game::VehicleSpawner>();
    EXPECT_TRUE(spawner && spawner->spawned());
    return LookOf(*spawner->spawned());
  }
  // The vehicle comes from the drive choice, not from the current-vehicle preference. It waits
  // only until the player's bus exists, not until the drive is playing.
  Look Drive(int carId) {
    game::DriveChoice choice;
    choice.route = game::Database::In(engine::World::Get().context())->routeById.Find(1);
    choice.carId = carId;
    EXPECT_TRUE(world.LoadScene("Gameplay", engine::LoadSceneMode::Single, choice));
    EXPECT_TRUE(world.RunUntil([] { return testsupport::DrivePlayerCar() != nullptr; }, 10.0f));
    game::PlayerCar* car = testsupport::DrivePlayerCar();
    EXPECT_EQ(car->gameObject().name().find("minibus-" + std::to_string(carId)), 0u);
    return LookOf(*car->GetComponent<game::VehicleCustom>());
  }
};

TEST_F(LiveryEverywhere, ShowroomPreviewAndDriveAgreeForAnOwnedPaintedVehicleAndAnUnboughtOne) {
  Boot();
  WritePlayer();
  ASSERT_TRUE(OpenLobby());
  const Look lobbyOwned = Showroom();
  EXPECT_EQ(lobbyOwned.plate, "D 77 XY");
  // "#123456" splits into 0x12, 0x34 and 0x56, that is 18, 52 and 86 out of 255, with full alpha.
  EXPECT_EQ(lobbyOwned.paint[0], glm::vec4(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f));

  ASSERT_TRUE(game::lobby::LobbyWindows::In(engine::World::Get().context()).Open(game::lobby::LobbyWindows::kGarage));
  world.RunFrames(2);
  ASSERT_TRUE(world.Tap(std::string(kGarage) + "tabs/btnCar"));
  const std::string rows = std::string(kGarage) + "windowCar/view/container/";
  ASSERT_TRUE(world.Tap(rows + "ItemCar4"));
  const Look previewUnbought = Showroom();
  ASSERT_TRUE(world.Tap(rows + "ItemCar1"));
  EXPECT_EQ(Showroom(), lobbyOwned) << "the garage shows the owned vehicle as the lobby does";

  // The unbought vehicle is previewed as it is built: the catalog's paint and plate, no stripe
  // pattern of the model's own.
  const game::Car& fourth = game::Database::In(engine::World::Get().context())->carById[4];
  EXPECT_EQ(previewUnbought.plate, fourth.numberPlate);
  glm::vec4 catalogPaint;
  ASSERT_TRUE(game::VehicleCustom::ParseHtmlColor(fourth.mainColor, catalogPaint));
  EXPECT_EQ(previewUnbought.paint[0], catalogPaint);
  EXPECT_FALSE(previewUnbought.stripePatterned);

  // Vehicle 1 was tapped last, so vehicle 4 has to be selected again before buying.
  ASSERT_TRUE(world.Tap(rows + "ItemCar4"));
  ASSERT_TRUE(world.Tap(std::string(kGarage) + "windowCar/windowUpgrade/btnBuyMoney"));
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  world.RunFrames(1);
  EXPECT_EQ(Showroom(), previewUnbought) << "buying changes nothing of its look";

  EXPECT_EQ(Drive(4), previewUnbought);
  ASSERT_TRUE(OpenLobby());
  // The test never makes vehicle 4 the current one itself; the purchase or the drive must have
  // done so.
  EXPECT_EQ(Showroom(), previewUnbought) << "back in the lobby with the bought vehicle";
  // Also shows that vehicle 1's paint outlived the purchase.
  EXPECT_EQ(Drive(1), lobbyOwned);
}

}  // namespace
}  // namespace scenetest
