#pragma once
// The common ground of the online tests: a fresh engine home, a scripted server as the account
// and email-ID server, and a popup layer that records what the game showed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "engine/testing/TestWorld.h"
#include "game/data/save/GameData.h"
#include "game/online/OnlineUi.h"

namespace online_test {

struct Prompt {
  std::string text;
  game::GameData offered;
  std::function<void()> yes;
  std::function<void()> no;
};

struct RetryPopup {
  std::string text;
  std::function<void()> retry;
  std::function<void()> offline;
  std::string offlineText;
};

class RecordingUi final : public game::online::OnlineUi {
 public:
  std::vector<std::string> toasts;
  std::vector<std::string> netLoads;
  int netLoadHides = 0;
  int smallShows = 0;
  int smallHides = 0;
  int loadingShows = 0;
  int loadingHides = 0;
  std::vector<Prompt> prompts;
  std::vector<RetryPopup> retries;
  std::vector<std::vector<game::InboxItemItem>> giftPopups;
  std::string language;

  void ShowNetLoad(const std::string& text, bool) override { netLoads.push_back(text); }
  void HideNetLoad() override { ++netLoadHides; }
  void ShowSmallNetLoad() override { ++smallShows; }
  void HideSmallNetLoad() override { ++smallHides; }
  void ShowLoading() override { ++loadingShows; }
  void HideLoading() override { ++loadingHides; }
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  void ShowConnectPrompt(const std::string& text, const game::GameData& offered, std::function<void()> yes,
                         std::function<void()> no) override {
    prompts.push_back({text, offered, std::move(yes), std::move(no)});
  }
  void ShowGiftPopup(const std::vector<game::InboxItemItem>& items) override { giftPopups.push_back(items); }
  void ShowRetryPopup(const std::string& text, std::function<void()> retry, std::function<void()> offline,
                      const std::string& offlineText = "Main offline") override {
    retries.push_back({text, std::move(retry), std::move(offline), offlineText});
  }
  std::string Translate(const std::string& key) override { return "[" + key + "]"; }
  void LoadLanguage(const std::string& lang) override { language = lang; }
};

class OnlineTest : public ::testing::Test {
 protected:
  OnlineTest();
  ~OnlineTest() override;

  // Runs frames until `condition` holds; false after `seconds` of real time. Frames run as fast
  // as they can, so game time passes much faster than the server's real time.
  bool RunUntil(const std::function<bool()>& condition, float seconds = 5.0f);
  // Runs frames until the server has seen `count` requests to `path`, then until they completed.
  bool WaitForRequests(const std::string& path, int count = 1, float seconds = 5.0f);

  // The save as stored under `uuid` (Prefs::UUID() when empty); nullopt when absent or unreadable.
  std::optional<game::GameData> StoredSave(const std::string& uuid = "");
  // A new-player record with the given identity, saved under it and made the device's.
  game::GameData SaveNewPlayer(const std::string& uuid);
  // Raw bytes of a file in the data folder ("" when absent).
  std::string RawFile(const std::string& name);
  // Names of the files in the data folder that were set aside as unreadable.
  std::vector<std::string> SetAsideFiles();

  engine::testing::TestWorld world;
  FakeServer server;
  std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
};

// A server record as JSON text, for answers that replace the local one.
std::string RecordJsonText(const game::GameData& data);
game::GameData ServerRecord(const std::string& uuid, float money, float coin, std::vector<int> inventory);

}  // namespace online_test
