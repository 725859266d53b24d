#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/gameplay/VehicleSpawner.h"

namespace engine {
class Button;
class ColorPicker;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {
class VehicleCustom;
}  // namespace game

namespace game::lobby {

// The garage's paint tab: the three body colours of the current vehicle. Picking a colour
// repaints the showroom vehicle at once; the colours are stored only when the player pays, and
// then all three together. Closing the picker without paying goes back to the saved colours.
class SubContentColor : public engine::Component {
 public:
  // The showroom whose shown vehicle the window works on (the garage's).
  void SetShowroom(VehicleSpawner* showroom) { showroom_ = showroom; }
  static constexpr const char* kPriceMoneyKey = "Game.PCCM";
  static constexpr const char* kPriceCoinKey = "Game.PCCC";
  static constexpr int kDefaultPriceMoney = 10000;
  static constexpr int kDefaultPriceCoin = 2;

  // The tab's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::Button> btnColor1;
    engine::Ref<engine::Button> btnColor2;
    engine::Ref<engine::Button> btnColor3;
    // Behind the slot buttons: the rim around the slot being painted.
    engine::Ref<engine::GameObject> slotMark;
    engine::Ref<engine::ColorPicker> picker;
    engine::Ref<engine::GameObject> pickerParent;
    engine::Ref<engine::Button> btnClosePicker;
    engine::Ref<engine::Button> btnBuyCoin;
    engine::Ref<engine::Text> txtPriceCoin;
    engine::Ref<engine::Button> btnBuyMoney;
    engine::Ref<engine::Text> txtPriceMoney;
    // Ready-made colours beside the picker: a tap sets the picker to one, as a pick would. They
    // are buttons, so the paint tab can be used from the keyboard too.
    std::vector<engine::Ref<engine::Button>> swatches;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }
  // The colour slot 1, 2 or 3 shows now: the saved one, or the one picked and not yet paid for.
  const glm::vec4& color(int slot) const;
  static const std::vector<glm::vec4>& SwatchColors();

  void RestoreData();
  void InitUI();
  void RePackCustomDataList();
  // Opens the picker on slot 1, 2 or 3.
  void OpenSlot(int slot);
  void OnColorChanged(int slot, const glm::vec4& color);
  void ClosePicker();
  void BuyCoin();
  void BuyMoney();

  // "#RRGGBB" in upper-case hexadecimal, each channel rounded from 0–1 to 0–255; alpha dropped.
  static std::string ToHtmlRGB(const glm::vec4& color);

  // The tab under `parent`: "windowColor" (hidden) with "btnColor1" ... "btnColor3", the picker
  // panel "pickerParent" (hidden) with "picker", "btnClosePicker", "btnBuyMoney" and "btnBuyCoin".
  static SubContentColor& Build(engine::Transform& parent);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  glm::vec4& SlotColor(int slot);
  engine::Button* SlotButton(int slot);
  void Buy(float& balance, float price, const char* notEnoughKey);
  // Shows which slot the picker is painting, or (0) none.
  void MarkSlot(int slot);

  Parts parts_;
  engine::Ref<VehicleSpawner> showroom_;
  engine::Ref<VehicleCustom> curVehicle_;
  glm::vec4 color1_{1.0f};
  glm::vec4 color2_{1.0f};
  glm::vec4 color3_{1.0f};
  float priceMoney_ = kDefaultPriceMoney;
  float priceCoin_ = kDefaultPriceCoin;
  bool initialized_ = false;
};

}  // namespace game::lobby
