#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

// The start-up scene ("Boot"): the persistent objects, then the launcher that picks the next scene.
void BuildBootScene(engine::Scene& scene);
// The username scene ("Login").
void BuildLoginScene(engine::Scene& scene);

}  // namespace scenes
