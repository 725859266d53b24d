// The engine, brakes and tyres tabs: the part on offer, purchases level by level, refusals.
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/OnlineState.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/SubContentUpgrade.h"

namespace garage_test {
namespace {

class UpgradeTabTest : public GarageTest {
 protected:
  static constexpr const char* kList = "windowUpgrade/container/";
  std::string Row(int inventoryId) { return kList + std::string("ItemUpgrade") + std::to_string(inventoryId); }
  bool Owned(int inventoryId) {
    return Showing(Row(inventoryId) + "/selected") && !Showing(Row(inventoryId) + "/lockIcon");
  }
  bool OfferShown() { return Showing(kList + std::string("windowUpgrade")); }
  std::string Price(const char* button) {
    return Find(kList + std::string("windowUpgrade/") + button + "/txtPrice")->GetComponent<engine::Text>()->text;
  }
  // Taps a buy button and, where the price asks first, answers yes.
  bool Buy(const char* button) {
    bool tapped = Tap(kList + std::string("windowUpgrade/") + button);
    if (auto* question = world.Find("GlobalUI/windowPopup/btnPositivePopup");
        question && engine::UI::IsShowing(*question))
      world.Tap("GlobalUI/windowPopup/btnPositivePopup");
    world.RunFrames(1);
    return tapped;
  }
  // Rows and panel of the list, in order, after the fixed first child.
  std::vector<std::string> Children() {
    std::vector<std::string> names;
    engine::Transform& list = Find("windowUpgrade/container")->transform();
    for (int i = 1; i < list.childCount(); ++i) names.push_back(list.GetChild(i)->gameObject().name());
    return names;
  }
};

TEST_F(UpgradeTabTest, OffersTheFirstPartNotOwnedThenTheNextAndNothingOnceAllAreOwned) {
  NewPlayer(20000, 8 + 16);
  ASSERT_TRUE(TapTab("btnEngine"));
  EXPECT_EQ(Children(), (std::vector<std::string>{"ItemUpgrade1011", "ItemUpgrade1012", "ItemUpgrade1013", "windowUpgrade"}));
  for (int id : {1011, 1012, 1013}) EXPECT_FALSE(Owned(id)) << id;
  EXPECT_EQ(Price("btnBuyMoney"), "20,000");
  EXPECT_EQ(Price("btnBuyCoin"), "4");

  // Exactly the price in money: nothing left, the coins untouched, one id more.
  game::OnlineState::In(engine::World::Get().context()).TakeProfileChange();
  ASSERT_TRUE(Buy("btnBuyMoney"));
  EXPECT_EQ(User().money, 0.0f);
  EXPECT_EQ(User().coin, 24.0f);
  EXPECT_EQ(User().inventory, (std::vector<int>{1000, 1001, 1002, 1003, 1011}));
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  EXPECT_EQ(Stored()->user, User());
  EXPECT_TRUE(Owned(1011));
  EXPECT_FALSE(Owned(1012));
  EXPECT_EQ(Price("btnBuyMoney"), "40,000");
  EXPECT_EQ(Price("btnBuyCoin"), "8");

  // Then with coins: the money untouched.
  User().money = 5;
  ASSERT_TRUE(Buy("btnBuyCoin"));
  EXPECT_EQ(User().coin, 16.0f);
  EXPECT_EQ(User().money, 5.0f);
  EXPECT_EQ(User().inventory.back(), 1012);
  ASSERT_TRUE(Buy("btnBuyCoin"));
  EXPECT_EQ(User().coin, 0.0f);
  EXPECT_EQ(User().inventory, (std::vector<int>{1000, 1001, 1002, 1003, 1011, 1012, 1013}));
  EXPECT_EQ(Children(), (std::vector<std::string>{"ItemUpgrade1011", "ItemUpgrade1012", "ItemUpgrade1013"}));
  EXPECT_FALSE(OfferShown());
}

TEST_F(UpgradeTabTest, TooLittleShowsTheFixedEnglishToastAndChangesNothing) {
  // The interface is in Indonesian; these two toasts are not translated.
  struct Case {
    const char* button;
    float money, coin;
    const char* toast;
  };
  for (const Case& c : {Case{"btnBuyMoney", 19999.5f, 100, game::lobby::SubContentUpgrade::kNotEnoughMoney},
                        Case{"btnBuyCoin", 1e6f, 3, game::lobby::SubContentUpgrade::kNotEnoughCoin}}) {
    SCOPED_TRACE(c.button);
    NewPlayer(c.money, c.coin);
    const auto before = Stored();
    ASSERT_TRUE(TapTab("btnEngine"));
    ASSERT_TRUE(Buy(c.button));
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(User().money, c.money);
    EXPECT_EQ(User().coin, c.coin);
    EXPECT_EQ(User().inventory.size(), 4u);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(OfferShown());
  }
  EXPECT_EQ(std::string(game::lobby::SubContentUpgrade::kNotEnoughMoney), "Not enough money");
  EXPECT_EQ(std::string(game::lobby::SubContentUpgrade::kNotEnoughCoin), "Not enough coin");
}

TEST_F(UpgradeTabTest, EachTabListsItsKindOfTheCurrentVehicleAndAPurchaseStaysOnThatKind) {
  struct Case {
    const char* tab;
    int carId;
    std::vector<int> parts;
  };
  for (const Case& c : {Case{"btnBrake", 1, {1021, 1022, 1023}}, Case{"btnTire", 1, {1031, 1032, 1033}},
                        Case{"btnEngine", 3, {3011, 3012, 3013}}, Case{"btnTire", 3, {3031, 3032, 3033}}}) {
    SCOPED_TRACE(std::string(c.tab) + " of vehicle " + std::to_string(c.carId));
    NewPlayer(1e6f, 0);
    User().inventory.insert(User().inventory.end(), {3000, 3001, 3002, 3003});
    game::lobby::LobbySession::In(engine::World::Get().context()).SetCarId(c.carId);
    ASSERT_TRUE(TapTab(c.tab));
    std::vector<std::string> rows;
    for (int id : c.parts) rows.push_back("ItemUpgrade" + std::to_string(id));
    rows.push_back("windowUpgrade");
    EXPECT_EQ(Children(), rows);
    ASSERT_TRUE(Buy("btnBuyMoney"));
    EXPECT_EQ(User().inventory.back(), c.parts[0]);
    EXPECT_TRUE(Owned(c.parts[0]));
    EXPECT_FALSE(Owned(c.parts[1]));
  }
}

TEST_F(UpgradeTabTest, ACurrentVehicleMissingFromTheCatalogListsNothing) {
  ASSERT_TRUE(TapTab("btnEngine"));
  ASSERT_EQ(Children().size(), 4u);
  game::lobby::LobbySession::In(engine::World::Get().context()).SetCarId(99);
  ASSERT_TRUE(TapTab("btnBrake"));
  EXPECT_TRUE(Children().empty());
}

}  // namespace
}  // namespace garage_test
