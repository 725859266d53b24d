#include "traffic/TrafficNeighbours.h"

namespace traffic {

void TrafficNeighbours::Find(const std::vector<CarView>& views, float reach) {
  float reach2 = reach * reach;
  pairs_.clear();
  for (size_t i = 0; i < views.size(); ++i) {
    glm::vec2 a = views[i].position;
    for (size_t j = i + 1; j < views.size(); ++j) {
      glm::vec2 d = views[j].position - a;
      if (glm::dot(d, d) <= reach2) pairs_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
    }
  }
  // Counted first, then filled: one list for all cars, in the order the pairs were found.
  start_.assign(views.size() + 1, 0);
  for (const auto& [i, j] : pairs_) {
    ++start_[i + 1];
    ++start_[j + 1];
  }
  for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
  near_.resize(pairs_.size() * 2);
  fill_.assign(start_.begin(), start_.end() - 1);
  for (const auto& [i, j] : pairs_) {
    near_[fill_[i]++] = j;
    near_[fill_[j]++] = i;
  }
}

}  // namespace traffic
