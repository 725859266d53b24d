/*
 * Tests the language tables and what is built on them: parsing key=value text, loading the current
 * language with a fallback, comparing the two language files, formatting amounts and scanning
 * labels for untranslated words. Parser tests pass text in directly, while loader tests write
 * small files into a content folder under the test world's home. The current language and the
 * loaded table are static, so the fixtures that change them put them back in TearDown. A new
 * Statis::Lang takes effect once the table is reset or LoadLanguage runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nCheck.h"
#include "game/ui/I18nKeys.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/LanguageFile.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ShownTextCheck.h"
#include "game/ui/Statis.h"
#include "game/ui/VerbatimText.h"

using game::LanguageFile;

namespace {
std::map<std::string, std::string> AsMap(const LanguageFile::Result& r) {
  std::map<std::string, std::string> m;
  // Assignment would let a later entry silently replace an earlier one with the same key, so
  // repeated keys have to be checked through Result::duplicate, not through this map.
  for (const auto& e : r.entries) m[e.key] = e.value;
  return m;
}

// A content folder of the test's own, with the given language files.
class ContentDir {
 public:
  explicit ContentDir(const std::string& home) : dir_(home + "/content") { std::filesystem::create_directories(dir_ + "/i18n"); }
  void Write(const std::string& lang, const std::string& text) const {
    // Binary mode keeps "\r\n" and "\n" exactly as the test wrote them on every platform. The
    // temporary stream closes at the end of the statement, so the file is complete when Write
    // returns.
    std::ofstream(dir_ + "/i18n/" + lang + ".txt", std::ios::binary) << text;
  }
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
};

// Gives a file that lacks no required key, one key to a line in the order of Required(), so line
// numbers can be worked out from positions in that list. The prefix makes the values differ
// between languages.
std::string AllRequired(const std::string& prefix) {
  std::string text;
  for (const auto& k : game::I18nKeys::Required()) text += k + "=" + prefix + k + "\n";
  return text;
}
}  // namespace

// A line splits at its first '=', so "e==x=y" gives key "e" and value "=x=y". Spaces are kept on
// both sides and an empty key or value is allowed, while lines starting with '#' or lacking '='
// are dropped. A backslash followed by n becomes a line break, but a double backslash is no
// escape: two backslashes and n give one backslash and a line break, and "\x" stays as it is.
TEST(LanguageFile, LinesKeysAndValues) {
  auto r = LanguageFile::Parse(
      "a=1\r\n"
      "b=two\\nlines\n"
      "#c=comment\n"
      "no equals sign\n"
      "\n"
      " d = spaced \r\n"
      "e==x=y\n"
      "f=\n"
      "=empty key\n"
      "G=upper\n"
      "g=lower\n"
      "h=back\\\\n\\x\r\n"
      "last=no newline");
  EXPECT_FALSE(r.duplicate);
  auto m = AsMap(r);
  std::map<std::string, std::string> expected{
      {"a", "1"},        {"b", "two\nlines"}, {" d ", " spaced "}, {"e", "=x=y"},  {"f", ""},
      {"", "empty key"}, {"G", "upper"},      {"g", "lower"},      {"h", "back\\\n\\x"},
      {"last", "no newline"}};
  EXPECT_EQ(m, expected);
  EXPECT_EQ(r.entries[1].line, 2);
  EXPECT_EQ(r.entries.back().line, 13);
}

TEST(LanguageFile, DuplicateStopsAtItsLine) {
  auto r = LanguageFile::Parse("a=1\nb=2\na=3\nc=4\n");
  ASSERT_TRUE(r.duplicate);
  EXPECT_EQ(r.duplicate->key, "a");
  EXPECT_EQ(r.duplicate->line, 3);
  EXPECT_EQ(r.duplicate->firstLine, 1);
  // The first value of "a" is kept, and "c" is absent because nothing after the repeated key is
  // read.
  EXPECT_EQ(AsMap(r), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
}

TEST(LanguageFile, ByteOrderMarkIsNotPartOfTheFirstKey) {
  // If the mark stayed in the key, the file would look right in an editor but a lookup of "tips.1"
  // would fail. The "\xBF" escape ends here because 't' is no hex digit; a key starting with a to
  // f would be swallowed by it.
  auto m = AsMap(LanguageFile::Parse("\xEF\xBB\xBFtips.1=x\n"));
  EXPECT_EQ(m.count("tips.1"), 1u);
}

class I18nLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    game::I18n::Reset();
  }
  void TearDown() override {
    engine::Paths::SetContentPath("");
    // Some tests here write only id.txt and never set the language, so they rely on "id" being
    // current when they start.
    game::Statis::Lang = "id";
    game::I18n::Reset();
    engine::Log::SetCapture(false);
  }
  engine::testing::TestWorld world;
};

TEST_F(I18nLoad, LoadsTheCurrentLanguageOnFirstUse) {
  ContentDir content(world.home());
  content.Write("id", "route=Rute\n");
  content.Write("en", "route=Route\n");
  engine::Paths::SetContentPath(content.path());
  game::Statis::Lang = "id";
  // Nothing has called LoadLanguage yet; reading Fields is what loads the file.
  EXPECT_EQ(game::I18n::Fields["route"], "Rute");
  game::Statis::Lang = "en";
  EXPECT_EQ(game::I18n::Fields["route"], "Rute") << "loaded once per run";
  game::I18n::LoadLanguage();
  EXPECT_EQ(game::I18n::Fields["route"], "Route");
}

TEST_F(I18nLoad, UnknownOrOddLanguageFallsBackToEnglishQuietly) {
  ContentDir content(world.home());
  content.Write("en", "route=Route\n");
  // This file gives the odd names below something to hit: "../i18n/secret" joined to the i18n
  // folder would lead to it, and the value would then read "Leaked" and not "Route".
  content.Write("secret", "route=Leaked\n");
  engine::Paths::SetContentPath(content.path());
  for (const char* lang : {"fr", "", "../i18n/secret", "i18n/secret"}) {
    game::Statis::Lang = lang;
    game::I18n::LoadLanguage();
    EXPECT_EQ(game::I18n::Fields["route"], "Route") << lang;
  }
  // Falling back is normal behaviour, so it must leave no log entry. The next test covers the case
  // that does log.
  EXPECT_EQ(engine::Log::Captured(), "");
}

TEST_F(I18nLoad, NoFilesAtAllLogsAndLeavesTheTableEmpty) {
  ContentDir content(world.home());
  engine::Paths::SetContentPath(content.path());
  game::Statis::Lang = "fr";
  game::I18n::LoadLanguage();
  EXPECT_EQ(game::I18n::Fields.size(), 0u);
  // The message names the language asked for, not the English fallback, and the path in it is a
  // fixed form that differs from the content folder set above.
  EXPECT_NE(engine::Log::Captured().find("File not found for I18n: Assets/Resources/I18n/fr.txt"), std::string::npos);
}

TEST_F(I18nLoad, MissingKeyShowsTheKeyAndLogsOnce) {
  ContentDir content(world.home());
  content.Write("id", "route=Rute\n");
  engine::Paths::SetContentPath(content.path());
  // Two lookups on purpose: both return the key, but only the first may write to the log.
  EXPECT_EQ(game::I18n::Fields["mode.career"], "mode.career");
  EXPECT_EQ(game::I18n::Fields["mode.career"], "mode.career");
  std::string log = engine::Log::Captured();
  size_t first = log.find("mode.career");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("mode.career", first + 1), std::string::npos) << log;
  // Unlike operator[] of std::map, a failed lookup does not insert the key into the table.
  EXPECT_EQ(game::I18n::Fields.Find("mode.career"), nullptr);
}

TEST_F(I18nLoad, DuplicateKeepsTheLinesBeforeItAndSaysWhere) {
  ContentDir content(world.home());
  content.Write("id", "a=1\r\nb=2\r\na=3\r\nc=4\r\n");
  engine::Paths::SetContentPath(content.path());
  game::I18n::LoadLanguage();
  EXPECT_EQ(game::I18n::Fields["a"], "1");
  EXPECT_EQ(game::I18n::Fields["b"], "2");
  EXPECT_FALSE(game::I18n::Fields.ContainsKey("c"));
  EXPECT_NE(engine::Log::Captured().find("i18n/id.txt:3"), std::string::npos) << engine::Log::Captured();
}

TEST(I18nCheck, ShippedLanguageFilesPass) {
  std::vector<std::string> problems;
  EXPECT_TRUE(game::I18nCheck::Check(engine::Paths::ContentPath(), problems));
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(I18nCheck, ShippedFilesHoldTenDistinctTipsEach) {
  for (const char* lang : {"id", "en"}) {
    std::ifstream in(engine::Paths::ContentPath() + "/i18n/" + lang + ".txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto m = AsMap(LanguageFile::Parse(text));
    std::set<std::string> tips;
    for (int i = 1; i <= 10; ++i) {
      // This check has to come first, because m[...] would insert an empty entry for a missing
      // key. Ten is also the number of tips that GlobalUI holds.
      ASSERT_TRUE(m.count(game::I18nKeys::Tip(i))) << lang << " " << i;
      EXPECT_FALSE(m[game::I18nKeys::Tip(i)].empty());
      tips.insert(m[game::I18nKeys::Tip(i)]);
    }
    EXPECT_EQ(tips.size(), 10u) << lang;
  }
}

TEST(I18nCheck, ReportsMissingAndRepeatedKeysWithFileAndLine) {
  engine::testing::TestWorld world;
  ContentDir content(world.home());
  // With N required keys, "only.id" lands on line N+1 and the repeated "route" on line N+2.
  // Reading stops at the repeat, so "only.id" has to stand before it to be seen at all.
  content.Write("id", AllRequired("id ") + "only.id=x\n" + "route=again\n");
  content.Write("en", AllRequired("en ") + "only.en=y\n");
  std::vector<std::string> problems;
  EXPECT_FALSE(game::I18nCheck::Check(content.path(), problems));
  const auto& required = game::I18nKeys::Required();
  int requiredLines = static_cast<int>(required.size());
  // Position in the list plus 1 is the line number in the generated file. This needs "route" to be
  // a required key; otherwise the line added above would not be a repeat.
  int routeLine = static_cast<int>(std::find(required.begin(), required.end(), "route") - required.begin()) + 1;
  std::string id = content.path() + "/i18n/id.txt";
  std::string en = content.path() + "/i18n/en.txt";
  // The order matters, since whole lists are compared: the repeated key first, then keys the
  // English file lacks, then keys the Indonesian file lacks.
  std::vector<std::string> expected{
      id + ":" + std::to_string(requiredLines + 2) + ": key \"route\" is already given on line " +
          std::to_string(routeLine) + " (the game stops reading the file here)",
      id + ":" + std::to_string(requiredLines + 1) + ": key \"only.id\" is missing from " + en,
      en + ":" + std::to_string(requiredLines + 1) + ": key \"only.en\" is missing from " + id,
  };
  EXPECT_EQ(problems, expected);

  problems.clear();
  content.Write("id", "tips.1=x\n");
  std::filesystem::remove(en);
  EXPECT_FALSE(game::I18nCheck::Check(content.path(), problems));
  EXPECT_EQ(problems.front(), en + ":1: cannot be read");
  EXPECT_EQ(problems[1], id + ":1: key \"tips.2\" is looked up by the game but not given");
}

// Halves round away from zero (2.5 gives 3, -2.5 gives -3), and rounding comes before grouping, so
// 999.5 becomes "1,000". A small negative that rounds to zero loses its sign: -0.4 gives "0". The
// value 1e15 does not fit a 32-bit integer.
TEST(NumberFormat, GroupsWholeAmounts) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {999, "999"},         {1500, "1,500"},           {1234567, "1,234,567"},
               {2.5, "3"},        {-2.5, "-3"},         {-0.4, "0"},               {-1500, "-1,500"},
               {999.5, "1,000"},  {16777216, "16,777,216"}, {1e15, "1,000,000,000,000,000"}};
  for (const Case& c : cases) EXPECT_EQ(game::NumberFormat::N0(c.value), c.text) << c.value;
}

namespace {
// Labels of a made-up window under the shipped language files, scanned in one language.
class ShownTexts : public ::testing::Test {
 protected:
  void TearDown() override {
    game::Statis::Lang = "id";
    game::I18n::Reset();
  }
  // Labels hang under root, which is why problems name them "Window/" plus the name. The returned
  // reference lets a test change the text between scans.
  engine::Text& Label(const std::string& name, const std::string& text) {
    auto& label = engine::GameObject::Create(name, &root->transform()).AddComponent<engine::Text>();
    label.text = text;
    return label;
  }
  std::vector<std::string> Scan(const std::string& lang) {
    game::Statis::Lang = lang;
    // Setting the language alone would leave the old table in use; after the reset, the next
    // lookup loads the file for lang.
    game::I18n::Reset();
    std::vector<std::string> problems;
    game::ShownTextCheck::Scan(lang, problems);
    return problems;
  }
  engine::testing::TestWorld world;
  // Declared after world because members are initialized in order, and the object needs a world to
  // be created in.
  engine::GameObject* root = &engine::GameObject::Create("Window");
};
}  // namespace

TEST_F(ShownTexts, ATextTypedIntoTheCodeFailsInTheLanguageItIsNotIn) {
  Label("typed", "Belum ada pesan.");
  // A text the code joined from translations and numbers, in the language of the scan.
  engine::Text& joined = Label("joined", "");
  EXPECT_TRUE(Scan("id").empty()) << "the Indonesian text is the Indonesian file's own";
  std::vector<std::string> problems = Scan("en");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "en: Window/typed: \"Belum ada pesan.\" is not from the language files");
  // Built after the English scan, so Fields returns English words here. The one problem still
  // counted below is the "typed" label.
  joined.text = game::I18n::Fields["route"] + " 3 - " + game::I18n::Fields["mode.career"];
  EXPECT_EQ(Scan("en").size(), 1u) << "\"" << joined.text << "\" is made of English words";
}

TEST_F(ShownTexts, AScanOfWhatShowsLeavesHiddenLabelsOut) {
  // This is the one test in the fixture that asks what shows, and the one that gives the window a
  // canvas and a rectangle.
  root->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(*root);
  Label("hidden", "Belum ada pesan.").gameObject().SetActive(false);
  Label("shown", "Gangguan jaringan.");
  game::Statis::Lang = "en";
  game::I18n::Reset();
  std::vector<std::string> all, shown;
  game::ShownTextCheck::Scan("en", all);
  game::ShownTextCheck::Scan("en", shown, true);
  EXPECT_EQ(all.size(), 2u) << "a hidden label counts as built";
  ASSERT_EQ(shown.size(), 1u) << "after a language switch a hidden window's words are set when it opens";
  EXPECT_NE(shown[0].find("Window/shown"), std::string::npos) << shown[0];
}

TEST_F(ShownTexts, KeysVerbatimLabelsFieldsAndBareNumbersPass) {
  engine::Text& bound = Label("bound", "stale words");
  // The label passes because its key is in the files; the stale text it holds at the moment is not
  // judged.
  bound.gameObject().AddComponent<game::I18nTextTranslator>("lobby.start");
  Label("name", "Budi").gameObject().AddComponent<game::VerbatimText>("the player's name");
  Label("money", "1,999 / 12:30");
  auto& fieldGo = engine::GameObject::Create("field", &root->transform());
  auto& field = fieldGo.AddComponent<engine::InputField>();
  auto& typed = engine::GameObject::Create("text", &fieldGo.transform()).AddComponent<engine::Text>();
  typed.text = "KODE-1";
  // This link marks the label as the field's own text. What a player types cannot come from the
  // language files, so it is left out of the scan.
  field.textComponent = &typed;
  EXPECT_TRUE(Scan("en").empty());
  // A key the files lack is no key at all; and a word is not hollowed out by a short one inside it.
  Label("unbound", "stale words").gameObject().AddComponent<game::I18nTextTranslator>("no.such.key");
  Label("word", "Kesalahan");
  // The labels from the first half are still in the world, so a count of two also means that they
  // pass in Indonesian.
  EXPECT_EQ(Scan("id").size(), 2u);
}
