#pragma once

namespace game {

class AdsManager;
class Audio2D;
class Database;
class GlobalUI;

// The four objects that live from the start-up scene to the end of the run: the catalog, the
// global window layer, the interface-sound player and the advertising wrapper. The start-up
// scene calls Create while it is built; a second start-up (the scene loaded again) finds the
// live ones and makes no copies.
class BootObjects {
 public:
  struct Live {
    Database* database;
    GlobalUI* globalUI;
    Audio2D* audio2D;
    AdsManager* adsManager;
  };
  static Live Create();
};

}  // namespace game
