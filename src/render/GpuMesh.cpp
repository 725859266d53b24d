#include "render/GpuMesh.h"

#include <cstddef>

#include "engine/Log.h"

namespace render {
namespace {
struct Vertex {
  float pos[3];
  float normal[3];
  float uv[2];
  float color[4];
};

void Release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ebo) glDeleteBuffers(1, &g.ebo);
  g = GpuMesh{};
}
}  // namespace

MeshCache::~MeshCache() { Clear(); }

void MeshCache::Clear() {
  for (auto& [k, e] : entries_) Release(e.gpu);
  entries_.clear();
}

const GpuMesh* MeshCache::Get(const engine::MeshPtr& mesh) {
  if (!mesh) return nullptr;
  Entry& e = entries_[mesh.get()];
  // A different mesh at a recycled address: start over.
  if (e.owner.lock() != mesh) {
    Release(e.gpu);
    e = Entry{};
    e.owner = mesh;
  }
  if (e.gpu.valid && e.gpu.version == mesh->version()) return &e.gpu;
  if (e.failedVersion == mesh->version()) return nullptr;
  std::string error;
  if (mesh->indices.empty() || !mesh->Validate(&error)) {
    if (!error.empty()) engine::Log::Warning("render: skipping mesh " + error);
    e.failedVersion = mesh->version();
    Release(e.gpu);
    return nullptr;
  }
  Upload(*mesh, e.gpu);
  e.gpu.version = mesh->version();
  return &e.gpu;
}

void MeshCache::Upload(const engine::Mesh& m, GpuMesh& g) {
  std::vector<Vertex> verts(m.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    Vertex& v = verts[i];
    glm::vec3 n = m.normals.empty() ? glm::vec3(0, 1, 0) : m.normals[i];
    glm::vec2 uv = m.uv.empty() ? glm::vec2(0.0f) : m.uv[i];
    glm::vec4 c = m.colors.empty() ? glm::vec4(1.0f) : m.colors[i];
    v = {{m.vertices[i].x, m.vertices[i].y, m.vertices[i].z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  auto attrib = [](GLuint loc, GLint size, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(Vertex, pos));
  attrib(1, 3, offsetof(Vertex, normal));
  attrib(2, 2, offsetof(Vertex, uv));
  attrib(3, 4, offsetof(Vertex, color));
  for (GLuint loc = 4; loc <= 9; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  g.subMeshes.clear();
  for (int s = 0; s < m.subMeshCount(); ++s) g.subMeshes.push_back(m.subMesh(s));
  g.valid = true;
}

void MeshCache::BindInstances(GLuint buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + i * 16));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + offsetof(InstanceData, color)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset + offsetof(InstanceData, emission)));
}

void MeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
