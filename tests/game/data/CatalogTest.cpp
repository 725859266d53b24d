/*
 * Checks the catalog that ships with the game, then feeds damaged copies of it to the same checker
 * and loader. The Catalog tests load the JSON from ContentDir() and assert on its lists, its
 * lookups and rules such as which part is in use. The BrokenCatalog fixture keeps the shipped text
 * in memory, so a test can change one fragment, write the result to a temporary folder and look
 * for the expected problem line. The Database tests reach the same data through a component in a
 * TestWorld, one of them with the content path pointed at the broken folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/Json.h"
#include "game/data/catalog/Catalog.h"
#include "game/data/catalog/ContentCheck.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/UserV5.h"

namespace {

namespace fs = std::filesystem;
using game::Catalog;

// MINIBUS_CONTENT wins only when it is set and not empty. The null test has to come before *c, and
// an empty value falls back to the compiled-in folder.
std::string ContentDir() {
  const char* c = std::getenv("MINIBUS_CONTENT");
  return c && *c ? c : MINIBUS_CONTENT_DIR;
}

TEST(Catalog, ShippedContentPassesEveryCheck) {
  std::vector<std::string> problems;
  EXPECT_TRUE(game::ContentCheck::CheckCatalog(ContentDir(), problems));
  // Each problem becomes its own failure, so one run lists everything the checker collected.
  for (const auto& p : problems) ADD_FAILURE() << p;

  Catalog c;
  c.LoadFile(ContentDir() + "/catalog.json");
  EXPECT_GE(c.cars.size(), 4u);
  EXPECT_GE(c.maps.size(), 2u);
  EXPECT_GE(c.humanMale.size(), 3u);
  EXPECT_GE(c.humanFemale.size(), 3u);
  // Fatal on purpose: the next line indexes humans[1].
  ASSERT_EQ(c.humans.size(), 2u);
  EXPECT_EQ(c.humans[1].size(), c.humanFemale.size());
  for (const auto& car : c.cars) {
    EXPECT_EQ(car.engines.size(), 3u);
    EXPECT_EQ(car.brakes.size(), 3u);
    EXPECT_EQ(car.tires.size(), 3u);
    // The default parts leave the vehicle as its template drives.
    EXPECT_NEAR(car.defaultEngine.MaxSpeed + car.defaultBrake.MaxSpeed + car.defaultTire.MaxSpeed, 1.0f, 1e-5);
    // Three floats added together can miss 1 by a rounding step, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(car.defaultEngine.Accell + car.defaultBrake.Accell + car.defaultTire.Accell, 1.0f, 1e-5);
  }
  // Ids 1 to 15 must exist without a gap, and the template name has to carry the same number: id 7
  // needs "route-7".
  for (int id = 1; id <= 15; ++id) {
    const auto& r = c.routeById[id];
    EXPECT_EQ(r.templateLevel, "route-" + std::to_string(id));
    EXPECT_FALSE(r.map.SceneName.empty());
  }
  EXPECT_EQ(c.routeById[100].templateLevel, "route-100");
  // Lookups give the catalog's own objects, in garage order.
  EXPECT_EQ(&c.carById[2], &c.cars[1]);
  EXPECT_EQ(&c.carByInvenId[c.cars[2].inventoryId], &c.cars[2]);
  int expected = 0;
  // Iterating gives pointers where operator[] gives references. The counter starts at 0, so the
  // first entry must point at cars[0], the second at cars[1]; a map that reordered its keys would
  // fail here.
  for (const auto& [id, car] : c.carById) EXPECT_EQ(car, &c.cars[static_cast<size_t>(expected++)]);
}

TEST(Catalog, PartInUseIsTheLastOwnedInArrayOrder) {
  Catalog c;
  c.LoadFile(ContentDir() + "/catalog.json");
  const game::Car& car = c.carById[1];
  game::UserV5 user;
  EXPECT_EQ(&Catalog::EngineInUse(car, user), &car.defaultEngine);
  EXPECT_EQ(&Catalog::TireInUse(car, user), &car.defaultTire);
  // Listing engines[2] before engines[0] rules out two wrong answers at once, the last entry of
  // the inventory and the first match in the array. Both of those would give engines[0].
  user.inventory = {car.engines[2].inventoryId, car.engines[0].inventoryId};
  EXPECT_EQ(&Catalog::EngineInUse(car, user), &car.engines[2]);
  user.inventory.push_back(car.brakes[1].inventoryId);
  EXPECT_EQ(&Catalog::BrakeInUse(car, user), &car.brakes[1]);
  // Each kind of part is resolved on its own, so owning an engine and a brake leaves the default
  // tire in use.
  EXPECT_EQ(&Catalog::TireInUse(car, user), &car.defaultTire);
}

TEST(Catalog, RenderDistanceAndNewPlayer) {
  Catalog c;
  c.LoadFile(ContentDir() + "/catalog.json");
  // The setting is an index into the catalog's renderDistance list, [150, 150, 175, 190, 200, 230,
  // 250], so 3 gives 190. Values outside 0 to 6 are clamped to the nearest end: -1 gives 150 and 7
  // gives 250.
  EXPECT_EQ(c.RenderDistanceFor(3), 190.0f);
  EXPECT_EQ(c.RenderDistanceFor(0), 150.0f);
  EXPECT_EQ(c.RenderDistanceFor(6), 250.0f);
  EXPECT_EQ(c.RenderDistanceFor(-1), 150.0f);
  EXPECT_EQ(c.RenderDistanceFor(7), 250.0f);

  const game::Car& first = c.carById[1];
  game::UserV5 u = game::UserV5::New("uuid-1", "0123", "u1234", first);
  EXPECT_EQ(u.id, -1);
  EXPECT_EQ(u.exp, 0.4f);
  EXPECT_EQ(u.openLevel, 1);
  EXPECT_EQ(u.hash, "");
  EXPECT_EQ(u.avatar, 1);
  // A new player owns the first vehicle and its three default parts. The comparison is ordered:
  // vehicle, engine, brake, tire.
  EXPECT_EQ(u.inventory, (std::vector<int>{first.inventoryId, first.defaultEngine.inventoryId,
                                           first.defaultBrake.inventoryId, first.defaultTire.inventoryId}));
}

// Gives each test its own temporary folder and a copy of the shipped catalog text. The shipped
// file is only read; edits go to the copy in dir, which TearDown removes.
class BrokenCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "minibus-content-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable buffer, and
    // afterwards pattern holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::ifstream in(ContentDir() + "/catalog.json");
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> Check(const std::string& content) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the checker opens it.
    std::ofstream(dir + "/catalog.json") << content;
    std::vector<std::string> problems;
    EXPECT_FALSE(game::ContentCheck::CheckCatalog(dir, problems));
    return problems;
  }
  // Line (1-based) of the first occurrence of `needle` in the shipped text.
  int LineOf(const std::string& needle) const {
    auto at = text.find(needle);
    // Counts the line breaks before the match and adds one, so a match on the first line gives 1.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  }
  // Changes the first occurrence only. If the catalog is edited and a fragment no longer occurs in
  // it, the test fails with that fragment printed instead of checking an unchanged file.
  static std::string Replace(std::string s, const std::string& from, const std::string& to) {
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  }
  std::string dir;
  std::string text;
};

TEST_F(BrokenCatalog, ReportsFileLineAndMessage) {
  // A second vehicle with ID 1, reported on the line of its "ID".
  const std::string second = "\"ID\": 2,\n      \"Name\": \"Minibus Trayek\"";
  // The name belongs to the fragment so that the edit lands on the vehicle and not on another
  // object with the same ID. Both versions have the same line breaks, so LineOf on the unedited
  // text still gives the right line.
  auto problems = Check(Replace(text, second, "\"ID\": 1,\n      \"Name\": \"Minibus Trayek\""));
  ASSERT_FALSE(problems.empty());
  std::string expected = dir + "/catalog.json:" + std::to_string(LineOf(second)) + ": vehicle ID 1 is used twice";
  EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end()) << problems[0];
}

TEST_F(BrokenCatalog, FindsEachKindOfProblem) {
  struct Case {
    std::string from, to, message;
  };
  // Each message is a part of the expected problem, not the whole of it. The mainColor case
  // changes only the case of the letters, so lowercase hex digits count as an error.
  const Case cases[] = {
      {"\"id\": 7,", "\"id\": 6,", "route id 6 is used twice"},
      {"\"id\": 100,", "\"id\": 101,", "route 100 (roam) is required"},
      {"\"inventoryId\": 1012,", "\"inventoryId\": 1011,", "inventoryId 1011 is also used at"},
      {"\"priceMoney\": 40000", "\"priceMoney\": 10000", "\"engines\" is not in ascending order"},
      {"\"map\": \"MapOutskirts\"", "\"map\": \"MapNowhere\"", "names map \"MapNowhere\""},
      {"\"mainColor\": \"#F2C14E\"", "\"mainColor\": \"#f2c14e\"", "mainColor must be"},
      {"\"renderDistance\": [150, 150, 175, 190, 200, 230, 250]", "\"renderDistance\": [150, 150]", "seven render"},
      {"\"ID\": 3,", "\"ID\": \"three\",", "member 'engines[2].ID' is not a number"},
      {"\"maps\": [", "\"maps\": [[],", "is not a JSON object"},
  };
  for (const auto& c : cases) {
    auto problems = Check(Replace(text, c.from, c.to));
    // One edit may raise several problems, so it is enough that one of them has the message, and
    // that same one must also carry a file and line number.
    bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(c.message) != std::string::npos && std::regex_search(p, std::regex("catalog\\.json:[0-9]+: "));
    });
    EXPECT_TRUE(found) << c.message << "\n got: " << (problems.empty() ? "(none)" : problems[0]);
  }
}

TEST_F(BrokenCatalog, SyntaxErrorNamesItsLine) {
  auto problems = Check(Replace(text, "\"Name\": \"Kota\",", "\"Name\": \"Kota\",,"));
  // Text that does not parse leaves nothing for the other checks to look at, so the syntax error
  // stands alone.
  ASSERT_EQ(problems.size(), 1u);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(problems[0].rfind(dir + "/catalog.json:3: ", 0), 0u) << problems[0];
}

TEST_F(BrokenCatalog, NestingPastTheLimitIsRefusedBeforeAnyLineIsLookedUp) {
  // 32,000 levels used to cost gigabytes in the line table; now the text is refused at once.
  const std::string deep = std::string(32000, '[') + std::string(32000, ']');
  auto problems = Check(Replace(text, "{", "{\"deep\": " + deep + ","));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind(dir + "/catalog.json:1: ", 0), 0u) << problems[0];
  EXPECT_NE(problems[0].find("nested deeper than 64 levels"), std::string::npos) << problems[0];
  Catalog c;
  EXPECT_THROW(c.LoadFile(dir + "/catalog.json"), std::runtime_error);
}

TEST_F(BrokenCatalog, LoadFileThrowsOnFirstProblem) {
  // Written directly because Check() asks the checker, while this test is about the loader. The
  // edited text is still well-formed JSON, so a rule has to refuse it, not the parser.
  std::ofstream(dir + "/catalog.json") << Replace(text, "\"id\": 3,", "\"id\": 2,");
  Catalog c;
  EXPECT_THROW(c.LoadFile(dir + "/catalog.json"), std::runtime_error);
}

TEST(Database, IsAPersistentInstanceWithTheCatalog) {
  engine::testing::TestWorld world;
  auto& go = engine::GameObject::Create("Database");
  auto& db = go.AddComponent<game::Database>();
  world.RunFrames(1);
  engine::Context& ctx = engine::World::Get().context();
  ASSERT_TRUE(game::Database::In(ctx));
  EXPECT_EQ(game::Database::In(ctx), &db);
  EXPECT_TRUE(game::Database::In(ctx)->carById.ContainsKey(1));
  EXPECT_TRUE(game::Database::In(ctx)->routeById.ContainsKey(100));
  EXPECT_FALSE(game::Database::In(ctx)->carById.ContainsKey(999));
  EXPECT_EQ(db.loadProblem(), "");
  engine::DestroyImmediate(go);
  EXPECT_EQ(game::Database::In(ctx), nullptr) << "a destroyed catalog leaves its slot empty";
}

TEST_F(BrokenCatalog, TheDatabaseKeepsWhyTheCatalogDidNotLoadForTheScreen) {
  engine::testing::TestWorld world;
  std::ofstream(dir + "/catalog.json") << "{ \"cars\": [ junk";
  // The path must be set before the component is added, because the catalog is loaded at that
  // moment: loadProblem() is read below without a frame having run.
  engine::Paths::SetContentPath(dir);
  auto& db = engine::GameObject::Create("Database").AddComponent<game::Database>();
  engine::Paths::SetContentPath("");
  EXPECT_EQ(db.loadProblem().rfind(dir + "/catalog.json: not valid JSON", 0), 0u) << db.loadProblem();
  // A failed load leaves no half-filled vehicle list behind.
  EXPECT_TRUE(db.cars.empty());
}

TEST(Catalog, OwnedCarIdKeepsAnOwnedChoiceElseTheFirstOwnedVehicle) {
  Catalog c;
  for (auto [id, inventoryId] : {std::pair{1, 1000}, std::pair{2, 2000}, std::pair{3, 3000}}) {
    game::Car car;
    car.ID = id;
    car.inventoryId = inventoryId;
    c.cars.push_back(car);
  }
  // A separate loop, because carById keeps pointers into c.cars and a later push_back could move
  // the elements.
  for (const game::Car& car : c.cars) c.carById.Add(car.ID, &car);
  game::UserV5 user;
  user.inventory = {3000, 2000};
  struct Case {
    int wanted, chosen;
  };
  // Vehicle 1 exists but is not owned, so the choice falls to 2: the first owned one in garage
  // order, although the inventory lists 3000 first. Ids that do not exist, 99999 and -1, end the
  // same way.
  for (Case k : {Case{3, 3}, Case{2, 2}, Case{1, 2}, Case{99999, 2}, Case{-1, 2}}) EXPECT_EQ(c.OwnedCarId(user, k.wanted), k.chosen) << k.wanted;
  user.inventory.clear();
  EXPECT_EQ(c.OwnedCarId(user, 99999), 1) << "a save owning nothing still drives the first vehicle";
}

}  // namespace
