/*
 * Drives the GlobalUI overlay through its public calls and reads the result from scene objects and
 * labels. The fixture creates one GlobalUI and runs a frame so that its Start has filled the tips
 * and opened the loading screen. Tests then move the world clock to just before and just after a
 * delayed hide, or tap buttons by scene path and record in a vector which callbacks ran. Tests of
 * the message popup first hide the loading screen and let its delay of about two seconds pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/GameData.h"
#include "game/data/save/InboxItemItem.h"
#include "game/ui/Audio2D.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18nCheck.h"
#include "game/ui/I18nKeys.h"

using game::GlobalUI;

namespace {
class GlobalUITest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The pointer is borrowed: the fixture never deletes the object, and a test that destroys it
    // must stop using ui.
    ui = &GlobalUI::Create();
    world.RunFrames(1);  // Start: tips, then the loading screen
  }
  // Runs the popup's count of buttons showing, and the captions of those that show.
  std::vector<std::string> PopupButtons() {
    std::vector<std::string> shown;
    // The list fixes the order of the result: single button, then positive, then negative. A
    // hidden button adds nothing, so the size of the result is the number of buttons showing.
    for (const char* b : {"btnOkPopup", "btnPositivePopup", "btnNegativePopup"})
      if (Showing(std::string("GlobalUI/windowPopup/") + b))
        shown.push_back(world.Find(std::string("GlobalUI/windowPopup/") + b + "/text")->GetComponent<engine::Text>()->text);
    return shown;
  }
  // Child 0 of the container is the inactive template, so the first reward is Row(1).
  engine::GameObject& Row(int i) { return ui->parts().boxItemContainer->GetChild(i)->gameObject(); }
  // Inside a row the icon is child 0 and the amount label is child 1; reordering a row's children
  // breaks both helpers.
  std::string RowIcon(int i) { return Row(i).transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite; }
  engine::GameObject& RowAmount(int i) { return Row(i).transform().GetChild(1)->gameObject(); }

  GlobalUI* ui = nullptr;
};

// Coin and money rows take their figure from amount. A car is found in the catalog by id, which
// the other types leave at 0.
game::InboxItemItem Item(const char* type, float amount, int id = 0) {
  game::InboxItemItem it;
  it.type = type;
  it.floatVal = amount;
  it.id = id;
  return it;
}
}  // namespace

TEST_F(GlobalUITest, OpensOnTheLoadingScreenWithOneOfTheTenTipsAndOutlivesScenes) {
  EXPECT_EQ(GlobalUI::In(engine::World::Get().context()), ui);
  EXPECT_TRUE(Showing("GlobalUI/windowLoading"));
  // Tip keys count from 1 and the array from 0, so tips()[0] holds the text of Tip(1).
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ui->tips()[i], game::I18n::Fields[game::I18nKeys::Tip(i + 1)]);
  std::set<std::string> seen;
  // Sixty draws keep the check on random tips stable: if ten tips are drawn evenly, the chance of
  // seeing five or fewer is below 252 * 0.5^60.
  for (int i = 0; i < 60; ++i) {
    ui->ShowLoading();
    EXPECT_NE(std::find(ui->tips().begin(), ui->tips().end(), ui->parts().textTips->text), ui->tips().end());
    seen.insert(ui->parts().textTips->text);
  }
  EXPECT_GT(seen.size(), 5u) << "tips are drawn at random";
  ASSERT_TRUE(world.LoadScene("UiTestNext"));
  EXPECT_EQ(GlobalUI::In(engine::World::Get().context()), ui);
  EXPECT_TRUE(Showing("GlobalUI/windowLoading"));
}

TEST_F(GlobalUITest, ShowLoadingBeforeStartStillShowsTheWindow) {
  // The fixture has already run Start on its own object, so a new one is needed to reach the state
  // before Start. From here on ui refers to the destroyed object and the test works through fresh
  // alone.
  engine::Destroy(ui->gameObject());
  world.RunFrames(1);
  GlobalUI& fresh = GlobalUI::Create();
  // No frame runs between Create and this call, so the tips are not filled yet. The window must
  // open all the same, with a log entry in place of a tip.
  fresh.ShowLoading();
  EXPECT_TRUE(fresh.parts().windowLoading->activeSelf());
  EXPECT_NE(engine::Log::Captured().find("ShowLoading before the tips"), std::string::npos);
}

// The hide is due about 2 seconds after HideLoading. It is requested at 0 s and the window is
// shown again at 1.0 s; at 1.9 s it is still up, and at 2.05 s the first request closes it. The
// network window below behaves differently.
TEST_F(GlobalUITest, LoadingHideIsNotCancelledByALaterShow) {
  ui->HideLoading();
  world.RunSeconds(1.0f);
  ui->ShowLoading();
  world.RunSeconds(0.9f);
  EXPECT_TRUE(Showing("GlobalUI/windowLoading"));
  world.RunSeconds(0.15f);
  EXPECT_FALSE(Active("GlobalUI/windowLoading"));
}

TEST_F(GlobalUITest, NetworkHideWaitsASecondAndTheNextShowCancelsIt) {
  ui->ShowNetLoad("Connecting...", true);
  EXPECT_TRUE(Showing("GlobalUI/windowNetLoading/textNetLoading"));
  EXPECT_EQ(ui->parts().textNetLoading->text, "Connecting...");
  EXPECT_TRUE(Active("GlobalUI/netLoadBackground"));
  // The delay is bracketed: still open 0.9 s after the request, closed at 1.05 s, together with
  // its background.
  ui->HideNetLoad();
  world.RunSeconds(0.9f);
  EXPECT_TRUE(Active("GlobalUI/windowNetLoading"));
  world.RunSeconds(0.15f);
  EXPECT_FALSE(Active("GlobalUI/windowNetLoading"));
  EXPECT_FALSE(Active("GlobalUI/netLoadBackground"));

  ui->ShowNetLoad("Loading...", true);
  ui->HideNetLoad();
  world.RunSeconds(0.5f);
  // This show comes 0.5 s after the hide request. If the request were still pending it would fire
  // at about 1 s, well inside the 2 seconds that follow, so a window still open shows that it was
  // cancelled.
  ui->ShowNetLoad("", false);
  world.RunSeconds(2.0f);
  EXPECT_TRUE(Showing("GlobalUI/windowNetLoading"));
  EXPECT_FALSE(Showing("GlobalUI/windowNetLoading/textNetLoading")) << "an empty text hides the label";
  EXPECT_FALSE(Active("GlobalUI/netLoadBackground"));
}

TEST_F(GlobalUITest, SmallIndicatorShowsAndHidesAtOnce) {
  ui->ShowSmallNetLoad();
  EXPECT_TRUE(Showing("GlobalUI/smallNetLoad"));
  ui->HideSmallNetLoad();
  EXPECT_FALSE(Active("GlobalUI/smallNetLoad"));
}

TEST_F(GlobalUITest, EachToastHidesTwoAndAHalfSecondsAfterItsOwnShow) {
  ui->ShowToast("first");
  world.RunSeconds(1.0f);
  ui->ShowToast("second");
  EXPECT_EQ(ui->parts().textToast->text, "second");
  world.RunSeconds(1.4f);
  EXPECT_TRUE(Showing("GlobalUI/windowToast"));
  world.RunSeconds(0.15f);
  EXPECT_FALSE(Active("GlobalUI/windowToast")) << "the first toast's hide ends the second one too";
}

TEST_F(GlobalUITest, DelayedHidesRunWhileTheGameIsPaused) {
  // With a time scale of 0, scaled game time stands still, so these hides can finish only if their
  // delays count unscaled time. The 2.6 seconds cover the toast's 2.5 and the loading screen's 2.
  engine::Time::SetTimeScale(0.0f);
  ui->ShowToast("paused");
  ui->HideLoading();
  world.RunSeconds(2.6f);
  EXPECT_FALSE(Active("GlobalUI/windowToast"));
  EXPECT_FALSE(Active("GlobalUI/windowLoading"));
}

TEST_F(GlobalUITest, PopupShowsOneButtonOrTwo) {
  ui->HideLoading();
  world.RunSeconds(2.1f);
  ui->ShowPopup("hello");
  world.RunFrames(1);
  EXPECT_EQ(ui->parts().textPopup->text, "hello");
  EXPECT_EQ(PopupButtons(), std::vector<std::string>{"OK"});
  ui->ShowPopup("hello", {}, "Lanjut");
  world.RunFrames(1);
  EXPECT_EQ(PopupButtons(), std::vector<std::string>{"Lanjut"});
  // The true flag selects two buttons. The "OK" caption is then not shown, and the two buttons
  // fall back to YES and NO when no captions are given.
  ui->ShowPopup("sure?", {}, "OK", true);
  world.RunFrames(1);
  EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"YES", "NO"}));
  ui->ShowPopup("sure?", {}, "OK", true, {}, "Ya", {}, "Tidak");
  world.RunFrames(1);
  EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"Ya", "Tidak"}));
}

TEST_F(GlobalUITest, PopupButtonsCloseThenRunTheirAction) {
  ui->HideLoading();
  world.RunSeconds(2.1f);
  ui->ShowPopup("no action");
  // The popup was opened without an action, so the press must simply close it and not call an
  // empty function.
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  EXPECT_FALSE(Active("GlobalUI/windowPopup"));

  std::vector<std::string> ran;
  // Set from inside the callback, because after Tap returns the popup is closed whichever of the
  // two steps came first.
  bool hiddenFirst = false;
  ui->ShowPopup(
      "choose", [&] { ran.push_back("netral"); }, "OK", true,
      [&] {
        hiddenFirst = !ui->parts().windowPopup->activeSelf();
        ran.push_back("positive");
      },
      "YES", [&] { ran.push_back("negative"); });
  EXPECT_FALSE(world.Tap("GlobalUI/windowPopup/btnOkPopup")) << "the single button is hidden";
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  EXPECT_TRUE(hiddenFirst);
  EXPECT_FALSE(world.Tap("GlobalUI/windowPopup/btnNegativePopup")) << "closed with the first press";

  ui->ShowPopup("again", {}, "OK", true, {}, "YES", [&] { ran.push_back("negative"); });
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnNegativePopup"));
  EXPECT_EQ(ran, (std::vector<std::string>{"positive", "negative"}));
}

// Opening a popup over an unanswered one replaces its text, buttons and callbacks together. The
// old popup had two buttons and the new one has one, so a button left over from the old layout
// would show up as a successful tap.
TEST_F(GlobalUITest, OnlyTheNewestPopupsCallbacksRun) {
  ui->HideLoading();
  world.RunSeconds(2.1f);
  std::vector<std::string> ran;
  ui->ShowPopup("old", [&] { ran.push_back("old netral"); }, "OK", true, [&] { ran.push_back("old positive"); }, "YES",
                [&] { ran.push_back("old negative"); });
  ui->ShowPopup("new", [&] { ran.push_back("new netral"); });
  EXPECT_EQ(ui->parts().textPopup->text, "new");
  EXPECT_FALSE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  EXPECT_FALSE(world.Tap("GlobalUI/windowPopup/btnNegativePopup"));
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  EXPECT_EQ(ran, std::vector<std::string>{"new netral"});
}

TEST_F(GlobalUITest, PopupActionMayOpenTheNextPopup) {
  ui->HideLoading();
  world.RunSeconds(2.1f);
  int second = 0;
  // This works because the popup closes before its action runs. With the steps swapped, the close
  // would also hide the second popup that the action has just opened.
  ui->ShowPopup("first", [&] { ui->ShowPopup("second", [&] { ++second; }); });
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  EXPECT_TRUE(Showing("GlobalUI/windowPopup"));
  EXPECT_EQ(ui->parts().textPopup->text, "second");
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(Active("GlobalUI/windowPopup"));
}

TEST_F(GlobalUITest, RewardRowsShowAmountsIconsAndReplaceEarlierRows) {
  auto& db = engine::GameObject::Create("Database").AddComponent<game::Database>();
  auto& sound = engine::GameObject::Create("Audio2D").AddComponent<game::Audio2D>();
  ASSERT_FALSE(db.cars.empty());
  const game::Car& car = db.cars.front();

  // These two rows exist so that the next call has something to replace; rows left behind would
  // raise the child count checked below from 5 to 7.
  ui->ShowGiftPopup({Item("coin", 3), Item("xp", 9)});
  world.RunFrames(1);
  ui->ShowGiftPopup({Item("money", 1500), Item("coin", 2.5f), Item("car", 0, car.inventoryId), Item("gem", 7)});
  // The sound plays once for each call, not once for each row: six rewards in two calls give 2.
  EXPECT_EQ(sound.source()->oneShotCount(), 2);
  world.RunFrames(1);
  ASSERT_EQ(ui->parts().boxItemContainer->childCount(), 5) << "the template and the second call's four rows";
  EXPECT_EQ(&Row(0), ui->parts().boxItemTemplate);
  EXPECT_FALSE(Row(0).activeSelf());

  EXPECT_EQ(RowIcon(1), game::GlobalUI::kMoneyIcon);
  EXPECT_EQ(RowAmount(1).GetComponent<engine::Text>()->text, "1,500");
  EXPECT_EQ(RowIcon(2), game::GlobalUI::kCoinIcon);
  // The amount was 2.5, and halves round away from zero. Rounding to the even neighbour would give
  // 2.
  EXPECT_EQ(RowAmount(2).GetComponent<engine::Text>()->text, "3");
  EXPECT_EQ(RowIcon(3), car.Icon);
  // The label is hidden by scaling it to zero and not by switching it off, so a check of its
  // active state would not notice.
  EXPECT_EQ(RowAmount(3).transform().localScale(), glm::vec3(0.0f)) << "a vehicle has no amount";
  EXPECT_EQ(RowIcon(4), "icon_gift") << "another type keeps the template's look";
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(engine::UI::IsShowing(Row(i)));

  ASSERT_TRUE(world.Tap("GlobalUI/windowPopupGift/btnPopupGift"));
  EXPECT_FALSE(Active("GlobalUI/windowPopupGift"));
}

// The id must stay absent from the catalog for this test to mean anything. A failed lookup costs
// the row its picture but not its place: the container holds the template and two rows, and the
// money after the car is still filled in.
TEST_F(GlobalUITest, RewardCarUnknownToTheCatalogIsAPlainRowAndLogged) {
  engine::GameObject::Create("Database").AddComponent<game::Database>();
  ui->ShowGiftPopup({Item("car", 0, 987654), Item("money", 10)});
  world.RunFrames(1);
  ASSERT_EQ(ui->parts().boxItemContainer->childCount(), 3);
  EXPECT_EQ(RowIcon(1), "icon_gift");
  EXPECT_EQ(RowAmount(2).GetComponent<engine::Text>()->text, "10");
  EXPECT_TRUE(Showing("GlobalUI/windowPopupGift"));
  EXPECT_NE(engine::Log::Captured().find("987654"), std::string::npos);
}

TEST_F(GlobalUITest, ConnectPromptShowsTheFoundAccountAndAnswers) {
  ui->HideLoading();
  world.RunSeconds(2.1f);
  game::GameData gd;
  gd.user.username = "Budi";
  gd.user.coin = 12;
  gd.user.money = 1234567;
  std::vector<std::string> ran;
  ui->ShowConnectPrompt("old", gd, [&] { ran.push_back("old yes"); }, [&] { ran.push_back("old no"); });
  // The first prompt is left unanswered, so this call must replace its callbacks as well as its
  // text; neither "old yes" nor "old no" may appear in ran.
  ui->ShowConnectPrompt("Take over?", gd, [&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); });
  EXPECT_EQ(ui->parts().textConnect->text, "Take over?");
  EXPECT_EQ(ui->parts().textConnectUsername->text, "Username: Budi");
  EXPECT_EQ(ui->parts().textConnectCoin->text, "12");
  EXPECT_EQ(ui->parts().textConnectMoney->text, "1,234,567");
  ASSERT_TRUE(world.Tap("GlobalUI/windowConnect/btnNoConnect"));
  EXPECT_FALSE(Active("GlobalUI/windowConnect"));
  // The No callback is empty this time, and only Yes is pressed, so ran ends as the earlier "no"
  // followed by "yes".
  ui->ShowConnectPrompt("Take over?", gd, [&] { ran.push_back("yes"); }, {});
  ASSERT_TRUE(world.Tap("GlobalUI/windowConnect/btnYesConnect"));
  EXPECT_EQ(ran, (std::vector<std::string>{"no", "yes"}));
}

TEST_F(GlobalUITest, WindowsAreTranslatedOnceShown) {
  // An empty reward list still opens the window, which is enough to get its title translated.
  ui->ShowGiftPopup({});
  world.RunFrames(2);
  EXPECT_EQ(world.Find("GlobalUI/windowPopupGift/textTitle")->GetComponent<engine::Text>()->text,
            game::I18n::Fields["ui.reward_title"]);
  EXPECT_EQ(world.Find("GlobalUI/windowLoading/textLoading")->GetComponent<engine::Text>()->text, "Loading...");
}

TEST_F(GlobalUITest, TranslatedLabelsOfTheWindowsAreInBothLanguageFiles) {
  // The ids are collected from the labels that exist in the world, so the fixture's GlobalUI has
  // to be built first.
  std::vector<std::string> ids = game::I18nCheck::TextIdsInWorld();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "ui.loading"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "ui.close"), ids.end()) << "labels of hidden windows count too";
  std::vector<std::string> problems;
  EXPECT_TRUE(game::I18nCheck::Check(engine::Paths::ContentPath(), problems, ids));
  for (const auto& p : problems) ADD_FAILURE() << p;
  // An id that neither file holds must fail the check; the two problems fit one for each language
  // file.
  EXPECT_FALSE(game::I18nCheck::Check(engine::Paths::ContentPath(), problems, {"scene.label.nobody.wrote"}));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("scene.label.nobody.wrote"), std::string::npos);
}
