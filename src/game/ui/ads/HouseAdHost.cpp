#include "game/ui/ads/HouseAdHost.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ads/HouseAdPanel.h"

namespace game::ads {
namespace {
// The live host of the running world, held in its context: a world reset (a new run, the next
// test) starts without the last world's host.
engine::Ref<HouseAdHost>& Live() { return engine::World::Get().context().Get<engine::Ref<HouseAdHost>>(); }
}  // namespace

HouseAdHost* HouseAdHost::Find() { return Live().get(); }

HouseAdHost& HouseAdHost::Get() {
  if (HouseAdHost* host = Live().get()) return *host;
  engine::GameObject& go = engine::GameObject::Create("HouseAds");
  engine::DontDestroyOnLoad(go);
  auto& canvas = go.AddComponent<engine::Canvas>();
  canvas.sortOrder = kSortOrder;
  HouseAdHost& host = go.AddComponent<HouseAdHost>();
  Live() = &host;
  return host;
}

engine::Transform& HouseAdHost::canvasTransform() { return transform(); }

int HouseAdHost::DismissShowing() {
  int dismissed = 0;
  // A copy: an ad's close handler may put the next ad on the canvas.
  std::vector<engine::Transform*> shown = transform().children();
  for (engine::Transform* child : shown)
    if (auto* panel = child->gameObject().GetComponent<HouseAdPanel>(); panel && panel->Dismiss()) ++dismissed;
  return dismissed;
}

void HouseAdHost::After(float seconds, std::function<void()> action) {
  timers_.push_back({engine::Time::unscaledTimeAsDouble() + std::max(0.0f, seconds), nextOrder_++, std::move(action)});
}

void HouseAdHost::Update() {
  double now = engine::Time::unscaledTimeAsDouble() + 1e-6;
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  auto life = lifeFlag();
  for (auto& t : due) {
    t.action();
    if (!*life) return;  // a world reset from inside an ad event
  }
}

void HouseAdHost::OnDestroy() {
  auto& live = context().Get<engine::Ref<HouseAdHost>>();
  if (live.get() == this) live.reset();
}

}  // namespace game::ads
