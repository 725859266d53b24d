/*
 * Connects the prefab builders to the libraries that look them up by name, and checks content
 * against them. RegisterPrefabs fills the prefab library, and CheckPrefabs calls it first so that
 * its lookups have something to find. The two checks append to a list the caller owns and judge
 * success by whether that list grew.
 */
#include "scenes/prefabs/Prefabs.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/JsonDepth.h"
#include "game/data/JsonLines.h"
#include "game/gameplay/FigureFactory.h"
#include "game/gameplay/PrefabLibrary.h"
#include "scenes/prefabs/BusDesign.h"
#include "scenes/prefabs/BusDesignFile.h"
#include "scenes/prefabs/BusPrefabs.h"
#include "scenes/prefabs/PersonFigure.h"
#include "scenes/prefabs/PrefabGallery.h"

namespace scenes {

void RegisterPrefabs() {
  using prefabs::BusPrefabs;
  for (const prefabs::BusDesign& design : prefabs::BusDesigns::All()) {
    game::PrefabLibrary::Register(design.templateDrive, BusPrefabs::Drive(design));
    game::PrefabLibrary::Register(design.templateView, BusPrefabs::View(design));
  }
  // The lambda fits BuildDriver to the library's builder signature. It has no use for the scene,
  // and its BuildScope lives until the figure is built.
  game::PrefabLibrary::Register(kDriverFigureTemplate,
                                [](engine::Scene&, engine::Transform* parent) -> engine::GameObject& {
                                  engine::BuildScope scope;
                                  return prefabs::PersonFigure::BuildDriver(parent, false);
                                });
  game::FigureFactory::SetBuilder(prefabs::PersonFigure::BuildPassenger);
  RegisterPrefabGallery();
}

bool CheckPrefabs(const std::string& contentDir, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::string path = (fs::path(contentDir) / "catalog.json").string();
  // Binary mode keeps the bytes as stored. Reading through rdbuf leaves the state of `in` alone,
  // so the test of `in` below still tells whether the file opened.
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // A catalog that does not read is the catalog check's to report.
  nlohmann::json root = engine::JsonDepth::Within(text) ? nlohmann::json::parse(text, nullptr, false) : nullptr;
  // Text nested too deeply is never parsed and stands as null, and text that fails to parse comes
  // back discarded instead of throwing. The object test must precede the lookup of "cars".
  if (!in || root.is_discarded() || !root.is_object() || !root.contains("cars") || !root["cars"].is_array())
    return true;

  RegisterPrefabs();
  game::JsonLines lines(text);
  // The list may already hold problems from other checks, so only growth from here counts.
  size_t before = problems.size();
  const auto& cars = root["cars"];
  for (size_t i = 0; i < cars.size(); ++i) {
    if (!cars[i].is_object()) continue;
    for (const char* key : {"TemplateDrive", "TemplateView"}) {
      auto it = cars[i].find(key);
      if (it == cars[i].end() || !it->is_string()) continue;
      std::string name = it->get<std::string>();
      if (game::PrefabLibrary::Find(name)) continue;
      // A JSON pointer, which JsonLines turns into a line number. The third car's display template
      // is "/cars/2/TemplateView".
      std::string pointer = "/cars/" + std::to_string(i) + "/" + key;
      problems.push_back(path + ":" + std::to_string(lines.LineOf(pointer)) + ": " + key + " \"" + name +
                         "\" is not a vehicle template the game builds");
    }
  }
  return problems.size() == before;
}

bool CheckBusDesigns(const std::string& contentDir, std::vector<std::string>& problems) {
  size_t before = problems.size();
  // The list alone decides the result; anything Load returns is not looked at.
  prefabs::BusDesignFile::Load(contentDir, problems);
  return problems.size() == before;
}

}  // namespace scenes
