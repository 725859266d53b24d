/*
 * Works out the state of every traffic light of a lane graph from game time and shows it as vertex
 * colours on lamp meshes. Setting a graph resets the states and check times, builds the heads,
 * then refreshes; after that the per-frame update runs the same refresh, which returns at once
 * until the earliest junction is due. The per-signal and per-junction arrays share the graph's
 * indices, so they are resized together whenever the graph is replaced. Networks also enter
 * themselves in a list held by the world, whose last entry is the current one.
 */
#include "traffic/TrafficNetwork.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace traffic {
namespace {

// The enabled networks of a world, the last enabled last; kept in the world's context.
struct EnabledNetworks {
  // Plain pointers that own nothing: a network has to take itself out before it is gone.
  std::vector<TrafficNetwork*> list;
};

std::vector<TrafficNetwork*>& Enabled() { return engine::World::Get().context().Get<EnabledNetworks>().list; }

constexpr float kPoleHeight = 3.4f;
constexpr float kLampSize = 0.24f;

// Local points are turned by the yaw about the vertical and then moved, so heights in BuildHeads
// count from the signal's position.
glm::mat4 HeadFrame(const LaneGraph::Signal& s) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), s.position);
  return glm::rotate(m, glm::radians(s.yaw), glm::vec3(0, 1, 0));
}

// Game time a little before the next moment a light of `junction` may change after `time`. The
// margin covers the rounding of SignalStateAt's clock, so a check never comes late.
float NextCheck(const LaneGraph::Junction& junction, float time) {
  // With green 10, yellow 3 and all-red 2, half is 15 and the cycle 30, so changes fall at 10, 13,
  // 15, 25, 28 and 30. At time 12 with no offset the next is 13, and the result is about 12.95.
  float half = junction.green + junction.yellow + junction.allRed;
  float cycle = 2.0f * half;
  // Without a cycle there is no moment to wait for, and fmod by zero would give NaN.
  if (cycle <= 0) return INFINITY;
  float t = std::fmod(time + junction.offset, cycle);
  // fmod keeps the sign of its first argument: -4 in a cycle of 30 becomes 26.
  if (t < 0) t += cycle;
  const float changes[6] = {junction.green, junction.green + junction.yellow, half,
                            half + junction.green, half + junction.green + junction.yellow, cycle};
  float next = cycle;
  for (float c : changes)
    if (c > t) next = std::min(next, c);
  // The relative part grows with the clock because floats get coarser: at 3600 s the margin is
  // about 0.086 s. Once inside the margin the result is `time` itself, so the junction is checked
  // at every refresh until the change has passed.
  float margin = 0.05f + std::abs(time) * 1e-5f;
  return time + std::max(0.0f, next - t - margin);
}

void Append(engine::Mesh& into, const engine::Mesh& part, const glm::mat4& m, const glm::vec4& color) {
  // Taken before any vertex is added: the part's indices count from zero and must be shifted past
  // what the mesh already holds.
  uint32_t base = static_cast<uint32_t>(into.vertices.size());
  glm::mat3 n = glm::mat3(glm::transpose(glm::inverse(m)));
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(glm::vec3(m * glm::vec4(part.vertices[i], 1.0f)));
    into.normals.push_back(glm::normalize(n * (part.normals.empty() ? glm::vec3(0, 1, 0) : part.normals[i])));
    into.uv.push_back(part.uv.empty() ? glm::vec2(0.0f) : part.uv[i]);
    into.colors.push_back(color);
  }
  for (uint32_t idx : part.indices) into.indices.push_back(base + idx);
}

}  // namespace

TrafficNetwork::~TrafficNetwork() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Removing first keeps a network in the list at most once and moves it to the end, which makes it
// the current one.
void TrafficNetwork::OnEnable() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  l.push_back(this);
}

void TrafficNetwork::OnDisable() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

TrafficNetwork* TrafficNetwork::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

