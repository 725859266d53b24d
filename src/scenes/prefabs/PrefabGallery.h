#pragma once

namespace scenes {

// The scene name of the prefab gallery: `minibus --scene PrefabGallery` shows every catalog
// minibus in its default livery and every passenger figure in a pose, under a day sky, with the
// camera slowly circling them. For checking the models by eye (screenshots at a few times).
inline constexpr const char* kPrefabGalleryScene = "PrefabGallery";

void RegisterPrefabGallery();

}  // namespace scenes
