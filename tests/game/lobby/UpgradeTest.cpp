// The engine, brakes and tyres tabs: the part on offer, purchases level by level, refusals.
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/OnlineState.h"
#include "game/data/catalog/Database.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/SubContentUpgrade.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"

namespace garage_test {
namespace {

// Fixture for the upgrade tabs. Its helpers find rows and the offer panel by object path below
// kList and read them from the live scene on each call, so a check after a purchase sees the list
// as it then stands.
class UpgradeTabTest : public GarageTest {
 protected:
  static constexpr const char* kList = "windowUpgrade/container/";
  std::string Row(int inventoryId) { return kList + std::string("ItemUpgrade") + std::to_string(inventoryId); }
  // A row counts as owned when its selected mark shows and its lock is hidden. Showing both or
  // neither reads as not owned, so a false result alone does not prove that the lock is visible.
  bool Owned(int inventoryId) {
    return Showing(Row(inventoryId) + "/selected") && !Showing(Row(inventoryId) + "/lockIcon");
  }
  bool OfferShown() { return Showing(kList + std::string("windowUpgrade")); }
  std::string Price(const char* button) {
    // Needs the offer panel to exist, since the found object is used without a null check; call it
    // while a part is still on offer.
    return Find(kList + std::string("windowUpgrade/") + button + "/txtPrice")->GetComponent<engine::Text>()->text;
  }
  // Taps a buy button and, where the price asks first, answers yes.
  bool Buy(const char* button) {
    // The result tells only that the button took the tap. A refused purchase returns true as well,
    // so callers must check the balance or the inventory.
    bool tapped = Tap(kList + std::string("windowUpgrade/") + button);
    // The popup may be absent or merely hidden, and a price that does not ask must not cause a tap
    // on it, hence both conditions.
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
    // A list holding nothing but that first child gives an empty vector, which the missing vehicle
    // test relies on.
    for (int i = 1; i < list.childCount(); ++i) names.push_back(list.GetChild(i)->gameObject().name());
    return names;
  }
};

TEST_F(UpgradeTabTest, OffersTheFirstPartNotOwnedThenTheNextAndNothingOnceAllAreOwned) {
  // The money is exactly the first part's price. The 24 coins pay for the second part at 8 and the
  // third at 16, so both balances end at zero and an error in any charge shows.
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
  // The pending change was taken just before the purchase, so a flag seen here comes from the
  // purchase itself.
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  // The stored profile must match the live one, which shows that the purchase was saved and not
  // just applied in memory.
  EXPECT_EQ(Stored()->user, User());
  EXPECT_TRUE(Owned(1011));
  EXPECT_FALSE(Owned(1012));
  EXPECT_EQ(Price("btnBuyMoney"), "40,000");
  EXPECT_EQ(Price("btnBuyCoin"), "8");

  // Then with coins: the money untouched.
  User().money = 5;
  // The money was raised from 0 to 5 first, so that a coin purchase that also touched the money
  // would be noticed. The coins go from 24 to 16.
  ASSERT_TRUE(Buy("btnBuyCoin"));
  EXPECT_EQ(User().coin, 16.0f);
  EXPECT_EQ(User().money, 5.0f);
  EXPECT_EQ(User().inventory.back(), 1012);
  ASSERT_TRUE(Buy("btnBuyCoin"));
  EXPECT_EQ(User().coin, 0.0f);
  EXPECT_EQ(User().inventory, (std::vector<int>{1000, 1001, 1002, 1003, 1011, 1012, 1013}));
  // With no part left to sell the panel leaves the list, while the rows of the owned parts stay.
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
  // Each case is just short in the currency tapped and rich in the other: 19999.5 against 20,000
  // with 100 coins, then 3 coins against 4 with a million in money. The refusal must not fall back
  // on the other balance.
  for (const Case& c : {Case{"btnBuyMoney", 19999.5f, 100, game::lobby::SubContentUpgrade::kNotEnoughMoney},
                        Case{"btnBuyCoin", 1e6f, 3, game::lobby::SubContentUpgrade::kNotEnoughCoin}}) {
    SCOPED_TRACE(c.button);
    NewPlayer(c.money, c.coin);
    // Taken before the tab opens, so neither opening it nor the refused purchase may alter what is
    // stored.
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
  // The loop compares the toast with these same constants, so it would pass whatever they said;
  // the wording itself is pinned here.
  EXPECT_EQ(std::string(game::lobby::SubContentUpgrade::kNotEnoughMoney), "Not enough money");
  EXPECT_EQ(std::string(game::lobby::SubContentUpgrade::kNotEnoughCoin), "Not enough coin");
}

TEST_F(UpgradeTabTest, EachTabListsItsKindOfTheCurrentVehicleAndAPurchaseStaysOnThatKind) {
  struct Case {
    const char* tab;
    int carId;
    std::vector<int> parts;
  };
  // In these ids the thousands are the vehicle, the tens the kind and the last digit the level:
  // 3031 is vehicle 3, tyres, level 1.
  for (const Case& c : {Case{"btnBrake", 1, {1021, 1022, 1023}}, Case{"btnTire", 1, {1031, 1032, 1033}},
                        Case{"btnEngine", 3, {3011, 3012, 3013}}, Case{"btnTire", 3, {3031, 3032, 3033}}}) {
    SCOPED_TRACE(std::string(c.tab) + " of vehicle " + std::to_string(c.carId));
    NewPlayer(1e6f, 0);
    // Adds for vehicle 3 the counterparts of the ids 1000 to 1003 that a new player already holds
    // for vehicle 1.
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

TEST_F(UpgradeTabTest, EachPartShowsItsFigureAndTheOfferSetsThePartInUseAgainstTheNext) {
  const game::Car* car = game::Database::In(engine::World::Get().context())->carById.Find(1);
  ASSERT_NE(car, nullptr);
  auto points = [](float share) { return game::NumberFormat::N0(share * 100.0f); };
  auto text = [&](const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; };
  struct Kind {
    const char* tab;
    const char* figure;
    float game::CarSpec::*share;
    std::vector<const game::CarSpec*> parts;
    const game::CarSpec* standard;
  };
  // Collects pointers into the catalog's own lists. The loop variable must stay a reference, as
  // the address of a copy would dangle after each pass.
  auto list = [](const auto& parts) {
    std::vector<const game::CarSpec*> out;
    for (const auto& p : parts) out.push_back(&p);
    return out;
  };
  for (const Kind& k :
       {Kind{"btnEngine", "garage.power", &game::CarSpec::Accell, list(car->engines), &car->defaultEngine},
        Kind{"btnBrake", "garage.braking", &game::CarSpec::Braking, list(car->brakes), &car->defaultBrake},
        Kind{"btnTire", "garage.grip", &game::CarSpec::Handling, list(car->tires), &car->defaultTire}}) {
    SCOPED_TRACE(k.tab);
    // Parts 0 and 1 are indexed below, so a shorter list has to stop the test here.
    ASSERT_GE(k.parts.size(), 2u);
    // The garage's fixture plays in the game's first language; the words come from its file.
    const std::string figure = game::I18n::Fields[k.figure];
    auto offer = [&](const game::CarSpec& now, const game::CarSpec& next) {
      return game::I18n::Fields["garage.now"] + " " + figure + " " + points(now.*k.share) + "   " +
             game::I18n::Fields["garage.next"] + " " + figure + " " + points(next.*k.share);
    };
    NewPlayer(1e6f, 0);
    ASSERT_TRUE(TapTab(k.tab));
    for (const game::CarSpec* part : k.parts)
      EXPECT_EQ(text(Row(part->inventoryId) + "/figure"), figure + " " + points(part->*k.share));
    std::string figures = kList + std::string("windowUpgrade/txtFigures");
    // Before any purchase the part in use is the vehicle's standard one; after buying level 1 that
    // part moves to the left side and level 2 becomes the next.
    EXPECT_EQ(text(figures), offer(*k.standard, *k.parts[0]));
    ASSERT_TRUE(Buy("btnBuyMoney"));
    EXPECT_EQ(text(figures), offer(*k.parts[0], *k.parts[1]));
    // Both sides of the comparisons above use the same lookup, so a missing word would go
    // unnoticed without this check.
    EXPECT_NE(game::I18n::Fields["garage.next"], "garage.next") << "the key is in the language file";
    // If two levels read the same, the offer after the purchase could not show which part it
    // describes.
    EXPECT_NE(points(k.parts[0]->*k.share), points(k.parts[1]->*k.share)) << "the catalog's levels differ";
  }
}

TEST_F(UpgradeTabTest, ACurrentVehicleMissingFromTheCatalogListsNothing) {
  ASSERT_TRUE(TapTab("btnEngine"));
  // Three rows and the panel: the list must be filled first, so that finding it empty later proves
  // the old rows were removed.
  ASSERT_EQ(Children().size(), 4u);
  game::lobby::LobbySession::In(engine::World::Get().context()).SetCarId(99);
  ASSERT_TRUE(TapTab("btnBrake"));
  EXPECT_TRUE(Children().empty());
}

}  // namespace
}  // namespace garage_test
