/*
 * Runs the content checks on the shipped catalog and bus designs and on deliberately broken ones.
 * The checks and the design reader add their findings to a list of problems passed in by the
 * caller, and the tests look there for the file, the line and the fault. Because that list is only
 * added to, a test clears it or takes a new one before the next call. Broken catalogs are written
 * under the test world's home, while broken designs are parsed straight from strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PrefabKit.h"
#include "scenes/prefabs/BusDesignFile.h"

namespace prefabtest {
namespace {

using PrefabContentCheckTest = PrefabFixture;

TEST_F(PrefabContentCheckTest, TheShippedCatalogNamesOnlyTemplatesTheGameBuilds) {
  std::vector<std::string> problems;
  EXPECT_TRUE(scenes::CheckPrefabs(engine::Paths::ContentPath(), problems));
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not reached
  // on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PrefabContentCheckTest, AnUnknownTemplateIsReportedWithItsLine) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(world.home()) / "content";
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // check opens it. The unknown template stands on the fifth line of the text, which is where the
  // ":5:" below comes from; the view template is a known one and must add no second problem.
  std::ofstream(dir / "catalog.json")
      << "{\n  \"cars\": [\n    {\"ID\": 1,\n     \"TemplateView\": \"minibus-1-view\",\n"
         "     \"TemplateDrive\": \"minibus-9-drive\"}\n  ]\n}\n";
  std::vector<std::string> problems;
  EXPECT_FALSE(scenes::CheckPrefabs(dir.string(), problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("catalog.json:5:"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("minibus-9-drive"), std::string::npos);

  // A catalog that does not read is left to the catalog's own check.
  std::ofstream(dir / "catalog.json") << "{ not json";
  problems.clear();
  EXPECT_TRUE(scenes::CheckPrefabs(dir.string(), problems));
}

TEST_F(PrefabContentCheckTest, TheShippedBusDesignsReadWholeOnePerCatalogVehicle) {
  std::vector<std::string> problems;
  EXPECT_TRUE(scenes::CheckBusDesigns(engine::Paths::ContentPath(), problems)) << problems.front();
  auto designs = scenes::prefabs::BusDesignFile::Load(engine::Paths::ContentPath(), problems);
  // Ends the test if a design is missing, since the fixed indices below would run past the end.
  // Index 3 is the design for vehicle 4.
  ASSERT_EQ(designs.size(), 4u);
  const scenes::prefabs::BusDesign& coach = designs[3];
  EXPECT_EQ(coach.carId, 4);
  EXPECT_EQ(coach.style, scenes::prefabs::BusDesign::Style::Coach);
  EXPECT_FLOAT_EQ(coach.tuning.engineTorque, 205);
  EXPECT_FLOAT_EQ(coach.tuning.gearShiftTime, vehicle::CarControllerInfo{}.gearShiftTime) << "left out: the default";
  EXPECT_EQ(designs[2].raisedRoof, 0.42f);
  EXPECT_EQ(designs[0].raisedRoof, 0.0f);
}

// Each bad design is named with its line and left out; the good ones still read.
TEST_F(PrefabContentCheckTest, ABadBusDesignIsNamedWithItsLineAndLeftOut) {
  // One bus to a line, so a problem's line says which bus it is about.
  std::string good =
      R"({"carId": 1, "templateDrive": "d1", "templateView": "v1", "style": "long", "length": 5.3, "width": 1.85,
    "height": 2.1, "floorHeight": 0.5, "noseLength": 0.78, "bonnetHeight": 1.12, "windscreenRake": 0.55,
    "beltHeight": 1.25, "roofRadius": 0.2, "wheelbase": 3.05, "track": 1.56, "wheelRadius": 0.35,
    "axleOffset": 0.15, "seatRows": 4, "seatsPerRow": 3, "capacity": 10, "mass": 1700, "downForce": 21,
    "hornPitch": 1.0, "paint": [[1, 0, 0], [1, 1, 1, 1], [0, 0, 0]], "tuning": {"topSpeed": 86},
    "engineSound": {"firingHz": 40, "rumble": 0.5, "idlePitch": 0.8, "maxPitch": 2.4}})";
  std::erase(good, '\n');
  // Returns a changed copy and leaves `good` as it is. Only the first match is replaced, and
  // `from` must occur exactly as written, spaces included: otherwise find returns npos and replace
  // throws std::out_of_range.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string bus;
    std::string message;
  };
  // Each entry breaks one thing in the good bus. Some limits depend on several values: 4 rows of 3
  // seats make 12, so a capacity of 13 is too many, and a wheelbase of 5.0 with two wheel radii of
  // 0.35 needs 5.7 in a body 5.3 long.
  const Case cases[] = {
      {with(R"("length": 5.3)", R"("length": -5.3)"), R"("length" is -5.3, outside 2 … 15)"},
      {with(R"("mass": 1700, )", ""), R"("mass" is missing)"},
      {with(R"("style": "long")", R"("style": "bus")"), R"("style" is "bus")"},
      {with(R"("capacity": 10)", R"("capacity": 13)"), R"("capacity" 13 is more than the 12 seats)"},
      {with("[1, 0, 0]", "[1, 0]"), "a colour is [r, g, b]"},
      {with(R"("topSpeed": 86)", R"("topSpeeed": 86)"), R"(unknown tuning key "topSpeeed")"},
      {with(R"("seatRows": 4)", R"("seatRows": 4.5)"), R"("seatRows" must be a whole number)"},
      {with(R"("wheelbase": 3.05)", R"("wheelbase": 5.0)"), "do not fit in the body's length"},
      {with(R"("hornPitch": 1.0)", R"("hornPitch": 1.0, "horn": 2)"), R"(unknown key "horn")"},
      {with(R"("firingHz": 40)", R"("firingHz": 40.5)"), R"("firingHz" must be a whole number of hertz, 10 … 120)"},
      {with(R"("rumble": 0.5)", R"("rumble": 5)"), R"("rumble" is 5, outside 0 … 2)"},
      {with(R"("maxPitch": 2.4)", R"("maxPitch": 0.5)"), R"("maxPitch" must not be below "idlePitch")"},
      {with(R"("rumble": 0.5)", R"("rumbel": 0.5)"), R"(unknown engineSound key "rumbel")"},
      {with(R"({"firingHz": 40, "rumble": 0.5, "idlePitch": 0.8, "maxPitch": 2.4})", "3"),
       R"("engineSound" must be an object)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string text = "{\"buses\": [\n" + with(R"("carId": 1)", R"("carId": 2)") + ",\n" + c.bus + "\n]}";
    std::vector<std::string> problems;
    auto designs = scenes::prefabs::BusDesignFile::Parse(text, "buses.json", problems);
    // One mistake must give exactly one problem. With "rumbel", for instance, the unknown key is
    // reported but the absent "rumble" must not be reported as well.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find("buses.json:3: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    ASSERT_EQ(designs.size(), 1u) << "the good bus still reads";
    EXPECT_EQ(designs[0].carId, 2);
  }

  std::vector<std::string> problems;
  // The same bus twice: one design stays and the repeated id is reported.
  EXPECT_EQ(scenes::prefabs::BusDesignFile::Parse("{\"buses\": [" + good + ", " + good + "]}", "b", problems).size(), 1u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("a second design for vehicle id 1"), std::string::npos);
  problems.clear();
  // Unlike the catalog check above, which passes over text that is not JSON, the design reader
  // reports it and returns no designs.
  EXPECT_TRUE(scenes::prefabs::BusDesignFile::Parse("{ not json", "b", problems).empty());
  EXPECT_NE(problems.at(0).find("not valid JSON"), std::string::npos);
  problems.clear();
  // Nothing in this test has written a design file under the world's home, so loading from there
  // shows what a missing file gives: no designs and one message to find.
  EXPECT_TRUE(scenes::prefabs::BusDesignFile::Load(world.home(), problems).empty());
  EXPECT_NE(problems.at(0).find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace prefabtest
