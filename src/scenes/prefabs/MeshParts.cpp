/*
 * Gathers simple shapes, each with its own placement matrix, and bakes them into one mesh with a
 * submesh per material slot. The shape helpers all end in Add, which only stores the mesh pointer
 * and matrix; geometry is joined in Build. Build leaves the stored shapes untouched, so it can run
 * again after more are added.
 */
#include "scenes/prefabs/MeshParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace scenes::prefabs {

void MeshParts::Add(int slot, engine::MeshPtr mesh, const glm::mat4& matrix) {
  // A negative slot or a null mesh is dropped silently. A slot past the end grows the list: slot 2
  // on a one-slot collector gives three slots, with slot 1 left empty.
  if (slot < 0 || !mesh) return;
  if (static_cast<size_t>(slot) >= slots_.size()) slots_.resize(static_cast<size_t>(slot) + 1);
  slots_[static_cast<size_t>(slot)].push_back({std::move(mesh), matrix});
}

void MeshParts::Box(int slot, const glm::vec3& size, const glm::vec3& center) {
  Add(slot, engine::MeshBuilder::Box(size, center));
}

void MeshParts::TiltedBox(int slot, const glm::vec3& size, const glm::vec3& center, float pitchDegrees) {
  // The box turns about its own centre first, then moves into place. A negative angle leans its
  // top towards -Z.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), center) *
                glm::rotate(glm::mat4(1.0f), glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  Add(slot, engine::MeshBuilder::Box(size), m);
}

void MeshParts::Profile(int slot, const std::vector<glm::vec2>& zy, float halfWidth, float xCenter) {
  // The extrusion's outline plane (x, z) becomes the vehicle's (z, y) and its height runs across;
  // a mirrored copy makes the other half, so both sides get a closed face.
  engine::MeshPtr half = engine::MeshBuilder::Extrude(zy, halfWidth);
  glm::mat4 swap(0.0f);
  swap[0] = glm::vec4(0, 0, 1, 0);  // outline x -> z
  swap[1] = glm::vec4(1, 0, 0, 0);  // height -> x
  swap[2] = glm::vec4(0, 1, 0, 0);  // outline z -> y
  swap[3] = glm::vec4(0, 0, 0, 1);
  glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(xCenter, 0, 0));
  Add(slot, half, at * swap);
  // The mirror comes before the shift to xCenter; the other way round, a pane at x = 0.8 would get
  // its second half at -0.8.
  Add(slot, half, at * glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * swap);
}

void MeshParts::Disc(int slot, float radius, float thickness, const glm::vec3& center, int segments) {
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), center) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
  Add(slot, engine::MeshBuilder::Cylinder(radius, thickness, segments), m);
}

bool MeshParts::empty() const {
  for (const auto& s : slots_)
    if (!s.empty()) return false;
  return true;
}

engine::MeshPtr MeshParts::Build(const std::string& name) const {
  auto out = std::make_shared<engine::Mesh>(name);
  for (const auto& slot : slots_) {
    std::vector<engine::MeshBuilder::Part> parts;
    for (const auto& p : slot) parts.push_back({p.mesh.get(), p.matrix, -1, glm::vec4(1.0f)});
    engine::SubMesh sm;
    sm.indexStart = static_cast<uint32_t>(out->indices.size());
    if (!parts.empty()) {
      engine::MeshPtr merged = engine::MeshBuilder::Merge(parts);
      // Merged indices count from 0, so base is read before the vertices are appended: after 24
      // vertices, the next slot's index 0 becomes 24.
      auto base = static_cast<uint32_t>(out->vertices.size());
      out->vertices.insert(out->vertices.end(), merged->vertices.begin(), merged->vertices.end());
      out->normals.insert(out->normals.end(), merged->normals.begin(), merged->normals.end());
      // Padding with zeros keeps one uv per vertex, so the coordinates of later slots still line
      // up.
      if (merged->uv.size() == merged->vertices.size())
        out->uv.insert(out->uv.end(), merged->uv.begin(), merged->uv.end());
      else
        out->uv.resize(out->vertices.size(), glm::vec2(0.0f));
      for (uint32_t i : merged->indices) out->indices.push_back(base + i);
    }
    sm.indexCount = static_cast<uint32_t>(out->indices.size()) - sm.indexStart;
    out->subMeshes.push_back(sm);
  }
  out->MarkChanged();
  return out;
}

}  // namespace scenes::prefabs
