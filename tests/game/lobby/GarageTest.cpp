// The garage's vehicle tab: the list, previews, purchases with money and coins, choosing the
// vehicle to drive, and what closing the garage puts back.
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/Context.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/Cameras.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/ItemCar.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/PurchaseConfirmation.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"

namespace garage_test {
namespace {

using game::Prefs;

// Starts each test with the vehicle tab open and shortens the paths to its rows and its purchase
// offer. A failed tap in SetUp keeps the test body from running.
class VehicleTabTest : public GarageTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TapTab("btnCar"));
    world.RunFrames(1);
  }
  std::string Row(int carId) { return "windowCar/view/container/ItemCar" + std::to_string(carId); }
  bool Locked(int carId) { return Showing(Row(carId) + "/lockIcon"); }
  // A row has one object for each state, so being selected means that one shows and the other does
  // not. A row showing both counts as not selected.
  bool Selected(int carId) { return Showing(Row(carId) + "/selected") && !Showing(Row(carId) + "/unSelected"); }
  bool OfferShown() { return Showing("windowCar/windowUpgrade"); }
  // Reads the price on one of the offer's two buttons, btnBuyMoney or btnBuyCoin.
  std::string Price(const char* button) {
    return Find("windowCar/windowUpgrade/" + std::string(button) + "/txtPrice")->GetComponent<engine::Text>()->text;
  }
};

TEST_F(VehicleTabTest, ListsEveryCatalogVehicleLockedUnlessOwnedWithTheCurrentOneMarked) {
  ASSERT_EQ(Find("windowCar/view/container")->transform().childCount(), 5);  // the fixed first child and four rows
  EXPECT_EQ(Find(Row(3) + "/carName")->GetComponent<engine::Text>()->text, "Minibus Ekspres");
  EXPECT_FALSE(Locked(1));
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Showing(Row(1) + "/price")) << "an owned vehicle shows no price";
  for (int id : {2, 3, 4}) {
    EXPECT_TRUE(Locked(id)) << id;
    EXPECT_FALSE(Selected(id)) << id;
    // A locked vehicle shows what it costs in the list, before it is tapped.
    const game::Car* car = game::Database::In(engine::World::Get().context())->carById.Find(id);
    ASSERT_TRUE(Showing(Row(id) + "/price")) << id;
    EXPECT_EQ(Find(Row(id) + "/price/textPriceMoney")->GetComponent<engine::Text>()->text,
              game::NumberFormat::N0(car->priceMoney));
    EXPECT_EQ(Find(Row(id) + "/price/textPriceCoin")->GetComponent<engine::Text>()->text,
              game::NumberFormat::N0(car->priceCoin));
  }
  EXPECT_FALSE(OfferShown());
}

TEST_F(VehicleTabTest, PreviewShowsTheVehicleAsBuiltWithItsPricesAndLeavingTheTabBringsBackTheCurrentOne) {
  // The saved file as it was before the preview. Comparing it again below shows that looking at a
  // vehicle writes nothing.
  const auto before = Stored();
  ASSERT_TRUE(Tap(Row(2)));
  EXPECT_EQ(ShownId(), 2);
  EXPECT_EQ(ShownPlate(), "B 2231 TRK");  // the livery it will have once bought, not the model's own
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Price("btnBuyMoney"), "150,000");
  EXPECT_EQ(Price("btnBuyCoin"), "30");
  // The vehicle the player drives is kept in the lobby session and in the preferences, and a
  // preview may change neither.
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 1);
  EXPECT_EQ(Prefs::CurrentCarID(), 1);
  EXPECT_EQ(Stored(), before);

  ASSERT_TRUE(TapTab("btnEngine"));
  EXPECT_EQ(ShownId(), 1);
  EXPECT_EQ(ShownPlate(), "B 1024 MB");
  EXPECT_FALSE(Showing("windowCar"));
}

