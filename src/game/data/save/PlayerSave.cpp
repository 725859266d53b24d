/*
 * Holds the loaded progress and an index of its liveries by vehicle, rebuilt on each replacement
 * because its pointers lead into the record's list.
 */
#include "game/data/save/PlayerSave.h"

namespace game {

void PlayerSave::Replace(std::shared_ptr<GameData> data) {
  data_ = std::move(data);
  RebuildCustomDataById();
}

CustomDataV5* PlayerSave::Livery(int carId) const {
  auto it = customDataById_.find(carId);
  return it == customDataById_.end() ? nullptr : it->second;
}

void PlayerSave::RebuildCustomDataById() {
  customDataById_.clear();
  if (!data_) return;
  // emplace keeps the first livery when a carId occurs twice.
  for (auto& livery : data_->customDataList.cutomDatas) customDataById_.emplace(livery.carId, &livery);
}

}  // namespace game
