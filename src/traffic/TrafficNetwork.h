#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Mesh.h"
#include "traffic/LaneGraph.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace traffic {

// The lane graph of one map, living in the map scene, with its traffic lights: it runs the
// junction timers on game time and shows them on signal heads (a pole and three lamps per
// approach). Lamps of one junction share one mesh whose vertex colours are rewritten when a light
// changes, so a whole junction costs one draw call. TrafficManager drives its cars on the
// network that is enabled (Current) unless it is given one.
class TrafficNetwork : public engine::Component {
 public:
  ~TrafficNetwork() override;

  // Replaces the graph (Finish is called) and rebuilds the signal heads under this object.
  void SetGraph(LaneGraph graph);
  const LaneGraph& graph() const { return graph_; }
  // Goes up with every SetGraph, so whoever keeps facts of the graph knows when they are old.
  unsigned graphVersion() const { return graphVersion_; }
  // The state of one signal now (as of the last update; Green for -1).
  SignalState StateOf(int signal) const;
  // Recomputes every light for game time `time` and repaints the lamps that changed.
  void Refresh(float time);

  // The most recently enabled network, or null.
  static TrafficNetwork* Current();

  // Lamp colours, lit and dark, for red, yellow and green.
  static glm::vec4 LampColor(SignalState lamp, bool lit);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct LampRange {
    int signal;
    SignalState lamp;
    uint32_t firstVertex;
    uint32_t vertexCount;
  };
  struct JunctionLamps {
    engine::MeshPtr mesh;
    std::vector<LampRange> lamps;
  };
  void BuildHeads();
  void Repaint(JunctionLamps& j);
  void Reschedule();

  LaneGraph graph_;
  unsigned graphVersion_ = 0;
  std::vector<SignalState> states_;
  // The lights only change at known moments of each junction's cycle: a refresh before the next
  // of them, with the clock not turned back, has nothing to do.
  std::vector<std::vector<int>> signalsOf_;  // signal indices by junction
  std::vector<float> nextCheck_;              // game time by junction
  float firstCheck_ = -INFINITY;
  float lastTime_ = -INFINITY;
  std::vector<JunctionLamps> junctionLamps_;
  engine::Ref<engine::GameObject> heads_;
};

}  // namespace traffic
