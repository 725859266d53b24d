/*
 * Uploads engine meshes to vertex arrays and shares one GPU copy among small meshes whose data is
 * identical. Get is the way in: it finds the mesh's entry, returns the copy if the version still
 * matches, and otherwise drops it and has Acquire find or upload another. Entries point to Shared
 * records that `shared_` owns, grouped by hash, and a user count decides when the GL objects go.
 * Collect gives up entries whose mesh has died, while Clear frees everything at once. Uploading
 * and freeing need the GL context current.
 */
#include "render/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/Log.h"

namespace render {
namespace {
// Sixteen floats, 64 bytes with no padding, so hashing and memcmp see only real data. The offsets
// in Upload follow this layout.
struct Vertex {
  float pos[3];
  float normal[3];
  float uv[2];
  float color[4];
  float emission[3];
  float layer;
};

void Release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ebo) glDeleteBuffers(1, &g.ebo);
  g = GpuMesh{};
}

std::vector<Vertex> Pack(const engine::Mesh& m) {
  std::vector<Vertex> verts(m.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    // An absent array gets a neutral value: normal up, white, no emission, layer 0. One that is
    // present is indexed without a check, so it must be as long as `vertices`.
    glm::vec3 n = m.normals.empty() ? glm::vec3(0, 1, 0) : m.normals[i];
    glm::vec2 uv = m.uv.empty() ? glm::vec2(0.0f) : m.uv[i];
    glm::vec4 c = m.colors.empty() ? glm::vec4(1.0f) : m.colors[i];
    glm::vec3 e = m.emissions.empty() ? glm::vec3(0.0f) : m.emissions[i];
    float layer = m.layers.empty() ? 0.0f : m.layers[i];
    verts[i] = {{m.vertices[i].x, m.vertices[i].y, m.vertices[i].z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a},
                {e.r, e.g, e.b}, layer};
  }
  return verts;
}

void Upload(const std::vector<Vertex>& verts, const std::vector<uint32_t>& indices,
            const std::vector<engine::SubMesh>& subs, GpuMesh& g) {
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be made while `g.vao` is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  auto attrib = [](GLuint loc, GLint size, size_t offset) {
    glEnableVertexAttribArray(loc);
    // The pointer captures the buffer now bound to GL_ARRAY_BUFFER, which must still be `g.vbo`.
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(Vertex, pos));
  attrib(1, 3, offsetof(Vertex, normal));
  attrib(2, 2, offsetof(Vertex, uv));
  attrib(3, 4, offsetof(Vertex, color));
  attrib(10, 3, offsetof(Vertex, emission));
  attrib(11, 1, offsetof(Vertex, layer));
  // Per-instance attributes: divisor 1 advances them once per instance. They have no buffer yet;
  // BindInstances must supply one before drawing.
  for (GLuint loc = 4; loc <= 9; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  g.subMeshes = subs;
  g.valid = true;
}

bool SameSubMeshes(const std::vector<engine::SubMesh>& a, const std::vector<engine::SubMesh>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.indexStart == y.indexStart && x.indexCount == y.indexCount;
         });
}
}  // namespace

// One GPU copy and, for small meshes, the data it was made from (to tell equal data from a hash
// collision when another mesh asks to share it).
struct MeshCache::Shared {
  GpuMesh gpu;
  uint64_t hash = 0;
  bool shareable = false;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<engine::SubMesh> subMeshes;
  // Number of entries pointing here; the GL objects are deleted when it reaches 0.
  int users = 0;
};

MeshCache::~MeshCache() { Clear(); }

void MeshCache::Clear() {
  // GL objects are deleted explicitly, since destroying a Shared record does not free them.
  for (auto& [hash, list] : shared_)
    for (auto& sh : list) Release(sh->gpu);
  shared_.clear();
  entries_.clear();
}

size_t MeshCache::uploads() const {
  size_t n = 0;
  for (const auto& [hash, list] : shared_) n += list.size();
  return n;
}

