#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"

namespace game::ads {

// The house ads' shared state: the stand-in for an advertising SDK, whose ads the game draws
// itself, as no SDK exists on this platform; loads answer after the configured latency and fill
// by a fixed rule (the n-th request of a unit fills or not the same way on every run), so
// headless runs repeat exactly. The state belongs to the running world (held in its context):
// a world reset starts as a fresh process does.
class HouseAds {
 public:
  using RequestConfiguration = platform::ads::AdService::RequestConfiguration;

  // Every event of this stand-in already arrives on the main thread; the switch is kept so the
  // game's start-up reads as it does with a real SDK.
  static void SetRaiseAdEventsOnMainThread(bool on);
  static bool raiseAdEventsOnMainThread();
  // Completes in a later frame.
  static void Initialize(std::function<void()> onComplete);
  static bool initialized();
  static void SetRequestConfiguration(RequestConfiguration config);
  static const RequestConfiguration& requestConfiguration();

  // The ads settings, read from the content folder on first use.
  static const platform::ads::AdSettings& settings();
  static void SetSettings(platform::ads::AdSettings settings);
  // A fresh process: settings read again on next use, request counts back to zero.
  static void Reset();

  // Whether the next request for `unitId` fills (counts the request).
  static bool NextRequestFills(const std::string& unitId);
  // Answers a load after the latency: `onAnswer(filled)` runs on the main thread.
  static void Request(const std::string& unitId, std::function<void(bool filled)> onAnswer);
};

}  // namespace game::ads
