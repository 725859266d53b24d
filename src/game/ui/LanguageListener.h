#pragma once

namespace game {

// A component whose texts are made from translations it looked up itself (a label joined from a
// key and a number, a caption chosen by state). When the player picks another language, every
// such component in the loaded scenes, shown or hidden, is told once the new table is in, and
// rebuilds its texts from it; nothing else about it changes.
class LanguageListener {
 public:
  virtual void OnLanguageChanged() = 0;

 protected:
  ~LanguageListener() = default;
};

}  // namespace game
