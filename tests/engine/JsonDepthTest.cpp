// Nesting limits on JSON from outside: counted without parsing, and a prefs file nested far past
// the limit is just an unreadable file, not a crash at every start.
#include <gtest/gtest.h>

#include <string>

#include "engine/AtomicFile.h"
#include "engine/JsonDepth.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}
std::string NestedObject(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text += std::string(static_cast<size_t>(depth), '}');
  return text;
}
}  // namespace

TEST(JsonDepth, CountsObjectsAndListsButNotBracketsInStrings) {
  struct Case {
    std::string text;
    int limit;
    bool within;
  };
  const Case cases[] = {
      {"", 0, true},
      {"1", 0, true},
      {"[]", 0, false},
      {"[]", 1, true},
      {Nested(64), 64, true},
      {Nested(65), 64, false},
      {NestedObject(65), 64, false},
      {"[[],[],[]]", 2, true},                   // siblings do not add up
      {R"(["[[[[", "\"[[[["])", 1, true},        // brackets and escaped quotes inside strings
      {R"(["\\", [[]]])", 2, false},             // an escaped backslash ends its escape
      {"]]]]][[", 2, true},                      // junk is the parser's to refuse
      {std::string("[1]\0[[[[", 8), 1, true},   // the readers stop at a NUL byte
  };
  for (const Case& c : cases) EXPECT_EQ(JsonDepth::Within(c.text, c.limit), c.within) << c.text;
  EXPECT_TRUE(JsonDepth::Within(Nested(JsonDepth::kMax)));
  EXPECT_FALSE(JsonDepth::Within(Nested(JsonDepth::kMax + 1)));
}

TEST(JsonDepth, APrefsFileNestedAHundredThousandDeepIsSetAsideAndWritesBackFine) {
  engine::testing::TestWorld world;
  std::string path = Paths::ConfigPath() + "/prefs.json";
  std::string deep = "{\"lang\":\"en\",\"x\":" + NestedObject(100000) + "}";
  ASSERT_TRUE(AtomicFile::Write(path, deep));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("lang", "id"), "id");
  PlayerPrefs::SetInt("coins", 3);
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  auto kept = AtomicFile::Read(path + ".bad");
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, deep);
}
