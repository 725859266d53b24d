/*
 * Edits three colours as a working copy and writes them to the current vehicle's livery only on
 * payment. OpenSlot wires the picker to one slot, and each pick then runs through OnColorChanged
 * into the working copy, the slot's button and the showroom vehicle. Buy writes the copy into the
 * livery record, while RestoreData goes the other way and refills the copy from that record. The
 * working colours are shared by all these steps, so picks for several slots add up until they are
 * paid for or the picker is closed.
 */
#include "game/lobby/SubContentColor.h"

#include "engine/Context.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/WindowUpgrade.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

// The prices are read once, from the preferences or else the defaults of 10000 money and 2 coins,
// and kept as floats to compare with the float balances.
void SubContentColor::Awake() {
  priceMoney_ = static_cast<float>(Prefs::GetInt(kPriceMoneyKey, kDefaultPriceMoney));
  priceCoin_ = static_cast<float>(Prefs::GetInt(kPriceCoinKey, kDefaultPriceCoin));
}

void SubContentColor::Bind(Parts parts) { parts_ = std::move(parts); }

void SubContentColor::OnEnable() {
  // Taken again each time the tab opens, since another vehicle may be on show by then. With none
  // on show the earlier one is kept.
  if (showroom_ && showroom_->spawned()) curVehicle_ = showroom_->spawned();
  RestoreData();
  // InitUI adds listeners and must run only once: a second run would make one press on a buy
  // button pay twice.
  if (initialized_) return;
  initialized_ = true;
  InitUI();
}

// Slots count from 1, and any number other than 1 or 2 means the third, so callers must keep to
// 1–3. SlotButton follows the same rule.
glm::vec4& SubContentColor::SlotColor(int slot) { return slot == 1 ? color1_ : slot == 2 ? color2_ : color3_; }

const glm::vec4& SubContentColor::color(int slot) const { return slot == 1 ? color1_ : slot == 2 ? color2_ : color3_; }

engine::Button* SubContentColor::SlotButton(int slot) {
  return slot == 1 ? parts_.btnColor1.get() : slot == 2 ? parts_.btnColor2.get() : parts_.btnColor3.get();
}

// Refills the working colours and the button tints from the saved livery, dropping unpaid picks.
// Without a livery the colours stay as they are.
void SubContentColor::RestoreData() {
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  if (!record) return;
  // A text that does not parse leaves the slot as it was shown.
  VehicleCustom::ParseHtmlColor(record->mainColor, color1_);
  VehicleCustom::ParseHtmlColor(record->color2, color2_);
  VehicleCustom::ParseHtmlColor(record->color3, color3_);
  for (int slot = 1; slot <= 3; ++slot) CanvasGarage::Tint(SlotButton(slot), SlotColor(slot));
}

void SubContentColor::InitUI() {
  if (parts_.txtPriceCoin) parts_.txtPriceCoin->text = NumberFormat::N0(priceCoin_);
  if (parts_.txtPriceMoney) parts_.txtPriceMoney->text = NumberFormat::N0(priceMoney_);
  if (parts_.btnClosePicker) parts_.btnClosePicker->onClick.AddListener([this] { ClosePicker(); });
  for (int slot = 1; slot <= 3; ++slot)
    if (engine::Button* b = SlotButton(slot)) b->onClick.AddListener([this, slot] { OpenSlot(slot); });
  if (parts_.btnBuyCoin) parts_.btnBuyCoin->onClick.AddListener([this] { BuyCoin(); });
  if (parts_.btnBuyMoney) parts_.btnBuyMoney->onClick.AddListener([this] { BuyMoney(); });
  const auto& colors = SwatchColors();
  // Button and colour are matched by index, here and in Build, and the shorter list sets the end.
  for (size_t i = 0; i < parts_.swatches.size() && i < colors.size(); ++i)
    if (parts_.swatches[i])
      parts_.swatches[i]->onClick.AddListener([this, color = colors[i]] {
        // Unlike the silent set in OpenSlot, this one notifies, so the colour reaches
        // OnColorChanged for the slot opened last.
        if (parts_.picker) parts_.picker->SetCurrentColor(color);
      });
}