TEST_F(VehicleTabTest, EveryRowTellsItsVehiclesSeatsAndTopSpeedFromItsModel) {
  // The fixture's display models seat 12 and top out at 88 km/h.
  const std::string expected = "12 " + game::I18n::Fields["garage.seats"] + "   " +
                               game::I18n::Fields["garage.top_speed"] + " 88 " + game::I18n::Fields["garage.kmh"];
  // Vehicles 2 to 4 are still locked, so the figures have to be there for vehicles that the player
  // does not own.
  for (int id : {1, 2, 3, 4}) {
    auto* figures = Find(Row(id) + "/figures");
    ASSERT_NE(figures, nullptr) << id;
    EXPECT_EQ(figures->GetComponent<engine::Text>()->text, expected) << id;
  }
}

TEST_F(VehicleTabTest, TheMarkFollowsTheVehicleTheShowroomShows) {
  ASSERT_TRUE(Selected(1));
  ASSERT_TRUE(Tap(Row(2)));
  EXPECT_EQ(ShownId(), 2);
  EXPECT_TRUE(Selected(2)) << "the previewed vehicle is the one marked";
  EXPECT_FALSE(Selected(1));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 1)
      << "a preview changes nothing the player drives";
  ASSERT_TRUE(Tap(Row(1)));
  EXPECT_EQ(ShownId(), 1);
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(2));
  // Back on the tab after another, the mark is on the vehicle driven again.
  ASSERT_TRUE(Tap(Row(2)));
  ASSERT_TRUE(TapTab("btnEngine"));
  ASSERT_TRUE(TapTab("btnCar"));
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(2));
}

// One way of paying, with both balances on either side of it, so that the currency not used is
// checked as well.
struct Purchase {
  const char* button;
  float money, coin;            // balances before
  float moneyAfter, coinAfter;  // and after
};

TEST_F(VehicleTabTest, BuyingWithExactlyThePriceLeavesZeroAndTakesNothingOfTheOtherCurrency) {
  // Vehicle 2 costs 150,000 money or 30 coins. The first case pays 150,000 and keeps its 7 coins,
  // and the second pays 30 coins and keeps its 999 money. A check that wanted more than the price
  // would refuse both.
  for (const Purchase& p : {Purchase{"btnBuyMoney", 150000, 7, 0, 7}, Purchase{"btnBuyCoin", 999, 30, 999, 0}}) {
    SCOPED_TRACE(p.button);
    // Also takes vehicle 2 away again, so that the second case can buy it anew.
    NewPlayer(p.money, p.coin);
    // Clears any change noted so far, so that profileChanged() below can only come from this
    // purchase.
    game::OnlineState::In(engine::World::Get().context()).TakeProfileChange();
    ASSERT_TRUE(TapTab("btnCar"));
    ASSERT_TRUE(Tap(Row(2)));
    ASSERT_TRUE(Tap("windowCar/windowUpgrade/" + std::string(p.button)));
    ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup")) << "a bus is worth a question";
    world.RunFrames(1);

    EXPECT_EQ(User().money, p.moneyAfter);
    EXPECT_EQ(User().coin, p.coinAfter);
    // The purchase adds the vehicle's four default parts behind those already owned. Comparing the
    // whole list also catches a part that was added twice.
    EXPECT_EQ(User().inventory, (std::vector<int>{1000, 1001, 1002, 1003, 2000, 2001, 2002, 2003}));
    EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 2);
    EXPECT_EQ(Prefs::CurrentCarID(), 2);
    EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
    ASSERT_TRUE(Stored());
    // What was bought must be on disk already, not only in memory.
    EXPECT_EQ(Stored()->user, User());
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(1));
    EXPECT_FALSE(OfferShown());
  }
}