// Gives up an entry's hold on its copy. With two users the first Drop only lowers the count to 1;
// the second deletes the GL objects and the record. An entry without a copy is left as it is, so
// callers need not check.
void MeshCache::Drop(Entry& e) {
  Shared* sh = e.shared;
  e.shared = nullptr;
  if (!sh || --sh->users > 0) return;
  Release(sh->gpu);
  auto it = shared_.find(sh->hash);
  if (it == shared_.end()) return;
  // This destroys `*sh`, so its GPU objects and hash have to be used before this point.
  std::erase_if(it->second, [&](const std::shared_ptr<Shared>& p) { return p.get() == sh; });
  if (it->second.empty()) shared_.erase(it);
}

// Returns a copy with one user added for the caller, which must be balanced by one Drop.
MeshCache::Shared* MeshCache::Acquire(const engine::Mesh& m) {
  std::vector<Vertex> verts = Pack(m);
  std::vector<engine::SubMesh> subs;
  for (int s = 0; s < m.subMeshCount(); ++s) subs.push_back(m.subMesh(s));
  const bool shareable = verts.size() <= kShareLimit;
  // FNV-1a over the data; a big mesh hashes its own address, so it never meets another.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  if (shareable) {
    mix(verts.data(), verts.size() * sizeof(Vertex));
    mix(m.indices.data(), m.indices.size() * sizeof(uint32_t));
    for (const auto& s : subs) {
      mix(&s.indexStart, sizeof s.indexStart);
      mix(&s.indexCount, sizeof s.indexCount);
    }
  } else {
    const engine::Mesh* self = &m;
    mix(&self, sizeof self);
  }
  auto& list = shared_[h];
  // The hash only narrows the search; sharing requires indices, submeshes and vertex bytes to be
  // equal.
  if (shareable)
    for (auto& sh : list)
      if (sh->shareable && sh->vertices.size() == verts.size() && sh->indices == m.indices &&
          SameSubMeshes(sh->subMeshes, subs) &&
          std::memcmp(sh->vertices.data(), verts.data(), verts.size() * sizeof(Vertex)) == 0) {
        ++sh->users;
        return sh.get();
      }
  auto sh = std::make_shared<Shared>();
  sh->hash = h;
  sh->shareable = shareable;
  Upload(verts, m.indices, subs, sh->gpu);
  // Kept for later comparisons. Big meshes are not compared, so they skip this second copy in
  // memory.
  if (shareable) {
    sh->vertices = std::move(verts);
    sh->indices = m.indices;
    sh->subMeshes = std::move(subs);
  }
  sh->users = 1;
  // The list holds pointers, so growing it does not move a GpuMesh that Get has already handed
  // out.
  list.push_back(std::move(sh));
  return list.back().get();
}

const GpuMesh* MeshCache::Get(const engine::MeshPtr& mesh) {
  if (!mesh) return nullptr;
  Entry& e = entries_[mesh.get()];
  // A different mesh at a recycled address: start over.
  if (e.owner.lock() != mesh) {
    Drop(e);
    e = Entry{};
    e.owner = mesh;
  }
  if (e.shared && e.version == mesh->version()) return &e.shared->gpu;
  // A version that failed once is not validated or logged again; a changed version gets another
  // try.
  if (e.failedVersion == mesh->version()) return nullptr;
  // The old copy is let go before validation, so a mesh that turns bad is not drawn with stale
  // data.
  Drop(e);
  std::string error;
  // An empty index list is skipped silently, as `error` stays empty.
  if (mesh->indices.empty() || !mesh->Validate(&error)) {
    if (!error.empty()) engine::Log::Warning("render: skipping mesh " + error);
    e.failedVersion = mesh->version();
    return nullptr;
  }
  e.shared = Acquire(*mesh);
  e.version = mesh->version();
  return &e.shared->gpu;
}

// The mesh's vertex array must be bound, since these pointers are stored in it.
void MeshCache::BindInstances(GLuint buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(InstanceData);
  // A mat4 attribute takes four locations, one vec4 each. For the third instance, at offset 192,
  // locations 4 to 7 start at 192, 208, 224 and 240.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + i * 16));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + offsetof(InstanceData, color)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset + offsetof(InstanceData, emission)));
}

void MeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      // Erasing the entry alone would leave the user count too high and the copy would never be
      // freed.
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
