/*
 * Checks road maps on their way from JSON text to lanes and signals, the levels placed on them,
 * the drawn map picture and the texture coordinates of building walls. Most tests start from one
 * small valid map: it is laid out as it stands, broken in one place per error case, or written to
 * a temporary content folder beside a catalog and a level. Expected problems are mostly matched by
 * pointer or file line plus a piece of the message, so rewording a message can fail a test here.
 * The picture and wall tests at the end build their input in code and read no files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "scenes/maps/MapContentCheck.h"
#include "scenes/maps/MapData.h"
#include "scenes/maps/MapInfo.h"
#include "scenes/maps/MapLayout.h"
#include "scenes/maps/MapShapes.h"

namespace {

namespace fs = std::filesystem;

// A T junction of three 100 m roads with lights, and one lot: small enough to reason about.
const char* kSmallMap = R"({
  "name": "MapSmall",
  "drive": "left",
  "ground": {"min": [-150, -150], "max": [150, 150]},
  "roadDefaults": {"lanes": 1, "laneWidth": 3.5, "sidewalk": 3, "lampSpacing": 30},
  "nodes": [
    {"id": "W", "position": [-100, 0]},
    {"id": "M", "position": [0, 0], "lights": true},
    {"id": "E", "position": [100, 0]},
    {"id": "N", "position": [0, 100]}
  ],
  "roads": [
    {"from": "W", "to": "M", "name": "Jalan Barat"},
    {"from": "M", "to": "E"},
    {"from": "M", "to": "N", "lanes": 2}
  ],
  "lots": [{"min": [10, 10], "max": [90, 90], "kind": "shops", "floors": [2, 3], "seed": 5}],
  "props": [{"kind": "bench", "position": [-50, -8]}],
  "fuelStations": [{"name": "SPBU Uji", "position": [-50, 11.5], "yaw": 90}]
})";

// Keeps the problems and drops the parsed map, for tests that care only about what is reported.
std::vector<scenes::MapData::Problem> ProblemsOf(const std::string& text) {
  std::vector<scenes::MapData::Problem> problems;
  scenes::MapData::Parse(text, problems);
  return problems;
}

TEST(MapFile, SmallMapReadsAndLaysOutLanesKeepingLeft) {
  auto problems = ProblemsOf(kSmallMap);
  // The streamed text is evaluated only when the assertion fails, so problems[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(problems.empty()) << problems[0].pointer << ": " << problems[0].message;
  std::vector<scenes::MapData::Problem> none;
  scenes::MapData map = scenes::MapData::Parse(kSmallMap, none);
  scenes::MapLayout layout = scenes::MapLayout::Build(map);
  // An empty string is the graph's answer for "nothing wrong"; comparing with it prints the
  // complaint on failure.
  EXPECT_EQ(layout.graph.Validate(), "");
  // Road W-M heads +X from W; keeping left puts that lane on the +Z side of the centre line.
  const auto& wm = layout.roads[0];
  // lanes[0] holds the lanes running from the road's "from" node to its "to" node, here W to M.
  ASSERT_EQ(wm.lanes[0].size(), 1u);
  // A road stores indices into the graph's lane list, not the lanes themselves.
  const auto& east = layout.graph.lanes[static_cast<size_t>(wm.lanes[0][0])];
  // A single 3.5 m lane has its middle half a lane width from the centre line: 3.5 / 2 = 1.75.
  EXPECT_NEAR(east.points.front().z, 1.75f, 1e-4f);
  EXPECT_NEAR(east.points.back().x - east.points.front().x, wm.length, 1e-3f);
  // The two-lane road has two lanes each way, the kerb lane last.
  EXPECT_EQ(layout.roads[2].lanes[0].size(), 2u);
  // One junction with a head for each of its three roads; the dead ends have none.
  EXPECT_EQ(layout.graph.junctions.size(), 1u);
  // Roads W-M, M-E and M-N all meet at M, which gives the three heads.
  EXPECT_EQ(layout.graph.signals.size(), 3u);
  // Every lane into the junction goes on somewhere other than back where it came from.
  for (int lane : wm.lanes[0]) {
    const auto& l = layout.graph.lanes[static_cast<size_t>(lane)];
    // Coming from W, the ways on at M are E and N; W itself is left out, so two remain.
    EXPECT_EQ(l.next.size(), 2u);
    // Signal 0 is a real head, hence "at least 0" and not "above 0".
    EXPECT_GE(l.signal, 0);
  }
  // Asphalt where the roads are, not in the lot.
  EXPECT_EQ(layout.DistanceToPaved(map, {-50, 0}), 0.0f);
  // Zero means on the asphalt. This point is the middle of the junction, so the crossing must
  // count as paved as well as the roads.
  EXPECT_EQ(layout.DistanceToPaved(map, {0, 0}), 0.0f);
  // The point is 50 m from the centre lines of M-E and M-N. M-N is two 3.5 m lanes wide on each
  // side, so about 43 m are left to its edge, and 30 leaves slack.
  EXPECT_GT(layout.DistanceToPaved(map, {50, 50}), 30.0f);
}

// Each broken map names the member at fault and says what is wrong.
TEST(MapFile, BadFilesGiveTheirPointerAndWhatIsWrong) {
  // The pointer must match exactly, while the message need only contain the given text.
  struct Case {
    std::string text;
    std::string pointer;
    std::string message;
  };
  // Swaps only the first match, so a fragment must be long enough to hit the right place: "lanes":
  // 2} with its brace finds the third road, not the defaults. A fragment that is no longer in the
  // small map fails the test instead of quietly checking an unbroken map.
  auto with = [](const std::string& from, const std::string& to) {
    std::string s = kSmallMap;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  // An empty pointer stands for the file as a whole. Some faults surface away from the edit: the
  // lamp spacing is changed in the defaults but reported at road 0, which inherits it, and the
  // reversed E-M road is put in first, so the original M-E becomes road 2. The "x" and "old" keys
  // take over the original lists, so the text stays valid JSON while the member itself is wrong.
  const std::vector<Case> cases = {
      {"{\"name\": ", "", "parse error"},
      {"[1, 2]", "", "one JSON object"},
      {with("\"drive\": \"left\"", "\"drive\": \"middle\""), "/drive", "\"left\" or \"right\""},
      {with("\"drive\": \"left\"", "\"drive\": 1"), "/drive", "must be a string"},
      {with("\"max\": [150, 150]", "\"max\": [-200, 150]"), "/ground/max", "beyond its min"},
      {with("\"max\": [150, 150]", "\"max\": [150, 1e9]"), "/ground/max", "20 km"},
      {with("{\"id\": \"E\", \"position\": [100, 0]}", "{\"id\": \"M\", \"position\": [100, 0]}"), "/nodes/2/id",
       "used twice"},
      {with("{\"id\": \"E\", \"position\": [100, 0]}", "{\"position\": [100, 0]}"), "/nodes/2/id", "needs an \"id\""},
      {with("\"position\": [100, 0]", "\"position\": [100]"), "/nodes/2/position", "[x, z]"},
      {with("{\"from\": \"M\", \"to\": \"E\"}", "{\"from\": \"M\", \"to\": \"X\"}"), "/roads/1/to", "unknown node \"X\""},
      {with("{\"from\": \"M\", \"to\": \"E\"}", "{\"from\": \"M\", \"to\": \"M\"}"), "/roads/1/to", "two different"},
      {with("{\"from\": \"M\", \"to\": \"E\"}", "{\"from\": \"E\", \"to\": \"M\"}, {\"from\": \"M\", \"to\": \"E\"}"),
       "/roads/2/to", "two roads join"},
      {with("\"lanes\": 2}", "\"lanes\": 4}"), "/roads/2/lanes", "1 to 3 lanes"},
      {with("\"lanes\": 2}", "\"lanes\": 1.5}"), "/roads/2/lanes", "whole number"},
      {with("\"lampSpacing\": 30", "\"lampSpacing\": 0.01"), "/roads/0/lampSpacing", "at least 5 m"},
      {with("\"position\": [100, 0]", "\"position\": [12, 0]"), "/roads/1/to", "too short"},
      {with("\"kind\": \"shops\"", "\"kind\": \"castle\""), "/lots/0/kind", "unknown lot kind"},
      {with("\"floors\": [2, 3]", "\"floors\": [3, 2]"), "/lots/0/floors", "[least, most]"},
      {with("\"max\": [90, 90]", "\"max\": [9000, 90]"), "/lots/0/max", "3 km"},
      {with("\"kind\": \"bench\"", "\"kind\": \"statue\""), "/props/0/kind", "unknown prop kind"},
      {with("\"yaw\": 90}", "\"yaw\": 90, \"size\": [5, 5]}"), "/fuelStations/0/size", "at least [10, 8]"},
      {with("\"props\": [", "\"props\": 3, \"x\": ["), "/props", "must be a list"},
      {with("\"lots\": [{", "\"lots\": [7, {"), "/lots/0", "must be an object"},
      {with("\"roads\": [", "\"roads\": [], \"old\": ["), "/roads", "at least one road"},
  };
  for (const auto& c : cases) {
    auto problems = ProblemsOf(c.text);
    bool found = false;
    // Pointer and message must match in the same problem. Further problems are allowed, since one
    // edit can cause several: renaming node E to M also leaves road M-E without its E.
    for (const auto& p : problems) found = found || (p.pointer == c.pointer && p.message.find(c.message) != std::string::npos);
    std::string all;
    for (const auto& p : problems) all += "  " + p.pointer + ": " + p.message + "\n";
    EXPECT_TRUE(found) << "expected " << c.pointer << ": ..." << c.message << "...\ngot:\n" << all;
  }
}

TEST(MapFile, MissingFileCannotBeRead) {
  scenes::MapData map;
  std::vector<scenes::MapData::Problem> problems;
  EXPECT_FALSE(scenes::MapData::Load("/nonexistent/MapNone.json", map, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "cannot be read");
}

// A content folder of its own: a catalog with one map and one route, and the files beside it.
class MapContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the folders of tests running side by side apart.
    dir = fs::temp_directory_path() / ("minibus-maps-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must come before the writes, because an output stream does not create missing folders.
    fs::create_directories(dir / "maps");
    fs::create_directories(dir / "levels");
    // The catalog ties the names together: scene MapSmall is maps/MapSmall.json and template
    // route-1 is levels/route-1.json. The level is left for each test to write.
    Write("catalog.json", R"({"maps": [{"ID": 1, "Name": "Uji", "SceneName": "MapSmall"}],
      "routes": [{"id": 1, "templateLevel": "route-1", "map": "MapSmall", "dayOrNight": 1}]})");
    Write("maps/MapSmall.json", kSmallMap);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the file is complete before Check
  // reads it. Writing a name again replaces the old contents.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // Begins with an empty list each time, so a second call after changing a file shows only the new
  // problems.
  std::vector<std::string> Check() {
    std::vector<std::string> problems;
    scenes::CheckMapsAndLevels(dir.string(), problems);
    return problems;
  }
  fs::path dir;
};

// Everything fits the eastbound side of road W-M: waypoints on the lane's middle at z 1.75 and 25
// m apart, and the passenger at z 5.5 on the 3 m sidewalk, which begins at the carriageway's edge
// at 3.5.
TEST_F(MapContentCheckTest, GoodLevelOnItsMapPasses) {
  Write("levels/route-1.json", R"({"route": 1, "map": "MapSmall",
    "spawnPoint": {"position": [-80, 0.6, 1.75], "yaw": 90},
    "waypoints": [[-80, 0, 1.75], [-55, 0, 1.75], [-30, 0, 1.75]],
    "passengers": [{"position": [-85, 0, 5.5]}],
    "finish": {"position": [-30, 0, 1.75]}})");
  auto problems = Check();
  EXPECT_TRUE(problems.empty()) << problems[0];
}

TEST_F(MapContentCheckTest, LevelOffTheRoadIsReportedWithFileAndLine) {
  Write("levels/route-1.json", "{\"route\": 1, \"map\": \"MapSmall\",\n"
                               "\"spawnPoint\": {\"position\": [-80, 0.6, 1.75]},\n"
                               "\"waypoints\": [[-80, 0, 1.75],\n"
                               "  [-40, 0, 1.75],\n"
                               "  [50, 0, 50]],\n"
                               "\"passengers\": [{\"position\": [-60, 0, 1.0]}, {\"position\": [-60, 0, 40]},\n"
                               "  {\"position\": [-85, 0, -4.3]}]}");
  auto problems = Check();
  std::string file = (dir / "levels" / "route-1.json").string();
  auto has = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  // From x -80 to x -40 along the same lane is 40.0 m, where the good level's 25 m steps pass.
  EXPECT_TRUE(has(file + ":4: waypoint 1 is 40.0 m from the one before"));
  EXPECT_TRUE(has(file + ":5: waypoint 2 is "));
  EXPECT_TRUE(has("off the road of map MapSmall"));
  // At z 1.0 the passenger is inside the 3.5 m half width of the carriageway.
  EXPECT_TRUE(has(file + ":6: passenger 0 stands on the carriageway"));
  // At z 40 this one is far beyond the sidewalk, which ends at 3.5 + 3 = 6.5.
  EXPECT_TRUE(has("passenger 1 stands"));
  // The first lamp of road W-M stands 15 m along it, at the kerb on the -Z side.
  EXPECT_TRUE(has(file + ":7: passenger 2 stands in the map's lamp post at x -85, z -4"));
}

TEST_F(MapContentCheckTest, BrokenMapFileIsReportedWithItsLine) {
  Write("maps/MapSmall.json", "{\n\"name\": \"MapSmall\",\n\"roads\": [\n{\"from\": \"A\", \"to\": \"B\"}]}");
  // A bare level is enough, because only the first problem is looked at and it has to be the
  // map's.
  Write("levels/route-1.json", R"({"route": 1, "map": "MapSmall"})");
  auto problems = Check();
  std::string file = (dir / "maps" / "MapSmall.json").string();
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find(file + ":4: road starts at unknown node \"A\""), std::string::npos) << problems[0];

  Write("maps/MapSmall.json", "{\n\"name\": \"MapSmall\",\n\"roads\": [\n{\"from\": \"A\",,}]}");
  problems = Check();
  ASSERT_FALSE(problems.empty());
  // Here the JSON itself is malformed. Only file and line are checked, not the wording after them.
  EXPECT_NE(problems[0].find(file + ":4: "), std::string::npos) << problems[0];

  // The catalog still names the map, so the missing file must be reported as such.
  fs::remove(dir / "maps" / "MapSmall.json");
  problems = Check();
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("has no file maps/MapSmall.json"), std::string::npos) << problems[0];
}

TEST(MapPicture, DrawsConvexAsphaltAndStaysBounded) {
  scenes::MapOutline outline;
  outline.paved = {{{0, 0}, {10, 0}, {10, 4}, {0, 4}}};
  outline.min = {0, 0};
  outline.max = {10, 4};
  // At one metre per pixel the 10 by 4 m outline gives 10 by 4 pixels. The colour passed is opaque
  // red, which the two opposite corner pixels below must show.
  scenes::MapPicture pic = scenes::MapPicture::Draw(outline, 1.0f, {255, 0, 0, 255});
  ASSERT_EQ(pic.width, 10);
  ASSERT_EQ(pic.height, 4);
  EXPECT_EQ(pic.At(0, 0).r, 255);
  EXPECT_EQ(pic.At(9, 3).r, 255);
  EXPECT_EQ(pic.At(10, 0).a, 0);  // outside the picture
  // A silly scale cannot ask for an endless picture.
  outline.max = {20000, 4};
  // Uncapped, 20000 m at 0.0001 m per pixel would be 200 million pixels across.
  pic = scenes::MapPicture::Draw(outline, 0.0001f);
  EXPECT_LE(pic.width, 4096);
}

}  // namespace

TEST(MapShapes, EachBuildingsWallsStartInTheirOwnUvBlockShowingTheSameWindows) {
  using scenes::MapShapes;
  // Pairs are used because glm::vec2 has no ordering for a set.
  std::set<std::pair<float, float>> origins;
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k < 10; ++k) {
      // Centres run from x -100 to 111.5, so negative coordinates are covered as well.
      glm::vec2 o = MapShapes::WallUvOrigin({i * 23.5f - 100.0f, k * 17.25f + 3.0f});
      EXPECT_EQ(std::fmod(o.x, MapShapes::kBuildingUvBlock), 0.0f);
      EXPECT_EQ(std::fmod(o.y, MapShapes::kBuildingUvBlock), 0.0f);
      EXPECT_GE(std::min(o.x, o.y), 0.0f);
      // Floats just below 256 are about 0.000015 apart, which keeps the offsets well within the
      // 0.0001 tolerance used further down.
      EXPECT_LT(std::max(o.x, o.y), 256.0f);
      origins.insert({o.x, o.y});
    }
  // A hundred neighbours: most have a block of their own, so their rooms light differently.
  EXPECT_GT(origins.size(), 60u);
  // The same centre must give the same block each time, so a building does not change its look
  // when rebuilt.
  EXPECT_EQ(MapShapes::WallUvOrigin({5, 7}), MapShapes::WallUvOrigin({5, 7}));

  // A tall office block: its walls keep inside the block, at the same place in the window tile.
  glm::vec2 c(12, -30), o = MapShapes::WallUvOrigin(c);
  // The two meshes differ only in the origin argument, so any difference in their coordinates
  // comes from it.
  engine::Mesh plain = MapShapes::Walls(c, {40, 24}, 60, 3.5f, 3.5f, 3.6f);
  engine::Mesh own = MapShapes::Walls(c, {40, 24}, 60, 3.5f, 3.5f, 3.6f, o);
  // Must hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(own.uv.size(), plain.uv.size());
  for (size_t i = 0; i < own.uv.size(); ++i) {
    // Taking the origin off again must give the plain coordinates: the origin shifts the walls and
    // neither scales nor reorders them.
    EXPECT_NEAR(own.uv[i].x - o.x, plain.uv[i].x, 1e-4f);
    EXPECT_NEAR(own.uv[i].y - o.y, plain.uv[i].y, 1e-4f);
    EXPECT_GE(own.uv[i].x, o.x);
    // Strictly less, so even the highest corner of a 60 m building stays short of the neighbouring
    // block.
    EXPECT_LT(own.uv[i].x, o.x + MapShapes::kBuildingUvBlock);
    EXPECT_LT(own.uv[i].y, o.y + MapShapes::kBuildingUvBlock);
  }
}
