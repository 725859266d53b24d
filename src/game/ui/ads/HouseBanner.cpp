/*
 * Draws a banner as a coloured strip with a tag and a message on the ads canvas, and decides when
 * it is visible. The constructor builds the strip inactive; LoadAd, Show and Hide then change
 * flags, and Refresh turns those flags into the strip's active state. A filled load makes it
 * visible without a call to Show, unless Hide came first. Destroy is final: later loads are
 * ignored and pending ones go unanswered.
 */
#include "game/ui/ads/HouseBanner.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReservedArea.h"
#include "engine/ui/Text.h"
#include "game/ui/Widgets.h"
#include "game/ui/ads/HouseAdHost.h"
#include "game/ui/ads/HouseAds.h"

namespace game::ads {
namespace {
using platform::ads::AdPosition;

// The point is in canvas fractions, with y growing upwards: TopRight gives {1, 1}.
glm::vec2 AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0.0f};
}
}  // namespace

HouseBanner::HouseBanner(std::string adUnitId, platform::ads::AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  Build();
}

HouseBanner::~HouseBanner() { Destroy(); }

engine::GameObject* HouseBanner::strip() const { return strip_.get(); }

void HouseBanner::Build() {
  auto& go = engine::GameObject::Create("Banner", &HouseAdHost::Get().canvasTransform());
  auto& rt = engine::RectTransform::Of(go);
  // One point serves as anchor and pivot, so the strip's own corner or edge meets the same place
  // on the canvas and the strip stays inside it.
  rt.anchorMin = rt.anchorMax = rt.pivot = AnchorOf(position_);
  // At 2 units per dp, a 320 by 50 banner takes 640 by 100 canvas units.
  rt.sizeDelta = {size_.width * kUnitsPerDp, size_.height * kUnitsPerDp};
  auto& back = go.AddComponent<engine::Image>();
  back.color = {0.98f, 0.77f, 0.18f, 1.0f};
  // The screens lay themselves out around it; the layout check names any control under it.
  go.AddComponent<engine::ReservedArea>();

  auto& tag = engine::GameObject::Create("textTag", &go.transform());
  auto& tagRect = engine::RectTransform::Of(tag);
  tagRect.anchorMin = tagRect.anchorMax = tagRect.pivot = {0, 1};
  tagRect.sizeDelta = {90, 30};
  auto& tagText = tag.AddComponent<engine::Text>();
  Widgets::BindKey(tagText, "ads.tag");
  tagText.fontSize = 20;
  tagText.raycastTarget = false;

  auto& message = engine::GameObject::Create("textMessage", &go.transform());
  // The 90 units match the width of the tag, so the message starts beside it.
  engine::RectTransform::Of(message).Stretch({90, 0}, {10, 0});
  auto& messageText = message.AddComponent<engine::Text>();
  Widgets::BindKey(messageText, "ads.banner");
  messageText.fontSize = 28;
  messageText.color = {0.1f, 0.1f, 0.1f, 1};
  messageText.raycastTarget = false;

  strip_ = &go;
  // Nothing has loaded yet, so this hides the new strip.
  Refresh();
}

void HouseBanner::Refresh() {
  if (engine::GameObject* go = strip_.get()) go->SetActive(loaded_ && !hidden_ && !destroyed_);
}

void HouseBanner::LoadAd(const platform::ads::AdRequest&) {
  if (destroyed_) return;
  // A weak reference lets the owner drop the banner while the load is pending; the answer then
  // finds nothing and does nothing.
  std::weak_ptr<HouseBanner> weak = weak_from_this();
  HouseAds::Request(adUnitId_, [weak](bool filled) {
    auto banner = weak.lock();
    if (!banner || banner->destroyed_) return;
    if (filled) {
      banner->loaded_ = true;
      // The strip is updated before the event, so a handler that hides or destroys the banner has
      // the last word.
      banner->Refresh();
      banner->onBannerAdLoaded.Invoke();
    } else {
      banner->onBannerAdLoadFailed.Invoke(platform::ads::AdError{platform::ads::AdError::kNoFill, "No fill."});
    }
  });
}

void HouseBanner::Show() {
  hidden_ = false;
  Refresh();
}

void HouseBanner::Hide() {
  hidden_ = true;
  Refresh();
}

void HouseBanner::Destroy() {
  if (destroyed_) return;
  // Set first, so that the destructor's call after an explicit Destroy returns at once.
  destroyed_ = true;
  if (engine::GameObject* go = strip_.get()) {
    go->SetActive(false);
    engine::Destroy(*go);
  }
  strip_.reset();
}

}  // namespace game::ads
