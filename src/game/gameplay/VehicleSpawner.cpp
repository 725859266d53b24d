/*
 * Instantiates a model for the catalog's vehicles at this object's position and keeps them in a
 * map by id; showing one means deactivating the root of each and activating the chosen one's.
 * Start and RealSpawn both go through BuildShowroom, so whichever runs first fills the map.
 * SetCustomData paints the model in spawned_, the one shown last.
 */
#include "game/gameplay/VehicleSpawner.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/gameplay/PrefabLibrary.h"

namespace game {

void VehicleSpawner::Start() { BuildShowroom(); }

void VehicleSpawner::BuildShowroom() {
  if (built_) return;
  built_ = true;
  if (!Database::In(context())) return;
  for (const auto& [id, car] : Database::In(context())->carById) {
    const engine::Prefab* prefab = PrefabLibrary::Find(car->TemplateView);
    if (!prefab) {
      Pool::LogError("VehicleSpawner:32 - no template " + car->TemplateView);
      continue;
    }
    engine::GameObject& go = engine::Instantiate(*prefab, transform().position(), transform().rotation());
    auto* custom = go.GetComponent<VehicleCustom>();
    // The component may sit below the template's root, which is why RealSpawn switches the root
    // object and not the component's own.
    if (!custom) custom = go.GetComponentInChildren<VehicleCustom>(true);
    if (!custom) {
      Pool::LogError("VehicleSpawner:39 - " + car->TemplateView + " has no VehicleCustom");
      continue;
    }
    spawnedVehicles_[id] = custom;
  }
}

void VehicleSpawner::Spawn(const CustomDataV5& data) {
  RealSpawn(data.carId);
  // Comes second because it paints spawned_, which RealSpawn has to point at this vehicle first.
  SetCustomData(data);
}

void VehicleSpawner::Spawn(int carId) { RealSpawn(carId); }

void VehicleSpawner::RealSpawn(int carId) {
  BuildShowroom();
  for (auto& [id, v] : spawnedVehicles_)
    if (v) v->transform().root().gameObject().SetActive(false);
  auto it = spawnedVehicles_.find(carId);
  if (it == spawnedVehicles_.end() || !it->second) return;
  engine::GameObject& shown = it->second->transform().root().gameObject();
  shown.SetActive(true);
  spawned_ = it->second;
}

void VehicleSpawner::SetCustomData(const CustomDataV5& data) {
  if (spawned_) spawned_->SetData(data);
}

}  // namespace game