const std::vector<glm::vec4>& SubContentColor::SwatchColors() {
  static const std::vector<glm::vec4> colors{
      {1.0f, 1.0f, 1.0f, 1.0f},    {0.1f, 0.1f, 0.12f, 1.0f},  {0.75f, 0.22f, 0.17f, 1.0f}, {0.95f, 0.76f, 0.31f, 1.0f},
      {0.18f, 0.55f, 0.34f, 1.0f}, {0.12f, 0.35f, 0.66f, 1.0f}, {0.9f, 0.49f, 0.13f, 1.0f},  {0.56f, 0.27f, 0.68f, 1.0f}};
  return colors;
}

// Moves the rim to the slot's button by copying its anchored position, which works because both
// hang under the same panel with like anchors. Slot 2 puts it at (0, 265); 0 or any number outside
// 1–3 hides it.
void SubContentColor::MarkSlot(int slot) {
  if (!parts_.slotMark) return;
  engine::Button* button = slot >= 1 && slot <= 3 ? SlotButton(slot) : nullptr;
  parts_.slotMark->SetActive(button != nullptr);
  if (button)
    engine::RectTransform::Of(*parts_.slotMark).anchoredPosition =
        engine::RectTransform::Of(button->gameObject()).anchoredPosition;
}

void SubContentColor::OpenSlot(int slot) {
  if (parts_.pickerParent) parts_.pickerParent->SetActive(true);
  MarkSlot(slot);
  if (!parts_.picker) return;
  // Each listener carries its own slot number. If the old one stayed, a pick for slot 2 would
  // repaint slot 1 as well.
  parts_.picker->onValueChanged.RemoveAllListeners();
  parts_.picker->onValueChanged.AddListener([this, slot](const glm::vec4& c) { OnColorChanged(slot, c); });
  // The picker only shows where the slot stands; nothing on the vehicle changes until a pick.
  parts_.picker->SetCurrentColorWithoutNotify(SlotColor(slot));
}

// Changes the working copy, the button and the vehicle, but not the save. Opening another slot
// afterwards keeps this pick.
void SubContentColor::OnColorChanged(int slot, const glm::vec4& color) {
  SlotColor(slot) = color;
  CanvasGarage::Tint(SlotButton(slot), color);
  if (curVehicle_) curVehicle_->SetColorOnly(slot, color);
}

void SubContentColor::ClosePicker() {
  if (parts_.pickerParent) parts_.pickerParent->SetActive(false);
  MarkSlot(0);
  // Drops the unpaid picks of all three slots, not just the one that was open.
  RestoreData();
}

// Passes the balance by reference, so Buy takes the price straight from the loaded save.
void SubContentColor::BuyCoin() {
  if (context().Get<PlayerSave>().data())
    Buy(context().Get<PlayerSave>().data()->user.coin, priceCoin_, "shop.not_enough_coin");
}

void SubContentColor::BuyMoney() {
  if (context().Get<PlayerSave>().data())
    Buy(context().Get<PlayerSave>().data()->user.money, priceMoney_, "shop.not_enough_money");
}

void SubContentColor::Buy(float& balance, float price, const char* notEnoughKey) {
  if (balance < price) {
    CanvasGarage::Toast(I18n::Fields[notEnoughKey]);
    return;
  }
  // The livery is looked up before the price is taken, so a player without one is not charged.
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  if (!record) return;
  balance -= price;
  // One payment stores all three slots, changed or not.
  record->mainColor = ToHtmlRGB(color1_);
  record->color2 = ToHtmlRGB(color2_);
  record->color3 = ToHtmlRGB(color3_);
  RePackCustomDataList();
  // Must follow the writes to the record, or it would bring the old colours back. The slots now
  // show what was stored, rounding included.
  RestoreData();
  OnlineState::In(context()).ProfileChanged();
  if (parts_.pickerParent) parts_.pickerParent->SetActive(false);
  MarkSlot(0);
}

void SubContentColor::RePackCustomDataList() { CanvasGarage::RePackCustomDataList(); }

// Clamping comes first, so each channel gives exactly two digits and the text fills the 8
// characters with its closing null. Red 0.75, green 0.22 and blue 0.17 become 191, 56 and 43, so
// "#BF382B".
std::string SubContentColor::ToHtmlRGB(const glm::vec4& color) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return text;
}

