/*
 * Runs CheckPrefabs on the shipped content folder and on small catalogs written to the test
 * world's home, checking both its result and the problems it lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PrefabKit.h"

namespace prefabtest {
namespace {

using PrefabContentCheckTest = PrefabFixture;

TEST_F(PrefabContentCheckTest, TheShippedCatalogNamesOnlyTemplatesTheGameBuilds) {
  std::vector<std::string> problems;
  EXPECT_TRUE(scenes::CheckPrefabs(engine::Paths::ContentPath(), problems));
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PrefabContentCheckTest, AnUnknownTemplateIsReportedWithItsLine) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(world.home()) / "content";
  fs::create_directories(dir);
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

}  // namespace
}  // namespace prefabtest
