/*
 * Turns each map prop into two separate things: shapes tinted and gathered into the shared mesh
 * batch, and invisible boxes created as objects under the colliders' root. Add picks the recipe by
 * the prop's kind, builds its parts in the prop's own frame and moves them to the world with one
 * matrix, while Solid takes world positions and does its own turning. Nothing is drawn from here
 * directly; the parts wait in the batch until it is emitted. Every part is filed under the prop's
 * own position, so a prop that straddles a tile border still lands whole in one tile.
 */
#include "scenes/maps/PropFactory.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "scenes/maps/LotFiller.h"

namespace scenes {
namespace {

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// The matrix turns first and moves second, so a prop spins about its own foot and not about the
// world's origin. Map points are (x, z), hence p.y goes into Z.
glm::mat4 Place(glm::vec2 p, float yaw) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), {p.x, 0.0f, p.y}), glm::radians(yaw), glm::vec3(0, 1, 0));
}

// Must agree with the turn in Place, or colliders drift away from what is drawn. At yaw 90 the
// local +Z axis becomes world +X, so an offset of {0, 0.85} moves the point 0.85 m along X.
glm::vec2 Local(glm::vec2 p, float yaw, glm::vec2 offset) {
  float y = glm::radians(yaw);
  // Local +X and +Z of a frame turned by yaw about +Y.
  glm::vec2 x(std::cos(y), -std::sin(y)), z(std::sin(y), std::cos(y));
  return p + x * offset.x + z * offset.y;
}

}  // namespace

// `size` is the full extent and the box is centred on its object, so lifting it by half its height
// rests its underside on y = 0.
void PropFactory::Solid(const char* name, glm::vec2 p, glm::vec3 size, float yaw) {
  engine::GameObject& go = engine::GameObject::Create(name, &colliders_.transform());
  go.layer = physics::LayerMask::CityCollider;
  go.transform().SetPositionAndRotation({p.x, size.y * 0.5f, p.y},
                                        glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  go.AddComponent<physics::BoxCollider>(size);
}

void PropFactory::Tree(glm::vec2 p, float scale, bool solid) {
  LotFiller::Tree(batch_, mats_, p, scale);
  // A tree that is not solid loses the crown's camera box too, not only the trunk's.
  if (!solid) return;
  // Only the trunk's thickness follows the scale; its collider stays 3 m high for small trees as
  // well.
  Solid("Tree", p, {0.5f * scale, 3.0f, 0.5f * scale}, 0.0f);
  // The crown blocks only the camera: it slides in front of the leaves instead of into them.
  engine::GameObject& crown = engine::GameObject::Create("Crown", &colliders_.transform());
  crown.layer = physics::LayerMask::kViewBlocker;
  // At scale 1 the cube reaches from 1.9 m to 5.3 m above the ground, which leaves the space below
  // the leaves open to the camera.
  crown.transform().SetPosition({p.x, 3.6f * scale, p.y});
  crown.AddComponent<physics::BoxCollider>(glm::vec3(3.4f * scale, 3.4f * scale, 3.4f * scale));
}

void PropFactory::Palm(glm::vec2 p, float scale) {
  auto trunk = engine::MeshBuilder::Cylinder(0.16f * scale, 7.0f * scale, 6);
  // The trunk is placed by its middle: 7 m tall and raised 3.5 m at scale 1, so it starts at the
  // ground.
  batch_.Add(p, mats_.props, *trunk, glm::translate(glm::mat4(1.0f), {p.x, 3.5f * scale, p.y}), Rgb(0.55f, 0.45f, 0.32f));
  // Fronds: flat leaves fanned round the top.
  auto frond = engine::MeshBuilder::Box({0.5f * scale, 0.06f, 3.0f * scale}, {0, 0, 1.4f * scale});
  for (int i = 0; i < 6; ++i) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {p.x, 7.0f * scale, p.y});
    // The heading comes before the tilt, so each leaf droops about its own sideways axis. The
    // headings are 15, 75 … 315 degrees, and 22 degrees of tilt lowers a 2.9 m tip by about 1.1 m.
    m = glm::rotate(m, glm::radians(60.0f * i + 15.0f), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(22.0f), glm::vec3(1, 0, 0));
    batch_.Add(p, mats_.props, *frond, m, Rgb(0.25f, 0.55f, 0.22f));
  }
  Solid("Palm", p, {0.4f * scale, 3.0f, 0.4f * scale}, 0.0f);
}

