#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"

namespace platform::ads {

// The advertising SDK's entry points. No SDK exists on this platform, so this layer stands in for
// one with "house ads" drawn by the engine UI; loads answer after the configured latency and fill
// by a fixed rule (the n-th request of a unit fills or not the same way on every run), so
// headless runs repeat exactly.
class MobileAds {
 public:
  struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
  };

  // Every event of this stand-in already arrives on the main thread; the switch is kept so the
  // game's start-up reads as it does with a real SDK.
  static void SetRaiseAdEventsOnMainThread(bool on) { raiseOnMainThread_ = on; }
  static bool raiseAdEventsOnMainThread() { return raiseOnMainThread_; }
  // Completes in a later frame.
  static void Initialize(std::function<void()> onComplete);
  static bool initialized() { return initialized_; }
  static void SetRequestConfiguration(RequestConfiguration config) { config_ = std::move(config); }
  static const RequestConfiguration& requestConfiguration() { return config_; }

  // The ads settings, read from the content folder on first use.
  static const AdSettings& settings();
  static void SetSettings(AdSettings settings);
  // A fresh process: settings read again on next use, request counts back to zero.
  static void Reset();

  // Whether the next request for `unitId` fills (counts the request).
  static bool NextRequestFills(const std::string& unitId);
  // Answers a load after the latency: `onAnswer(filled)` runs on the main thread.
  static void Request(const std::string& unitId, std::function<void(bool filled)> onAnswer);

 private:
  static inline bool raiseOnMainThread_ = false;
  static inline bool initialized_ = false;
  static inline RequestConfiguration config_;
};

}  // namespace platform::ads
