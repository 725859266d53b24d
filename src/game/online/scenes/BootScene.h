#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game::online {

// The start-up scene ("Boot"): the catalog, and the Launcher that decides where to go.
void BuildBootScene(engine::Scene& scene);
// The username scene ("Login").
void BuildLoginScene(engine::Scene& scene);

}  // namespace game::online
