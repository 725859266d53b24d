#pragma once
#include <deque>
#include <string>

#include "engine/Component.h"
#include "game/data/save/Files.h"

namespace game {

// Tells the player on the popup layer about every file the game had to move aside because it did
// not read: what happened and where the file now is, in the player's language. One notice at a
// time and never over another popup, whose buttons a caller is waiting on. Lives on the global
// UI's object, so it survives every scene change.
class SaveNotices : public engine::Component {
 public:
  // The popup text for one notice (the translation of "save.set_aside" with {file} and {path}).
  static std::string Text(const Files::SetAsideNotice& notice);

 protected:
  void Update() override;

 private:
  std::deque<Files::SetAsideNotice> waiting_;
};

}  // namespace game
