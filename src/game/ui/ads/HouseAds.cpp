/*
 * Keeps one world's ad settings, flags and request counts, and decides which ad requests fill. A
 * load enters through Request, which takes the unit's next number, compares a hash of unit and
 * number with the fill rate, and leaves the answer with the host until the latency has passed.
 */
#include "game/ui/ads/HouseAds.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/Context.h"
#include "engine/World.h"
#include "game/ui/ads/HouseAdHost.h"

namespace game::ads {
namespace {
// What one world's house ads have set and counted.
struct HouseAdsState {
  // Empty until set or first asked for, which is how settings() knows that it still has to load
  // them.
  std::optional<platform::ads::AdSettings> settings;
  std::map<std::string, std::uint64_t> counts;  // requests asked so far, per unit
  bool raiseOnMainThread = false;
  bool initialized = false;
  HouseAds::RequestConfiguration config;
};

HouseAdsState& State() { return engine::World::Get().context().Get<HouseAdsState>(); }
std::optional<platform::ads::AdSettings>& Current() { return State().settings; }
std::map<std::string, std::uint64_t>& Counts() { return State().counts; }

// A uniform number in [0, 1) that depends only on the unit and the request's number.
double Draw(const std::string& unitId, std::uint64_t n) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (unsigned char c : unitId) mix(c);
  mix(':');
  // Shifting the bytes out lowest first keeps the result independent of the machine's byte order.
  for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(n >> (8 * i)));
  h ^= h >> 33;  // FNV's low bits are weak; fold the high ones in
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  // The top 53 bits fit a double exactly, so dividing by 2^53 can never round up to 1.
  return static_cast<double>(h >> 11) / 9007199254740992.0;
}
}  // namespace

void HouseAds::SetRaiseAdEventsOnMainThread(bool on) { State().raiseOnMainThread = on; }
bool HouseAds::raiseAdEventsOnMainThread() { return State().raiseOnMainThread; }
bool HouseAds::initialized() { return State().initialized; }
void HouseAds::SetRequestConfiguration(RequestConfiguration config) { State().config = std::move(config); }
const HouseAds::RequestConfiguration& HouseAds::requestConfiguration() { return State().config; }

void HouseAds::Initialize(std::function<void()> onComplete) {
  HouseAdHost::Get().After(0.0f, [onComplete = std::move(onComplete)] {
    State().initialized = true;
    if (onComplete) onComplete();
  });
}

const platform::ads::AdSettings& HouseAds::settings() {
  if (!Current()) Current() = platform::ads::AdSettings::Load();
  return *Current();
}

void HouseAds::SetSettings(platform::ads::AdSettings settings) { Current() = std::move(settings); }

// This also clears the flags and the request configuration, and ends the life of a reference got
// from settings().
void HouseAds::Reset() { State() = HouseAdsState{}; }

bool HouseAds::NextRequestFills(const std::string& unitId) {
  // Counted before the shortcuts below, so a request uses up its number even when the rate alone
  // settles it. A unit's first request is number 0.
  std::uint64_t n = Counts()[unitId]++;
  double fill = settings().fill;
  if (fill >= 1.0) return true;
  if (fill <= 0.0) return false;
  // With a fill of 0.25, a draw of 0.2 fills and a draw of 0.25 does not.
  return Draw(unitId, n) < fill;
}

void HouseAds::Request(const std::string& unitId, std::function<void(bool)> onAnswer) {
  // Decided when asked, not when answered, so changing the settings during the wait does not alter
  // this result.
  bool filled = NextRequestFills(unitId);
  HouseAdHost::Get().After(settings().loadLatencySeconds,
                           [filled, onAnswer = std::move(onAnswer)] { onAnswer(filled); });
}

}  // namespace game::ads
