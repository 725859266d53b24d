#include "engine/render/RenderSettings.h"

#include <map>
#include <memory>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Light.h"

namespace engine {
namespace {

struct Entry {
  const Scene* scene;
  // Creation rank; ForDrawing takes the highest when the active scene has no entry.
  long order;
  std::unique_ptr<RenderSettings> settings;
};

// The world's settings, keyed by scene handle; an entry whose scene is no longer loaded is dropped
// on the next lookup. The fallback serves while no scene is there.
struct Store {
  std::map<int, Entry> entries;
  long nextOrder = 0;
  RenderSettings fallback;
};

Store& S() { return World::Get().context().Get<Store>(); }

bool Loaded(const Entry& e, int handle) {
  // Both pointer and handle must match, so a new scene that reuses only one of them does not
  // inherit old settings.
  for (const auto& s : World::Get().scenes())
    if (s.get() == e.scene && s->handle() == handle) return true;
  return false;
}

void Prune() {
  auto& entries = S().entries;
  for (auto it = entries.begin(); it != entries.end();)
    it = Loaded(it->second, it->first) ? std::next(it) : entries.erase(it);
}

RenderSettings& Fallback() { return S().fallback; }

}  // namespace

void RenderSettings::RecomputeAmbientFromSky() {
  if (!skybox) return;
  // The upper hemisphere sees mostly the sky between zenith and horizon; the lower one the
  // ground lit by it.
  ambientSkyColor = glm::mix(skybox->skyHorizonColor, skybox->skyTopColor, 0.5f);
  // With a ground channel of 0.2 and a horizon of 0.7, the mix gives 0.35 and the scaling 0.28.
  ambientGroundColor = glm::mix(skybox->skyGroundColor, skybox->skyHorizonColor, 0.3f) * 0.8f;
  fogColor = skybox->skyHorizonColor;
  ++environmentVersion_;
}

RenderSettings& RenderSettings::For(Scene& scene) {
  Prune();
  auto& entries = S().entries;
  auto it = entries.find(scene.handle());
  if (it == entries.end() || it->second.scene != &scene) {
    Entry e{&scene, S().nextOrder++, std::make_unique<RenderSettings>()};
    it = entries.insert_or_assign(scene.handle(), std::move(e)).first;
  }
  return *it->second.settings;
}

RenderSettings& RenderSettings::Current() {
  World& w = World::Get();
  // The scene being built comes first, so its builder writes to its own settings even while
  // another scene is active.
  Scene* s = w.buildingScene() ? w.buildingScene() : w.activeScene();
  return s ? For(*s) : Fallback();
}

RenderSettings& RenderSettings::ForDrawing() {
  Prune();
  auto& entries = S().entries;
  if (Scene* active = World::Get().activeScene()) {
    auto it = entries.find(active->handle());
    if (it != entries.end() && it->second.scene == active) return *it->second.settings;
  }
  const Entry* latest = nullptr;
  for (const auto& [handle, e] : entries)
    if (!latest || e.order > latest->order) latest = &e;
  return latest ? *latest->settings : Fallback();
}

void RenderSettings::Reset() {
  S().entries.clear();
  // Assigning in place restores the defaults while references to the fallback stay valid.
  Fallback() = RenderSettings();
}

}  // namespace engine
