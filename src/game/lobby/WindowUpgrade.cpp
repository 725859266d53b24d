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

WindowUpgrade& WindowUpgrade::Build(engine::Transform& parent) {
  engine::Image& back = Widgets::Box("windowUpgrade", parent, {0, 0}, {560, 130}, Widgets::kWindow, "rounded");
  auto& panel = back.gameObject().AddComponent<WindowUpgrade>();
  auto buyButton = [&](const char* name, float x, const char* iconSprite, engine::Text** price) -> engine::Button& {
    engine::Button& button = Widgets::CaptionButton(name, back.transform(), {x, 0}, {250, 96}, "");
    Widgets::Box("icon", button.transform(), {-85, 0}, {56, 56}, Widgets::kWhite, iconSprite).raycastTarget = false;
    engine::Text& label = Widgets::Label("txtPrice", button.transform(), {30, 0}, {170, 80}, "", 36.0f);
    label.bold = true;
    label.color = {0.1f, 0.1f, 0.1f, 1.0f};
    *price = &label;
    return button;
  };
  engine::Text* money = nullptr;
  engine::Text* coin = nullptr;
  panel.btnBuyMoney = &buyButton("btnBuyMoney", -137, "icon_money", &money);
  panel.btnBuyCoin = &buyButton("btnBuyCoin", 137, "icon_coin", &coin);
  panel.txtPriceMoney = money;
  panel.txtPriceCoin = coin;
  return panel;
}

}  // namespace game::lobby
