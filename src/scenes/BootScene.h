#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The start-up scene.
void BuildBootScene(engine::Scene& scene);

}  // namespace scenes