TEST_F(VehicleTabTest, ABigPurchaseAsksFirstAndCancellingKeepsTheMoney) {
  // Enough for either price, so the question is all that stands between the tap and the purchase.
  NewPlayer(200000, 50);
  auto* ui = game::GlobalUI::In(engine::World::Get().context());
  const auto before = Stored();
  ASSERT_TRUE(TapTab("btnCar"));
  ASSERT_TRUE(Tap(Row(2)));
  for (const char* button : {"btnBuyMoney", "btnBuyCoin"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Tap("windowCar/windowUpgrade/" + std::string(button)));
    ASSERT_TRUE(ui->parts().windowPopup->activeSelf());
    // The question has to name the price in the currency of the button that was tapped.
    EXPECT_NE(ui->parts().textPopup->text.find(button == std::string("btnBuyMoney") ? "150,000" : "30"),
              std::string::npos)
        << ui->parts().textPopup->text;
    EXPECT_EQ(ui->keyboardDefault(), ui->parts().btnNegativePopup) << "the keyboard lands on cancel";
    ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnNegativePopup"));
    EXPECT_EQ(User().money, 200000);
    EXPECT_EQ(User().coin, 50);
    EXPECT_EQ(User().inventory.size(), 4u);
    EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 1);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(OfferShown()) << "the offer stays for another look";
  }
  // The offer is still open after two cancelled purchases, so the question can be raised a third
  // time and closed with the keyboard.
  ASSERT_TRUE(Tap("windowCar/windowUpgrade/btnBuyMoney"));
  world.Key(engine::KeyCode::Escape);
  EXPECT_EQ(User().money, 200000) << "Esc is cancel too";
}

// The cases sit right at the two limits: 20,000 money goes through without a question and 20,001
// asks, while for coins 5 goes through and 6 asks. Being cheap in one currency says nothing about
// the other, so 30 coins ask although 10,000 money does not.
TEST(PurchaseConfirmation, OnlyPricesOverASmallAmountAsk) {
  using game::lobby::PurchaseConfirmation;
  struct Case {
    float price;
    bool coin, asks;
  } cases[] = {{10000, false, false}, {20000, false, false}, {20001, false, true}, {150000, false, true},
               {2, true, false},      {5, true, false},      {6, true, true},      {30, true, true}};
  for (const Case& c : cases) EXPECT_EQ(PurchaseConfirmation::Asks(c.price, c.coin), c.asks) << c.price << c.coin;
}

TEST_F(VehicleTabTest, TooLittleShowsTheTranslatedToastAndChangesNothing) {
  struct Case {
    const char* button;
    float money, coin;
    const char* toast;
  };
  // Each balance is just short of its price while the other currency is plentiful, which must not
  // help. 149,999 is one below 150,000, and 29.9 coins would pass for 30 if the balance were
  // rounded before the comparison.
  for (const Case& c : {Case{"btnBuyMoney", 149999.0f, 1000, "Uangmu tidak cukup"},
                        Case{"btnBuyCoin", 1e7f, 29.9f, "Koinmu tidak cukup"}}) {
    SCOPED_TRACE(c.button);
    NewPlayer(c.money, c.coin);
    const auto before = Stored();
    ASSERT_TRUE(TapTab("btnCar"));
    ASSERT_TRUE(Tap(Row(2)));
    ASSERT_TRUE(Tap("windowCar/windowUpgrade/" + std::string(c.button)));
    // The toast comes straight from the buy button, with no question to answer first.
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(User().money, c.money);
    EXPECT_EQ(User().coin, c.coin);
    EXPECT_EQ(User().inventory.size(), 4u);
    EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 1);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(OfferShown());
  }
}

TEST_F(VehicleTabTest, TappingAnOwnedVehicleMakesItCurrentAndMarksOnlyItsRow) {
  // Gives the player vehicle 3 by adding its parts in memory. The list does not hear of it, so the
  // test leaves the tab and comes back to have the rows drawn from the new inventory.
  User().inventory.insert(User().inventory.end(), {3000, 3001, 3002, 3003});
  ASSERT_TRUE(TapTab("btnEngine"));
  ASSERT_TRUE(TapTab("btnCar"));
  ASSERT_FALSE(Locked(3));
  ASSERT_TRUE(Tap(Row(3)));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).carId(), 3);
  EXPECT_EQ(Prefs::CurrentCarID(), 3);
  EXPECT_TRUE(Selected(3));
  // Choosing one row has to clear the mark on every other, including vehicle 1, which had it
  // before.
  for (int id : {1, 2, 4}) EXPECT_FALSE(Selected(id)) << id;
  EXPECT_EQ(ShownId(), 3);
  EXPECT_EQ(ShownPlate(), "B 3307 EKS");
  EXPECT_FALSE(OfferShown());
}

