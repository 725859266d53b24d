/*
 * Keeps two HUD plates in step with the stop guidance: one gives the reason a stop does not count
 * yet, the other the distance to the next stop. Build makes both hidden; Show and ShowDistance
 * then switch them and set their words. Both setters remember what they last showed and return
 * early when it is unchanged, so they can be called every frame. OnLanguageChanged writes the
 * words again from those same remembered values.
 */
#include "game/hud/StopPrompt.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {
constexpr glm::vec4 kPlate{0.05f, 0.07f, 0.10f, 0.82f};

const char* ReasonKey(StopGuide::Advice advice, StopGuide::Kind kind) {
  if (advice == StopGuide::Advice::TooFast) return "stop.too_fast";
  // At a drop-off zone the player is told to get into the box; at any other kind of stop, that it
  // is too far away.
  if (advice == StopGuide::Advice::TooFar) return kind == StopGuide::Kind::Zone ? "stop.into_box" : "stop.too_far";
  return "";
}
}  // namespace

StopPrompt& StopPrompt::Build(engine::Transform& canvas) {
  engine::BuildScope scope;
  engine::GameObject& root = Widgets::Full("StopPrompt", canvas);
  auto& prompt = root.AddComponent<StopPrompt>();

  engine::Image& plate = Widgets::Box("plate", root.transform(), {0, kPromptY}, {680, 116}, kPlate, "rounded");
  plate.raycastTarget = false;
  engine::Text& stop = Widgets::Label("textStop", plate.transform(), {0, 20}, {640, 58}, "", 46);
  stop.bold = true;
  stop.color = Widgets::kAccent;
  engine::Text& reason = Widgets::Label("textReason", plate.transform(), {0, -32}, {640, 36}, "", 28);
  plate.gameObject().SetActive(false);

  engine::Image& distancePlate = Widgets::Box("distance", root.transform(), {0, 0}, {400, 56}, kPlate, "rounded");
  distancePlate.raycastTarget = false;
  auto& rt = engine::RectTransform::Of(distancePlate.gameObject());
  rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
  rt.anchoredPosition = {0, -kDistanceTop};
  engine::Text& distance = Widgets::Label("textDistance", distancePlate.transform(), {0, 0}, {380, 50}, "", 30);
  distance.bold = true;
  distance.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
  distancePlate.gameObject().SetActive(false);

  prompt.plate_ = &plate.gameObject();
  prompt.stop_ = &stop;
  prompt.reason_ = &reason;
  prompt.distancePlate_ = &distancePlate.gameObject();
  prompt.distance_ = &distance;
  return prompt;
}

// The key is remembered even when the plate is gone, and an empty key hides the plate but leaves
// its old words in the labels.
void StopPrompt::Show(StopGuide::Advice advice, StopGuide::Kind kind) {
  std::string key = ReasonKey(advice, kind);
  if (key == reasonKey_) return;
  reasonKey_ = key;
  if (!plate_) return;
  plate_->SetActive(!key.empty());
  if (key.empty()) return;
  if (stop_) stop_->text = I18n::Fields["stop.here"];
  if (reason_) reason_->text = I18n::Fields[key];
}

void StopPrompt::ShowDistance(float metres) {
  // Compares the rounded figure, so the text is rebuilt only when the number on screen changes:
  // 123 and 118 both give 120, while 99.6 rounds to 100. Anything negative becomes -1, which is
  // also the starting value.
  int shown = metres < 0 ? -1 : static_cast<int>(std::lround(metres < 100 ? metres : std::round(metres / 10) * 10));
  if (shown == shownMetres_) return;
  shownMetres_ = shown;
  if (distancePlate_) distancePlate_->SetActive(shown >= 0);
  if (shown >= 0 && distance_) distance_->text = I18n::Fields["stop.next"] + "  " + FormatDistance(metres);
}

void StopPrompt::OnLanguageChanged() {
  if (!reasonKey_.empty()) {
    if (stop_) stop_->text = I18n::Fields["stop.here"];
    if (reason_) reason_->text = I18n::Fields[reasonKey_];
  }
  // The remembered metres are already rounded, and rounding them again changes nothing: 120 stays
  // 120.
  if (shownMetres_ >= 0 && distance_)
    distance_->text = I18n::Fields["stop.next"] + "  " + FormatDistance(static_cast<float>(shownMetres_));
}

std::string StopPrompt::FormatDistance(float metres) {
  double m = metres < 100 ? std::round(metres) : std::round(metres / 10) * 10;
  return NumberFormat::N0(m) + " " + I18n::Fields["unit.metre"];
}

// False too when a parent of the plate is hidden.
bool StopPrompt::promptShown() const { return plate_ && plate_->activeInHierarchy(); }

bool StopPrompt::distanceShown() const { return distancePlate_ && distancePlate_->activeInHierarchy(); }

}  // namespace game
