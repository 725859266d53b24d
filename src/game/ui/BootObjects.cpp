/*
 * Creates the run-long objects or returns the ones already registered in the world's context.
 */
#include "game/ui/BootObjects.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/data/catalog/Database.h"
#include "game/ui/AdsManager.h"
#include "game/ui/Audio2D.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/SaveNotices.h"

namespace game {
namespace {
template <class T>
T* MakeOnce(const char* name) {
  // The lookup reads the context slot that the component fills on waking, so a repeated start-up
  // gets the live object back.
  if (T* live = T::In(engine::World::Get().context())) return live;
  engine::GameObject& go = engine::GameObject::Create(name);
  engine::DontDestroyOnLoad(go);
  return &go.AddComponent<T>();
}
}  // namespace

BootObjects::Live BootObjects::Create() {
  Live live{};
  live.database = MakeOnce<Database>("Database");
  // GlobalUI builds its own object, so MakeOnce does not fit. SaveNotices is added only in the
  // branch that creates the layer, so a second start-up does not attach another.
  if (GlobalUI* globalUI = GlobalUI::In(engine::World::Get().context())) {
    live.globalUI = globalUI;
  } else {
    live.globalUI = &GlobalUI::Create();
    live.globalUI->gameObject().AddComponent<SaveNotices>();
    engine::DontDestroyOnLoad(live.globalUI->gameObject());
  }
  live.audio2D = MakeOnce<Audio2D>("Audio2D");
  live.adsManager = MakeOnce<AdsManager>("AdsManager");
  return live;
}

}  // namespace game
