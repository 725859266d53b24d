// A save the game had to move aside is never a silent loss: the player reads, in their language,
// which file did not read and where it now lies, and the notice waits for an open popup to close.
#include <gtest/gtest.h>

#include <fstream>

#include "UiFixture.h"
#include "engine/GameObject.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/SaveNotices.h"

namespace {

class SaveNoticesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game::Files::TakeSetAsideNotices();
    ui = &game::GlobalUI::Create();
    ui->gameObject().AddComponent<game::SaveNotices>();
    world.RunFrames(1);
  }
  // A save that does not open under the key, replaced by a save: the old file goes aside.
  void SaveOverAnUnreadableFile() {
    std::ofstream(game::Files::PathOf("Data_1bff4.dat")) << "not a save";
    game::GameData data;
    data.user.uuid = "dev-1";
    ASSERT_TRUE(game::Files::SecureSave("Data_1bff4.dat", data, "dev-1"));
  }
  bool PopupOpen() const { return ui->parts().windowPopup->activeSelf(); }

  game::GlobalUI* ui = nullptr;
};

TEST_F(SaveNoticesTest, TheSetAsideFileAndWhereItIsAreShownInThePlayersLanguage) {
  struct Case {
    const char* lang;
    const char* words;
  };
  for (Case c : {Case{"en", "could not be read"}, Case{"id", "tidak dapat dibaca"}}) {
    SCOPED_TRACE(c.lang);
    game::Statis::Lang = c.lang;
    game::I18n::LoadLanguage();
    SaveOverAnUnreadableFile();
    world.RunFrames(1);
    ASSERT_TRUE(PopupOpen());
    const std::string& text = ui->parts().textPopup->text;
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
    EXPECT_NE(text.find("Data_1bff4.dat"), std::string::npos) << text;
    std::string keptAt = game::Files::PathOf(std::string("Data_1bff4.dat.unreadable"));
    if (std::string(c.lang) == "id") keptAt += ".2";  // the second file set aside takes the next name
    EXPECT_NE(text.find(keptAt), std::string::npos) << text;
    EXPECT_EQ(text.find("{path}"), std::string::npos);
    ui->HidePopup();
    world.RunFrames(2);
    EXPECT_FALSE(PopupOpen()) << "each notice shows once";
  }
}

TEST_F(SaveNoticesTest, ANoticeWaitsForTheOpenPopupAndKeepsItsButtons) {
  ui->HideLoading();
  world.RunSeconds(2.1f);
  int answered = 0;
  ui->ShowPopup("Retry?", {}, "OK", true, [&] { ++answered; }, "Yes");
  SaveOverAnUnreadableFile();
  world.RunFrames(3);
  EXPECT_EQ(ui->parts().textPopup->text, "Retry?");
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  EXPECT_EQ(answered, 1);
  world.RunFrames(1);
  ASSERT_TRUE(PopupOpen());
  EXPECT_NE(ui->parts().textPopup->text.find("Data_1bff4.dat.unreadable"), std::string::npos);
}

}  // namespace
