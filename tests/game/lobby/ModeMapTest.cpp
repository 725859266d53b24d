#include <string>

#include "LobbyFixture.h"
#include "game/lobby/CanvasModeMap.h"
#include "game/lobby/LobbySession.h"

namespace lobbytest {
namespace {

constexpr const char* kPanel = "Canvas/CanvasModeMap/mainContainer/panel";
constexpr const char* kList = "Canvas/CanvasModeMap/mainContainer/panel/routeWindow/scrollView/routeContainer";

class ModeMapTest : public LobbyTest {
 protected:
  void OpenWindow(int openLevel) {
    OpenLobby(Player(openLevel));
    ASSERT_TRUE(world.Tap("Canvas/Menu/bottom/btnMode"));
    map = Find("Canvas/CanvasModeMap")->GetComponent<game::lobby::CanvasModeMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Showing(kPanel));
  }
  std::string Row(int id) const { return std::string(kList) + "/route" + std::to_string(id); }
  bool Locked(int id) const { return Find(Row(id) + "/lock")->transform().localScale().x > 0.0f; }
  int RouteId() const {
    return game::lobby::LobbySession::In(engine::World::Get().context()).route()
               ? game::lobby::LobbySession::In(engine::World::Get().context()).route()->id
               : 0;
  }
  std::string Mode(const char* button) const { return std::string(kPanel) + "/" + button; }

  game::lobby::CanvasModeMap* map = nullptr;
};

TEST_F(ModeMapTest, LocksAboveTheOpenLevelAndHighlightsIt) {
  for (int openLevel : {1, 7, 15}) {
    OpenWindow(openLevel);
    ASSERT_EQ(map->routeButtons.size(), 15u);
    for (int id = 1; id <= 15; ++id) {
      EXPECT_EQ(Locked(id), id > openLevel) << openLevel << " " << id;
      bool highlighted = TintOf(Row(id)) == map->selCol;
      EXPECT_EQ(highlighted, id == openLevel) << openLevel << " " << id;
      EXPECT_EQ(TextOf(Row(id) + "/text"), "Route " + std::to_string(id));
    }
    EXPECT_EQ(TintOf(Mode("btnCareer")), map->selCol) << "the window opens on career";
  }
}

TEST_F(ModeMapTest, RoutesAnswerTapsOnlyInFreeModeAndCareerResetsTheRoute) {
  OpenWindow(7);
  ASSERT_TRUE(world.Tap(Row(3)));
  EXPECT_EQ(RouteId(), 7) << "career ignores a tap";

  ASSERT_TRUE(world.Tap(Mode("btnFree")));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 2);
  EXPECT_EQ(RouteId(), 7);
  world.RunFrames(1);
  ASSERT_TRUE(world.Tap(Row(3)));
  EXPECT_EQ(RouteId(), 3);
  EXPECT_EQ(TintOf(Row(3)), map->selCol);
  EXPECT_EQ(TintOf(Row(7)), map->unSelCol);
  map->routeButtons[8]->onClick.Invoke();  // route 9, below the fold
  EXPECT_EQ(RouteId(), 3) << "a locked route is never chosen";

  // The menu shows the pick within a second.
  world.RunSeconds(1.0f);
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textMode"), "Free");
  EXPECT_EQ(TextOf("Canvas/Menu/bottom/btnMode/textRoute"), "Route 3");

  ASSERT_TRUE(world.Tap(Mode("btnCareer")));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 1);
  EXPECT_EQ(RouteId(), 7);
  EXPECT_EQ(TintOf(Mode("btnFree")), map->unSelCol);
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
    map->routeButtons[9]->onClick.Invoke();  // route 10, below the fold
    EXPECT_EQ(Toast(), game::I18n::Fields["route.locked"] + " 9.") << "what unlocks it";
    EXPECT_EQ(RouteId(), 7);
  }
}

TEST_F(ModeMapTest, RoamChoosesRouteHundredAndHidesTheList) {
  OpenWindow(4);
  ASSERT_TRUE(world.Tap(Mode("btnRoam")));
  EXPECT_EQ(game::lobby::LobbySession::In(engine::World::Get().context()).playMode(), 3);
  EXPECT_EQ(RouteId(), 100);
  EXPECT_FALSE(Showing(std::string(kPanel) + "/routeWindow"));
  EXPECT_EQ(TintOf(Mode("btnRoam")), map->selCol);
  EXPECT_EQ(TintOf(Mode("btnCareer")), map->unSelCol);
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
  world.RunFrames(1);
  engine::Transform& list = Find(kList)->transform();
  EXPECT_EQ(list.childCount(), 16) << "child 0 and fifteen route buttons";
  EXPECT_EQ(map->routeButtons.size(), 15u);
  for (auto& button : map->routeButtons) EXPECT_TRUE(button);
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
  OpenWindow(15);
  ASSERT_TRUE(world.Tap(Mode("btnFree")));
  world.RunFrames(1);
  EXPECT_FALSE(world.Tap(Row(15))) << "route 15 starts below the view";
  ASSERT_TRUE(world.PointerDown(std::string(kPanel) + "/routeWindow/scrollView"));
  ASSERT_TRUE(world.Drag(std::string(kPanel) + "/routeWindow/scrollView", {0, 1200}));
  ASSERT_TRUE(world.EndDrag(std::string(kPanel) + "/routeWindow/scrollView"));
  world.RunSeconds(1.0f);
  ASSERT_TRUE(world.Tap(Row(15)));
  EXPECT_EQ(RouteId(), 15);
}

}  // namespace
}  // namespace lobbytest