glm::vec4 TrafficNetwork::LampColor(SignalState lamp, bool lit) {
  switch (lamp) {
    case SignalState::Red: return lit ? glm::vec4(1.0f, 0.12f, 0.06f, 1) : glm::vec4(0.20f, 0.04f, 0.03f, 1);
    case SignalState::Yellow: return lit ? glm::vec4(1.0f, 0.78f, 0.12f, 1) : glm::vec4(0.22f, 0.17f, 0.04f, 1);
    case SignalState::Green: return lit ? glm::vec4(0.15f, 1.0f, 0.40f, 1) : glm::vec4(0.03f, 0.20f, 0.07f, 1);
  }
  return glm::vec4(1.0f);
}

// The order matters: BuildHeads reads states_, so that must have its new size first, and
// Reschedule must clear the old check times so that the closing Refresh looks at every junction.
// The heads start out green and that Refresh repaints the junctions where this is wrong.
void TrafficNetwork::SetGraph(LaneGraph graph) {
  graph_ = std::move(graph);
  graph_.Finish();
  ++graphVersion_;
  states_.assign(graph_.signals.size(), SignalState::Green);
  Reschedule();
  BuildHeads();
  Refresh(engine::Time::time());
}

SignalState TrafficNetwork::StateOf(int signal) const {
  if (signal < 0 || signal >= static_cast<int>(states_.size())) return SignalState::Green;
  return states_[static_cast<size_t>(signal)];
}

void TrafficNetwork::Update() { Refresh(engine::Time::time()); }

void TrafficNetwork::Reschedule() {
  signalsOf_.assign(graph_.junctions.size(), {});
  for (size_t i = 0; i < graph_.signals.size(); ++i) {
    int j = graph_.signals[i].junction;
    // A signal without a valid junction is in no list, so Refresh never touches it and it stays
    // green.
    if (j >= 0 && j < static_cast<int>(signalsOf_.size())) signalsOf_[static_cast<size_t>(j)].push_back(static_cast<int>(i));
  }
  nextCheck_.assign(graph_.junctions.size(), -INFINITY);
  firstCheck_ = -INFINITY;
  lastTime_ = -INFINITY;
}

void TrafficNetwork::Refresh(float time) {
  // After the clock is turned back the stored check times lie too far ahead. With a check due at
  // 112.95 and the clock reset to 5, the lights would otherwise stand still for over 100 s.
  bool rewound = time < lastTime_;
  lastTime_ = time;
  if (!rewound && time < firstCheck_) return;
  // Rebuilt as the minimum over all junctions, including those not due now; with no junctions it
  // stays infinite.
  firstCheck_ = INFINITY;
  for (size_t j = 0; j < graph_.junctions.size(); ++j) {
    if (rewound || time >= nextCheck_[j]) {
      const auto& junction = graph_.junctions[j];
      bool changed = false;
      for (int i : signalsOf_[j]) {
        SignalState now = SignalStateAt(junction, graph_.signals[static_cast<size_t>(i)].phase, time);
        if (now != states_[static_cast<size_t>(i)]) {
          states_[static_cast<size_t>(i)] = now;
          changed = true;
        }
      }
      if (changed && j < junctionLamps_.size()) Repaint(junctionLamps_[j]);
      nextCheck_[j] = NextCheck(junction, time);
    }
    firstCheck_ = std::min(firstCheck_, nextCheck_[j]);
  }
}

void TrafficNetwork::Repaint(JunctionLamps& j) {
  // A junction without signals never got a mesh.
  if (!j.mesh) return;
  for (const LampRange& r : j.lamps) {
    glm::vec4 c = LampColor(r.lamp, states_[static_cast<size_t>(r.signal)] == r.lamp);
    for (uint32_t v = 0; v < r.vertexCount; ++v) j.mesh->colors[r.firstVertex + v] = c;
  }
  j.mesh->MarkChanged();
}