SubContentColor& SubContentColor::Build(engine::Transform& parent) {
  engine::BuildScope scope;
  engine::Image& panel = Widgets::Box("windowColor", parent, {-620, -85}, {620, 850}, Widgets::kWindow, "rounded");
  auto& tab = panel.gameObject().AddComponent<SubContentColor>();
  Parts parts;
  engine::Text& title = Widgets::Label("title", panel.transform(), {0, 385}, {560, 80}, "Warna", 40.0f);
  title.bold = true;
  CanvasGarage::Translated(title, "garage.paint");
  // Behind the swatches: a bright rim around the slot being painted.
  engine::Image& mark = Widgets::Box("slotMark", panel.transform(), {0, 265}, {172, 172}, Widgets::kAccent, "rounded");
  mark.raycastTarget = false;
  mark.gameObject().SetActive(false);
  parts.slotMark = &mark.gameObject();
  // Pointers to the three named fields let one loop fill them; the buttons stand at x -180, 0 and
  // 180.
  engine::Ref<engine::Button>* slots[] = {&parts.btnColor1, &parts.btnColor2, &parts.btnColor3};
  for (int i = 0; i < 3; ++i) {
    std::string name = "btnColor" + std::to_string(i + 1);
    engine::Image& swatch =
        Widgets::Box(name, panel.transform(), {-180.0f + 180.0f * static_cast<float>(i), 265}, {150, 150}, Widgets::kWhite, "rounded");
    *slots[i] = &swatch.gameObject().AddComponent<engine::Button>();
    Widgets::Label("text", swatch.transform(), {0, -105}, {150, 50}, std::to_string(i + 1), 30.0f);
  }

  engine::Image& pickerPanel =
      Widgets::Box("pickerParent", panel.transform(), {0, -115}, {580, 600}, {0.09f, 0.11f, 0.15f, 1.0f}, "rounded");
  parts.pickerParent = &pickerPanel.gameObject();
  auto& pickerObject = engine::GameObject::Create("picker", &pickerPanel.transform());
  auto& pickerRect = engine::RectTransform::Of(pickerObject);
  pickerRect.anchoredPosition = {-30, 65};
  pickerRect.sizeDelta = {460, 290};
  parts.picker = &pickerObject.AddComponent<engine::ColorPicker>();
  const auto& colors = SwatchColors();
  for (size_t i = 0; i < colors.size(); ++i) {
    // Eight swatches 65 apart run from -227.5 to 227.5, so the row is centred; at 58 wide they
    // leave gaps of 7.
    float x = -227.5f + 65.0f * static_cast<float>(i);
    // A light rim, so the dark colours stand out from the panel.
    engine::Image& rim =
        Widgets::Box("swatch" + std::to_string(i), pickerPanel.transform(), {x, -120}, {58, 58}, {0.6f, 0.62f, 0.66f, 1.0f}, "rounded");
    // The inner box lets presses through to the rim behind it, which carries the button.
    Widgets::Box("color", rim.transform(), {0, 0}, {50, 50}, colors[i], "rounded").raycastTarget = false;
    parts.swatches.emplace_back(&rim.gameObject().AddComponent<engine::Button>());
  }
  engine::Button& close = Widgets::CaptionButton("btnClosePicker", pickerPanel.transform(), {250, 250}, {70, 70}, "");
  Widgets::Box("icon", close.transform(), {0, 0}, {44, 44}, Widgets::kWhite, "icon_close").raycastTarget = false;
  parts.btnClosePicker = &close;
  // BuyButton hands its label back through a plain pointer, so the labels land in locals before
  // they go into the Ref fields.
  engine::Text* money = nullptr;
  engine::Text* coin = nullptr;
  parts.btnBuyMoney = &WindowUpgrade::BuyButton("btnBuyMoney", pickerPanel.transform(), {-137, -210}, false, money);
  parts.btnBuyCoin = &WindowUpgrade::BuyButton("btnBuyCoin", pickerPanel.transform(), {137, -210}, true, coin);
  parts.txtPriceMoney = money;
  parts.txtPriceCoin = coin;
  pickerPanel.gameObject().SetActive(false);
  panel.gameObject().SetActive(false);
  tab.Bind(std::move(parts));
  return tab;
}

}  // namespace game::lobby
