#include "HudFixture.h"

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/StopPrompt.h"
#include "game/ui/I18n.h"

namespace {

const char* kPanel = "CanvasHUD/windowFinish/panel";

glm::vec4 Bounds(engine::GameObject& go) { return engine::RectTransform::Of(go).ComputeRect().ScreenBounds(); }

// The finish window sums the drive up: its income, the target and whether it was met, and the
// riders who paid; the advert's bonus shows in it once paid.
TEST_F(HudTest, FinishWindowSumsUpIncomeTargetAndRidersCarried) {
  game::GameplayData data;
  data.Money = 4500;
  data.IncomeTarget = 4000;
  ui->SetData(data);
  for (int i = 0; i < 3; ++i) ui->ShowOngkos(1500);
  ui->ShowWindowFinish();
  EXPECT_EQ(TextOf(std::string(kPanel) + "/textIncome"), "Income this drive: 4,500");
  EXPECT_EQ(TextOf(std::string(kPanel) + "/textTarget"), "Target: 4,000 - reached");
  EXPECT_EQ(TextOf(std::string(kPanel) + "/textRiders"), "Passengers carried: 3");
  data.Money = 6750;
  ui->SetData(data);
  EXPECT_EQ(TextOf(std::string(kPanel) + "/textIncome"), "Income this drive: 6,750");

  // An income under the target says so.
  data.Money = 100;
  ui->SetData(data);
  EXPECT_EQ(TextOf(std::string(kPanel) + "/textTarget"), "Target: 4,000 - not reached");
}

TEST_F(HudTest, FinishSummaryFitsAboveTheButtonsOnScreenAt720pAnd1080p) {
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    SCOPED_TRACE(size.x);
    engine::Screen::SetSize(size.x, size.y);
    ui->ShowWindowFinish();
    world.RunFrames(1);
    glm::vec4 panel = Bounds(*world.Find(kPanel));
    EXPECT_GE(panel.y, 0.0f);
    EXPECT_LE(panel.w, size.y);
    float lowestLine = panel.w;
    for (const char* line : {"title", "textIncome", "textTarget", "textRiders"})
      lowestLine = std::min(lowestLine, Bounds(*world.Find(std::string(kPanel) + "/" + line)).y);
    for (const char* button : {"btnNextLevel", "btnX2", "btnExit"})
      EXPECT_LE(Bounds(*world.Find(std::string("CanvasHUD/windowFinish/") + button)).w, lowestLine) << button;
  }
  engine::Screen::SetSize(1920, 1080);
}

}  // namespace

namespace {

// A language switch in the middle of a drive reaches the words that were on show: the stop
// prompt and its distance, the tutorial's hint and the finish window's summary.
TEST_F(HudTest, WordsOnShowTakeALiveLanguageSwitch) {
  auto& prompt = game::StopPrompt::Build(world.Find("CanvasHUD")->transform());
  prompt.Show(game::StopGuide::Advice::TooFast, game::StopGuide::Kind::Rider);
  prompt.ShowDistance(120.0f);
  world.Find("CanvasHUD/CanvasTutorial/step1")->SetActive(true);
  ui->ShowWindowFinish();
  world.RunFrames(1);
  const std::string hint = "CanvasHUD/CanvasTutorial/step1/text";
  ASSERT_EQ(TextOf(hint), game::I18n::Fields["tutorial.engine.touch"]);

  ASSERT_TRUE(game::I18n::SwitchLanguage("id"));
  EXPECT_EQ(TextOf("CanvasHUD/StopPrompt/plate/textStop"), "Berhenti di sini");
  EXPECT_EQ(prompt.reasonText(), game::I18n::Fields["stop.too_fast"]);
  EXPECT_EQ(prompt.distanceText(), "Halte berikut  120 m");
  EXPECT_EQ(TextOf(hint), game::I18n::Fields["tutorial.engine.touch"]);
  EXPECT_EQ(TextOf(std::string(kPanel) + "/textTarget").rfind(game::I18n::Fields["finish.target"] + ":", 0), 0u)
      << TextOf(std::string(kPanel) + "/textTarget");
}

}  // namespace
