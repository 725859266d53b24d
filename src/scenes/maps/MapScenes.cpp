/*
 * Registers a build callback per map scene, taking the names from the catalog or from the caller.
 * A map file is read when its scene is built, not at registration, and one with problems yields
 * just an empty root object.
 */
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneRegistry.h"
#include "scenes/maps/MapSceneBuilder.h"

namespace scenes {

void RegisterMapScenes(const std::vector<std::string>& sceneNames) {
  for (const std::string& name : sceneNames) {
    // `name` is captured by value because the callback can run after the loop has ended.
    engine::SceneRegistry::Register(name, [name](engine::Scene& scene) {
      std::vector<MapData::Problem> problems;
      MapData map;
      std::string path = engine::Resources::FullPath("maps/" + name + ".json");
      MapData::Load(path, map, problems);
      // Set after Load, so the registered name wins over whatever the file gave.
      map.name = name;
      if (!problems.empty()) {
        // Half a map would strand the minibus in odd places; `--check-content` names the lines.
        for (const auto& p : problems) engine::Log::Error(path + ": " + p.pointer + ": " + p.message);
        engine::Log::Error("Map " + name + " has problems and is left empty");
        engine::GameObject::Create(name);
        return;
      }
      MapSceneBuilder::Build(scene, map);
    });
  }
}

void RegisterMapScenes() {
  std::vector<std::string> names;
  std::ifstream in(engine::Resources::FullPath("catalog.json"), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // Parsing without exceptions yields a discarded value on bad text, which fails is_object and
  // ends in the error below.
  auto root = engine::JsonDepth::Within(text) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json(nullptr);
  if (root.is_object() && root.contains("maps") && root["maps"].is_array())
    for (const auto& m : root["maps"])
      if (m.is_object() && m.contains("SceneName") && m["SceneName"].is_string())
        names.push_back(m["SceneName"].get<std::string>());
  if (names.empty()) engine::Log::Error("RegisterMapScenes: the catalog lists no maps");
  RegisterMapScenes(names);
}

}  // namespace scenes
