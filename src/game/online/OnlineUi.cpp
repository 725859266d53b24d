#include "game/online/OnlineUi.h"

#include "engine/Log.h"

namespace game::online {
namespace {

// Used before the game installs its popup layer (tools, early start-up): nothing to draw on, so
// messages go to the log and prompts keep the player's data as it is by answering "no".
class LogOnlyUi final : public OnlineUi {
 public:
  void ShowNetLoad(const std::string&, bool) override {}
  void HideNetLoad() override {}
  void ShowSmallNetLoad() override {}
  void HideSmallNetLoad() override {}
  void ShowLoading() override {}
  void HideLoading() override {}
  void ShowToast(const std::string& text) override { engine::Log::Info("toast: " + text); }
  void ShowConnectPrompt(const std::string& text, const GameData&, std::function<void()>,
                         std::function<void()> no) override {
    engine::Log::Info("prompt: " + text);
    if (no) no();
  }
  void ShowGiftPopup(const std::vector<InboxItemItem>& items) override {
    engine::Log::Info("reward popup with " + std::to_string(items.size()) + " items");
  }
  void ShowRetryPopup(const std::string& text, std::function<void()>, std::function<void()> offline,
                      const std::string& = "") override {
    engine::Log::Warning("start-up: " + text);
    if (offline) offline();
  }
  std::string Translate(const std::string& key) override { return key; }
  void LoadLanguage(const std::string&) override {}
};

}  // namespace

OnlineUi& OnlineUi::In(engine::Context& ctx) {
  if (OnlineUi* installed = ctx.Find<OnlineUi>()) return *installed;
  ctx.Set<OnlineUi>(std::make_shared<LogOnlyUi>());
  return *ctx.Find<OnlineUi>();
}

void OnlineUi::Install(engine::Context& ctx, std::shared_ptr<OnlineUi> ui) { ctx.Set<OnlineUi>(std::move(ui)); }

}  // namespace game::online
