/*
 * Turns the "ads" object of settings.json into an AdSettings, starting from the defaults and
 * overwriting a field only once its value has passed the checks. FromJson hands simple members to
 * the small readers, which all append to one list of problems, and checks the lists and the fill
 * rate itself. A bad member adds a message and reading goes on with the next. Load supplies the
 * text and logs the messages as warnings.
 */
#include "platform/ads/AdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform::ads {
namespace {
using Json = nlohmann::json;

void ReadString(const Json& ads, const char* name, std::string& out, std::vector<std::string>& problems) {
  // This test has to come first, because operator[] on a const Json has undefined behaviour for a
  // missing key.
  if (!ads.contains(name)) return;
  const Json& v = ads[name];
  if (v.is_string() && !v.get<std::string>().empty())
    out = v.get<std::string>();
  else
    problems.push_back(std::string("ads.") + name + ": expected a non-empty text");
}

void ReadSwitch(const Json& ads, const char* name, bool& out, std::vector<std::string>& problems) {
  if (!ads.contains(name)) return;
  if (ads[name].is_boolean()) out = ads[name].get<bool>();
  else problems.push_back(std::string("ads.") + name + ": expected true or false");
}

void ReadSeconds(const Json& ads, const char* name, float& out, std::vector<std::string>& problems) {
  if (!ads.contains(name)) return;
  const Json& v = ads[name];
  // Both ends count: 0 and 3600 are stored, while 3601 keeps the default and adds a message.
  if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 && v.get<double>() <= 3600)
    out = v.get<float>();
  else
    problems.push_back(std::string("ads.") + name + ": expected seconds from 0 to 3600");
}
}  // namespace

AdSettings AdSettings::FromJson(std::string_view settingsJson, std::vector<std::string>& problems) {
  AdSettings s;
  if (!engine::JsonDepth::Within(settingsJson)) {
    problems.push_back("settings.json is " + engine::JsonDepth::Refusal());
    return s;
  }
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  Json root = Json::parse(settingsJson.begin(), settingsJson.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    problems.push_back("settings.json is not a JSON object");
    return s;
  }
  if (!root.contains("ads")) return s;
  const Json& ads = root["ads"];
  if (!ads.is_object()) {
    problems.push_back("ads: expected an object");
    return s;
  }
  ReadString(ads, "bannerUnitId", s.bannerUnitId, problems);
  ReadString(ads, "interstitialUnitId", s.interstitialUnitId, problems);
  if (ads.contains("rewardedUnitIds")) {
    const Json& ids = ads["rewardedUnitIds"];
    // All three ids are checked before the first is copied, so the array changes whole or not at
    // all: ["a", "", "c"] fails at index 1 and keeps the three defaults.
    bool ok = ids.is_array() && ids.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) ok = ids[i].is_string() && !ids[i].get<std::string>().empty();
    if (ok)
      for (size_t i = 0; i < 3; ++i) s.rewardedUnitIds[i] = ids[i].get<std::string>();
    else
      problems.push_back("ads.rewardedUnitIds: expected a list of three non-empty texts");
  }
  if (ads.contains("testDeviceIds")) {
    const Json& ids = ads["testDeviceIds"];
    // An empty list passes. The elements are checked first because the conversion below throws on
    // one that is not text.
    bool ok = ids.is_array();
    for (size_t i = 0; ok && i < ids.size(); ++i) ok = ids[i].is_string();
    if (ok)
      s.testDeviceIds = ids.get<std::vector<std::string>>();
    else
      problems.push_back("ads.testDeviceIds: expected a list of texts");
  }
  ReadSeconds(ads, "loadLatencySeconds", s.loadLatencySeconds, problems);
  ReadSeconds(ads, "interstitialCloseAfterSeconds", s.interstitialCloseAfterSeconds, problems);
  ReadSeconds(ads, "rewardedEarnAfterSeconds", s.rewardedEarnAfterSeconds, problems);
  ReadSwitch(ads, "interstitialsOnDesktop", s.interstitialsOnDesktop, problems);
  ReadSwitch(ads, "bannersOnDesktop", s.bannersOnDesktop, problems);
  if (ads.contains("fill")) {
    const Json& f = ads["fill"];
    // Comparing a number with text is just false, so 0.25 reaches the range test and is stored,
    // while 1.5 ends in the message.
    if (f == "always")
      s.fill = 1.0;
    else if (f == "never")
      s.fill = 0.0;
    else if (f.is_number() && f.get<double>() >= 0 && f.get<double>() <= 1)
      s.fill = f.get<double>();
    else
      problems.push_back("ads.fill: expected \"always\", \"never\" or a probability from 0 to 1");
  }
  return s;
}

AdSettings AdSettings::Load() {
  auto text = engine::Resources::LoadText("settings.json");
  if (!text) return {};
  std::vector<std::string> problems;
  AdSettings s = FromJson(*text, problems);
  for (const auto& p : problems) engine::Log::Warning("settings.json: " + p + "; using the default");
  return s;
}

}  // namespace platform::ads
