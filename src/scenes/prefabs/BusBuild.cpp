#include "scenes/prefabs/BusBuild.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <tuple>
#include <utility>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace scenes::prefabs {
namespace {

using engine::GameObject;
using glm::vec3;

// The meshes made so far, kept in the world's context: every bus of that world shares them, and a
// new world (a test, a new run) starts without them.
struct BusMeshes {
  std::map<std::pair<int, std::string>, engine::MeshPtr> parts;  // by design and part name
  std::map<std::tuple<float, float, float>, engine::MeshPtr> boxes;
  std::map<std::pair<float, float>, engine::MeshPtr> wheels;  // by radius and width
};

BusMeshes& Meshes() { return engine::World::Get().context().Get<BusMeshes>(); }

// A bus's geometry is the same for every copy of its template, so each part is merged once per
// design and shared: the showroom and every reload reuse it, and the renderer can batch copies.
engine::MeshPtr SharedMesh(int designId, const std::string& name, const MeshParts& parts) {
  auto& cache = Meshes().parts;
  auto key = std::make_pair(designId, name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache[key] = parts.Build(name);
}

}  // namespace

// The design is kept by reference while the frame copies its measures, so d and r must outlive
// this object.
BusBuild::BusBuild(const BusDesign& d, engine::GameObject& r)
    : design(d), frame(d), root(r), materials(BusMaterials::Make(d.paint)) {}

// These are references into b, not copies, so b must outlive the builder.
BusPartBuilder::BusPartBuilder(BusBuild& b)
    : s_(b.design), f_(b.frame), root_(b.root), m_(b.materials), trim_(b.trim), cabin_(b.cabin), out_(b.out) {}

engine::MeshRenderer& BusPartBuilder::Draw(GameObject& go, const MeshParts& parts,
                                           std::vector<engine::MaterialPtr> materials, const std::string& meshName) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = SharedMesh(s_.carId, meshName.empty() ? go.name() : meshName, parts);
  r.sharedMaterials = std::move(materials);
  return r;
}

GameObject& BusPartBuilder::Child(const std::string& name, GameObject& parent, const vec3& at) {
  GameObject& go = GameObject::Create(name, &parent.transform());
  go.transform().SetLocalPosition(at);
  return go;
}

GameObject& BusPartBuilder::Glow(const std::string& name, GameObject& parent, const vec3& at, const vec3& size,
                                 const engine::MaterialPtr& material) {
  // Lamps of one size share their box.
  auto& boxes = Meshes().boxes;
  auto key = std::make_tuple(size.x, size.y, size.z);
  auto it = boxes.find(key);
  if (it == boxes.end()) it = boxes.emplace(key, engine::MeshBuilder::Box(size)).first;
  GameObject& go = Child(name, parent, at);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = it->second;
  r.sharedMaterials = {material};
  return go;
}

void BusPartBuilder::RoundZ(MeshParts& p, int slot, float radius, float thickness, const vec3& center) {
  // The right-hand matrix acts first: the cylinder is tipped from the y axis onto z and then
  // moved. The other order would swing `center` about the origin as well.
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), center) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), vec3(1, 0, 0));
  p.Add(slot, engine::MeshBuilder::Cylinder(radius, thickness, 14), m);
}

engine::TextMesh& BusPartBuilder::Label(const std::string& name, GameObject& parent, const vec3& at, bool facingForward,
                                        float size, const glm::vec4& color, const std::string& text) {
  GameObject& go = Child(name, parent, at);
  // Text reads from −Z; a label on the front turns round to face ahead.
  if (facingForward) go.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0)));
  auto& t = go.AddComponent<engine::TextMesh>();
  t.text = text;
  t.characterSize = size;
  t.fontSize = 10;
  t.color = color;
  t.bold = true;
  return t;
}

engine::MeshPtr BusPartBuilder::WheelMesh(float radius, float width) {
  auto& cache = Meshes().wheels;
  auto key = std::make_pair(radius, width);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshParts p(2);
  p.Disc(0, radius, width, vec3(0.0f), 20);
  p.Disc(1, radius * 0.62f, width + 0.012f, vec3(0.0f), 16);
  p.Box(1, {width + 0.02f, radius * 0.1f, radius * 1.15f}, vec3(0.0f));
  p.Box(1, {width + 0.02f, radius * 1.15f, radius * 0.1f}, vec3(0.0f));
  engine::MeshPtr mesh = p.Build("Wheel");
  cache[key] = mesh;
  return mesh;
}

}  // namespace scenes::prefabs
