#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <utility>
#include <vector>

namespace traffic {

// What other cars look at of a car, kept side by side for all the cars of a step.
struct CarView {
  glm::vec2 position;
  glm::vec2 heading;
  float length;
  float width;
  bool onRoad;
};

// Which cars may come into one another's path: every pair of cars nearer than a reach, kept per
// car in one list. The lists are refilled in place by each search.
class TrafficNeighbours {
 public:
  // Finds the pairs among `views` whose middles are at most `reach` apart.
  void Find(const std::vector<CarView>& views, float reach);
  // The indices (into the views of the last search) of the cars near car `i`.
  std::span<const uint32_t> Of(size_t i) const {
    return {near_.data() + start_[i], near_.data() + start_[i + 1]};
  }
  // Cars of the last search (0 before the first).
  size_t size() const { return start_.empty() ? 0 : start_.size() - 1; }

 private:
  // The cars near car i are near_[start_[i]] up to near_[start_[i + 1]].
  std::vector<uint32_t> near_;
  std::vector<uint32_t> start_;
  std::vector<uint32_t> fill_;
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
};

}  // namespace traffic
