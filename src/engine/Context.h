#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// What one world shares with everything in it — the player's save, the catalog, the window layer,
// the advertising wrapper — one value per type. The app fills it when it starts a run; code reaches
// it through the world (Component::context()) instead of through statics, and it is emptied when
// the world is reset, so a test begins with a fresh one.
class Context {
 public:
  // The value of type T, made with T's default constructor on first use.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return Emplace<T>();
  }
  // The value of type T, or null when there is none.
  template <class T>
  T* Find() const {
    for (const auto& entry : entries_)
      if (entry.type == Key<T>()) return static_cast<T*>(entry.value.get());
    return nullptr;
  }
  // Replaces any value of type T by a new one made from `args`.
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    T& made = *value;
    Set<T>(std::move(value));
    return made;
  }
  // Shares `value` as the value of type T (an implementation behind an interface, say); null erases.
  template <class T>
  void Set(std::shared_ptr<T> value) {
    Erase<T>();
    if (value) entries_.push_back({Key<T>(), std::move(value)});
  }
  template <class T>
  void Erase() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->type == Key<T>()) {
        // Moved out first: a value whose destructor reaches the context sees it without itself.
        std::shared_ptr<void> gone = std::move(it->value);
        entries_.erase(it);
        return;
      }
  }
  // Drops every value, newest first.
  void Clear() {
    while (!entries_.empty()) {
      std::shared_ptr<void> gone = std::move(entries_.back().value);
      entries_.pop_back();
    }
  }

 private:
  // One address per type, compared as a pointer: the game looks values up every frame, and
  // comparing type_info may compare the types' mangled names.
  template <class T>
  struct TypeKey {
    static constexpr char kId = 0;
  };
  template <class T>
  static const void* Key() {
    return &TypeKey<T>::kId;
  }
  struct Entry {
    const void* type;
    std::shared_ptr<void> value;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