TEST_F(VehicleTabTest, ABoughtVehicleWithoutALiveryGetsTheCatalogOneAndIsShownInIt) {
  NewPlayer(600000, 0);
  ASSERT_TRUE(TapTab("btnCar"));
  // Vehicle 4 is the one that NewPlayer leaves without a livery.
  ASSERT_TRUE(Tap(Row(4)));
  ASSERT_TRUE(Tap("windowCar/windowUpgrade/btnBuyMoney"));
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  ASSERT_NE(Livery(4), nullptr);
  EXPECT_EQ(Livery(4)->numberPlate, "B 4410 MLM");
  // Three liveries from NewPlayer and the one added by the purchase.
  EXPECT_EQ(Save().customDataList.cutomDatas.size(), 4u);
  EXPECT_EQ(Stored()->customDataList.cutomDatas, Save().customDataList.cutomDatas);
  // Closing shows the vehicle the player drives, which is now the one just bought, wearing its new
  // livery.
  ASSERT_TRUE(Tap("btnClose"));
  EXPECT_EQ(ShownId(), 4);
  EXPECT_EQ(ShownPlate(), "B 4410 MLM");
}

TEST_F(GarageTest, OpensWithNoTabAndClosingFromAnyTabPutsTheCurrentVehicleAndViewpointZeroBack) {
  for (const char* tab : {"btnCar", "btnEngine", "btnBrake", "btnTire", "btnColor", "btnCustomize"}) {
    SCOPED_TRACE(tab);
    // The pass before closed the garage, so it is opened again here. No tab's window may show at
    // this point, even though the last pass closed with one open.
    garage->ShowMainWindow();
    world.RunFrames(1);
    for (const char* window : {"windowCar", "windowUpgrade", "windowColor", "windowCustomize"})
      EXPECT_FALSE(Showing(window)) << window;
    ASSERT_TRUE(TapTab(tab));
    // Leaves a preview of vehicle 2 on show, so that closing has a different model to put back.
    if (std::string(tab) == "btnCar") {
      ASSERT_TRUE(Tap("windowCar/view/container/ItemCar2"));
    }
    // This tab moves the camera to viewpoint 1, so the return to 0 after closing is a real change
    // and not just the starting state.
    if (std::string(tab) == "btnCustomize") {
      EXPECT_EQ(cameras->current(), 1);
    }
    ASSERT_TRUE(Tap("btnClose"));
    EXPECT_FALSE(garage->parts().mainWindow->activeSelf());
    EXPECT_EQ(cameras->current(), 0);
    EXPECT_EQ(ShownId(), 1);
    EXPECT_EQ(ShownPlate(), "B 1024 MB");
  }
}

TEST_F(GarageTest, TabsTintTheChosenButtonAndShowOnlyTheirWindow) {
  struct Case {
    const char* tab;
    const char* window;
  };
  for (const Case& c : {Case{"btnCar", "windowCar"}, Case{"btnEngine", "windowUpgrade"},
                        Case{"btnColor", "windowColor"}, Case{"btnCustomize", "windowCustomize"}}) {
    ASSERT_TRUE(TapTab(c.tab));
    // Checks all four windows for each tab, so the one opened by the tab before must have closed
    // again.
    for (const char* window : {"windowCar", "windowUpgrade", "windowColor", "windowCustomize"})
      EXPECT_EQ(Showing(window), std::string(window) == c.window) << c.tab << " " << window;
    // Follows one button through all the tabs: it is tinted while its own tab is open and has to
    // lose the tint when another is chosen.
    EXPECT_EQ(garage->parts().btnCar->targetGraphic()->color,
              std::string(c.tab) == "btnCar" ? garage->def().selectedTint : garage->def().unselectedTint);
  }
}

}  // namespace
}  // namespace garage_test
