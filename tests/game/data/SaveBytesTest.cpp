// The save's bytes are shared with the browser build and the desktop tool: the same record must
// give the same text and the same file as the writer that made the stored fixtures, and every
// file written before must still load.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "game/data/RecordJson.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/GameData.h"
#include "game/data/save/InboxData.h"

namespace {

using game::Crypt;
using game::GameData;
using game::RecordJson;

constexpr const char* kUuid = "0b5e7b0e-7a61-4f4e-9d3c-2f6f3c1d9a11";
// Written with an invalid byte, which every writer stores as U+FFFD.
constexpr const char* kBadName = "bus\xff" "driver\xC0\xAF";
constexpr const char* kBadNameAsWritten = "bus\xEF\xBF\xBD" "driver\xEF\xBF\xBD\xEF\xBF\xBD";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Fixture(const char* name) { return Slurp(std::string(SAVE_FIXTURES) + "/" + name); }

// Every kind of value the writer meets: escapes, multi-byte text, invalid bytes, the ends of
// both number types, empty and long lists.
GameData RichSave() {
  GameData d;
  d.user.id = std::numeric_limits<int>::min();
  d.user.uuid = kUuid;
  d.user.tag = "";
  d.user.avatar = std::numeric_limits<int>::max();
  d.user.username = kBadName;
  d.user.money = 16777216.0f;
  d.user.coin = 1.4e-45f;
  d.user.exp = -0.0f;
  d.user.openLevel = -1;
  d.user.hash = std::string("ctl\x01\x1f\t\n\r\b\f \"q\" \\ / \x7f \xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x8C", 35) +
                std::string(1, '\0') + "end";
  for (int i = 0; i < 120; ++i) d.user.inventory.push_back(i * 104729 - 6000000);
  const float colours[] = {0.1f, 1e20f, FLT_MAX, 1.17549435e-38f, 7.0f, 0.4f, 123456.789f, -3.25f};
  for (int i = 0; i < 12; ++i) {
    game::CustomDataV5 c;
    c.carId = i * 31;
    c.routeFrom = "Terminal Kota " + std::to_string(i);
    c.routeTo = i % 3 == 0 ? "Pasar \"Baru\"\\Lama" : "Bandara \xE2\x9C\x88 " + std::to_string(i * 7);
    c.numberPlate = "B " + std::to_string(1000 + i) + " MB";
    c.mainColor = "#F2C14E";
    c.color2 = std::to_string(colours[i % 8]);
    c.color3 = i % 4 == 0 ? "" : "#1E5AA8";
    c.useRearSticker = i % 2 == 0;
    c.rearStickerFile = "sticker-" + std::to_string(i) + ".png";
    c.useCustomLivery = i % 5 == 1;
    c.liveryFile = std::string(static_cast<size_t>(i * 3), 'x');
    d.customDataList.cutomDatas.push_back(c);
  }
  return d;
}

game::InboxData RichInbox() {
  game::InboxData inbox;
  const float amounts[] = {2.5f, 0.1f, 1e-7f, -FLT_MAX, 3.4028235e38f, 100.0f};
  for (int i = 0; i < 6; ++i) {
    game::InboxItemData m;
    m.id = i - 3;
    m.ids = "https://example.invalid/" + std::to_string(i) + "|Open";
    m.type = i % 2 ? "promo" : "gift";
    m.date = 1700000000 + i;
    m.from = "Dinas Perhubungan";
    m.title = "Hadiah \xF0\x9F\x8E\x81 #" + std::to_string(i);
    m.message = "Line one\nline \"two\"\ttabbed";
    for (int k = 0; k <= i % 3; ++k) m.items.push_back({1000 + k, k ? "coin" : "money", amounts[(i + k) % 6], k * -7});
    m.hasItem = !m.items.empty();
    m.read = i % 2 == 1;
    m.itemTaken = i == 4;
    inbox.inboxes.push_back(m);
  }
  return inbox;
}

TEST(SaveBytes, TheWriterGivesTheStoredBytesForRichRecords) {
  EXPECT_EQ(RecordJson::Write(RichSave()), Fixture("rich-save.json"));
  EXPECT_EQ(RecordJson::Write(RichInbox()), Fixture("rich-inbox.json"));
  // A value no JSON number can hold is written as null.
  GameData odd = RichSave();
  odd.user.money = std::numeric_limits<float>::infinity();
  odd.user.coin = std::nanf("");
  std::string text = RecordJson::Write(odd);
  EXPECT_NE(text.find(R"("money":null,"coin":null,)"), std::string::npos) << text;
}

TEST(SaveBytes, TheStoredFileLoadsAndTheSameRecordGivesTheSameFile) {
  std::string file = Fixture("rich-save.dat");
  std::string key = Crypt::KeyFor(kUuid);
  GameData expected = RichSave();
  expected.user.username = kBadNameAsWritten;
  auto back = RecordJson::Read<GameData>(Crypt::AesDecrypt(key, file));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, expected);
  EXPECT_EQ(Crypt::AesEncrypt(key, RecordJson::Write(RichSave())), file);
  EXPECT_EQ(Crypt::AesEncrypt(key, RecordJson::Write(*back)), file);

  auto inbox = RecordJson::Read<game::InboxData>(Fixture("rich-inbox.json"));
  ASSERT_TRUE(inbox);
  EXPECT_EQ(*inbox, RichInbox());
}

TEST(SaveBytes, EveryKeptSaveFileStillLoads) {
  // The fuzzer's seed files: a role byte, then the file text under the fuzzer's identifier.
  std::string seed = Slurp(std::string(FUZZ_CORPUS) + "/save/file-full");
  ASSERT_GT(seed.size(), 1u);
  auto back = RecordJson::Read<GameData>(Crypt::AesDecrypt(Crypt::KeyFor("fuzz-0000-4000-8000-identifier"), seed.substr(1)));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->user.uuid.empty());
}

}  // namespace
