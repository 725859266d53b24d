/*
 * Turns an unscaled shape description and a transform's scale into a Bullet shape owned by the
 * collider's slot. Build empties the slot, branches on the kind, folds the scale into the
 * dimensions, or into local scaling for a mesh, and finally records the signed scale it was given.
 * Scaled sizes are made positive and held to a small minimum, so a mirrored or flattened transform
 * still gives a shape with some thickness.
 */
#include "physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "physics/BulletMath.h"
#include "physics/Slots.h"

namespace physics {
namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// Bullet keeps a margin inside boxes and capsules; on small shapes it must shrink with them.
void FitMargin(btConvexInternalShape& shape, float smallestHalfExtent) {
  // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the default 0.04
  // applies.
  shape.setMargin(std::min(kDefaultMargin, 0.2f * smallestHalfExtent));
}
}  // namespace

void ShapeFactory::Build(ColliderSlot& slot, const ShapeDesc& spec, const glm::vec3& rawScale) {
  // The shape goes first: a mesh shape points into meshInterface, which points into the arrays
  // that mesh keeps alive.
  slot.shape.reset();
  slot.meshInterface.reset();
  slot.mesh.reset();
  const glm::vec3 scale = glm::abs(rawScale);
  switch (spec.kind) {
    case ShapeDesc::Kind::Box: {
      glm::vec3 half = glm::max(glm::abs(spec.size) * scale * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      FitMargin(*box, std::min({half.x, half.y, half.z}));
      slot.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      float r = std::max(std::abs(spec.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      slot.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      // The axis also indexes scale below, so it must stay within 0 to 2.
      int axis = std::clamp(spec.axis, 0, 2);
      float across = 0.0f;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      float r = std::max(std::abs(spec.radius) * across, kMinExtent);
      float h = std::abs(spec.height) * scale[axis];
      // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. A height
      // below the diameter gives 0, which leaves a sphere.
      float cylinder = std::max(0.0f, h - 2.0f * r);
      std::unique_ptr<btCapsuleShape> capsule;
      if (axis == 0)
        capsule = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        capsule = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        capsule = std::make_unique<btCapsuleShape>(r, cylinder);
      slot.shape = std::move(capsule);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      if (!spec.mesh || spec.mesh->indices.size() < 3 || spec.mesh->vertices.empty()) return;
      const MeshData& m = *spec.mesh;
      // Bullet reads the arrays in place and never writes them.
      auto* indices = reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data()));
      auto* vertices = reinterpret_cast<btScalar*>(const_cast<glm::vec3*>(m.vertices.data()));
      static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertices are packed floats");
      slot.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(m.indices.size() / 3), indices, static_cast<int>(3 * sizeof(uint32_t)),
          static_cast<int>(m.vertices.size()), vertices, static_cast<int>(sizeof(glm::vec3)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(slot.meshInterface.get(), true);
      glm::vec3 s = glm::max(scale, glm::vec3(kMinExtent));
      // Changing the scaling makes Bullet rebuild the triangle tree just built, so a unit scale
      // skips it.
      if (s != glm::vec3(1.0f)) mesh->setLocalScaling(ToBt(s));
      slot.mesh = spec.mesh;
      slot.shape = std::move(mesh);
      break;
    }
  }
  slot.scale = rawScale;
}

}  // namespace physics
