/*
 * Checks the conversion between the save records and JSON text. RecordJson::Write and Read are the
 * direct way, while ToJson, Parse and FromJson go through a JSON tree; many tests send the same
 * input both ways and require equal results. Sample() supplies a filled record, and Outcome()
 * turns one read into a string that can be compared. Other tests fix single rules: member order,
 * number ranges, skipped unknown members, the nesting limit, and FormatFailure for broken text.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "game/data/RecordJson.h"
#include "game/data/save/GameData.h"
#include "game/data/save/InboxData.h"

namespace {

using game::FormatFailure;
using game::GameData;
using game::RecordJson;

// Includes quotes inside a text, a bar in the hash and a float, 0.4, with no exact binary form.
// useRearSticker and the two file names stay unset, so their defaults are covered as well.
GameData Sample() {
  GameData d;
  d.user.id = 42;
  d.user.uuid = "5f0c1c9e-0000-4000-8000-000000000001";
  d.user.tag = "0815";
  d.user.avatar = 1;
  d.user.username = "u4242";
  d.user.money = 1500.5f;
  d.user.coin = 3;
  d.user.exp = 0.4f;
  d.user.openLevel = 2;
  d.user.hash = "c2VydmVyLWhhc2g=|opaque";
  d.user.inventory = {1000, 1001, 1002, 1003};
  game::CustomDataV5 c;
  c.carId = 1;
  c.routeFrom = "Terminal";
  c.routeTo = "Pasar \"Baru\"";
  c.numberPlate = "B 1024 MB";
  c.mainColor = "#F2C14E";
  c.color2 = "#FFFFFF";
  c.color3 = "#1E5AA8";
  c.useCustomLivery = true;
  d.customDataList.cutomDatas.push_back(c);
  return d;
}

TEST(RecordJson, WritesDeclaredOrderCompactWithShortestFloats) {
  // A whole float keeps its fraction (3.0), which sets it apart from an int. 0.4f is written with
  // the fewest digits that give the same float back, not as its double value 0.4000000059604645.
  // Members left at their defaults are written too.
  EXPECT_EQ(RecordJson::Write(Sample()),
            R"({"user":{"id":42,"uuid":"5f0c1c9e-0000-4000-8000-000000000001","tag":"0815","avatar":1,)"
            R"("username":"u4242","money":1500.5,"coin":3.0,"exp":0.4,"openLevel":2,"hash":"c2VydmVyLWhhc2g=|opaque",)"
            R"("inventory":[1000,1001,1002,1003]},"customDataList":{"cutomDatas":[{"carId":1,"routeFrom":"Terminal",)"
            R"("routeTo":"Pasar \"Baru\"","numberPlate":"B 1024 MB","mainColor":"#F2C14E","color2":"#FFFFFF",)"
            R"("color3":"#1E5AA8","useRearSticker":false,"rearStickerFile":"","useCustomLivery":true,"liveryFile":""}]}})");
}

TEST(RecordJson, RoundTripsEveryMember) {
  GameData d = Sample();
  auto back = RecordJson::Read<GameData>(RecordJson::Write(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
  EXPECT_EQ(back->user.hash, "c2VydmVyLWhhc2g=|opaque");
}

TEST(RecordJson, ReadsAnyOrderIgnoresUnknownKeepsDefaults) {
  // A null customDataList reads like an absent one and leaves the list empty. Members that the
  // text does not name keep the values of a new record.
  auto d = RecordJson::Read<GameData>(
      R"({"extra":[1,{"x":2}],"user":{"openLevel":7,"money":12,"unknown":"y","inventory":[5]},"customDataList":null})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->user.openLevel, 7);
  EXPECT_EQ(d->user.money, 12.0f);
  EXPECT_EQ(d->user.inventory, std::vector<int>{5});
  EXPECT_EQ(d->user.uuid, "");
  EXPECT_EQ(d->user.id, 0);
  EXPECT_TRUE(d->customDataList.cutomDatas.empty());
}

TEST(RecordJson, LiveriesOnlyUnderTheExactKey) {
  // The key the record knows is cutomDatas. The other spelling is skipped like any unknown member,
  // so its entries are dropped without a failure.
  auto d = RecordJson::Read<GameData>(R"({"customDataList":{"customDatas":[{"carId":2}]}})");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->customDataList.cutomDatas.empty());
  d = RecordJson::Read<GameData>(R"({"customDataList":{"cutomDatas":[{"carId":2}]}})");
  ASSERT_EQ(d->customDataList.cutomDatas.size(), 1u);
  EXPECT_EQ(d->customDataList.cutomDatas[0].carId, 2);
}

TEST(RecordJson, AcceptsAnyJsonNumber) {
  struct Case {
    const char* json;
    int id;
    float money;
  };
  // Ints lose their fraction (9.99 gives 9) and stop at the int limits (4294967296 gives
  // INT32_MAX). Floats stop at FLT_MAX, since JSON has no way to write infinity.
  // 3.4028235677973366e38 lies halfway between FLT_MAX and the next power of two, where ordinary
  // rounding to float would give infinity.
  const Case cases[] = {
      {R"({"id":5.0,"money":7})", 5, 7.0f},
      {R"({"id":-3,"money":0.1})", -3, 0.1f},
      {R"({"id":1e2,"money":1.5e3})", 100, 1500.0f},
      {R"({"id":9.99,"money":-0.0})", 9, 0.0f},
      {R"({"id":4294967296,"money":18446744073709551615})", INT32_MAX, 18446744073709551615.0f},
      {R"({"id":-9223372036854775808,"money":1e39})", INT32_MIN, FLT_MAX},
      {R"({"id":1e300,"money":-1e300})", INT32_MAX, -FLT_MAX},
      {R"({"id":-1e300,"money":3.4028235677973366e38})", INT32_MIN, FLT_MAX},
      {R"({"id":123456789012345678901234567890,"money":0.30000000000000004})", INT32_MAX, 0.3f},
  };
  for (const auto& c : cases) {
    auto u = RecordJson::Read<game::UserV5>(c.json);
    ASSERT_TRUE(u) << c.json;
    EXPECT_EQ(u->id, c.id) << c.json;
    // Float comparison treats -0.0 and 0.0 as equal, so the sign of a zero is not checked here.
    EXPECT_EQ(u->money, c.money) << c.json;
    // Whatever was read can be written and read again.
    EXPECT_EQ(*RecordJson::Read<game::UserV5>(RecordJson::Write(*u)), *u) << c.json;
  }
}

TEST(RecordJson, WrongTypesAndBrokenTextAreFormatFailures) {
  // Types are not converted: a quoted number, true for an int or 1 for a bool is refused, and so
  // is a root that is no object. The last three are a text cut short, a byte that is not valid
  // UTF-8 and an incomplete null.
  for (const char* bad : {R"({"user":{"money":"12"}})", R"({"user":{"id":true}})", R"({"user":{"inventory":{}}})",
                          R"({"user":{"inventory":["a"]}})", R"({"user":{"uuid":5}})", R"({"user":[]})",
                          R"({"customDataList":{"cutomDatas":[{"useRearSticker":1}]}})", R"([1,2])", R"("text")",
                          R"({"user":)", "{\"user\":{\"tag\":\"\xff\"}}", "nul"}) {
    EXPECT_THROW(RecordJson::Read<GameData>(bad), FormatFailure) << bad;
  }
  // The message carries the path of the bad value. Indexes start at 0, so the "x" after the 1 is
  // user.inventory[1].
  try {
    RecordJson::Read<GameData>(R"({"user":{"inventory":[1,"x"]}})");
    FAIL();
  } catch (const FormatFailure& e) {
    EXPECT_NE(std::string(e.what()).find("user.inventory[1]"), std::string::npos) << e.what();
  }
}

TEST(RecordJson, EmptyTextOrNullHoldsNoRecord) {
  // A null pointer means that there is no record, which differs from a record full of defaults.
  // The last text, a byte order mark followed by {}, gives the latter.
  EXPECT_EQ(RecordJson::Read<GameData>(""), nullptr);
  EXPECT_EQ(RecordJson::Read<GameData>("  \n"), nullptr);
  EXPECT_EQ(RecordJson::Read<GameData>("null"), nullptr);
  EXPECT_TRUE(RecordJson::Read<GameData>("\xEF\xBB\xBF{}"));
}

TEST(RecordJson, InvalidUtf8InAFieldStillWrites) {
  game::UserV5 u;
  // 0xFF never occurs in UTF-8. The writer puts U+FFFD, three bytes, in its place, so the text can
  // be read back although the original byte is lost.
  u.username = "bad\xff";
  std::string json = RecordJson::Write(u);
  auto back = RecordJson::Read<game::UserV5>(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->username, "bad\xEF\xBF\xBD");
}

TEST(RecordJson, InboxRecordsKeepTheirMembers) {
  game::InboxData inbox;
  game::InboxItemData m;
  m.id = 9;
  m.type = "promo";
  m.ids = "https://example.invalid|Open";
  m.items.push_back({1001, "coin", 2.5f, 0});
  inbox.inboxes.push_back(m);
  std::string json = RecordJson::Write(inbox);
  // The order is that of the record and not of the assignments above: ids comes before type,
  // though it was set later. Unset members such as date and from appear with their defaults.
  EXPECT_EQ(json,
            R"({"inboxes":[{"id":9,"ids":"https://example.invalid|Open","type":"promo","date":0,"from":"","title":"",)"
            R"("message":"","items":[{"id":1001,"type":"coin","floatVal":2.5,"intVal":0}],"hasItem":false,"read":false,)"
            R"("itemTaken":false}]})");
  EXPECT_EQ(*RecordJson::Read<game::InboxData>(json), inbox);
}

}  // namespace

namespace {

TEST(RecordJson, DirectWriterMatchesTheTreeDump) {
  game::GameData d = Sample();
  // Mixes control characters with and without a short escape, the quote, backslash and slash,
  // 0x7f, and UTF-8 characters of two, three and four bytes. Both writers must escape the same
  // ones in the same form.
  d.user.username = std::string("ctl\x01\x1f\t\n\r\b\f \"q\" \\ / \x7f é 日本 🚌");
  d.user.money = 16777216.0f;
  d.user.coin = 1e-7f;
  d.user.exp = -123.456f;
  d.user.inventory = {INT32_MIN, -1, 0, INT32_MAX};
  // Runs from the smallest normal float to the largest, where two writers could easily differ in
  // digits or exponent form.
  for (float f : {0.1f, 1e20f, 3.4028235e38f, 1.17549435e-38f, 7.0f}) {
    d.user.money = f;
    EXPECT_EQ(RecordJson::Write(d), RecordJson::ToJson(d).dump()) << f;
  }
  // Invalid UTF-8 of every kind still gives JSON that reads back.
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x9A", "a\xFF" "b"}) {
    // The texts are, in order: a lone continuation byte, two overlong forms, an encoded surrogate,
    // a code point past U+10FFFF, a sequence cut short and a stray 0xFF between letters.
    d.user.username = bad;
    auto back = RecordJson::Read<game::GameData>(RecordJson::Write(d));
    ASSERT_TRUE(back) << testing::PrintToString(std::string(bad));
    EXPECT_NE(back->user.username.find("\xEF\xBF\xBD"), std::string::npos);
  }
}

}  // namespace

namespace {

// The record reader reads straight from the text; the JSON tree reader is the reference. Both must
// agree on every text: the same record, or both a format failure.
std::string Outcome(std::string_view text, bool streaming) {
  // The record is returned in its written form, so a mismatch shows as readable text. A written
  // record begins with a brace, so the two fixed phrases cannot be mistaken for one.
  try {
    std::shared_ptr<GameData> r;
    if (streaming) {
      r = RecordJson::Read<GameData>(text);
    } else {
      game::JsonIn j = RecordJson::Parse(text);
      // A JSON null must leave r empty, to match the null pointer that Read returns for it.
      if (!j.is_null()) {
        r = std::make_shared<GameData>();
        RecordJson::FromJson(j, *r);
      }
    }
    return r ? RecordJson::Write(*r) : "no record";
  } catch (const FormatFailure&) {
    return "format failure";
  }
}

TEST(RecordJson, StreamingReaderAgreesWithTheTreeReader) {
  // The table asks only that both readers agree; it does not say which texts are accepted. The two
  // strings built with a length hold NUL bytes, which a plain literal would end at: the 20 covers
  // a record of 17 characters, two NULs and the j after them.
  const std::vector<std::string> cases = {
      R"({"user":{"money":-0,"coin":1e400}})",
      R"({"user":{"money":1e39,"coin":-1e39,"openLevel":1e300,"id":-9223372036854775808}})",
      R"({"user":{"id":18446744073709551616,"avatar":-9223372036854775809,"openLevel":2.9,"tag":"\ud83d\ude8c\u00e9\/"}})",
      R"({"user":{"username":"\ud83d"}})",
      R"({"user":{"username":"\udc00"}})",
      R"({"user":{"username":"a\u0000b","uuid":"tab	in"}})",
      R"({"user":{"inventory":[1,null,2.5,-3]},"customDataList":{"cutomDatas":[null,{"carId":2}]}})",
      R"({"user":{"inventory":[1,]}})",
      R"({"user":{"inventory":[01]}})",
      R"({"user":{"money":.5}})",
      R"({"user":{"money":1.}})",
      R"({"user":{"money":+1}})",
      R"({"user":{"useless":[[[{"a":[]}]],{}],"id":3}})",
      R"({"user":{"id":3}} x)",
      R"({"user":{"id":3},})",
      R"({"user":{"id":3}"customDataList":null})",
      R"({"user":{"id":3,"id":4}})",
      R"({"user":{"id":"3"}})",
      R"({"user":[]})",
      R"([])",
      "\xEF\xBB\xBF{\"user\":{\"id\":5}}",
      "  null  ",
      std::string("{\"user\":{\"id\":5}}\0\0junk", 20),
      std::string("{\"user\":{\"tag\":\"a\0b\"}}", 23),
      "nul",
      "{\"user\":{\"username\":\"\xC3\x28\"}}",
      "{\"user\":{\"username\":\"\xE6\x97\xA5\xE6\x9C\xAC\"}}",
      // A member named twice: only its last place counts, whatever came before it.
      R"({"user":{"money":1,"coin":2},"user":{"exp":3}})",
      R"({"user":{"money":1},"user":null})",
      R"({"user":{"id":"three","id":3}})",
      R"({"user":{"id":3,"id":"three"}})",
      R"({"user":5,"user":{"id":3}})",
      R"({"user":{"id":3},"user":5})",
      R"({"user":{"inventory":[1,2]},"customDataList":{"cutomDatas":[{"carId":2,"carId":3,"numberPlate":"B"}]},"user":{"inventory":[4]}})",
      R"({"user":{"id":3},"user":{"id":4}} x)",
      R"({"user":{"id":3},"user":{"id":4},)",
      // Integers at the edge of the short form, and what only looks like one.
      R"({"user":{"id":999999999999999999,"avatar":-999999999999999999,"openLevel":1000000000000000000}})",
      R"({"user":{"id":-}})",
      R"({"user":{"id":-01}})",
      R"({"user":{"id":00}})",
      R"({"user":{"id":0e5,"avatar":-0,"openLevel":0}})",
      R"({"user":{"id":12e}})",
      R"({"user":{"id":12.}})",
      R"({"user":{"inventory":[7,-8,9E1,0,10]}})",
      // White space wherever the grammar allows it, and where it does not.
      "\t\n{ \"user\" :\r\n{ \"id\" : 3 , \"inventory\" : [ 1 , 2 ] } } ",
      R"({"user":{"id":3 4}})",
      R"({"user":{"id" "tag":"x"}})",
      R"({"user":{"tag":"x"  "id":1}})",
  };
  for (const auto& text : cases) EXPECT_EQ(Outcome(text, true), Outcome(text, false)) << text;

  // Damaged saves: every kind of byte edit of a real save, a few thousand times.
  std::string save = RecordJson::Write(Sample());
  // The fixed seed yields the same 3000 texts on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps at 32 bits, which is well defined.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  // Mostly characters with a meaning in JSON, so the edits strike structure, numbers, escapes and
  // literals. 0x80 and 0xC3 produce broken UTF-8.
  const std::string alphabet = "{}[]\",:0123456789.-+eEtrufalsn \\u\x80\xC3";
  for (int round = 0; round < 3000; ++round) {
    std::string text = save;
    int edits = 1 + next() % 3;
    for (int e = 0; e < edits; ++e) {
      size_t at = next() % text.size();
      char c = alphabet[next() % alphabet.size()];
      switch (next() % 3) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + static_cast<long>(at), c); break;
        // Asks for one to four characters. Near the end erase takes only what is left, and at is
        // below the size, so it does not throw.
        default: text.erase(at, 1 + next() % 4); break;
      }
      // The next edit computes next() % text.size(), which would divide by zero on an empty text.
      if (text.empty()) text = "{";
    }
    ASSERT_EQ(Outcome(text, true), Outcome(text, false)) << text;
  }
}

TEST(RecordJson, AMemberNamedTwiceKeepsOnlyItsLastValueInBothReaders) {
  for (bool streaming : {true, false}) {
    SCOPED_TRACE(streaming);
    // The second user object replaces the first as a whole and is not merged into it: money and
    // coin return to their defaults, and just exp is set.
    std::string merged = Outcome(R"({"user":{"money":1,"coin":2},"user":{"exp":3}})", streaming);
    auto expected = std::make_shared<GameData>();
    expected->user.exp = 3;
    EXPECT_EQ(merged, RecordJson::Write(*expected));
    // A value of the wrong type does no harm when a later one replaces it. With the two swapped,
    // as in the last check, the bad value is the one that counts and the read fails.
    std::string typed = Outcome(R"({"user":{"id":"three","id":7}})", streaming);
    expected->user.exp = 0;
    expected->user.id = 7;
    EXPECT_EQ(typed, RecordJson::Write(*expected));
    EXPECT_EQ(Outcome(R"({"user":{"id":7,"id":"three"}})", streaming), "format failure");
  }
}

TEST(RecordJson, NestingPastTheLimitIsAFormatFailureInEveryReader) {
  // The brackets sit under an unknown member, so depth has to be counted for skipped values as
  // well. A reader that recursed without a limit could run out of stack here.
  std::string deep = "{\"user\":{\"useless\":" + std::string(100000, '[') + std::string(100000, ']') + "}}";
  EXPECT_THROW(RecordJson::Read<GameData>(deep), FormatFailure);
  try {
    RecordJson::Parse(deep);
    ADD_FAILURE() << "a 100,000-deep text parsed";
  } catch (const FormatFailure& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos) << e.what();
  }
  // Just inside the limit still reads.
  int inside = RecordJson::kMaxDepth - 2;
  std::string fits = "{\"user\":{\"useless\":" + std::string(static_cast<size_t>(inside), '[') +
                     std::string(static_cast<size_t>(inside), ']') + ",\"id\":9}}";
  auto read = RecordJson::Read<GameData>(fits);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->user.id, 9);
  // One level more is refused, and in the same words, though no pass of its own looks for it.
  std::string over = "{\"user\":{\"useless\":" + std::string(static_cast<size_t>(inside + 1), '[') +
                     std::string(static_cast<size_t>(inside + 1), ']') + ",\"id\":9}}";
  try {
    RecordJson::Read<GameData>(over);
    ADD_FAILURE() << "one level past the limit read";
  } catch (const FormatFailure& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos) << e.what();
  }
}

TEST(RecordJson, MembersOutOfOrderEscapedOrUnknownReadAsInOrder) {
  // The texts below leave out members that hold their defaults in this record, such as
  // useRearSticker, and so must still compare equal to it.
  const game::CustomDataV5 first = Sample().customDataList.cutomDatas.at(0);
  game::CustomDataV5 secondId = first;
  secondId.carId = 2;
  // In the first text the escape 0063 stands for the letter c, so a name has to be decoded before
  // it can match carId.
  const std::pair<std::string, game::CustomDataV5> cases[] = {
      // Reversed, with an escaped name and an unknown member among them.
      {R"({"liveryFile":"","useCustomLivery":true,"later":[{"a":1}],"color3":"#1E5AA8","color2":"#FFFFFF",)"
       R"("mainColor":"#F2C14E","numberPlate":"B 1024 MB","routeTo":"Pasar \"Baru\"","routeFrom":"Terminal","\u0063arId":1})",
       first},
      // In order until one member comes late.
      {R"({"carId":1,"routeTo":"Pasar \"Baru\"","numberPlate":"B 1024 MB","mainColor":"#F2C14E","color2":"#FFFFFF",)"
       R"("color3":"#1E5AA8","useCustomLivery":true,"routeFrom":"Terminal"})",
       first},
      // A member named again after the rest: its last value counts.
      {R"({"carId":1,"routeFrom":"Terminal","routeTo":"Pasar \"Baru\"","numberPlate":"B 1024 MB","mainColor":"#F2C14E",)"
       R"("color2":"#FFFFFF","color3":"#1E5AA8","useCustomLivery":true,"carId":2})",
       secondId},
  };
  for (const auto& [text, expected] : cases) {
    auto read = RecordJson::Read<game::CustomDataV5>(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, expected) << text;
    game::CustomDataV5 tree;
    // The tree reader gets the same text, so these rules are shown to hold for both ways of
    // reading.
    RecordJson::FromJson(RecordJson::Parse(text), tree);
    EXPECT_EQ(tree, expected) << text;
  }
}

}  // namespace

namespace {

// The writer and the reader take plain characters eight at a time; whatever ends a run must be
// found at every place within those eight.
TEST(RecordJson, ASpecialCharacterAtAnyPlaceOfAStringWritesAndReadsAsTheTreeDoes) {
  for (const char* special :
       {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x9A\x8C"}) {
    // With 19 plain characters around it, the special one moves through offsets 0 to 19. That
    // reaches every place of an eight-byte block at least twice, as well as the very start and end
    // of the string.
    for (size_t at = 0; at < 20; ++at) {
      game::UserV5 u;
      u.username = std::string(at, 'a') + special + std::string(19 - at, 'b');
      std::string text = RecordJson::Write(u);
      ASSERT_EQ(text, RecordJson::ToJson(u).dump()) << at << " " << special;
      auto back = RecordJson::Read<game::UserV5>(text);
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(back->username, u.username) << text;
    }
  }
  // Escapes as other writers may put them, at every place.
  for (const char* escape : {"\\/", "\\u00e9", "\\ud83d\\ude8c", "\\t", "\\\"", "\\\\"}) {
    for (size_t at = 0; at < 20; ++at) {
      // The text is built by hand because the escapes must reach the reader as they stand. In the
      // pair d83d and de8c, two escapes make one character, U+1F68C, so they have to be decoded
      // together.
      std::string text = R"({"username":")" + std::string(at, 'a') + escape + std::string(19 - at, 'b') + R"("})";
      game::UserV5 tree;
      RecordJson::FromJson(RecordJson::Parse(text), tree);
      auto direct = RecordJson::Read<game::UserV5>(text);
      ASSERT_TRUE(direct) << text;
      EXPECT_EQ(direct->username, tree.username) << text;
    }
  }
  // An invalid byte at any place is written as U+FFFD there.
  for (size_t at = 0; at < 20; ++at) {
    game::UserV5 u;
    u.username = std::string(at, 'a') + "\xFF" + std::string(19 - at, 'b');
    auto back = RecordJson::Read<game::UserV5>(RecordJson::Write(u));
    ASSERT_TRUE(back);
    // Only the bad byte changes and its neighbours keep their order. The name grows from 20 bytes
    // to 22, because U+FFFD takes three bytes in UTF-8.
    EXPECT_EQ(back->username, std::string(at, 'a') + "\xEF\xBF\xBD" + std::string(19 - at, 'b'));
  }
}

TEST(RecordJson, ARecordPastTheWritersFirstBufferIsWrittenWhole) {
  game::GameData d = Sample();
  // The products stay well inside int: the last is -5999 * 7919 = -47506081. Together these
  // numbers add more than 50,000 characters to the text.
  for (int i = 0; i < 6000; ++i) d.user.inventory.push_back(-i * 7919);
  std::string name;
  // Each group has 6 bytes and is written as 13: the quote and the backslash take two characters
  // each, and 0x01 takes a six-character escape. The 3000 groups therefore give 39000 characters,
  // with escapes falling wherever the buffer has to grow.
  for (int i = 0; i < 3000; ++i) name += "q\"\x01\xC3\xA9\\";
  d.user.username = name;
  std::string text = RecordJson::Write(d);
  // Makes sure that the text is really longer than 65536 characters; with a smaller record the
  // checks below could pass without any growth.
  EXPECT_GT(text.size(), 16384u * 4);
  EXPECT_EQ(text, RecordJson::ToJson(d).dump());
  auto back = RecordJson::Read<GameData>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

}  // namespace
