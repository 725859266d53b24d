/*
 * Enters a shadow in a shared registry when enabled and removes it when disabled or destroyed;
 * all() reads that registry.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/Registry.h"

namespace engine {

BlobShadow::~BlobShadow() { Registry<BlobShadow>::Remove(this); }
void BlobShadow::OnEnable() { Registry<BlobShadow>::Add(this); }
void BlobShadow::OnDisable() { Registry<BlobShadow>::Remove(this); }
const std::vector<BlobShadow*>& BlobShadow::all() { return Registry<BlobShadow>::items(); }

}  // namespace engine
