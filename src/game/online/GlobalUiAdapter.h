#pragma once
#include "game/online/OnlineUi.h"

namespace game::online {

// The online screens' view of the real popup layer: every call goes to GlobalUI (when it exists)
// and translations come from the loaded language table.
class GlobalUiAdapter : public OnlineUi {
 public:
  void ShowNetLoad(const std::string& text, bool withBackground) override;
  void HideNetLoad() override;
  void ShowSmallNetLoad() override;
  void HideSmallNetLoad() override;
  void ShowLoading() override;
  void HideLoading() override;
  void ShowToast(const std::string& text) override;
  void ShowConnectPrompt(const std::string& text, const GameData& offered, std::function<void()> yes,
                         std::function<void()> no) override;
  void ShowGiftPopup(const std::vector<InboxItemItem>& items) override;
  void ShowRetryPopup(const std::string& text, std::function<void()> retry, std::function<void()> offline,
                      const std::string& offlineText = "") override;
  std::string Translate(const std::string& key) override;
  void LoadLanguage(const std::string& lang) override;
};

}  // namespace game::online
