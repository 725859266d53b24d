/*
 * Forwards the online code's interface calls to the GlobalUI layer. The layer is looked up at each
 * forwarded call instead of being kept, so no stale pointer is left when it is reset. Calls made
 * while there is no layer are dropped, not queued. Translation and language loading bypass the
 * layer and go to I18n and Statis.
 */
#include "game/online/GlobalUiAdapter.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"

namespace game::online {
namespace {
// The layer lives in the persistent scene; before it exists (or after a reset) there is nothing to show.
GlobalUI* Layer() { return GlobalUI::In(engine::World::Get().context()); }
}  // namespace

void GlobalUiAdapter::ShowNetLoad(const std::string& text, bool withBackground) {
  if (auto* ui = Layer()) ui->ShowNetLoad(text, withBackground);
}
void GlobalUiAdapter::HideNetLoad() {
  if (auto* ui = Layer()) ui->HideNetLoad();
}
void GlobalUiAdapter::ShowSmallNetLoad() {
  if (auto* ui = Layer()) ui->ShowSmallNetLoad();
}
void GlobalUiAdapter::HideSmallNetLoad() {
  if (auto* ui = Layer()) ui->HideSmallNetLoad();
}
void GlobalUiAdapter::ShowLoading() {
  if (auto* ui = Layer()) ui->ShowLoading();
}
void GlobalUiAdapter::HideLoading() {
  if (auto* ui = Layer()) ui->HideLoading();
}
void GlobalUiAdapter::ShowToast(const std::string& text) {
  if (auto* ui = Layer()) ui->ShowToast(text);
}

void GlobalUiAdapter::ShowConnectPrompt(const std::string& text, const GameData& offered, std::function<void()> yes,
                                        std::function<void()> no) {
  // Without a layer neither yes nor no ever runs, so a caller must not depend on getting an
  // answer.
  if (auto* ui = Layer()) ui->ShowConnectPrompt(text, offered, std::move(yes), std::move(no));
}

void GlobalUiAdapter::ShowGiftPopup(const std::vector<InboxItemItem>& items) {
  if (auto* ui = Layer()) ui->ShowGiftPopup(items);
}

void GlobalUiAdapter::ShowRetryPopup(const std::string& text, std::function<void()> retry,
                                     std::function<void()> offline, const std::string& offlineText) {
  GlobalUI* ui = Layer();
  if (!ui) return;
  // Whether an offline action was given decides the popup's form: with one it has two choices,
  // without one only the retry. An empty offlineText selects the default caption, as for a refused
  // registration; the failed migration passes its own.
  if (offline) {
    ui->ShowPopup(text, {}, GlobalUI::kOk, true, std::move(retry), I18n::Fields["ui.retry"], std::move(offline),
                  offlineText.empty() ? I18n::Fields["ui.play_offline"] : offlineText);
  } else {
    ui->ShowPopup(text, std::move(retry), I18n::Fields["ui.retry"]);
  }
}

std::string GlobalUiAdapter::Translate(const std::string& key) { return I18n::Fields[key]; }

void GlobalUiAdapter::LoadLanguage(const std::string& lang) {
  // LoadLanguage takes no argument, so the choice has to be in Statis::Lang before the call.
  Statis::Lang = lang;
  I18n::LoadLanguage();
}

}  // namespace game::online
