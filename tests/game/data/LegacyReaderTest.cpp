/*
 * Tests the reader for older binary records, which turns bytes into a game::User or a
 * game::CustomData, or throws FormatFailure. The first tests decode fixture files and compare the
 * fields. The later ones cut, overwrite or hand-build the bytes to show that bad input ends in
 * that one exception, quickly and without a crash. The last test takes the route through
 * Files::LoadData, from a file in the data folder to a finished record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/testing/TestWorld.h"
#include "game/data/save/CustomDataV5.h"
#include "game/data/save/Files.h"
#include "game/data/save/LegacyReader.h"

namespace {

using game::FormatFailure;
using game::LegacyReader;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(LEGACY_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // A missing or misnamed fixture reads as empty, so the check names it here instead of leaving a
  // confusing failure in the reader.
  EXPECT_FALSE(s.str().empty()) << name;
  return s.str();
}

TEST(LegacyReader, ReadsUserWithListShorterThanItsCapacity) {
  game::User u = LegacyReader::ReadUser(Fixture("user_basic.bin"));
  EXPECT_EQ(u.ID, 7);
  EXPECT_EQ(u.Tag, "0421");
  EXPECT_EQ(u.Avatar, 3);
  EXPECT_EQ(u.Username, "Budi");
  EXPECT_EQ(u.Money, 12500.5f);
  EXPECT_EQ(u.Coin, 42.0f);
  EXPECT_EQ(u.Exp, 0.4f);
  EXPECT_EQ(u.OpenLevel, 5);
  EXPECT_EQ(u.Hash, "h4sh-abc");
  // The stored array is longer than the list. Only the first five entries count, and the unused
  // slots must not show up as items.
  EXPECT_EQ(u.Inventory, (std::vector<int>{1000, 1001, 1002, 1003, 2000}));
}

TEST(LegacyReader, ReadsEmptyAndNullListsAndNullStrings) {
  game::User empty = LegacyReader::ReadUser(Fixture("user_empty_list.bin"));
  EXPECT_EQ(empty.ID, 12);
  EXPECT_TRUE(empty.Inventory.empty());
  EXPECT_EQ(empty.Hash, "");

  game::User none = LegacyReader::ReadUser(Fixture("user_null_list.bin"));
  EXPECT_EQ(none.ID, -1);
  // A null list and an empty one end up the same, just as a null string becomes an empty one, so
  // callers need no separate case.
  EXPECT_TRUE(none.Inventory.empty());
  EXPECT_EQ(none.Tag, "");
  EXPECT_EQ(none.Hash, "");
  EXPECT_EQ(none.Username, "nolist");
  EXPECT_EQ(none.Exp, 3.0f);
}

TEST(LegacyReader, ReadsNonAsciiSharedAndLongStrings) {
  game::User u = LegacyReader::ReadUser(Fixture("user_nonascii.bin"));
  EXPECT_EQ(u.Username, "Sopir Ñandú 日本語 🚌");
  EXPECT_EQ(u.Hash, std::string(200, 'x'));
  EXPECT_EQ(u.Money, 1e9f);
  EXPECT_EQ(u.Inventory, std::vector<int>{3000});

  // A text that occurs again is stored as a reference to its first occurrence, so each of the
  // three fields has to be resolved to the same string.
  game::User shared = LegacyReader::ReadUser(Fixture("user_shared_strings.bin"));
  EXPECT_EQ(shared.Tag, "same-text");
  EXPECT_EQ(shared.Username, "same-text");
  EXPECT_EQ(shared.Hash, "same-text");

  game::User longHash = LegacyReader::ReadUser(Fixture("user_long_hash.bin"));
  // String lengths are stored seven bits to a byte. Two bytes reach 16383, so 20000 needs a third,
  // while the 200 characters above need two.
  EXPECT_EQ(longHash.Hash, std::string(20000, 'h'));
  EXPECT_EQ(longHash.OpenLevel, 3);
}

TEST(LegacyReader, ReadsCustomData) {
  game::CustomData c = LegacyReader::ReadCustomData(Fixture("customdata_basic.bin"));
  EXPECT_EQ(c.RouteFrom, "Terminal");
  EXPECT_EQ(c.RouteTo, "Pasar Baru");
  EXPECT_EQ(c.NumberPlate, "B 1024 MB");
  EXPECT_EQ(c.MainColor, "#F2C14E");
  EXPECT_EQ(c.Color2, "#F2C14E");
  EXPECT_EQ(c.Color3, "#1E5AA8");
  EXPECT_TRUE(c.UseRearSticker);
  EXPECT_EQ(c.RearStickerFile, "sticker.png");
  EXPECT_FALSE(c.UseCustomLivery);
  EXPECT_EQ(c.LiveryFile, "");

  game::CustomData custom = LegacyReader::ReadCustomData(Fixture("customdata_custom.bin"));
  EXPECT_TRUE(custom.UseCustomLivery);
  EXPECT_FALSE(custom.UseRearSticker);
  EXPECT_EQ(custom.LiveryFile, "livery-3.png");
  EXPECT_EQ(custom.RouteTo, "Kampung Rambutan");

  game::CustomDataV5 v5;
  // The vehicle id comes from the argument, and the fields checked below are taken over from the
  // old record.
  v5.FromOld(2, c);
  EXPECT_EQ(v5.carId, 2);
  EXPECT_EQ(v5.routeFrom, c.RouteFrom);
  EXPECT_EQ(v5.routeTo, c.RouteTo);
  EXPECT_EQ(v5.numberPlate, c.NumberPlate);
  EXPECT_EQ(v5.mainColor, c.MainColor);
  EXPECT_EQ(v5.color2, c.Color2);
  EXPECT_EQ(v5.color3, c.Color3);
  EXPECT_TRUE(v5.useRearSticker);
  EXPECT_EQ(v5.rearStickerFile, c.RearStickerFile);
  EXPECT_FALSE(v5.useCustomLivery);
  EXPECT_EQ(v5.liveryFile, c.LiveryFile);
}

TEST(LegacyReader, IllFormedUtf8BecomesReplacementCharacters) {
  std::string bytes = Fixture("user_basic.bin");
  auto at = bytes.find("Budi");
  ASSERT_NE(at, std::string::npos);
  // Swaps one byte for another, so the length in front of the string stays right and only the text
  // is ill-formed.
  bytes[at + 1] = '\xFF';
  game::User u = LegacyReader::ReadUser(bytes);
  // EF BF BD is the replacement character U+FFFD in UTF-8. The literal is split because a hex
  // escape takes in every hex digit that follows, and the "d" is one.
  EXPECT_EQ(u.Username, "B\xEF\xBF\xBD" "di");
  EXPECT_NO_THROW(LegacyReader::Dump(bytes).dump()) << "the record holds only valid text";
}

TEST(LegacyReader, WrongRecordKindIsAFormatFailure) {
  EXPECT_THROW(LegacyReader::ReadCustomData(Fixture("user_basic.bin")), FormatFailure);
  EXPECT_THROW(LegacyReader::ReadUser(Fixture("customdata_basic.bin")), FormatFailure);
  auto dump = LegacyReader::Dump(Fixture("user_basic.bin"));
  // Dump accepts either kind of record and names it in its first member, while the typed readers
  // insist on their own kind.
  EXPECT_EQ(dump.begin().key(), "class");
  EXPECT_EQ(dump["class"], "User");
  EXPECT_EQ(dump["ID"], 7);
  EXPECT_EQ(LegacyReader::Dump(Fixture("customdata_basic.bin"))["class"], "CustomData");
}

TEST(LegacyReader, EveryTruncationIsAFormatFailure) {
  for (const char* name : {"user_basic.bin", "user_shared_strings.bin", "customdata_basic.bin"}) {
    std::string bytes = Fixture(name);
    // Stops one short of the full length, because the whole file is the one prefix that is valid.
    for (size_t n = 0; n < bytes.size(); ++n)
      EXPECT_THROW(LegacyReader::Dump(std::string_view(bytes).substr(0, n)), FormatFailure) << name << " cut at " << n;
  }
}

TEST(LegacyReader, HostileInputsFailQuickly) {
  // The length 17 is given explicitly because the bytes contain zeros; without it the string would
  // end at the first one and be empty.
  auto header = std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  // Writes the lowest byte first, so 99 becomes 63 00 00 00 in hex. Building from a list of
  // characters keeps the zeros.
  auto i32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  // Length bytes such as "\x03" stand apart from the text "abc" because the escape would otherwise
  // swallow the letters as hex digits.
  const std::string cases[] = {
      "",
      "garbage",
      header,                                             // no end
      header + "\x0b",                                    // no root object
      header + "\x11" + i32(1) + i32(0x7fffffff) + "\x0e" + i32(0x7fffffff) + "\x0b",  // huge null run
      header + "\x0f" + i32(1) + i32(0x7fffffff) + "\x08",                              // array past the end
      header + "\x06" + i32(1) + "\xff\xff\xff\xff\x0f",                              // 5-byte length too big
      header + "\x06" + i32(1) + "\xff\xff\xff\xff\xff\x01",                          // 6-byte length prefix
      header + "\x06" + i32(1) + "\x03" + "abc" + "\x06" + i32(1) + "\x01" + "d" + "\x0b",  // id used twice
      header + "\x01" + i32(1) + i32(99) + "\x0b",                                      // unknown metadata
      header + "\x05" + i32(1) + "\x04User" + i32(0x7ffffff0),                         // member count past the end
      header + "\x09" + i32(1) + "\x0b",                                                // reference at top level
  };
  for (const auto& c : cases) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(LegacyReader::ReadUser(c), FormatFailure) << testing::PrintToString(c);
    // Some cases claim 0x7fffffff elements, over two billion. A reader that allocated or looped by
    // such a count before checking it would be far too slow.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
  // Deeply nested inline objects.
  std::string deep = header;
  // Each round opens an object whose single member is the next object, and none is ever finished.
  // The ids run from 10 to 209 without a repeat, since a repeated id would be refused for its own
  // sake.
  for (int i = 0; i < 200; ++i) deep += "\x05" + i32(10 + i) + "\x01N" + i32(1) + "\x01N" + "\x04" + "\x01X" + i32(2) + i32(2);
  EXPECT_THROW(LegacyReader::ReadUser(deep), FormatFailure);
}

TEST(LegacyReader, RandomMutationsNeverCrash) {
  std::string base = Fixture("user_basic.bin");
  // The fixed seed makes each run try the same 3000 mutations, so a failure can be repeated.
  std::mt19937 rng(1234);
  for (int i = 0; i < 3000; ++i) {
    std::string m = base;
    int edits = 1 + static_cast<int>(rng() % 4);
    // Overwrites one to four bytes, and the length stays the same.
    for (int e = 0; e < edits; ++e) m[rng() % m.size()] = static_cast<char>(rng());
    try {
      // No exception is required, since a changed digit or letter can still be a valid record. Any
      // type other than FormatFailure escapes the catch and fails the test.
      LegacyReader::Dump(m);
    } catch (const FormatFailure&) {
    }
  }
}

TEST(LegacyReader, LoadDataReadsFromTheDataFolder) {
  engine::testing::TestWorld world;
  // A missing file gives null; a file that is there but does not parse throws, as the last line
  // shows.
  EXPECT_EQ(game::Files::LoadData<game::User>("27fe900d3d2e230ea0dc055c1699c417"), nullptr);
  game::Files::WriteFileContent("27fe900d3d2e230ea0dc055c1699c417", Fixture("user_basic.bin"));
  auto user = game::Files::LoadData<game::User>("27fe900d3d2e230ea0dc055c1699c417");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->Username, "Budi");
  game::Files::WriteFileContent("9d1951af2e84fdaa1dc7cf25b9e97c0d.1", "broken");
  EXPECT_THROW(game::Files::LoadData<game::CustomData>("9d1951af2e84fdaa1dc7cf25b9e97c0d.1"), FormatFailure);
}

}  // namespace
