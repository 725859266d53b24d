#pragma once
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A lookup by id that iterates in insertion order, as the catalog's maps must (the lobby walks
// vehicles in garage order). Values are pointers into the catalog's arrays, so every lookup
// gives the same object. An absent key throws; callers that may miss test ContainsKey first.
template <class T>
class IdMap {
 public:
  // Throws std::invalid_argument when the id is already present.
  void Add(int id, const T* value) {
    if (!index_.emplace(id, order_.size()).second) throw std::invalid_argument("duplicate id " + std::to_string(id));
    order_.emplace_back(id, value);
  }
  bool ContainsKey(int id) const { return index_.count(id) != 0; }
  const T& operator[](int id) const { return at(id); }
  const T& at(int id) const {
    auto it = index_.find(id);
    if (it == index_.end()) throw std::out_of_range("no entry with id " + std::to_string(id));
    return *order_[it->second].second;
  }
  const T* Find(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : order_[it->second].second;
  }
  size_t size() const { return order_.size(); }
  void clear() {
    order_.clear();
    index_.clear();
  }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }

 private:
  std::vector<std::pair<int, const T*>> order_;
  std::unordered_map<int, size_t> index_;
};

}  // namespace game
