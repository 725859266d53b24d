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

void SubContentColor::Awake() {
  _priceMoney = static_cast<float>(Prefs::GetInt(kPriceMoneyKey, kDefaultPriceMoney));
  _priceCoin = static_cast<float>(Prefs::GetInt(kPriceCoinKey, kDefaultPriceCoin));
}

void SubContentColor::OnEnable() {
  if (showroom_ && showroom_->spawned()) _curVehicle = showroom_->spawned();
  RestoreData();
  if (initialized_) return;
  initialized_ = true;
  InitUI();
}

glm::vec4& SubContentColor::SlotColor(int slot) { return slot == 1 ? color1 : slot == 2 ? color2 : color3; }

engine::Button* SubContentColor::SlotButton(int slot) {
  return slot == 1 ? btnColor1.get() : slot == 2 ? btnColor2.get() : btnColor3.get();
}

void SubContentColor::RestoreData() {
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  if (!record) return;
  // A text that does not parse leaves the slot as it was shown.
  VehicleCustom::ParseHtmlColor(record->mainColor, color1);
  VehicleCustom::ParseHtmlColor(record->color2, color2);
  VehicleCustom::ParseHtmlColor(record->color3, color3);
  for (int slot = 1; slot <= 3; ++slot) CanvasGarage::Tint(SlotButton(slot), SlotColor(slot));
}

void SubContentColor::InitUI() {
  if (txtPriceCoin) txtPriceCoin->text = NumberFormat::N0(_priceCoin);
  if (txtPriceMoney) txtPriceMoney->text = NumberFormat::N0(_priceMoney);
  if (btnClosePicker) btnClosePicker->onClick.AddListener([this] { ClosePicker(); });
  for (int slot = 1; slot <= 3; ++slot)
    if (engine::Button* b = SlotButton(slot)) b->onClick.AddListener([this, slot] { OpenSlot(slot); });
  if (btnBuyCoin) btnBuyCoin->onClick.AddListener([this] { BuyCoin(); });
  if (btnBuyMoney) btnBuyMoney->onClick.AddListener([this] { BuyMoney(); });
  const auto& colors = SwatchColors();
  for (size_t i = 0; i < swatches.size() && i < colors.size(); ++i)
    if (swatches[i])
      swatches[i]->onClick.AddListener([this, color = colors[i]] {
        if (picker) picker->SetCurrentColor(color);
      });
}

const std::vector<glm::vec4>& SubContentColor::SwatchColors() {
  static const std::vector<glm::vec4> colors{
      {1.0f, 1.0f, 1.0f, 1.0f},    {0.1f, 0.1f, 0.12f, 1.0f},  {0.75f, 0.22f, 0.17f, 1.0f}, {0.95f, 0.76f, 0.31f, 1.0f},
      {0.18f, 0.55f, 0.34f, 1.0f}, {0.12f, 0.35f, 0.66f, 1.0f}, {0.9f, 0.49f, 0.13f, 1.0f},  {0.56f, 0.27f, 0.68f, 1.0f}};
  return colors;
}

void SubContentColor::MarkSlot(int slot) {
  if (!slotMark_) return;
  engine::Button* button = slot >= 1 && slot <= 3 ? SlotButton(slot) : nullptr;
  slotMark_->SetActive(button != nullptr);
  if (button)
    engine::RectTransform::Of(*slotMark_).anchoredPosition =
        engine::RectTransform::Of(button->gameObject()).anchoredPosition;
}

void SubContentColor::OpenSlot(int slot) {
  if (pickerParent) pickerParent->SetActive(true);
  MarkSlot(slot);
  if (!picker) return;
  picker->onValueChanged.RemoveAllListeners();
  picker->onValueChanged.AddListener([this, slot](const glm::vec4& c) { OnColorChanged(slot, c); });
  // The picker only shows where the slot stands; nothing on the vehicle changes until a pick.
  picker->SetCurrentColorWithoutNotify(SlotColor(slot));
}

void SubContentColor::OnColorChanged(int slot, const glm::vec4& color) {
  SlotColor(slot) = color;
  CanvasGarage::Tint(SlotButton(slot), color);
  if (_curVehicle) _curVehicle->SetColorOnly(slot, color);
}

void SubContentColor::ClosePicker() {
  if (pickerParent) pickerParent->SetActive(false);
  MarkSlot(0);
  RestoreData();
}

void SubContentColor::BuyCoin() {
  if (context().Get<PlayerSave>().data()) Buy(context().Get<PlayerSave>().data()->user.coin, _priceCoin, "shop.not_enough_coin");
}

