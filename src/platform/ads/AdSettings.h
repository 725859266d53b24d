#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

// How the house ads behave, from the "ads" object of content/settings.json: the ad unit ids the
// game asks for, the test devices registered with the SDK, how long a load takes and how often
// one fills. Every member has a default, so a missing file or member still gives working ads.
struct AdSettings {
  std::string bannerUnitId = "house-banner";
  std::string interstitialUnitId = "house-interstitial";
  std::array<std::string, 3> rewardedUnitIds{"house-rewarded-0", "house-rewarded-1", "house-rewarded-2"};
  std::vector<std::string> testDeviceIds;
  float loadLatencySeconds = 1.0f;  // real time from a load request to its answer
  // Chance that a request fills: 1 for "always", 0 for "never", else the given probability.
  double fill = 1.0;
  float interstitialCloseAfterSeconds = 3.0f;  // the close button appears after this
  float rewardedEarnAfterSeconds = 5.0f;       // watching this long earns the reward
  // Players of a desktop game do not expect ads between screens or a banner over the menus, so
  // the desktop build shows them only when these are on; the browser build always shows them.
  bool interstitialsOnDesktop = false;
  bool bannersOnDesktop = false;

#ifdef __EMSCRIPTEN__
  static constexpr bool kBrowserBuild = true;
#else
  static constexpr bool kBrowserBuild = false;
#endif
  bool InterstitialsShown(bool browserBuild = kBrowserBuild) const { return browserBuild || interstitialsOnDesktop; }
  bool BannersShown(bool browserBuild = kBrowserBuild) const { return browserBuild || bannersOnDesktop; }

  // Reads the text of settings.json; members that are absent keep their defaults, members that
  // are wrong keep them too and are described in `problems` ("ads.fill: ...").
  static AdSettings FromJson(std::string_view settingsJson, std::vector<std::string>& problems);
  // From the content folder's settings.json; problems go to the engine log.
  static AdSettings Load();
};

}  // namespace platform::ads
