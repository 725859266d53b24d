/*
 * Runs the single showing of a full-screen ad, from Ready through Showing to Used, or to Destroyed
 * from any state. Present claims the host's one full-screen slot and creates the panel, whose
 * close callback leads to Finished. The slot is given back on closing, on Destroy and in the
 * destructor, each time only if this ad still owns it.
 */
#include "game/ui/ads/HouseFullScreenAd.h"

#include "engine/GameObject.h"
#include "game/ui/ads/HouseAdHost.h"
#include "game/ui/ads/HouseAdPanel.h"

namespace game::ads {

HouseFullScreenAd::~HouseFullScreenAd() {
  if (HouseAdPanel* panel = panel_.get()) panel->Remove();
  if (HouseAdHost* host = HouseAdHost::Find(); host && host->fullScreenOwner() == this)
    host->SetFullScreenOwner(nullptr);
}

void HouseFullScreenAd::Destroy() {
  if (state_ == State::Destroyed) return;
  bool wasShowing = state_ == State::Showing;
  state_ = State::Destroyed;
  if (HouseAdPanel* panel = panel_.get()) panel->Remove();
  panel_.reset();
  if (wasShowing)
    if (HouseAdHost* host = HouseAdHost::Find(); host && host->fullScreenOwner() == this)
      host->SetFullScreenOwner(nullptr);
}

void HouseFullScreenAd::FailLater(platform::ads::AdError error) {
  // Held weakly, so an ad freed before the later frame reports nothing.
  std::weak_ptr<HouseFullScreenAd> weak = shared_from_this();
  HouseAdHost::Get().After(0.0f, [weak, error] {
    if (auto self = weak.lock()) self->onAdFullScreenContentFailed.Invoke(error);
  });
}

void HouseFullScreenAd::Present(float closeAfter, float earnAfter, std::function<void()> onEarned) {
  if (state_ != State::Ready) {
    FailLater({platform::ads::AdError::kAlreadyShown, "The ad has already been shown or was destroyed."});
    return;
  }
  HouseAdHost& host = HouseAdHost::Get();
  // The state stays Ready here, so an ad refused because another is showing can be shown later.
  if (host.fullScreenOwner()) {
    FailLater({platform::ads::AdError::kAnotherAdShowing, "Another full-screen ad is being shown."});
    return;
  }
  state_ = State::Showing;
  host.SetFullScreenOwner(this);
  std::weak_ptr<HouseFullScreenAd> weak = shared_from_this();
  HouseAdPanel::Options options;
  options.name = panelName();
  options.closeAfterSeconds = closeAfter;
  options.earnAfterSeconds = earnAfter;
  options.onEarned = std::move(onEarned);
  options.onClosed = [weak] {
    if (auto self = weak.lock()) self->Finished();
  };
  // The panel owns the ad while it is up, so the caller may drop its own reference after Show. The
  // callback above stays weak and adds no second owner.
  options.keepAlive = shared_from_this();
  panel_ = &HouseAdPanel::Create(host.canvasTransform(), std::move(options));
  onAdFullScreenContentOpened.Invoke();
}

void HouseFullScreenAd::Finished() {
  auto self = shared_from_this();  // a close handler may drop the last other reference
  if (state_ != State::Showing) return;
  // The state and the slot are both settled before the event, so a close handler can present
  // another ad straight away.
  state_ = State::Used;
  panel_.reset();
  if (HouseAdHost* host = HouseAdHost::Find(); host && host->fullScreenOwner() == this)
    host->SetFullScreenOwner(nullptr);
  onAdFullScreenContentClosed.Invoke();
}

}  // namespace game::ads