void SubContentColor::BuyMoney() {
  if (context().Get<PlayerSave>().data()) Buy(context().Get<PlayerSave>().data()->user.money, _priceMoney, "shop.not_enough_money");
}

void SubContentColor::Buy(float& balance, float price, const char* notEnoughKey) {
  if (balance < price) {
    CanvasGarage::Toast(I18n::Fields[notEnoughKey]);
    return;
  }
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  if (!record) return;
  balance -= price;
  // One payment stores all three slots, changed or not.
  record->mainColor = ToHtmlRGB(color1);
  record->color2 = ToHtmlRGB(color2);
  record->color3 = ToHtmlRGB(color3);
  RePackCustomDataList();
  RestoreData();
  OnlineState::In(context()).ProfileChanged();
  if (pickerParent) pickerParent->SetActive(false);
  MarkSlot(0);
}

void SubContentColor::RePackCustomDataList() { CanvasGarage::RePackCustomDataList(); }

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
  engine::Text& title = Widgets::Label("title", panel.transform(), {0, 385}, {560, 80}, "Warna", 40.0f);
  title.bold = true;
  CanvasGarage::Translated(title, "garage.paint");
  // Behind the swatches: a bright rim around the slot being painted.
  engine::Image& mark = Widgets::Box("slotMark", panel.transform(), {0, 265}, {172, 172}, Widgets::kAccent, "rounded");
  mark.raycastTarget = false;
  mark.gameObject().SetActive(false);
  tab.slotMark_ = &mark.gameObject();
  engine::Ref<engine::Button>* slots[] = {&tab.btnColor1, &tab.btnColor2, &tab.btnColor3};
  for (int i = 0; i < 3; ++i) {
    std::string name = "btnColor" + std::to_string(i + 1);
    engine::Image& swatch =
        Widgets::Box(name, panel.transform(), {-180.0f + 180.0f * static_cast<float>(i), 265}, {150, 150}, Widgets::kWhite, "rounded");
    *slots[i] = &swatch.gameObject().AddComponent<engine::Button>();
    Widgets::Label("text", swatch.transform(), {0, -105}, {150, 50}, std::to_string(i + 1), 30.0f);
  }

  engine::Image& pickerPanel =
      Widgets::Box("pickerParent", panel.transform(), {0, -115}, {580, 600}, {0.09f, 0.11f, 0.15f, 1.0f}, "rounded");
  tab.pickerParent = &pickerPanel.gameObject();
  auto& pickerObject = engine::GameObject::Create("picker", &pickerPanel.transform());
  auto& pickerRect = engine::RectTransform::Of(pickerObject);
  pickerRect.anchoredPosition = {-30, 65};
  pickerRect.sizeDelta = {460, 290};
  tab.picker = &pickerObject.AddComponent<engine::ColorPicker>();
  const auto& colors = SwatchColors();
  for (size_t i = 0; i < colors.size(); ++i) {
    float x = -227.5f + 65.0f * static_cast<float>(i);
    // A light rim, so the dark colours stand out from the panel.
    engine::Image& rim =
        Widgets::Box("swatch" + std::to_string(i), pickerPanel.transform(), {x, -120}, {58, 58}, {0.6f, 0.62f, 0.66f, 1.0f}, "rounded");
    Widgets::Box("color", rim.transform(), {0, 0}, {50, 50}, colors[i], "rounded").raycastTarget = false;
    tab.swatches.emplace_back(&rim.gameObject().AddComponent<engine::Button>());
  }
  engine::Button& close = Widgets::CaptionButton("btnClosePicker", pickerPanel.transform(), {250, 250}, {70, 70}, "");
  Widgets::Box("icon", close.transform(), {0, 0}, {44, 44}, Widgets::kWhite, "icon_close").raycastTarget = false;
  tab.btnClosePicker = &close;
  engine::Text* money = nullptr;
  engine::Text* coin = nullptr;
  tab.btnBuyMoney = &WindowUpgrade::BuyButton("btnBuyMoney", pickerPanel.transform(), {-137, -210}, false, money);
  tab.btnBuyCoin = &WindowUpgrade::BuyButton("btnBuyCoin", pickerPanel.transform(), {137, -210}, true, coin);
  tab.txtPriceMoney = money;
  tab.txtPriceCoin = coin;
  pickerPanel.gameObject().SetActive(false);
  panel.gameObject().SetActive(false);
  return tab;
}

}  // namespace game::lobby
