/*
 * Runs the one-time life of a full-screen ad: Ready, Showing, then Used, with Destroyed reachable
 * from each. Present claims the host's single full-screen slot and puts up a panel, whose close
 * callback leads to Finished, which frees the slot and raises the close event. The ad must be
 * owned by a shared_ptr, because showing and failing both call shared_from_this.
 */
#include "platform/ads/FullScreenAd.h"

#include "engine/GameObject.h"
#include "platform/ads/HouseAdHost.h"
#include "platform/ads/HouseAdPanel.h"

namespace platform::ads {

FullScreenAd::~FullScreenAd() {
  if (HouseAdPanel* panel = panel_.get()) panel->Remove();
  // Find is used rather than Get so that tearing down an ad cannot create a new host. The owner
  // check leaves another ad's claim alone.
  if (HouseAdHost* host = HouseAdHost::Find(); host && host->fullScreenOwner() == this) host->SetFullScreenOwner(nullptr);
}

void FullScreenAd::Destroy() {
  if (state_ == State::Destroyed) return;
  bool wasShowing = state_ == State::Showing;
  // Set before the panel is removed, so a close callback arriving now makes Finished return
  // without an event.
  state_ = State::Destroyed;
  if (HouseAdPanel* panel = panel_.get()) panel->Remove();
  panel_.reset();
  if (wasShowing)
    if (HouseAdHost* host = HouseAdHost::Find(); host && host->fullScreenOwner() == this) host->SetFullScreenOwner(nullptr);
}

void FullScreenAd::FailLater(AdError error) {
  std::weak_ptr<FullScreenAd> weak = shared_from_this();
  // Even a zero delay waits for the host's Update, so the caller's Present has returned by then.
  HouseAdHost::Get().After(0.0f, [weak, error] {
    if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Invoke(error);
  });
}

void FullScreenAd::Present(float closeAfter, float earnAfter, std::function<void()> onEarned) {
  if (state_ != State::Ready) {
    FailLater({AdError::kAlreadyShown, "The ad has already been shown or was destroyed."});
    return;
  }
  HouseAdHost& host = HouseAdHost::Get();
  if (host.fullScreenOwner()) {
    FailLater({AdError::kAnotherAdShowing, "Another full-screen ad is being shown."});
    return;
  }
  state_ = State::Showing;
  host.SetFullScreenOwner(this);
  std::weak_ptr<FullScreenAd> weak = shared_from_this();
  HouseAdPanel::Options options;
  options.name = panelName();
  options.closeAfterSeconds = closeAfter;
  options.earnAfterSeconds = earnAfter;
  options.onEarned = std::move(onEarned);
  options.onClosed = [weak] {
    if (auto self = weak.lock()) self->Finished();
  };
  // The panel holds a strong reference, so the ad survives its caller dropping it while on screen.
  options.keepAlive = shared_from_this();
  panel_ = &HouseAdPanel::Create(host.canvasTransform(), std::move(options));
  OnAdFullScreenContentOpened.Invoke();
}

void FullScreenAd::Finished() {
  auto self = shared_from_this();  // a close handler may drop the last other reference
  if (state_ != State::Showing) return;
  state_ = State::Used;
  panel_.reset();
  // The slot is free before the close event, so a handler can present another ad straight away.
  if (HouseAdHost* host = HouseAdHost::Find(); host && host->fullScreenOwner() == this) host->SetFullScreenOwner(nullptr);
  OnAdFullScreenContentClosed.Invoke();
}

}  // namespace platform::ads
