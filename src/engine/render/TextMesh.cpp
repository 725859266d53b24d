/*
 * Keeps enabled text meshes in a shared registry, which all() exposes by reference in the order
 * they were enabled.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Registry.h"

namespace engine {

TextMesh::~TextMesh() { Registry<TextMesh>::Remove(this); }
void TextMesh::OnEnable() { Registry<TextMesh>::Add(this); }
void TextMesh::OnDisable() { Registry<TextMesh>::Remove(this); }
const std::vector<TextMesh*>& TextMesh::all() { return Registry<TextMesh>::items(); }

}  // namespace engine
