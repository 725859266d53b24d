#pragma once

namespace scenes {

// The scene name of the prefab gallery: `minibus --scene PrefabGallery` shows every catalog
// minibus in its default livery, every passenger figure in a pose and the first bus as the
// drivable template with lamps on and riders aboard, under a day sky, the camera slowly circling
// them. For checking the models by eye (screenshots at a few times).
inline constexpr const char* kPrefabGalleryScene = "PrefabGallery";

void RegisterPrefabGallery();

}  // namespace scenes