// Kinds are matched by exact spelling. An unknown one leaves both the batch and the colliders
// untouched.
bool PropFactory::Add(const MapData::Prop& p) {
  glm::mat4 at = Place(p.position, p.yaw);
  // Sizes and centres are local to the prop, with y = 0 on the ground; the yaw is already in `at`,
  // so recipes never handle it.
  auto add = [&](const engine::MaterialPtr& mat, glm::vec3 size, glm::vec3 center, glm::vec4 color) {
    auto box = engine::MeshBuilder::Box(size, center);
    batch_.Add(p.position, mat, *box, at, color);
  };
  const glm::vec4 wood = Rgb(0.55f, 0.38f, 0.22f), steel = Rgb(0.3f, 0.31f, 0.33f);
  if (p.kind == "tree") {
    Tree(p.position, 1.0f);
  } else if (p.kind == "palm") {
    Palm(p.position, 1.0f);
  } else if (p.kind == "bench") {
    add(mats_.props, {1.8f, 0.08f, 0.5f}, {0, 0.45f, 0}, wood);
    add(mats_.props, {1.8f, 0.45f, 0.06f}, {0, 0.7f, -0.24f}, wood);
    add(mats_.props, {0.08f, 0.45f, 0.45f}, {-0.8f, 0.22f, 0}, steel);
    add(mats_.props, {0.08f, 0.45f, 0.45f}, {0.8f, 0.22f, 0}, steel);
    Solid("Bench", p.position, {1.8f, 0.9f, 0.5f}, p.yaw);
  } else if (p.kind == "bin") {
    auto c = engine::MeshBuilder::Cylinder(0.3f, 0.9f, 8);
    batch_.Add(p.position, mats_.props, *c, glm::translate(at, {0, 0.45f, 0}), Rgb(0.15f, 0.45f, 0.25f));
    Solid("Bin", p.position, {0.6f, 0.9f, 0.6f}, p.yaw);
  } else if (p.kind == "planter") {
    add(mats_.props, {1.2f, 0.6f, 1.2f}, {0, 0.3f, 0}, Rgb(0.62f, 0.6f, 0.56f));
    auto bush = engine::MeshBuilder::Sphere(0.7f, 8, 6);
    batch_.Add(p.position, mats_.props, *bush, glm::translate(at, {0, 0.95f, 0}), Rgb(0.22f, 0.5f, 0.2f));
    Solid("Planter", p.position, {1.2f, 0.6f, 1.2f}, p.yaw);
  } else if (p.kind == "kiosk") {
    add(mats_.props, {3.0f, 2.4f, 2.2f}, {0, 1.2f, 0}, Rgb(0.9f, 0.9f, 0.85f));
    add(mats_.signs, {3.2f, 0.5f, 0.1f}, {0, 2.6f, -1.15f}, Rgb(0.85f, 0.2f, 0.15f));
    add(mats_.props, {3.6f, 0.12f, 2.8f}, {0, 2.95f, 0}, Rgb(0.3f, 0.5f, 0.7f));
    Solid("Kiosk", p.position, {3.0f, 2.4f, 2.2f}, p.yaw);
  } else if (p.kind == "warung") {
    // A food stall: a counter under a striped tarpaulin, stools in front (the road side is -Z).
    add(mats_.props, {3.4f, 1.0f, 1.0f}, {0, 0.5f, 0}, Rgb(0.75f, 0.55f, 0.3f));
    add(mats_.signs, {3.4f, 0.45f, 0.06f}, {0, 1.35f, -0.5f}, Rgb(0.95f, 0.85f, 0.2f));
    // Four strips 0.9 m wide, centred at -1.35, -0.45, 0.45 and 1.35, meet edge to edge and cover
    // 3.6 m; odd ones are pale, even ones blue.
    for (int i = 0; i < 4; ++i)
      add(mats_.props, {0.9f, 0.06f, 2.6f}, {-1.35f + 0.9f * i, 2.45f, -0.3f},
          i % 2 ? Rgb(0.9f, 0.9f, 0.88f) : Rgb(0.2f, 0.45f, 0.75f));
    for (int s = -1; s <= 1; s += 2) {
      add(mats_.props, {0.08f, 2.45f, 0.08f}, {s * 1.65f, 1.22f, -1.5f}, steel);
      add(mats_.props, {0.08f, 2.45f, 0.08f}, {s * 1.65f, 1.22f, 0.9f}, steel);
    }
    for (int i = -1; i <= 1; ++i) add(mats_.props, {0.35f, 0.45f, 0.35f}, {i * 1.0f, 0.22f, -1.1f}, Rgb(0.8f, 0.2f, 0.15f));
    // The box has the counter's footprint only, so the stools and the posts stand outside it.
    Solid("Warung", p.position, {3.4f, 2.4f, 1.0f}, p.yaw);
  } else if (p.kind == "shelter") {
    add(mats_.props, {4.0f, 0.1f, 1.8f}, {0, 2.6f, 0}, Rgb(0.75f, 0.75f, 0.78f));
    add(mats_.signs, {4.0f, 1.8f, 0.06f}, {0, 1.5f, 0.85f}, Rgb(0.55f, 0.7f, 0.85f));
    add(mats_.props, {0.1f, 2.6f, 0.1f}, {-1.9f, 1.3f, 0.8f}, steel);
    add(mats_.props, {0.1f, 2.6f, 0.1f}, {1.9f, 1.3f, 0.8f}, steel);
    add(mats_.props, {3.0f, 0.08f, 0.45f}, {0, 0.45f, 0.5f}, wood);
    add(mats_.signs, {1.2f, 0.35f, 0.05f}, {1.2f, 2.9f, -0.85f}, Rgb(0.1f, 0.45f, 0.8f));
    // Only the back wall is solid, leaving the space under the roof open. The wall is off the
    // prop's centre, so its place has to be turned by the yaw before Solid gets it.
    Solid("Shelter", Local(p.position, p.yaw, {0, 0.85f}), {4.0f, 2.6f, 0.2f}, p.yaw);
  } else if (p.kind == "pushcart") {
    add(mats_.props, {1.6f, 0.8f, 0.9f}, {0, 0.9f, 0}, Rgb(0.35f, 0.55f, 0.75f));
    add(mats_.signs, {1.7f, 0.08f, 1.0f}, {0, 1.9f, 0}, Rgb(0.95f, 0.8f, 0.3f));
    add(mats_.props, {0.06f, 1.0f, 0.06f}, {-0.75f, 1.4f, 0}, steel);
    add(mats_.props, {0.06f, 1.0f, 0.06f}, {0.75f, 1.4f, 0}, steel);
    auto wheel = engine::MeshBuilder::Cylinder(0.3f, 0.08f, 10);
    // The quarter turn about X lays the wheel's axle along local Z. Its centre is one radius (0.3
    // m) up, so the rim touches the ground.
    for (int s = -1; s <= 1; s += 2)
      batch_.Add(p.position, mats_.props, *wheel,
                 glm::rotate(glm::translate(at, {s * 0.5f, 0.3f, 0.5f}), glm::radians(90.0f), glm::vec3(1, 0, 0)),
                 Rgb(0.15f, 0.15f, 0.15f));
    Solid("Pushcart", p.position, {1.6f, 1.3f, 1.1f}, p.yaw);
  } else if (p.kind == "billboard") {
    add(mats_.props, {0.3f, 5.0f, 0.3f}, {0, 2.5f, 0}, steel);
    add(mats_.signs, {6.0f, 3.0f, 0.2f}, {0, 6.2f, 0}, Rgb(0.95f, 0.75f, 0.2f));
    add(mats_.props, {6.2f, 0.15f, 0.5f}, {0, 4.65f, 0}, steel);
    // Just the post is solid; the panel hangs from 4.7 to 7.7 m without a collider.
    Solid("Billboard", p.position, {0.4f, 5.0f, 0.4f}, p.yaw);
  } else if (p.kind == "sign") {
    // A street-name sign: green plate on a pole, readable from both ways along the road.
    add(mats_.props, {0.08f, 2.8f, 0.08f}, {0, 1.4f, 0}, steel);
    add(mats_.signs, {1.4f, 0.3f, 0.04f}, {0, 2.7f, 0}, Rgb(0.1f, 0.45f, 0.25f));
    Solid("Sign", p.position, {0.15f, 2.8f, 0.15f}, p.yaw);
  } else if (p.kind == "motorbike") {
    // A parked motorbike, seen side on along local Z.
    add(mats_.props, {0.3f, 0.35f, 1.3f}, {0, 0.6f, 0}, Rgb(0.15f, 0.15f, 0.18f));
    add(mats_.props, {0.32f, 0.25f, 0.9f}, {0, 0.85f, -0.1f}, Rgb(0.7f, 0.1f, 0.1f));
    auto wheel = engine::MeshBuilder::Cylinder(0.28f, 0.1f, 8);
    // Here the turn is about Z, which puts the axle along X so that the wheels line up with the
    // bike's length. They reach 0.88 m each way, within the 1.8 m collider.
    for (int s = -1; s <= 1; s += 2)
      batch_.Add(p.position, mats_.props, *wheel,
                 glm::rotate(glm::translate(at, {0, 0.28f, s * 0.6f}), glm::radians(90.0f), glm::vec3(0, 0, 1)),
                 Rgb(0.08f, 0.08f, 0.08f));
    Solid("Motorbike", p.position, {0.5f, 1.0f, 1.8f}, p.yaw);
  } else {
    return false;
  }
  return true;
}

}  // namespace scenes
