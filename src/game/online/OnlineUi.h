#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "game/data/save/GameData.h"
#include "game/data/save/InboxItemItem.h"

namespace game::online {

// The part of the global popup layer the online screens use: overlays, toasts, the prompts of an
// account switch and a stuck start-up, the reward popup and translations. Online code talks to
// this seam rather than to the layer itself, so its flows run and are checked in scenes without
// the layer's widgets; the game installs the adapter to the real layer at start-up.
class OnlineUi {
 public:
  virtual ~OnlineUi() = default;

  virtual void ShowNetLoad(const std::string& text, bool withBackground) = 0;
  virtual void HideNetLoad() = 0;
  virtual void ShowSmallNetLoad() = 0;
  virtual void HideSmallNetLoad() = 0;
  virtual void ShowLoading() = 0;
  virtual void HideLoading() = 0;
  virtual void ShowToast(const std::string& text) = 0;
  // The offered account's name, coins and money under `text`, with a yes and a no button.
  virtual void ShowConnectPrompt(const std::string& text, const GameData& offered, std::function<void()> yes,
                                 std::function<void()> no) = 0;
  virtual void ShowGiftPopup(const std::vector<InboxItemItem>& items) = 0;
  // A message with a retry button and, when `offline` is given, a second button (labelled
  // `offlineText`) to go on without what failed.
  virtual void ShowRetryPopup(const std::string& text, std::function<void()> retry, std::function<void()> offline,
                              const std::string& offlineText = "Main offline") = 0;
  virtual std::string Translate(const std::string& key) = 0;
  virtual void LoadLanguage(const std::string& lang) = 0;

  // The layer installed in `ctx`; without one, a stand-in that writes what it would show to the
  // engine log.
  static OnlineUi& In(engine::Context& ctx);
  static void Install(engine::Context& ctx, std::shared_ptr<OnlineUi> ui);
};

}  // namespace game::online
