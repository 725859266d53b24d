/*
 * Fills and builds one row of the vehicle list. Build creates the widgets and binds them, then
 * SetData points the row at a catalog car and wires its tap. Tapping an owned row writes the
 * choice to both the lobby session and the prefs before the list's callback runs, while a locked
 * row only reports the tap. Each widget is tested before use, so a row bound with some parts left
 * out still works.
 */
#include "game/lobby/ItemCar.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/LobbySession.h"
#include "game/ui/CatalogText.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void ItemCar::Bind(Parts parts) { parts_ = std::move(parts); }

void ItemCar::SetData(const Car& car, bool have, int currentId, OnClickItem onClickItem) {
  car_ = &car;
  if (parts_.carName) parts_.carName->text = CatalogText::CarName(car);
  if (parts_.icon) parts_.icon->sprite = car.Icon;
  if (parts_.lockIcon) parts_.lockIcon->SetActive(!have);
  if (parts_.price) parts_.price->SetActive(!have);
  if (parts_.textPriceMoney) parts_.textPriceMoney->text = NumberFormat::N0(car.priceMoney);
  if (parts_.textPriceCoin) parts_.textPriceCoin->text = NumberFormat::N0(car.priceCoin);
  CheckSelected(currentId);
  if (!parts_.btnMe) return;
  // A row can be filled more than once; without this, one tap would also run the listeners of
  // earlier fills.
  parts_.btnMe->onClick.RemoveAllListeners();
  parts_.btnMe->onClick.AddListener([this, have, onClickItem] {
    const Car& tapped = *car_;
    if (have) {
      // The session serves the current lobby and the prefs carry the choice to the next one, so
      // both must change together. CheckSelected then marks this row alone; the row chosen before
      // keeps its mark until its own CheckSelected is called.
      LobbySession::In(context()).SetCarId(tapped.ID);
      Prefs::SetCurrentCarID(tapped.ID);
      CheckSelected(LobbySession::In(context()).carId());
    }
    if (onClickItem) onClickItem(tapped, have);
  });
}

// Exactly one of the two marks is shown. A row without a car counts as not current, whatever id is
// passed.
void ItemCar::CheckSelected(int curId) {
  bool isCurrent = car_ && curId == car_->ID;
  if (parts_.selected) parts_.selected->SetActive(isCurrent);
  if (parts_.unSelected) parts_.unSelected->SetActive(!isCurrent);
}

void ItemCar::SetFigures(const std::string& text) {
  if (parts_.figures) parts_.figures->text = text;
}

// Children are created from back to front: marks, then picture, texts and lock. The face is a
// child of the bright mark, so it appears and disappears with it, leaving a visible border of (560
// - 544) / 2 = 8 units.
ItemCar& ItemCar::Build(engine::Transform& parent) {
  engine::Image& back = Widgets::Box("ItemCar", parent, {0, 0}, {560, 150}, Widgets::kWindow, "rounded");
  auto& item = back.gameObject().AddComponent<ItemCar>();
  Parts parts;
  parts.btnMe = &back.gameObject().AddComponent<engine::Button>();
  // The two marks sit behind the content: a bright frame on the current vehicle, a plain one
  // on the others.
  parts.selected =
      &Widgets::Box("selected", back.transform(), {0, 0}, {560, 150}, Widgets::kAccent, "rounded").gameObject();
  parts.unSelected =
      &Widgets::Box("unSelected", back.transform(), {0, 0}, {548, 138}, Widgets::kWindow, "rounded").gameObject();
  // The bright frame keeps a dark face, so the name stays readable on it.
  Widgets::Box("face", parts.selected->transform(), {0, 0}, {544, 134}, {0.2f, 0.24f, 0.32f, 1.0f}, "rounded")
      .raycastTarget = false;
  // Decorations take no raycasts, so that presses land on the row's own button.
  for (engine::GameObject* mark : {parts.selected.get(), parts.unSelected.get()})
    mark->GetComponent<engine::Image>()->raycastTarget = false;
  parts.icon = &Widgets::Box("icon", back.transform(), {-170, 0}, {200, 120}, Widgets::kWhite);
  parts.icon->raycastTarget = false;
  parts.icon->preserveAspect = true;
  // The name, and under it the prices of a locked vehicle, between the picture and the lock.
  parts.carName = &Widgets::Label("carName", back.transform(), {80, 40}, {260, 56}, "", 34.0f);
  parts.figures = &Widgets::Label("figures", back.transform(), {80, -6}, {300, 32}, "", 22.0f);
  parts.figures->color = {0.82f, 0.85f, 0.90f, 1.0f};
  parts.figures->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
  engine::GameObject& price = engine::GameObject::Create("price", &back.transform());
  engine::RectTransform::Of(price).anchoredPosition = {120, -42};
  engine::RectTransform::Of(price).sizeDelta = {320, 50};
  // Lays out one price as an icon with its number beside it. For iconX = -160 the icon ends at
  // -140 and the text, centred on -80 and 110 wide, starts at -135; for iconX = 10 they meet at 30
  // and 35.
  auto amount = [&](const char* name, float iconX, const char* icon, glm::vec4 tint) -> engine::Text& {
    Widgets::Box(std::string(name) + "Icon", price.transform(), {iconX, 0}, {40, 40}, tint, icon).raycastTarget = false;
    engine::Text& text = Widgets::Label(name, price.transform(), {iconX + 80, 0}, {110, 44}, "", 28.0f);
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
  };
  parts.textPriceMoney = &amount("textPriceMoney", -160, "icon_money", {0.35f, 0.8f, 0.45f, 1.0f});
  parts.textPriceCoin = &amount("textPriceCoin", 10, "icon_coin", {0.95f, 0.72f, 0.15f, 1.0f});
  parts.price = &price;
  parts.lockIcon =
      &Widgets::Box("lockIcon", back.transform(), {240, 30}, {56, 56}, Widgets::kWhite, "icon_lock").gameObject();
  parts.lockIcon->GetComponent<engine::Image>()->raycastTarget = false;
  // The record is moved into the item, so the local parts must not be used after this.
  item.Bind(std::move(parts));
  return item;
}

}  // namespace game::lobby
