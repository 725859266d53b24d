/*
 * Creates the panel's widgets in code and refills them later. Build makes the box, the component
 * and the labels, collects the price labels that BuyButton hands back through its reference
 * parameter, and stores the set with Bind. SetData and SetFigures then work only through those
 * stored references. They test each one before use, so a panel with missing widgets shows less
 * instead of failing.
 */
#include "game/lobby/WindowUpgrade.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void WindowUpgrade::Bind(Parts parts) { parts_ = std::move(parts); }

void WindowUpgrade::SetData(const std::string& money, const std::string& coin, Action onBuyMoney, Action onBuyCoin) {
  // Cleared first because listeners add up: on a refilled panel one press would otherwise also run
  // the purchase of the earlier offer.
  if (parts_.btnBuyMoney) parts_.btnBuyMoney->onClick.RemoveAllListeners();
  if (parts_.btnBuyCoin) parts_.btnBuyCoin->onClick.RemoveAllListeners();
  if (parts_.txtPriceMoney) parts_.txtPriceMoney->text = money;
  if (parts_.txtPriceCoin) parts_.txtPriceCoin->text = coin;
  if (parts_.btnBuyMoney && onBuyMoney) parts_.btnBuyMoney->onClick.AddListener([onBuyMoney] { onBuyMoney(); });
  if (parts_.btnBuyCoin && onBuyCoin) parts_.btnBuyCoin->onClick.AddListener([onBuyCoin] { onBuyCoin(); });
}

void WindowUpgrade::SetFigures(const std::string& text) {
  if (parts_.txtFigures) parts_.txtFigures->text = text;
}

engine::Button& WindowUpgrade::BuyButton(const char* name, engine::Transform& parent, glm::vec2 position, bool coin,
                                         engine::Text*& price) {
  constexpr glm::vec4 kMoneyGreen{0.16f, 0.56f, 0.27f, 1.0f};
  constexpr glm::vec4 kCoinAmber{0.62f, 0.36f, 0.02f, 1.0f};
  engine::Button& button = Widgets::CaptionButton(name, parent, position, {250, 96}, "");
  // Taking positions as offsets between centres, the icon spans -113 to -57 and the price label
  // -55 to 115 within a button of -125 to 125. Widening either makes them overlap. The icon takes
  // no part in hit testing, so the press lands on the button.
  Widgets::Box("icon", button.transform(), {-85, 0}, {56, 56}, coin ? kCoinAmber : kMoneyGreen,
               coin ? "icon_coin" : "icon_money")
      .raycastTarget = false;
  engine::Text& label = Widgets::Label("txtPrice", button.transform(), {30, 0}, {170, 80}, "", 36.0f);
  label.bold = true;
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  price = &label;
  return button;
}

WindowUpgrade& WindowUpgrade::Build(engine::Transform& parent) {
  engine::Image& back = Widgets::Box("windowUpgrade", parent, {0, 0}, {560, 180}, Widgets::kWindow, "rounded");
  auto& panel = back.gameObject().AddComponent<WindowUpgrade>();
  Parts parts;
  parts.txtFigures = &Widgets::Label("txtFigures", back.transform(), {0, 55}, {540, 56}, "", 26.0f);
  engine::Text* money = nullptr;
  engine::Text* coin = nullptr;
  parts.btnBuyMoney = &BuyButton("btnBuyMoney", back.transform(), {-137, -25}, false, money);
  parts.btnBuyCoin = &BuyButton("btnBuyCoin", back.transform(), {137, -25}, true, coin);
  parts.txtPriceMoney = money;
  parts.txtPriceCoin = coin;
  panel.Bind(std::move(parts));
  return panel;
}

}  // namespace game::lobby
