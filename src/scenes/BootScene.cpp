#include "scenes/BootScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/ui/BootObjects.h"

namespace scenes {
namespace {
// Stands in for the start-up flow until it exists: announces itself once.
class BootPlaceholder : public engine::Component {
 protected:
  void Start() override { engine::Log::Info("Boot scene started"); }
};
}  // namespace

void BuildBootScene(engine::Scene&) {
  game::BootObjects::Create();
  engine::GameObject& root = engine::GameObject::Create("Launcher");
  root.AddComponent<BootPlaceholder>();
}

}  // namespace scenes