void TrafficNetwork::BuildHeads() {
  if (heads_) engine::DestroyImmediate(*heads_);
  junctionLamps_.clear();
  // Sized even when there are no signals, so that junction indices stay valid here.
  junctionLamps_.resize(graph_.junctions.size());
  if (graph_.signals.empty()) return;

  engine::GameObject& root = engine::GameObject::Create("Signals", &transform());
  heads_ = engine::Ref<engine::GameObject>(root);

  // Poles and housings never change: one static mesh for the whole network.
  auto housing = std::make_shared<engine::Mesh>("SignalHousings");
  auto pole = engine::MeshBuilder::Box({0.14f, kPoleHeight, 0.14f}, {0, kPoleHeight * 0.5f, 0});
  auto box = engine::MeshBuilder::Box({0.42f, 1.05f, 0.30f}, {0, kPoleHeight + 0.35f, 0});
  auto lampBox = engine::MeshBuilder::Box(glm::vec3(kLampSize, kLampSize, 0.06f));
  const glm::vec4 dark(0.12f, 0.12f, 0.13f, 1.0f);
  const SignalState order[3] = {SignalState::Red, SignalState::Yellow, SignalState::Green};
  for (size_t i = 0; i < graph_.signals.size(); ++i) {
    const auto& s = graph_.signals[i];
    glm::mat4 frame = HeadFrame(s);
    Append(*housing, *pole, frame, dark);
    Append(*housing, *box, frame, dark);
    if (s.junction < 0 || s.junction >= static_cast<int>(junctionLamps_.size())) continue;
    JunctionLamps& j = junctionLamps_[static_cast<size_t>(s.junction)];
    if (!j.mesh) j.mesh = std::make_shared<engine::Mesh>("SignalLamps");
    // Lamp centres are at heights 4.10, 3.77 and 3.44, within the housing's 3.225 to 4.275. In
    // depth a lamp runs from -0.20 to -0.14 and the housing ends at -0.15, so the lamp stands out
    // in front without a gap.
    for (int k = 0; k < 3; ++k) {
      // Lamps sit on the face towards the approaching cars (local −Z), red on top.
      glm::mat4 at = glm::translate(frame, {0, kPoleHeight + 0.70f - 0.33f * static_cast<float>(k), -0.17f});
      uint32_t first = static_cast<uint32_t>(j.mesh->vertices.size());
      Append(*j.mesh, *lampBox, at, LampColor(order[k], false));
      // Repaint finds a lamp by this vertex range, so the mesh's vertices must not be reordered or
      // removed afterwards.
      j.lamps.push_back({static_cast<int>(i), order[k], first, static_cast<uint32_t>(lampBox->vertices.size())});
    }
  }
  housing->MarkChanged();
  auto housingMat = std::make_shared<engine::Material>("SignalHousing");
  engine::GameObject& h = engine::GameObject::Create("SignalHousings", &root.transform());
  auto& hr = h.AddComponent<engine::MeshRenderer>(housing, housingMat);
  hr.isStatic = true;

  // Lamps light themselves, day and night: unlit, coloured per vertex.
  auto lampMat = std::make_shared<engine::Material>("SignalLamp", engine::ShaderKind::Unlit);
  for (size_t j = 0; j < junctionLamps_.size(); ++j) {
    if (!junctionLamps_[j].mesh) continue;
    for (const LampRange& r : junctionLamps_[j].lamps) {
      glm::vec4 c = LampColor(r.lamp, states_[static_cast<size_t>(r.signal)] == r.lamp);
      for (uint32_t v = 0; v < r.vertexCount; ++v) junctionLamps_[j].mesh->colors[r.firstVertex + v] = c;
    }
    junctionLamps_[j].mesh->MarkChanged();
    engine::GameObject& go = engine::GameObject::Create("SignalLamps-" + std::to_string(j), &root.transform());
    auto& mr = go.AddComponent<engine::MeshRenderer>(junctionLamps_[j].mesh, lampMat);
    mr.castShadows = false;
  }
}

}  // namespace traffic
