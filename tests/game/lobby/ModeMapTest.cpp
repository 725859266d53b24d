/*
 * Tests the window where a player picks a play mode and a route: which routes are locked, what a
 * tap does in each mode, what each row tells, and how the list scrolls. Most tests open the window
 * at a chosen open level, act on it through taps, keys or direct button calls, and compare the
 * session's mode and route with the tints and texts on screen. Career (1) always holds the open
 * level's route, free (2) lets the player pick an unlocked one, and roam (3) uses route 100 and
 * swaps the list for its own panel. The route figures are also checked on a hand-made level, and
 * the colours by computing their contrast.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "game/gameplay/LevelLoader.h"
#include "game/lobby/CanvasModeMap.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/RouteFigures.h"
#include "game/ui/NumberFormat.h"

namespace lobbytest {
namespace {

constexpr const char* kPanel = "Canvas/CanvasModeMap/mainContainer/panel";
constexpr const char* kList = "Canvas/CanvasModeMap/mainContainer/panel/routeWindow/scrollView/routeContainer";

class ModeMapTest : public LobbyTest {
 protected:
  // Opens a fresh lobby with this level open and its mode window showing, and points map at the
  // new window. It may be called several times in one test. The ASSERT macros need a void function
  // and leave just this helper, not the test that called it.
  void OpenWindow(int openLevel) {
    OpenLobby(Player(openLevel));
    ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnMode"));
    map = Find("Canvas/CanvasModeMap")->GetComponent<game::lobby::CanvasModeMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Showing(kPanel));
  }
  std::string Row(int id) const { return std::string(kList) + "/route" + std::to_string(id); }
  // The lock is part of open rows too and is hidden by a scale of 0. Reading the scale also works
  // for rows scrolled out of view.
  bool Locked(int id) const { return Find(Row(id) + "/lock")->transform().localScale().x > 0.0f; }
  // Gives 0 when no route is chosen, which matches neither the listed routes 1 to 15 nor roam's
  // 100.
  int RouteId() const {
    return game::lobby::LobbySession::In(engine::World::Get().context()).route()
               ? game::lobby::LobbySession::In(engine::World::Get().context()).route()->id
               : 0;
  }
  std::string Mode(const char* button) const { return std::string(kPanel) + "/" + button; }

  // Null until OpenWindow has run. The scene owns the component, so the pointer is good only for
  // the lobby opened last.
  game::lobby::CanvasModeMap* map = nullptr;
};

TEST_F(ModeMapTest, LocksAboveTheOpenLevelAndHighlightsIt) {
  // Both ends and a middle value: level 1 locks fourteen routes, 7 locks routes 8 to 15, and 15
  // locks none.
  for (int openLevel : {1, 7, 15}) {
    OpenWindow(openLevel);
    ASSERT_EQ(map->routeButtons().size(), 15u);
    for (int id = 1; id <= 15; ++id) {
      EXPECT_EQ(Locked(id), id > openLevel) << openLevel << " " << id;
      bool highlighted = TintOf(Row(id)) == map->def().selectedTint;
      // Checked on every row, so exactly one may carry the highlight.
      EXPECT_EQ(highlighted, id == openLevel) << openLevel << " " << id;
      EXPECT_EQ(TextOf(Row(id) + "/text"), "Route " + std::to_string(id));
    }
    EXPECT_EQ(TintOf(Mode("btnCareer")), map->def().selectedTint) << "the window opens on career";
  }
}

TEST_F(ModeMapTest, RoutesAnswerTapsOnlyInFreeModeAndCareerResetsTheRoute) {
  OpenWindow(7);
  // The tap itself succeeds, as the row is there to be hit; it is the choice that must not change.
  ASSERT_TRUE(world.Tap(Row(3)));
  EXPECT_EQ(RouteId(), 7) << "career ignores a tap";

  ASSERT_TRUE(world.Tap(Mode("btnFree")));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 2);
  EXPECT_EQ(RouteId(), 7);
  // A mode change gets one frame to settle in the list before a row is tapped.
  world.RunFrames(1);
  ASSERT_TRUE(world.Tap(Row(3)));
  EXPECT_EQ(RouteId(), 3);
  EXPECT_EQ(TintOf(Row(3)), map->def().selectedTint);
  EXPECT_EQ(TintOf(Row(7)), map->def().unselectedTint);
  // The buttons are stored from index 0, so index 8 is route 9. It is invoked directly because a
  // tap cannot reach a row outside the view.
  map->routeButtons()[8]->onClick.Invoke();  // route 9, below the fold
  EXPECT_EQ(RouteId(), 3) << "a locked route is never chosen";

  // The menu shows the pick within a second.
  world.RunSeconds(1.0f);
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textMode"), "Free");
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textRoute"), "Route 3");

  ASSERT_TRUE(world.Tap(Mode("btnCareer")));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 1);
  // Going back to career drops the free pick of route 3 and returns to the open level's route.
  EXPECT_EQ(RouteId(), 7);
  EXPECT_EQ(TintOf(Mode("btnFree")), map->def().unselectedTint);
  world.RunFrames(1);
  ASSERT_TRUE(world.Tap(Row(3)));
  EXPECT_EQ(RouteId(), 7);
}

TEST_F(ModeMapTest, ATapThatChangesNothingSaysWhy) {
  OpenWindow(7);
  ASSERT_TRUE(world.Tap(Row(3)));
  EXPECT_EQ(RouteId(), 7);
  EXPECT_EQ(Toast(), game::I18n::Fields["route.career_only"]) << "career plays the next route";
  for (const char* mode : {"btnCareer", "btnFree"}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(world.Tap(Mode(mode)));
    world.RunFrames(1);
    map->routeButtons()[9]->onClick.Invoke();  // route 10, below the fold
    // The message names the route before the tapped one, 9 for route 10, and not the player's open
    // level 7. It is the same in career and free, so a locked row answers with the lock before the
    // mode matters.
    EXPECT_EQ(Toast(), game::I18n::Fields["route.locked"] + " 9.") << "what unlocks it";
    EXPECT_EQ(RouteId(), 7);
  }
}

TEST_F(ModeMapTest, RoamChoosesRouteHundredAndHidesTheList) {
  OpenWindow(4);
  ASSERT_TRUE(world.Tap(Mode("btnRoam")));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 3);
  // Route 100 lies outside the fifteen listed ones, so roam has no row to highlight and the menu's
  // route label stays empty.
  EXPECT_EQ(RouteId(), 100);
  EXPECT_FALSE(Showing(std::string(kPanel) + "/routeWindow"));
  EXPECT_EQ(TintOf(Mode("btnRoam")), map->def().selectedTint);
  EXPECT_EQ(TintOf(Mode("btnCareer")), map->def().unselectedTint);
  world.RunSeconds(1.0f);
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textMode"), "Roam");
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textRoute"), "");

  // Career brings the list back with the open route.
  ASSERT_TRUE(world.Tap(Mode("btnCareer")));
  EXPECT_TRUE(Showing(std::string(kPanel) + "/routeWindow"));
  EXPECT_EQ(RouteId(), 4);
}

TEST_F(ModeMapTest, RebuildingTwiceLeavesExactlyFifteenButtons) {
  OpenWindow(5);
  map->PopulateRoute();
  map->PopulateRoute();
  // The children are counted after a frame, by which time the rows replaced by both rebuilds must
  // be gone.
  world.RunFrames(1);
  engine::Transform& list = Find(kList)->transform();
  // Child 0 is not a route and has to survive each rebuild, hence 1 + 15.
  EXPECT_EQ(list.childCount(), 16) << "child 0 and fifteen route buttons";
  EXPECT_EQ(map->routeButtons().size(), 15u);
  // Each stored reference must point to a living button, not to one that a rebuild removed.
  for (auto& button : map->routeButtons()) EXPECT_TRUE(button);
}

TEST_F(ModeMapTest, CloseHidesTheWindowAndBringsTheBannerBack) {
  OpenLobby(Player());
  world.RunSeconds(2.5f);
  ASSERT_TRUE(BannerShowing());
  ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnMode"));
  EXPECT_FALSE(BannerShowing());
  ASSERT_TRUE(world.Tap(Mode("btnClose")));
  EXPECT_FALSE(Showing(kPanel));
  EXPECT_TRUE(BannerShowing());
}

TEST_F(ModeMapTest, RoutesBelowTheFoldScrollIntoReach) {
  // Level 15 unlocks the last route and free mode lets it be picked, so its position in the list
  // is all that can stop the tap.
  OpenWindow(15);
  ASSERT_TRUE(world.Tap(Mode("btnFree")));
  world.RunFrames(1);
  EXPECT_FALSE(world.Tap(Row(15))) << "route 15 starts below the view";
  ASSERT_TRUE(world.PointerDown(std::string(kPanel) + "/routeWindow/scrollView"));
  // Dragging upwards moves the content up and brings the lower rows into view. The second that
  // follows lets the list come to rest before the tap.
  ASSERT_TRUE(world.Drag(std::string(kPanel) + "/routeWindow/scrollView", {0, 1200}));
  ASSERT_TRUE(world.EndDrag(std::string(kPanel) + "/routeWindow/scrollView"));
  world.RunSeconds(1.0f);
  ASSERT_TRUE(world.Tap(Row(15)));
  EXPECT_EQ(RouteId(), 15);
}

TEST(RouteFiguresTest, LengthRunsAlongTheWaypointsAndRoundTheLoop) {
  game::LevelData level;
  // The legs are 300 m and 400 m, together 0.7 km.
  for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(300, 0, 0), glm::vec3(300, 0, 400)})
    level.waypoints.push_back({p, 0.0f});
  level.incomeTarget = 8000;
  level.passengers.resize(3);
  game::lobby::RouteFigures f = game::lobby::RouteFigures::OfLevel(level, true);
  EXPECT_NEAR(f.lengthKm, 0.7f, 1e-4f);
  EXPECT_EQ(f.incomeTarget, 8000.0f);
  EXPECT_EQ(f.riders, 3);
  EXPECT_TRUE(f.night);
  level.loop = true;  // back from (300, 0, 400) to the start: 500 m more
  EXPECT_NEAR(game::lobby::RouteFigures::OfLevel(level, false).lengthKm, 1.2f, 1e-4f);
  // A level without waypoints has length 0 rather than an error.
  EXPECT_EQ(game::lobby::RouteFigures::OfLevel(game::LevelData{}, false).lengthKm, 0.0f);
}

TEST_F(ModeMapTest, EachRowTellsItsRoutesFiguresFromItsLevel) {
  OpenWindow(3);
  const auto* db = game::Database::In(engine::World::Get().context());
  ASSERT_NE(db, nullptr);
  bool sawNight = false;
  for (int id = 1; id <= 15; ++id) {
    SCOPED_TRACE(id);
    const game::Route* route = db->routeById.Find(id);
    ASSERT_NE(route, nullptr);
    // The expected figures come from the level file that the route names, so a changed level needs
    // no change here.
    auto level = game::LevelLoader::Load(route->templateLevel);
    ASSERT_NE(level, nullptr);
    std::string figures = TextOf(Row(id) + "/figures");
    // Each figure is searched for by itself, which leaves the order and the separators of the text
    // free.
    EXPECT_NE(figures.find(" km"), std::string::npos) << figures;
    EXPECT_NE(figures.find("Target " + game::NumberFormat::N0(level->incomeTarget)), std::string::npos) << figures;
    EXPECT_NE(figures.find(std::to_string(level->passengers.size()) + " riders"), std::string::npos) << figures;
    EXPECT_EQ(TextOf(Row(id) + "/time"), route->IsNight() ? "Night" : "Day");
    sawNight |= route->IsNight();
  }
  // Without a night route in the catalog, the check of the day or night label would never have
  // seen "Night".
  EXPECT_TRUE(sawNight) << "the catalog has night routes to mark";

  // The words follow the language; the figures stay.
  ASSERT_TRUE(game::I18n::SwitchLanguage("id"));
  world.RunFrames(1);
  EXPECT_NE(TextOf(Row(2) + "/figures").find("penumpang"), std::string::npos);
  EXPECT_EQ(TextOf(Row(2) + "/time"), db->routeById.Find(2)->IsNight() ? "Malam" : "Siang");
  // The language is set through a static call, not on this window, so put it back.
  ASSERT_TRUE(game::I18n::SwitchLanguage("en"));
}

// WCAG contrast of two opaque sRGB colours, 1 to 21.
float Contrast(glm::vec4 a, glm::vec4 b) {
  // Weighs the three channels by how bright they look; the weights add up to 1, so white has
  // luminance 1 and black 0. Alpha is ignored, which is why both colours must be opaque.
  auto luminance = [](glm::vec4 c) {
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  float la = luminance(a), lb = luminance(b);
  // The lighter colour always goes on top, so the order of the arguments does not matter. The 0.05
  // keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Every word of a row (number, name, figures, day or night) and of a mode button reads at 4.5:1
// or more on its background, highlighted or not, locked or open, at rest and while held.
TEST_F(ModeMapTest, RowsAndModesReadAtFourAndAHalfToOneInEveryState) {
  OpenWindow(7);
  auto check = [&](const std::string& what) {
    SCOPED_TRACE(what);
    std::vector<std::string> buttons{Mode("btnCareer"), Mode("btnFree"), Mode("btnRoam")};
    for (int id = 1; id <= 15; ++id) buttons.push_back(Row(id));
    for (const std::string& path : buttons) {
      auto* button = Find(path)->GetComponent<engine::Button>();
      for (glm::vec4 state : {button->colors.normal, button->colors.pressed}) {
        // What the player sees behind a word is the graphic's own colour multiplied by the
        // button's state tint, so the held state is a different background and needs its own
        // check.
        glm::vec4 back = button->targetGraphic()->color * state;
        for (engine::Text* label : Find(path)->GetComponentsInChildren<engine::Text>(true)) {
          // An empty label draws nothing, so its colour does not count.
          if (label->text.empty()) continue;
          EXPECT_GE(Contrast(label->color, back), 4.5f)
              << label->gameObject().path() << " \"" << label->text << "\" on " << back.r << "," << back.g << ","
              << back.b << (state == button->colors.pressed ? " held" : "");
        }
      }
    }
  };
  check("career, the open route highlighted (a day route)");
  ASSERT_TRUE(world.Tap(Mode("btnFree")));
  world.RunFrames(1);
  // Makes sure that route 5 really is a night route, since the second pass is there for the
  // highlight on one. At open level 7 it is unlocked and can be picked.
  ASSERT_TRUE(game::Database::In(engine::World::Get().context())->routeById.Find(5)->IsNight());
  ASSERT_TRUE(world.Tap(Row(5)));
  check("free, a night route highlighted");
}

TEST_F(ModeMapTest, RoamShowsItsStartButtonWhichStartsTheRoam) {
  OpenWindow(4);
  EXPECT_FALSE(Showing(std::string(kPanel) + "/roamPanel"));
  ASSERT_TRUE(world.Tap(Mode("btnRoam")));
  ASSERT_TRUE(Showing(std::string(kPanel) + "/roamPanel/btnStart"));
  ASSERT_TRUE(world.Tap(std::string(kPanel) + "/roamPanel/btnStart"));
  // The choice is looked at once the drive is reached, and both it and its route are asserted
  // before being read.
  ReachTheDrive();
  ASSERT_NE(SentChoice(), nullptr);
  ASSERT_NE(SentChoice()->route, nullptr);
  EXPECT_EQ(SentChoice()->route->id, 100);
  EXPECT_EQ(SentChoice()->playMode, 3);
}

TEST_F(ModeMapTest, CareerOrFreeHideTheRoamPanelAgain) {
  OpenWindow(4);
  ASSERT_TRUE(world.Tap(Mode("btnRoam")));
  ASSERT_TRUE(world.Tap(Mode("btnFree")));
  EXPECT_FALSE(Showing(std::string(kPanel) + "/roamPanel"));
  // The list and the roam panel take turns: leaving roam must hide one and show the other.
  EXPECT_TRUE(Showing(std::string(kPanel) + "/routeWindow"));
}

TEST_F(ModeMapTest, WheelAndPageKeysScrollTheList) {
  OpenWindow(15);
  const std::string view = std::string(kPanel) + "/routeWindow/scrollView";
  auto* scroll = Find(view)->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // Position 1 is the top of the list and 0 its end.
  ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the list opens at the top";
  // Moves the pointer and turns the wheel within one frame, so the notches go to whatever lies
  // under that pixel. Negative notches scroll down.
  auto wheelAt = [&](glm::vec2 pixel, float notches) {
    engine::Input::QueuePointer({engine::PointerEvent::Type::Move, 0, pixel});
    engine::Input::QueueWheel(notches);
    world.RunFrames(1);
  };
  glm::vec2 centre, title;
  ASSERT_TRUE(engine::UI::WindowCenter(*Find(view), centre));
  ASSERT_TRUE(engine::UI::WindowCenter(*Find(std::string(kPanel) + "/title"), title));

  wheelAt(title, -2.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the wheel away from the list leaves it";
  wheelAt(centre, -2.0f);
  float down = scroll->verticalNormalizedPosition();
  EXPECT_LT(down, 1.0f) << "the wheel towards the player scrolls down";
  // One notch back after two down, so the list rises without needing to reach the top.
  wheelAt(centre, 1.0f);
  EXPECT_GT(scroll->verticalNormalizedPosition(), down);
  // Far more notches than the list is long; the position must stop at exactly 1.
  wheelAt(centre, 50.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "never past the top";

  world.Key(engine::KeyCode::PageDown);
  world.Key(engine::KeyCode::PageDown);
  world.Key(engine::KeyCode::PageDown);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f) << "three pages reach the end";
  // A single page up from the end must stop part of the way, so a page is shorter than the whole
  // scroll range. That also leaves room to move for the check after closing: at the very top, an
  // ignored PageUp would look the same as an obeyed one.
  world.Key(engine::KeyCode::PageUp);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.0f);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

  // Closed, the window leaves the keys alone.
  ASSERT_TRUE(world.Tap(Mode("btnClose")));
  float before = scroll->verticalNormalizedPosition();
  world.Key(engine::KeyCode::PageUp);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), before);
}

}  // namespace
}  // namespace lobbytest
