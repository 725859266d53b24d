/*
 * Drives the lobby's menu and its windows the way a player would, by tapping paths, pressing keys
 * and letting simulated time pass, then reads back what shows, what is focused and what was saved.
 * The usual path is to open the lobby for a stored player, act, and check the result, with waits
 * where a label, the banner or a scene change needs time to follow. A fake garage can be put among
 * the registered windows, and that has to happen before the lobby opens, because the windows are
 * built from the registration at that moment. Keyboard tests share helpers that report the focused
 * control as a path, which makes focus moves between menu and window easy to compare.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/save/Files.h"
#include "game/data/save/InboxData.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasMainMenu.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/LobbyKeyboard.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/LobbyWindows.h"
#include "game/online/inbox/Inbox.h"
#include "game/ui/I18nCheck.h"
#include "game/ui/Widgets.h"

namespace lobbytest {
namespace {

constexpr const char* kProfile = "Canvas/WindowProfile/window/panel";

// A stand-in garage: a window with a close button, in the real one's place among the lobby's
// windows.
struct FakeGarage {
  // Counts how often the garage was shown, not whether it is open now. It lives in the test and
  // not in the world, so it carries on across a world restart.
  int shown = 0;
  // The lobby scene from now on has this garage and the other standard windows but `leftOut`.
  void Register(const char* leftOut = nullptr) {
    // Starts from the full standard set, so the other windows stay real and just the garage entry
    // is replaced below.
    auto windows = game::lobby::LobbyScene::StandardWindows();
    if (leftOut) windows.erase(leftOut);
    // The factory captures this fake, so the fake must outlive the registration; the destructor
    // takes care of that by registering again.
    windows[game::lobby::LobbyWindows::kGarage] = [this](game::lobby::LobbyWindowContext& c) {
      engine::GameObject& root = game::Widgets::Full("FakeGarage", c.canvas);
      game::Widgets::Cover("back", root.transform(), game::Widgets::kWindow);
      engine::Button& close = game::Widgets::CaptionButton("btnClose", root.transform(), {800, 450}, {100, 100}, "X");
      // The listener holds a checked reference, so a click or show that comes after the root is
      // gone does nothing.
      close.onClick.AddListener([r = engine::Ref<engine::GameObject>(&root)] {
        if (r) r->SetActive(false);
      });
      // Built hidden, so the garage does not cover the menu until its show function runs.
      root.SetActive(false);
      game::lobby::LobbyWindow w;
      w.show = [this, r = engine::Ref<engine::GameObject>(&root)] {
        ++shown;
        if (r) r->SetActive(true);
      };
      // The fake gives no function for hiding. The root is hidden by the close button's listener
      // alone, so closing the garage means pressing this button.
      w.closeButton = &close;
      return w;
    };
    game::lobby::LobbyScene::Register(std::move(windows));
  }
  // Registers with the default set again, which drops the factory that captured this object.
  // Without it a later lobby would call into a destroyed fake. Tests declare the fake as a local,
  // so this runs when the test body ends, also when an ASSERT leaves it early.
  ~FakeGarage() { game::lobby::LobbyScene::Register(); }
};

class MenuTest : public LobbyTest {
 protected:
  // Looked up afresh on each call, because opening another lobby or restarting the world replaces
  // the component. The result is dereferenced unchecked, so a lobby must be open.
  game::lobby::LobbyKeyboard& Keyboard() { return *Find("Lobby")->GetComponent<game::lobby::LobbyKeyboard>(); }
  // Gives the empty string when nothing has the focus, so a comparison with a path simply fails.
  std::string Focused() {
    auto* s = Keyboard().focused();
    return s ? s->gameObject().path() : "";
  }
  // Tabs until the control is reached and leaves the focus there. The check comes after each
  // press, so a control that already has the focus is left first and must come round again within
  // the 30 presses.
  bool FocusOn(const std::string& path) {
    for (int i = 0; i < 30; ++i) {
      world.Key(engine::KeyCode::Tab);
      if (Focused() == path) return true;
    }
    return false;
  }
};

TEST_F(MenuTest, ProfileShowsTheAccountAndRenamesIntoTheSave) {
  OpenLobby(Player());
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnProfile"));
  ASSERT_TRUE(Showing(kProfile));
  // The label joins the name and the number with a #, while the edit field further down holds the
  // name alone. Renaming to "Sari Dewi" must therefore give "Sari Dewi#1234", and the empty name
  // gives "#1234".
  EXPECT_EQ(TextOf(std::string(kProfile) + "/textUsername"), "Budi#1234");
  EXPECT_EQ(TextOf(std::string(kProfile) + "/textUID"), "UID: 42.1234");
  EXPECT_EQ(TextOf(std::string(kProfile) + "/textUIDbottom"), "UID: 42.1234 (v" + engine::Application::version() + ")");
  EXPECT_FALSE(Showing(std::string(kProfile) + "/windowEdit"));

  ASSERT_TRUE(world.Tap(std::string(kProfile) + "/btnEdit"));
  ASSERT_TRUE(Showing(std::string(kProfile) + "/windowEdit"));
  auto* field = Find(std::string(kProfile) + "/windowEdit/edUsername")->GetComponent<engine::InputField>();
  EXPECT_EQ(field->text(), "Budi");
  for (const std::string name : {"Sari Dewi", ""}) {
    field->SetText(name);
    ASSERT_TRUE(world.Tap(std::string(kProfile) + "/windowEdit/btnEditOk"));
    EXPECT_FALSE(Showing(std::string(kProfile) + "/windowEdit"));
    // The save is asserted to exist before it is dereferenced on the next line.
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->user.username, name) << "any text is taken, the empty one too";
    // The save is checked straight after the tap, but the labels get a second to catch up with it.
    world.RunSeconds(1.0f);
    EXPECT_EQ(TextOf("Canvas/Menu/top/btnProfile/textUsername"), name);
    EXPECT_EQ(TextOf(std::string(kProfile) + "/textUsername"), name + "#1234");
    // Opens the edit panel again for the next name, since OK has just closed it. After the last
    // name it stays open, so the profile is closed below with the panel still up.
    ASSERT_TRUE(world.Tap(std::string(kProfile) + "/btnEdit"));
  }
  ASSERT_TRUE(world.Tap(std::string(kProfile) + "/btnClose"));
  EXPECT_FALSE(Showing(kProfile));
}

TEST_F(MenuTest, SocialsToggleTheLinkRowAndLinksOpenTheirAddresses) {
  OpenLobby(Player());
  auto* menu = Find("Canvas/Menu")->GetComponent<game::lobby::CanvasMainMenu>();
  // Taken before the first tap, because closing the row must bring back exactly this tint.
  glm::vec4 original = TintOf("Canvas/Menu/side/btnSocials");
  EXPECT_FALSE(Showing("Canvas/Menu/side/socialContainer"));
  ASSERT_TRUE(world.Tap("Canvas/Menu/side/btnSocials"));
  // Gives the row time to finish scaling. It opens and closes by scale, so 1 means fully open and
  // 0 means gone.
  world.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Find("Canvas/Menu/side/socialContainer")->transform().localScale().x, 1.0f);
  EXPECT_EQ(TintOf("Canvas/Menu/side/btnSocials"), game::lobby::CanvasMainMenu::kSocialsOpenTint);

  ASSERT_TRUE(world.Tap("Canvas/Menu/side/socialContainer/btnChat"));
  EXPECT_EQ(engine::Application::lastOpenedUrl(), menu->def().chatLink);
  ASSERT_TRUE(world.Tap("Canvas/Menu/side/socialContainer/btnVideo"));
  EXPECT_EQ(engine::Application::lastOpenedUrl(), menu->def().videoLink);
  // A stored preference wins over the link in the menu's definition, and it is read at the tap, as
  // the lobby is already open here. Only the part after "v|" is opened.
  game::Prefs::SetCustomPref("App.YTL", "v|https://video.example/channel");
  ASSERT_TRUE(world.Tap("Canvas/Menu/side/socialContainer/btnVideo"));
  EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://video.example/channel");

  ASSERT_TRUE(world.Tap("Canvas/Menu/side/btnSocials"));
  world.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Find("Canvas/Menu/side/socialContainer")->transform().localScale().x, 0.0f);
  EXPECT_EQ(TintOf("Canvas/Menu/side/btnSocials"), original);
}

TEST_F(MenuTest, MenuButtonsOpenTheRegisteredWindows) {
  FakeGarage garage;
  // Leaves the gift window out on purpose; the end of the test taps its button with nothing behind
  // it.
  garage.Register(game::lobby::LobbyWindows::kGift);
  OpenLobby(Player());
  // The banner comes up some time after the lobby opens, so wait for it before testing that
  // windows hide it and bring it back.
  world.RunSeconds(2.5f);
  ASSERT_TRUE(BannerShowing());

  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnGarage"));
  EXPECT_EQ(garage.shown, 1);
  EXPECT_FALSE(BannerShowing());
  ASSERT_TRUE(world.Tap("Canvas/FakeGarage/btnClose"));
  EXPECT_TRUE(BannerShowing()) << "closing the garage brings the banner back";

  // The inbox is the lobby's own registration.
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnInbox"));
  EXPECT_TRUE(Showing("Canvas/CanvasInbox/window"));
  ASSERT_TRUE(world.Tap("Canvas/CanvasInbox/window/panel/btnClose"));
  EXPECT_FALSE(Showing("Canvas/CanvasInbox/window"));

  // The settings window of the controls, placed by the lobby.
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnSetting"));
  EXPECT_TRUE(Showing("Canvas/CanvasSettings/window"));
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasSettings/window"));

  // A window nobody registered: the button only clicks.
  auto& windows = game::lobby::LobbyWindows::In(engine::World::Get().context());
  const std::vector<std::string> names = windows.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "gift"), 0);
  // Tap succeeds because the button itself takes the press. Whether a window exists is what Open
  // answers, and it returns false for an unregistered name.
  EXPECT_TRUE(world.Tap("Canvas/Menu/top/btnGift"));
  EXPECT_FALSE(windows.Open("gift"));
}

// The open lobby's windows belong to its world: the next world (a restart) starts without them
// and its own lobby opens its own.
TEST_F(MenuTest, EachWorldOpensOnlyTheWindowsOfItsOwnLobby) {
  FakeGarage garage;
  garage.Register();
  OpenLobby(Player());
  // Opens the garage through the window registry instead of the menu button, so the test depends
  // on the registry alone.
  ASSERT_TRUE(game::lobby::LobbyWindows::In(engine::World::Get().context()).Open(game::lobby::LobbyWindows::kGarage));
  EXPECT_EQ(garage.shown, 1);

  world.Restart();
  // The test framework runs SetUp once, before the body, so the restarted world needs this
  // explicit call. The garage is registered after it and before the second lobby opens.
  LobbyTest::SetUp();
  garage.Register();
  // Fetched after the restart, since the registry belongs to the context of the current world; a
  // reference taken earlier would point into the old one.
  auto& windows = game::lobby::LobbyWindows::In(engine::World::Get().context());
  // Registering with the scene does not fill the registry. It stays empty until a lobby opens in
  // this world, and the same reference then finds the garage below.
  EXPECT_TRUE(windows.Names().empty());
  EXPECT_FALSE(windows.Open(game::lobby::LobbyWindows::kGarage));
  EXPECT_FALSE(windows.AnyOpen());
  EXPECT_EQ(garage.shown, 1) << "the last world's garage is not shown";

  OpenLobby(Player());
  EXPECT_TRUE(windows.Open(game::lobby::LobbyWindows::kGarage));
  EXPECT_EQ(garage.shown, 2);
  EXPECT_TRUE(Showing("Canvas/FakeGarage"));
  EXPECT_TRUE(windows.AnyOpen());
}

TEST_F(MenuTest, EscClosesTheWindowOnTopBeforeItIsTheBackKey) {
  FakeGarage garage;
  garage.Register();
  OpenLobby(Player());
  // Each window is opened and closed with a single Esc before the next one. The popup check after
  // the third shows that none of those presses also counted as the back key; the fourth, with
  // nothing open, does.
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnMode"));
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasModeMap/mainContainer"));
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnGarage"));
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/FakeGarage"));
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnProfile"));
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing(kProfile));
  EXPECT_FALSE(Showing("GlobalUI/windowPopup")) << "closing a window asks nothing";
  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Showing("GlobalUI/windowPopup")) << "on the menu itself Esc asks whether to quit";
}

TEST_F(MenuTest, KeyboardAloneReachesTheTopWindowsControlsAndPressesThem) {
  // With level 7 open, routes 1 to 7 can be chosen, which covers both routes the arrow keys visit
  // below.
  OpenLobby(Player(7));
  world.Key(engine::KeyCode::Tab);
  EXPECT_EQ(Focused(), "Canvas/Menu/bottom/btnStart") << "the first key lands on start";
  world.Key(engine::KeyCode::Up);
  world.Key(engine::KeyCode::Up);
  EXPECT_EQ(Focused(), "Canvas/Menu/bottom/btnMode");
  EXPECT_TRUE(Showing("KeyboardFocus/frame"));
  world.Key(engine::KeyCode::Return);
  ASSERT_TRUE(Showing("Canvas/CanvasModeMap/mainContainer"));

  // Only the mode window's controls are reachable while it covers the menu.
  for (engine::Selectable* s : game::lobby::LobbyKeyboard::Reachable())
    EXPECT_EQ(s->gameObject().path().rfind("Canvas/CanvasModeMap/", 0), 0u) << s->gameObject().path();
  EXPECT_EQ(Focused(), "Canvas/CanvasModeMap/mainContainer/panel/btnCareer") << "focus moves into the window";
  // One step down from career is free. It has to be chosen before a route, because career mode
  // ignores a pick from the list.
  world.Key(engine::KeyCode::Down);
  world.Key(engine::KeyCode::Return);
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 2)
      << "free chosen from the keyboard";
  // Down through the list to route 15 (scrolled into view on the way) is not needed: route 2.
  world.Key(engine::KeyCode::Down);  // roam
  world.Key(engine::KeyCode::Down);  // close
  world.Key(engine::KeyCode::Down);  // route 1
  world.Key(engine::KeyCode::Down);  // route 2
  world.Key(engine::KeyCode::Return);
  // The route is asserted to be set before its id is read through the pointer.
  ASSERT_TRUE(game::lobby::LobbySession::In(engine::World::Get().context()).route());
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).route()->id, 2);
  for (int i = 0; i < 5; ++i) world.Key(engine::KeyCode::Down);  // route 7, below the fold at first
  EXPECT_EQ(Focused(), "Canvas/CanvasModeMap/mainContainer/panel/routeWindow/scrollView/routeContainer/route7");
  glm::vec2 centre;
  // WindowCenter succeeds only for something that can be seen, so it stands for "scrolled into
  // view" here.
  EXPECT_TRUE(engine::UI::WindowCenter(*Find(Focused()), centre)) << "scrolled into view";

  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasModeMap/mainContainer"));
  EXPECT_EQ(Focused(), "Canvas/Menu/bottom/btnMode") << "focus returns to the button that opened the window";
  world.Key(engine::KeyCode::Tab);
  world.Key(engine::KeyCode::Tab);
  EXPECT_EQ(Focused(), "Canvas/Menu/bottom/btnStart");
  // Enter on start leads to another scene, which takes more than the key press itself, so run
  // until it is active, for two seconds at most.
  world.Key(engine::KeyCode::Return);
  EXPECT_TRUE(world.RunUntil([&] { return ActiveScene() == "Gameplay"; }, 2.0f));
}

TEST_F(MenuTest, RenameWorksFromTheKeyboard) {
  OpenLobby(Player());
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnProfile"));
  ASSERT_TRUE(FocusOn(std::string(kProfile) + "/btnEdit"));
  world.Key(engine::KeyCode::Return);
  // The name field takes typing as soon as the rename panel opens, and carries the highlight.
  EXPECT_EQ(Focused(), std::string(kProfile) + "/windowEdit/edUsername");
  auto* field = Find(Focused())->GetComponent<engine::InputField>();
  ASSERT_TRUE(field->isFocused());
  // The panel sits under the rename button, not over it.
  glm::vec4 button = engine::RectTransform::Of(*Find(std::string(kProfile) + "/btnEdit")).ComputeRect().ScreenBounds();
  glm::vec4 panel = engine::RectTransform::Of(*Find(std::string(kProfile) + "/windowEdit")).ComputeRect().ScreenBounds();
  // The bounds read left, bottom, right, top with y growing upwards. So w is the panel's top edge
  // and y the button's bottom edge, and the panel must end below where the button begins.
  EXPECT_LT(panel.w, button.y);
  // Two deletions turn "Budi" into "Bu" and the typed "di" completes it again. If just one of the
  // two steps worked, the field would read "Bu" or "Budidi".
  world.Key(engine::KeyCode::Backspace);
  world.Key(engine::KeyCode::Backspace);
  engine::Input::QueueText("di");
  // Queued text is taken in by a frame, so one must run before Enter ends the edit.
  world.RunFrames(1);
  world.Key(engine::KeyCode::Return);  // ends the edit, presses nothing
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "Budi");
  EXPECT_EQ(Stored()->user.username, "Budi") << "Enter in the field is not the save button";
  // Once the edit has ended, Tab moves on to the OK button, and the next Enter presses that.
  world.Key(engine::KeyCode::Tab);
  EXPECT_EQ(Focused(), std::string(kProfile) + "/windowEdit/btnEditOk");
  world.Key(engine::KeyCode::Return);
  EXPECT_FALSE(Showing(std::string(kProfile) + "/windowEdit"));
}

// Every control and label of the menu lies on the screen and none covers another, at the sizes
// players run the game at.
TEST_F(MenuTest, MenuIsLaidOutWithoutOverlapsAt720pAnd1080p) {
  // The boxes are collected in this order, so one index finds both a box and its name. The banner
  // is added after these eleven parts at index 11, which the failure message tests for; a part
  // added or removed here must change that number too.
  const char* parts[] = {"top/btnProfile", "top/money",    "top/coin",         "top/btnInbox",     "top/btnGift",
                         "top/btnSetting", "side/btnSocials", "carname/textCarname", "bottom/btnMode",
                         "bottom/btnGarage", "bottom/btnStart"};
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    // The size is set before the lobby opens, so the whole menu is built and laid out for it. The
    // wait afterwards is for the banner.
    engine::Screen::SetSize(size.x, size.y);
    OpenLobby(Player());
    world.RunSeconds(2.5f);
    std::vector<glm::vec4> boxes;
    for (const char* part : parts) {
      engine::GameObject* go = Find(std::string("Canvas/Menu/") + part);
      ASSERT_NE(go, nullptr) << part;
      glm::vec4 b = engine::RectTransform::Of(*go).ComputeRect().ScreenBounds();
      EXPECT_GE(b.x, 0.0f) << part;
      EXPECT_GE(b.y, 0.0f) << part;
      EXPECT_LE(b.z, size.x) << part;
      EXPECT_LE(b.w, size.y) << part;
      boxes.push_back(b);
    }
    // The banner at the bottom-left is one more box nothing may cover.
    engine::GameObject* banner = Find("HouseAds/Banner");
    ASSERT_TRUE(banner && engine::UI::IsShowing(*banner));
    boxes.push_back(engine::RectTransform::Of(*banner).ComputeRect().ScreenBounds());
    // Compares each pair once: twelve boxes give 66 pairs.
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const glm::vec4 &a = boxes[i], &b = boxes[j];
        // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x =
        // 100 and another starting at x = 100 are fine.
        bool overlap = a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
        EXPECT_FALSE(overlap) << size.x << "x" << size.y << ": " << (i < 11 ? parts[i] : "banner") << " and "
                              << (j < 11 ? parts[j] : "banner");
      }
  }
  engine::Screen::SetSize(1920, 1080);
}

TEST_F(MenuTest, EveryTextTheLobbyShowsIsInBothLanguageFiles) {
  OpenLobby(Player());
  std::vector<std::string> keys = game::I18nCheck::TextIdsInWorld();
  // An empty list of keys would have nothing to fail on, so ask for a sensible number first.
  EXPECT_GE(keys.size(), 10u);
  std::vector<std::string> problems;
  EXPECT_TRUE(game::I18nCheck::Check(engine::Paths::ContentPath(), problems, keys));
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(MenuTest, GraphicsLevelsAreNamedInThePlayersLanguage) {
  // The keys are made from the level number, "settings.quality.0" and up. All of them are checked
  // here, because a lobby on screen names just the level that is set.
  std::vector<std::string> keys;
  for (int level = 0; level < engine::QualitySettings::kLevels; ++level)
    keys.push_back("settings.quality." + std::to_string(level));
  std::vector<std::string> problems;
  EXPECT_TRUE(game::I18nCheck::Check(engine::Paths::ContentPath(), problems, keys));
  for (const auto& p : problems) ADD_FAILURE() << p;

  // The language is set and the texts are reset before the lobby opens, so its labels are built in
  // Indonesian from the start.
  game::Statis::Lang = "id";
  game::I18n::Reset();
  OpenLobby(Player());
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnSetting"));
  EXPECT_EQ(TextOf("Canvas/CanvasSettings/window/panel/sliderGraphic/textGraphic"), "Tinggi") << "level 3 at first";
  auto* slider = Find("Canvas/CanvasSettings/window/panel/sliderGraphic")->GetComponent<engine::Slider>();
  // Setting the value from code must update the label just as dragging does: level 3 read
  // "Tinggi", level 1 reads "Rendah".
  slider->SetValue(1);
  EXPECT_EQ(TextOf("Canvas/CanvasSettings/window/panel/sliderGraphic/textGraphic"), "Rendah");
}

TEST_F(MenuTest, TheInboxIsAModalWindowThatHoldsTheKeyboardUntilItCloses) {
  OpenLobby(Player());
  world.RunSeconds(2.5f);
  ASSERT_TRUE(BannerShowing());
  // The loop ends when the button has the focus. The ASSERT inside is its upper bound, so an
  // unreachable button fails the test after 20 presses instead of hanging it.
  for (int presses = 0; Focused() != "Canvas/Menu/top/btnInbox"; ++presses) {
    ASSERT_LT(presses, 20) << "the inbox button is out of reach";
    world.Key(engine::KeyCode::Tab);
  }
  world.Key(engine::KeyCode::Return);
  ASSERT_TRUE(Showing("Canvas/CanvasInbox/window"));
  EXPECT_EQ(TextOf("Canvas/CanvasInbox/window/panel/title"), "Inbox") << "a translated title";
  EXPECT_EQ(Focused(), "Canvas/CanvasInbox/window/panel/btnClose") << "focus moves into the window";
  // The banner is judged a frame after the window opened, and likewise after it closed further
  // down.
  world.RunFrames(1);
  EXPECT_FALSE(BannerShowing()) << "the banner goes while a window is open";
  for (const char* item : {"Canvas/Menu/bottom/btnStart", "Canvas/Menu/bottom/btnMode", "Canvas/Menu/top/btnProfile"})
    EXPECT_FALSE(Pressable(item)) << item << " can be pressed through the inbox";
  EXPECT_FALSE(MenuDrawn()) << "the menu shows through the inbox";
  // Tab and Enter never leave the window: no drive starts behind it.
  for (int i = 0; i < 4; ++i) {
    world.Key(engine::KeyCode::Tab);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the path begins with this prefix.
    EXPECT_EQ(Focused().rfind("Canvas/CanvasInbox/", 0), 0u) << Focused();
  }
  // The focus is still inside the inbox, so Enter closes it. Had it slipped to the start button
  // behind, the scene would no longer be the lobby.
  world.Key(engine::KeyCode::Return);
  EXPECT_FALSE(Showing("Canvas/CanvasInbox/window"));
  world.RunFrames(1);
  EXPECT_EQ(ActiveScene(), "Lobby");
  EXPECT_EQ(Focused(), "Canvas/Menu/top/btnInbox") << "focus returns to the button that opened it";
  EXPECT_TRUE(Showing("KeyboardFocus/frame"));
  EXPECT_TRUE(BannerShowing());
}

TEST_F(MenuTest, TheInboxListsAMessageWhoseDetailEscClosesBeforeTheInbox) {
  game::InboxItemData message;
  message.id = 1;
  message.title = "Selamat datang";
  message.from = "Admin";
  message.message = "Halo, sopir!";
  // The message must be on disk before the lobby opens, because the test hands it over in no other
  // way.
  ASSERT_TRUE(game::Files::SecureSave(game::online::Inbox::kInboxFile, game::InboxData{{message}}, kUuid));
  OpenLobby(Player());
  world.RunSeconds(1.1f);
  EXPECT_TRUE(Showing("Canvas/Menu/top/btnInbox/redDot")) << "an unread message";
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnInbox"));
  // With a single message there is one row of this name, so the path is unambiguous.
  const std::string row = "Canvas/CanvasInbox/window/panel/itemContainer/ItemInbox";
  ASSERT_TRUE(Showing(row));
  EXPECT_EQ(TextOf(row + "/textTitle"), "Selamat datang");
  ASSERT_TRUE(world.Tap(row));
  ASSERT_TRUE(Showing("Canvas/CanvasInbox/window/panel/windowDetail"));
  EXPECT_EQ(TextOf("Canvas/CanvasInbox/window/panel/windowDetail/textMessage"), "Halo, sopir!");
  EXPECT_FALSE(Pressable(row)) << "the detail covers the list";
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasInbox/window/panel/windowDetail"));
  EXPECT_TRUE(Showing("Canvas/CanvasInbox/window")) << "Esc closes the message first";
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/CanvasInbox/window"));
  // Reading the message in its detail clears the dot, and it must be gone as soon as the inbox
  // closes, without a further wait.
  EXPECT_FALSE(Showing("Canvas/Menu/top/btnInbox/redDot")) << "read now";
  EXPECT_EQ(Toast(), "");
}

TEST_F(MenuTest, TheFocusFrameNeverShowsOverAWindowOpenedWithTheMouse) {
  OpenLobby(Player());
  world.Key(engine::KeyCode::Tab);
  ASSERT_EQ(Focused(), "Canvas/Menu/bottom/btnStart");
  ASSERT_TRUE(Showing("KeyboardFocus/frame"));
  ASSERT_TRUE(world.Tap("Canvas/Menu/top/btnProfile"));
  world.RunFrames(1);
  EXPECT_FALSE(Showing("KeyboardFocus/frame")) << "the frame went with the tap";
  world.Key(engine::KeyCode::Tab);
  EXPECT_EQ(Focused().rfind(std::string(kProfile), 0), 0u) << Focused();
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing(kProfile));
  // The window was opened by a tap on the profile button, yet the focus goes back to start, the
  // last control the keyboard had in the menu.
  EXPECT_EQ(Focused(), "Canvas/Menu/bottom/btnStart") << "back where the keyboard left it";
}

TEST_F(MenuTest, EscClosesTheInterstitialOnlyOnceItsCloseButtonShows) {
  OpenLobby(Player());
  world.RunSeconds(2.5f);
  // Start does not lead straight to the drive here: the interstitial comes first, and closing it
  // lets the drive go on, as the last check shows.
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnStart"));
  ASSERT_TRUE(world.RunUntil([&] { return Showing("HouseAds/Interstitial"); }, 2.0f));
  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Showing("HouseAds/Interstitial")) << "the close button waits its seconds";
  EXPECT_EQ(Toast(), "") << "nor is Esc the back key meanwhile";
  // Wait for the close button itself and not for a fixed time, since its appearance is what makes
  // Esc work.
  ASSERT_TRUE(world.RunUntil([&] { return Showing("HouseAds/Interstitial/btnClose"); }, 3.0f));
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Showing("HouseAds/Interstitial"));
  EXPECT_TRUE(world.RunUntil([&] { return ActiveScene() == "Gameplay"; }, 2.0f));
}

}  // namespace
}  // namespace lobbytest
