#include "game/lobby/ItemUpgrade.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CatalogText.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void ItemUpgrade::SetData(const CarSpec& spec, bool have) {
  if (carName) carName->text = CatalogText::PartName(spec);
  if (icon) icon->sprite = spec.Icon;
  if (lockIcon) lockIcon->SetActive(!have);
  if (selected) selected->SetActive(have);
  if (unSelected) unSelected->SetActive(!have);
}

void ItemUpgrade::SetFigure(const std::string& text) {
  if (figure) figure->text = text;
}

ItemUpgrade& ItemUpgrade::Build(engine::Transform& parent) {
  engine::Image& back = Widgets::Box("ItemUpgrade", parent, {0, 0}, {560, 120}, Widgets::kWindow, "rounded");
  auto& item = back.gameObject().AddComponent<ItemUpgrade>();
  item.btnMe = &back.gameObject().AddComponent<engine::Button>();
  // A row does nothing when pressed, so the keyboard passes it by; it keeps its look.
  item.btnMe->interactable = false;
  item.btnMe->colors.disabled = item.btnMe->colors.normal;
  item.selected = &Widgets::Box("selected", back.transform(), {0, 0}, {560, 120}, Widgets::kAccent, "rounded").gameObject();
  item.unSelected =
      &Widgets::Box("unSelected", back.transform(), {0, 0}, {548, 108}, Widgets::kWindow, "rounded").gameObject();
  Widgets::Box("face", item.selected->transform(), {0, 0}, {544, 104}, {0.2f, 0.24f, 0.32f, 1.0f}, "rounded").raycastTarget =
      false;
  for (engine::GameObject* mark : {item.selected.get(), item.unSelected.get()})
    mark->GetComponent<engine::Image>()->raycastTarget = false;
  item.icon = &Widgets::Box("icon", back.transform(), {-200, 0}, {96, 96}, Widgets::kWhite);
  item.icon->raycastTarget = false;
  item.carName = &Widgets::Label("carName", back.transform(), {60, 20}, {380, 56}, "", 34.0f);
  item.figure = &Widgets::Label("figure", back.transform(), {60, -30}, {380, 40}, "", 24.0f);
  item.figure->color = {0.82f, 0.85f, 0.90f, 1.0f};
  item.lockIcon = &Widgets::Box("lockIcon", back.transform(), {230, 0}, {56, 56}, Widgets::kWhite, "icon_lock").gameObject();
  item.lockIcon->GetComponent<engine::Image>()->raycastTarget = false;
  return item;
}

}  // namespace game::lobby
