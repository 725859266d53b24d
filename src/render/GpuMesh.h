#pragma once
#include "render/Gl.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace render {

// A mesh uploaded to the GPU: one vertex array with interleaved attributes and its index buffer.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  unsigned version = 0;
  std::vector<engine::SubMesh> subMeshes;
  bool valid = false;
};

// Keeps one GpuMesh per engine mesh and re-uploads it when the mesh's version changes; entries of
// meshes nobody holds any more are freed by Collect. Small meshes with exactly the same data (the
// same figure part or lamp built once per object, say) share one GpuMesh, so the renderer draws
// them together as instances.
class MeshCache {
 public:
  static constexpr size_t kShareLimit = 4096;  // vertices; bigger meshes are one of a kind anyway

  ~MeshCache();
  // Null when the mesh is empty or broken (logged once per mesh version).
  const GpuMesh* Get(const engine::MeshPtr& mesh);
  void Collect();
  void Clear();
  size_t size() const { return entries_.size(); }
  // GPU copies alive (shared ones counted once).
  size_t uploads() const;

  // Binds the instance attributes (4–9) of `vao` to `buffer` at `offset` bytes.
  static void BindInstances(GLuint buffer, size_t offset);

 private:
  struct Shared;
  struct Entry {
    std::weak_ptr<engine::Mesh> owner;
    Shared* shared = nullptr;
    unsigned version = 0;
    unsigned failedVersion = 0;
  };
  Shared* Acquire(const engine::Mesh& mesh);
  void Drop(Entry& e);
  std::unordered_map<const engine::Mesh*, Entry> entries_;
  std::unordered_map<uint64_t, std::vector<std::shared_ptr<Shared>>> shared_;  // shared_ptr: Shared is complete only in the .cpp
};

// Per-instance data: the model matrix, a colour multiplier and an emission colour.
struct InstanceData {
  float model[16];
  float color[4];
  float emission[4];
};

}  // namespace render
