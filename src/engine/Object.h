#pragma once
#include <memory>
#include <string>

#include "engine/Check.h"

namespace engine {

// Base of everything the engine can destroy (game objects and components). Each object owns a
// small shared "life" flag; weak handles (Ref) keep a copy of it, so they can tell a destroyed
// object from a live one without ever touching freed memory.
class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *life_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // False once the object has been destroyed (Destroy takes effect at the end of the frame).
  bool alive() const { return *life_; }
  const std::shared_ptr<bool>& lifeFlag() const { return life_; }

 protected:
  void MarkDead() { *life_ = false; }

 private:
  std::string name_;
  std::shared_ptr<bool> life_;
};

// Weak handle to an engine object: tests false once the object is destroyed. Global state holds
// these, never raw pointers, because scene objects die with their scene.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = static_cast<const Object*>(object)->lifeFlag();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  explicit operator bool() const { return ptr_ && life_ && *life_; }
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const {
    MINIBUS_EXPECTS(*this, "the object is destroyed or the handle empty");
    return *ptr_;
  }
  void reset() { ptr_ = nullptr; life_.reset(); }
  // Same object (or both empty), whether or not it is still alive.
  bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
  bool operator==(const T* other) const { return ptr_ == other; }

 private:
  template <class U> friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<bool> life_;
};

}  // namespace engine
