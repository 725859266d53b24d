#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// A weak handle to an engine object seen through one of its interfaces: it tests false once the
// object is destroyed, like engine::Ref, but the holder needs only the interface's header. Lets
// the drive call components other people build (the HUD, the traffic) without naming their class.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  template <class T>
  InterfaceRef(T* object) {
    if (object) {
      ptr_ = object;
      life_ = static_cast<const engine::Object*>(object)->lifeFlag();
    }
  }
  template <class T>
  InterfaceRef(T& object) : InterfaceRef(&object) {}

  // The first active component of the loaded scenes that implements I; empty when there is none.
  static InterfaceRef Find() {
    InterfaceRef found;
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>()) {
      if (auto* i = dynamic_cast<I*>(c)) {
        found.ptr_ = i;
        found.life_ = c->lifeFlag();
        break;
      }
    }
    return found;
  }

  explicit operator bool() const { return ptr_ && life_ && *life_; }
  I* get() const { return *this ? ptr_ : nullptr; }
  I* operator->() const { return get(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  I* ptr_ = nullptr;
  std::shared_ptr<bool> life_;
};

}  // namespace game
