#include "engine/ui/UIBehaviour.h"

#include <unordered_set>

namespace engine {
namespace {
// Every live UI component, registered for its whole lifetime, so membership means "this address
// is a UIBehaviour now" and the static downcast below is exact.
std::unordered_set<const Component*>& Live() {
  static auto* live = new std::unordered_set<const Component*>();
  return *live;
}
unsigned hitChanges = 0;
}  // namespace

unsigned UIBehaviour::hitVersion() { return hitChanges; }
void UIBehaviour::HitChanged() { ++hitChanges; }

UIBehaviour::UIBehaviour() { Live().insert(this); }
UIBehaviour::~UIBehaviour() { Live().erase(this); }

UIBehaviour* UIBehaviour::From(Component* c) {
  if (!c || !Live().count(c)) return nullptr;
  return static_cast<UIBehaviour*>(c);
}

}  // namespace engine
