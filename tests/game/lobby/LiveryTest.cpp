// The paint and customize tabs: live previews, payments that store the livery, closing without
// paying, plates, and the server-tunable prices.
#include <string>

#include "GarageFixture.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/save/PlayerSave.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/SubContentColor.h"
#include "game/lobby/SubContentCustomize.h"

namespace garage_test {
namespace {

using game::lobby::SubContentColor;
using game::lobby::SubContentCustomize;

// The parts times 255 are exactly 51, 102 and 153, or 33, 66 and 99 in hex, so the colour survives
// the trip to text and back.
constexpr glm::vec4 kTeal{0.2f, 0.4f, 0.6f, 1.0f};  // "#336699"

// A colour lives in four places that these tests keep apart: the tab's own value (Tab().color),
// the slot button's tint (SlotTint), the vehicle in the showroom (ShownColor) and the livery in
// the save. A pick changes the first three, and a payment the last.
class PaintTabTest : public GarageTest {
 protected:
  // Tests that call NewPlayer tap the tab again afterwards, so that it works from the new player's
  // livery.
  void SetUp() override { ASSERT_TRUE(TapTab("btnColor")); }
  SubContentColor& Tab() { return *garage->parts().windowColor; }
  engine::ColorPicker& Picker() { return *Tab().parts().picker; }
  glm::vec4 SlotTint(int slot) {
    return Find("windowColor/btnColor" + std::to_string(slot))->GetComponent<engine::Button>()->targetGraphic()->color;
  }
  bool PickerShown() { return Showing("windowColor/pickerParent"); }
  // The horizontal position is enough to tell which slot the mark is on, as long as the slots
  // differ in x.
  float X(const std::string& path) { return engine::RectTransform::Of(*Find(path)).anchoredPosition.x; }
  float MarkX() { return X("windowColor/slotMark"); }
  float SlotX(int slot) { return X("windowColor/btnColor" + std::to_string(slot)); }
  // Opens slot 2 and picks teal, as a finger on the picker would.
  void PickTealForSlot2() {
    ASSERT_TRUE(Tap("windowColor/btnColor2"));
    ASSERT_TRUE(PickerShown());
    // Setting the colour runs the picker's change handler, so the slot and the showroom follow as
    // they would after a touch.
    Picker().SetCurrentColor(kTeal);
  }
};

TEST_F(PaintTabTest, APickRepaintsTheShowroomAtOnceAndAPaymentStoresAllThreeSlotsAsUpperCaseHex) {
  struct Case {
    const char* button;
    float money, coin, moneyAfter, coinAfter;
  };
  // Each case holds exactly the price in one currency, 10,000 money or 2 coins, so paying leaves 0
  // there and must not touch the other balance. In the second case 700 money would not be enough,
  // so only the coins can have paid.
  for (const Case& c : {Case{"btnBuyMoney", 10000, 5, 0, 5}, Case{"btnBuyCoin", 700, 2, 700, 0}}) {
    SCOPED_TRACE(c.button);
    NewPlayer(c.money, c.coin);
    // Stored in lower case: a payment rewrites every slot in the one form.
    engine::World::Get().context().Get<game::PlayerSave>().Livery(1)->mainColor = "#f2c14e";
    ASSERT_TRUE(TapTab("btnColor"));
    PickTealForSlot2();
    EXPECT_EQ(ShownColor(2), kTeal);
    EXPECT_EQ(SlotTint(2), kTeal);
    EXPECT_EQ(Livery(1)->color2, "#FFFFFF");  // nothing stored before the payment

    // Takes any change already noted, so the flag checked after the payment can only come from the
    // payment.
    game::OnlineState::In(engine::World::Get().context()).TakeProfileChange();
    ASSERT_TRUE(Tap("windowColor/pickerParent/" + std::string(c.button)));
    EXPECT_EQ(User().money, c.moneyAfter);
    EXPECT_EQ(User().coin, c.coinAfter);
    EXPECT_EQ(Livery(1)->mainColor, "#F2C14E");
    EXPECT_EQ(Livery(1)->color2, "#336699");
    // This slot was never opened; it is stored with the same value because a payment writes all
    // three.
    EXPECT_EQ(Livery(1)->color3, "#1E5AA8");
    EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
    EXPECT_FALSE(PickerShown());
    ASSERT_TRUE(Stored());
    EXPECT_EQ(*Stored(), Save());
    // Still three records: paying updates the vehicle's livery and adds no second one.
    EXPECT_EQ(Save().customDataList.cutomDatas.size(), 3u);
  }
}

TEST_F(PaintTabTest, ClosingThePickerGoesBackToTheSavedColoursAndCostsNothing) {
  NewPlayer(50000, 10);
  // A copy of the whole stored save, so the comparison at the end would notice any write, not just
  // a changed colour or balance.
  const auto before = Stored();
  ASSERT_TRUE(TapTab("btnColor"));
  PickTealForSlot2();
  ASSERT_TRUE(Showing("windowColor/slotMark"));  // the slot being painted is marked
  ASSERT_TRUE(Tap("windowColor/pickerParent/btnClosePicker"));
  EXPECT_FALSE(PickerShown());
  EXPECT_FALSE(Showing("windowColor/slotMark"));
  // Slot 2 was stored as "#FFFFFF", so going back to the saved colour means white.
  EXPECT_EQ(SlotTint(2), glm::vec4(1.0f));
  EXPECT_EQ(Tab().color(2), glm::vec4(1.0f));
  EXPECT_EQ(Livery(1)->color2, "#FFFFFF");
  EXPECT_EQ(User().money, 50000.0f);
  EXPECT_EQ(Stored(), before);
  // The showroom keeps the preview until the vehicle is next shown in its livery.
  EXPECT_EQ(ShownColor(2), kTeal);
  // Closing the garage shows the vehicle in its stored livery again, which ends the unpaid
  // preview.
  ASSERT_TRUE(Tap("btnClose"));
  EXPECT_EQ(ShownColor(2), glm::vec4(1.0f));
}

TEST_F(PaintTabTest, TooLittleShowsTheTranslatedToastAndKeepsThePickerOpen) {
  // One below each price, 10,000 money and 2 coins, so a comparison that is off by one would let a
  // purchase through.
  NewPlayer(9999, 1);
  const auto before = Stored();
  ASSERT_TRUE(TapTab("btnColor"));
  PickTealForSlot2();
  ASSERT_TRUE(Tap("windowColor/pickerParent/btnBuyMoney"));
  EXPECT_EQ(Toast(), "Uangmu tidak cukup");
  ASSERT_TRUE(Tap("windowColor/pickerParent/btnBuyCoin"));
  EXPECT_EQ(Toast(), "Koinmu tidak cukup");
  EXPECT_TRUE(PickerShown());
  // Neither attempt wrote to disk, and the open picker lets the player go on choosing.
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(User().money, 9999.0f);
}

TEST_F(PaintTabTest, DraggingOnThePickerFollowsTheFingerAndEachSlotGetsItsOwnHandler) {
  ASSERT_TRUE(Tap("windowColor/btnColor3"));
  const std::string picker = "Canvas/CanvasGarage/mainWindow/windowColor/pickerParent/picker";
  // Bottom-left of the square is black: value 0.
  ASSERT_TRUE(world.PointerDown(picker, {-225, -140}));
  ASSERT_TRUE(world.EndDrag(picker));
  // The touch lands close to the corner and not exactly on it, so the value is compared with a
  // tolerance. The sum over three channels below gets three times as much.
  EXPECT_NEAR(Picker().value(), 0.0f, 0.02f);
  EXPECT_NEAR(Tab().color(3).r + Tab().color(3).g + Tab().color(3).b, 0.0f, 0.06f);
  EXPECT_EQ(ShownColor(3), Tab().color(3));
  // Slot 1 still has its stored "#F2C14E": painting slot 3 does not spill over.
  EXPECT_EQ(Tab().color(1), (glm::vec4{0xF2 / 255.0f, 0xC1 / 255.0f, 0x4E / 255.0f, 1.0f}));

  // Opening slot 1 moves the picker to that slot's colour (and the mark to the slot); a change
  // now paints slot 1 only.
  EXPECT_EQ(MarkX(), SlotX(3));
  glm::vec4 slot3 = Tab().color(3);
  ASSERT_TRUE(Tap("windowColor/btnColor1"));
  EXPECT_EQ(MarkX(), SlotX(1));
  EXPECT_NE(SlotX(1), SlotX(3));
  // If slot 3's handler were still attached after slot 1 was opened, this pick would turn both
  // slots teal.
  Picker().SetCurrentColor(kTeal);
  EXPECT_EQ(Tab().color(1), kTeal);
  EXPECT_EQ(Tab().color(3), slot3);

  // A ready-made colour is a pick too (and a button, so keys reach it).
  ASSERT_TRUE(Tap("windowColor/pickerParent/swatch2"));
  // Compared as hex text because the colour passes through the picker, where its floats may shift
  // by less than one step of 255.
  const std::string swatch = SubContentColor::ToHtmlRGB(SubContentColor::SwatchColors()[2]);
  EXPECT_EQ(SubContentColor::ToHtmlRGB(Tab().color(1)), swatch);
  EXPECT_EQ(ShownColor(1), Tab().color(1));
}

TEST(PaintColourText, IsHashAndSixUpperCaseDigitsWithAlphaDropped) {
  EXPECT_EQ(SubContentColor::ToHtmlRGB({1, 0, 0, 0.3f}), "#FF0000");
  EXPECT_EQ(SubContentColor::ToHtmlRGB({0x33 / 255.0f, 0xAB / 255.0f, 0x0F / 255.0f, 1}), "#33AB0F");
  // Values outside 0 to 1 are clamped, so -1 becomes 00 and 2 becomes FF. 0.5 times 255 is 127.5,
  // which rounds up to 128, or 80 in hex.
  EXPECT_EQ(SubContentColor::ToHtmlRGB({-1, 2, 0.5f, 1}), "#00FF80");
}

// Field() and Type() take a path below windowCustomize, while TextOf() takes one that includes it.
// Mixing the two up would look for an object that is not there.
class CustomizeTabTest : public GarageTest {
 protected:
  void SetUp() override { ASSERT_TRUE(TapTab("btnCustomize")); }
  SubContentCustomize& Tab() { return *garage->parts().windowCustomize; }
  std::string Field(const std::string& path) {
    return Find("windowCustomize/" + path)->GetComponent<engine::InputField>()->text();
  }
  // Replaces the whole text in one step. The test of the typing limits sends real key input
  // instead.
  void Type(const std::string& path, const std::string& text) {
    Find("windowCustomize/" + path)->GetComponent<engine::InputField>()->SetText(text);
  }
  std::string TextOf(const std::string& rest) { return Find(rest)->GetComponent<engine::Text>()->text; }
};

TEST_F(CustomizeTabTest, ThePlateIsSplitIntoThreeFieldsAndAPaymentJoinsThemWithSingleSpaces) {
  NewPlayer(15000, 3);
  // A second record of vehicle 2 (an older save's leftover): the payment's list keeps one each.
  Save().customDataList.cutomDatas.push_back(Save().customDataList.cutomDatas[1]);
  // The list was changed by hand, so the table by id has to be rebuilt from it before a livery is
  // looked up again.
  engine::World::Get().context().Get<game::PlayerSave>().RebuildCustomDataById();
  ASSERT_TRUE(TapTab("btnCustomize"));
  ASSERT_TRUE(Tap("windowCustomize/btnPlate"));
  // Each editor has its own view of the vehicle: camera 2 for the plate and camera 1 for the route
  // sign.
  EXPECT_EQ(cameras->current(), 2);
  EXPECT_EQ(Field("windowPlate/eda"), "B");
  EXPECT_EQ(Field("windowPlate/edb"), "1024");
  EXPECT_EQ(Field("windowPlate/edc"), "MB");
  Type("windowPlate/eda", "D");
  Type("windowPlate/edb", "77");
  Type("windowPlate/edc", "XY");
  EXPECT_EQ(TextOf("windowCustomize/windowPlate/previewPlate/text"), "D 77 XY") << "previewed in the editor";
  EXPECT_EQ(ShownPlate(), "B 1024 MB") << "the vehicle keeps what is stored";
  EXPECT_EQ(Livery(1)->numberPlate, "B 1024 MB") << "and stored only when paid for";

  // Clears the flag first, so that it can only be set again by the payment below.
  game::OnlineState::In(engine::World::Get().context()).TakeProfileChange();
  ASSERT_TRUE(Tap("windowCustomize/windowPlate/btnBuyMoney"));
  // The plate costs 15,000, exactly what the player has; the coins stay as they were.
  EXPECT_EQ(User().money, 0.0f);
  EXPECT_EQ(User().coin, 3.0f);
  EXPECT_EQ(Livery(1)->numberPlate, "D 77 XY");
  EXPECT_EQ(ShownPlate(), "D 77 XY");
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  EXPECT_FALSE(Showing("windowCustomize/windowPlate"));
  EXPECT_EQ(*Stored(), Save());
  // The extra record of vehicle 2 is gone, and the ids run 1, 2, 3 in order.
  ASSERT_EQ(Save().customDataList.cutomDatas.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Save().customDataList.cutomDatas[i].carId, i + 1);

  // Read back into the same three fields.
  ASSERT_TRUE(TapTab("btnCustomize"));
  ASSERT_TRUE(Tap("windowCustomize/btnPlate"));
  EXPECT_EQ(Field("windowPlate/eda"), "D");
  EXPECT_EQ(Field("windowPlate/edb"), "77");
  EXPECT_EQ(Field("windowPlate/edc"), "XY");
}

TEST_F(CustomizeTabTest, TheRouteSignIsStoredAsTypedOnlyWhenPaidForAndClosingRestoresTheSavedTexts) {
  // No money and exactly the two coins the sign costs, so the same edit is first refused and then
  // paid for.
  NewPlayer(0, 2);
  ASSERT_TRUE(TapTab("btnCustomize"));
  ASSERT_TRUE(Tap("windowCustomize/btnRoute"));
  EXPECT_EQ(cameras->current(), 1);
  Type("windowRoute/edFrom", "Kampung Melayu");
  Type("windowRoute/edTo", "Tanah Abang");
  EXPECT_EQ(TextOf("windowCustomize/windowRoute/previewRoute/text"), "Kampung Melayu  -  Tanah Abang")
      << "previewed in the editor";
  EXPECT_EQ(Shown()->parts().textRouteFrom[0]->text, "") << "the vehicle keeps the stored, empty sign";
  // The refused payment leaves the editor open with its typing, so the coin button below can store
  // the same texts.
  ASSERT_TRUE(Tap("windowCustomize/windowRoute/btnBuyMoney"));
  EXPECT_EQ(Toast(), "Uangmu tidak cukup");
  EXPECT_TRUE(Showing("windowCustomize/windowRoute"));
  EXPECT_EQ(Livery(1)->routeFrom, "");

  ASSERT_TRUE(Tap("windowCustomize/windowRoute/btnBuyCoin"));
  EXPECT_EQ(User().coin, 0.0f);
  EXPECT_EQ(Livery(1)->routeFrom, "Kampung Melayu");
  EXPECT_EQ(Livery(1)->routeTo, "Tanah Abang");
  EXPECT_EQ(Shown()->parts().textRouteFrom[0]->text, "Kampung Melayu");
  EXPECT_EQ(Shown()->parts().textRouteTo[0]->text, "Tanah Abang");
  EXPECT_EQ(*Stored(), Save());

  // An edit closed without paying goes back to the saved text.
  ASSERT_TRUE(Tap("windowCustomize/btnRoute"));
  // The payment used the last coins; this edit is only typed and then dropped by the close button.
  Type("windowRoute/edTo", "Blok M");
  EXPECT_EQ(Shown()->parts().textRouteTo[0]->text, "Tanah Abang");
  ASSERT_TRUE(Tap("windowCustomize/windowRoute/btnClose"));
  EXPECT_EQ(Field("windowRoute/edTo"), "Tanah Abang");
  EXPECT_EQ(Livery(1)->routeTo, "Tanah Abang");
  EXPECT_EQ(TextOf("windowCustomize/windowRoute/previewRoute/text"), "Kampung Melayu  -  Tanah Abang");
  ASSERT_TRUE(Tap("btnClose"));
  EXPECT_EQ(Shown()->parts().textRouteTo[0]->text, "Tanah Abang") << "after the garage closes, too";
}

TEST_F(CustomizeTabTest, PlatePartsAreTypedAsCapitalLettersAndDigitsWithinTheirLimits) {
  NewPlayer(15000, 0);
  ASSERT_TRUE(TapTab("btnCustomize"));
  ASSERT_TRUE(Tap("windowCustomize/btnPlate"));
  ASSERT_TRUE(Tap("windowCustomize/windowPlate/edc"));
  // Removes the "MB" that the field was filled with, so that the typed text starts from an empty
  // part.
  for (int i = 0; i < 2; ++i) world.Key(engine::KeyCode::Backspace);
  // The space and the sign are dropped and letters become capitals, so x, y and 9 fill the three
  // places and both z's find no room.
  engine::Input::QueueText("x y-9zz");  // no spaces or signs in a part; at most three characters
  world.RunFrames(1);
  // Return ends the typing before the field is read and the plate is paid for.
  world.Key(engine::KeyCode::Return);
  EXPECT_EQ(Field("windowPlate/edc"), "XY9");
  ASSERT_TRUE(Tap("windowCustomize/windowPlate/btnBuyMoney"));
  EXPECT_EQ(Livery(1)->numberPlate, "B 1024 XY9");
}

TEST_F(CustomizeTabTest, OpeningOneEditorClosesTheOtherWithoutKeepingItsTyping) {
  ASSERT_TRUE(Tap("windowCustomize/btnPlate"));
  Type("windowPlate/edb", "9999");
  ASSERT_TRUE(Tap("windowCustomize/btnRoute"));
  EXPECT_TRUE(Showing("windowCustomize/windowRoute"));
  EXPECT_FALSE(Showing("windowCustomize/windowPlate"));
  EXPECT_EQ(cameras->current(), 1);
  // The 9999 was dropped when the other editor opened, and the field shows the stored number
  // again. Otherwise a later payment could store typing the player had left behind.
  EXPECT_EQ(Field("windowPlate/edb"), "1024");
  ASSERT_TRUE(Tap("windowCustomize/btnPlate"));
  EXPECT_FALSE(Showing("windowCustomize/windowRoute"));
  EXPECT_EQ(cameras->current(), 2);
}

TEST(PlateParts, SplitAtSingleSpacesIntoThreeWithNothingLost) {
  using Parts = std::vector<std::string>;
  // The result has three entries whatever the input, with empty strings for missing parts, so
  // three fields can be filled without checking a length. Only the first two spaces split: "AB 1 C
  // D" keeps "C D" together in the third part.
  EXPECT_EQ(SubContentCustomize::SplitPlate("B 1024 MB"), (Parts{"B", "1024", "MB"}));
  EXPECT_EQ(SubContentCustomize::SplitPlate("B 1024"), (Parts{"B", "1024", ""}));
  EXPECT_EQ(SubContentCustomize::SplitPlate(""), (Parts{"", "", ""}));
  EXPECT_EQ(SubContentCustomize::SplitPlate("AB 1 C D"), (Parts{"AB", "1", "C D"}));
}

// Prices are read when the tabs are made, so each case builds a garage of its own.
class PriceTest : public ShowroomTest {
 protected:
  // Values for the price keys have to be in PlayerPrefs before this call. It opens both tabs, so
  // their labels are filled in, and starts from an empty balance that a test sets as needed.
  game::lobby::CanvasGarage& Build() {
    NewPlayer(0, 0);
    auto& garage = game::lobby::CanvasGarage::Build(*canvas, spawner, cameras);
    garage.ShowMainWindow();
    garage.OnClickColor();
    garage.OnClickCustomize();
    return garage;
  }
  static std::string Text(const engine::Ref<engine::Text>& label) { return label->text; }
};

TEST_F(PriceTest, DefaultsWithoutAStoredValueAndTheSecondFieldOfAPushedOne) {
  auto& defaults = Build();
  EXPECT_EQ(Text(defaults.parts().windowColor->parts().txtPriceMoney), "10,000");
  EXPECT_EQ(Text(defaults.parts().windowColor->parts().txtPriceCoin), "2");
  EXPECT_EQ(Text(defaults.parts().windowCustomize->parts().routePriceMoney), "10,000");
  EXPECT_EQ(Text(defaults.parts().windowCustomize->parts().routePriceCoin), "2");
  EXPECT_EQ(Text(defaults.parts().windowCustomize->parts().platePriceMoney), "15,000");
  EXPECT_EQ(Text(defaults.parts().windowCustomize->parts().platePriceCoin), "2");
  // The first garage is removed, and a frame run, before another is built on the same canvas.
  engine::Destroy(defaults.gameObject());
  world.RunFrames(1);

  // The number after the first bar is the price: "int|20000" gives 20,000, and the third field of
  // "int|7|later" is ignored. A bare "5000" has no second field, so the route keeps its default of
  // 10,000.
  engine::PlayerPrefs::SetString("Game.PCPM", "int|20000");
  engine::PlayerPrefs::SetString("Game.PCCC", "int|7|later");
  engine::PlayerPrefs::SetString("Game.PCRM", "5000");  // no second field: the default
  auto& pushed = Build();
  EXPECT_EQ(Text(pushed.parts().windowCustomize->parts().platePriceMoney), "20,000");
  EXPECT_EQ(Text(pushed.parts().windowColor->parts().txtPriceCoin), "7");
  EXPECT_EQ(Text(pushed.parts().windowCustomize->parts().routePriceMoney), "10,000");
  // One below the pushed price is refused and the exact price is accepted, so the payment uses the
  // same number as the label and not the default of 15,000.
  User().money = 19999;
  pushed.parts().windowCustomize->BuyPlateMoney();
  EXPECT_EQ(User().money, 19999.0f);
  User().money = 20000;
  pushed.parts().windowCustomize->BuyPlateMoney();
  EXPECT_EQ(User().money, 0.0f);
}

}  // namespace
}  // namespace garage_test
