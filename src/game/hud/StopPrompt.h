#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "game/gameplay/StopGuide.h"
#include "game/ui/LanguageListener.h"

namespace game {

// The stop guidance on the HUD: "Stop here" on a plate, with a line saying why the stop does not
// work yet (too fast, too far, not in the box), and the distance to the next stop under the
// route arrow at the top. The words come from the language files.
class StopPrompt : public engine::Component, public LanguageListener {
 public:
  // Centre of the prompt's plate below the screen's middle line, and of the distance plate below
  // the top edge (under the route arrow), in canvas units.
  static constexpr float kPromptY = 185;
  static constexpr float kDistanceTop = 250;

  // Builds the two plates, hidden, on a full-screen object of `canvas`.
  static StopPrompt& Build(engine::Transform& canvas);

  void Show(StopGuide::Advice advice, StopGuide::Kind kind);
  // Below 0 hides the distance.
  void ShowDistance(float metres);
  // "120 m": whole metres near, tens of metres from 100 on.
  static std::string FormatDistance(float metres);

  // The words on show take the new language at once.
  void OnLanguageChanged() override;

  bool promptShown() const;
  bool distanceShown() const;
  std::string reasonText() const { return reason_ ? reason_->text : ""; }
  std::string distanceText() const { return distance_ ? distance_->text : ""; }

 private:
  engine::Ref<engine::GameObject> plate_;
  engine::Ref<engine::Text> stop_;
  engine::Ref<engine::Text> reason_;
  engine::Ref<engine::GameObject> distancePlate_;
  engine::Ref<engine::Text> distance_;
  std::string reasonKey_;
  int shownMetres_ = -1;
};

}  // namespace game
