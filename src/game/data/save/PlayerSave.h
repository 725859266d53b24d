#pragma once
#include <map>
#include <memory>

#include "game/data/save/CustomDataV5.h"
#include "game/data/save/GameData.h"

namespace game {

// The loaded saved progress: the one copy every screen reads and changes, its liveries by
// vehicle, and whether the last save could not write it. One lives in the world's context
// (context().Get<PlayerSave>()); nothing here is written by itself, ProgressSaver does that.
class PlayerSave {
 public:
  // The progress, or null until a scene has loaded or made one.
  GameData* data() const { return data_.get(); }
  // Takes `data` as the loaded progress (null forgets it) and rebuilds the liveries by vehicle.
  void Replace(std::shared_ptr<GameData> data);

  // Entries of data's cutomDatas by carId, pointing into that list: a change through the map is
  // a change of the saved record. Rebuild it after changing the list in place.
  const std::map<int, CustomDataV5*>& customDataById() const { return customDataById_; }
  // The livery of `carId`, or null.
  CustomDataV5* Livery(int carId) const;
  void RebuildCustomDataById();

  // The progress in memory is newer than the file (the last save failed).
  bool unsavedProgress() const { return unsavedProgress_; }
  void SetUnsavedProgress(bool unsaved) { unsavedProgress_ = unsaved; }

 private:
  std::shared_ptr<GameData> data_;
  std::map<int, CustomDataV5*> customDataById_;
  bool unsavedProgress_ = false;
};

}  // namespace game
