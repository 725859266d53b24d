#include "game/lobby/WindowUpgrade.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void WindowUpgrade::SetData(const std::string& money, const std::string& coin, Action onBuyMoney, Action onBuyCoin) {
  if (btnBuyMoney) btnBuyMoney->onClick.RemoveAllListeners();
  if (btnBuyCoin) btnBuyCoin->onClick.RemoveAllListeners();
  if (txtPriceMoney) txtPriceMoney->text = money;
  if (txtPriceCoin) txtPriceCoin->text = coin;
  if (btnBuyMoney && onBuyMoney) btnBuyMoney->onClick.AddListener([onBuyMoney] { onBuyMoney(); });
  if (btnBuyCoin && onBuyCoin) btnBuyCoin->onClick.AddListener([onBuyCoin] { onBuyCoin(); });
}

void WindowUpgrade::SetFigures(const std::string& text) {
  if (txtFigures) txtFigures->text = text;
}

engine::Button& WindowUpgrade::BuyButton(const char* name, engine::Transform& parent, glm::vec2 position, bool coin,
                                         engine::Text*& price) {
  constexpr glm::vec4 kMoneyGreen{0.16f, 0.56f, 0.27f, 1.0f};
  constexpr glm::vec4 kCoinAmber{0.62f, 0.36f, 0.02f, 1.0f};
  engine::Button& button = Widgets::CaptionButton(name, parent, position, {250, 96}, "");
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
  panel.txtFigures = &Widgets::Label("txtFigures", back.transform(), {0, 55}, {540, 56}, "", 26.0f);
  engine::Text* money = nullptr;
  engine::Text* coin = nullptr;
  panel.btnBuyMoney = &BuyButton("btnBuyMoney", back.transform(), {-137, -25}, false, money);
  panel.btnBuyCoin = &BuyButton("btnBuyCoin", back.transform(), {137, -25}, true, coin);
  panel.txtPriceMoney = money;
  panel.txtPriceCoin = coin;
  return panel;
}

}  // namespace game::lobby
