#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A picture or a plain coloured rectangle, tinted by `color`.
//
// Sprites are named, not loaded: the front end draws each name procedurally or from a texture it
// generates, so no image files are needed. Names are lower-case with underscores:
//   ""              a plain rectangle in `color` (panels, dimming backgrounds, bars)
//   "rounded"       a rounded rectangle (buttons, windows)
//   "circle"        a filled circle (dots, knobs, the slider handle)
//   "checkmark"     a tick (toggles)
//   "wheel"         the steering wheel
//   "pedal_gas", "pedal_brake", "arrow_left", "arrow_right"   driving controls
//   "icon_<name>"   small icons: icon_coin, icon_money, icon_lock, icon_gift, icon_inbox,
//                   icon_settings, icon_close, icon_fuel, icon_health, icon_horn, icon_wiper,
//                   icon_hazard, icon_headlight_off, icon_headlight_low, icon_headlight_high,
//                   icon_indicator_left, icon_indicator_right, icon_engine, icon_handbrake,
//                   icon_network, icon_camera, icon_pause, icon_person, icon_flag
//   "car_<id>"      the picture of catalog vehicle <id> (garage rows, reward popups)
// A name the front end does not know is drawn as a plain rectangle in `color`.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where filling starts: 0 left/bottom/top-of-circle, 1 right/top for the straight methods.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Keep the sprite's own aspect ratio inside the rectangle.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void FillDrawItem(UIDrawItem& item, const UIRect& rect) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
