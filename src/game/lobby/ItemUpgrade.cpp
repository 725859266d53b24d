/*
 * Fills and builds one row of an upgrade list. Build makes the widgets and binds them; SetData
 * then shows the part and its owned state, and SetFigure sets the figure line separately. The
 * row's button gets no listener and is not interactable, so the row purely displays.
 */
#include "game/lobby/ItemUpgrade.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CatalogText.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void ItemUpgrade::Bind(Parts parts) { parts_ = std::move(parts); }

// One flag drives three widgets: with `have` true the lock and the plain mark are hidden and the
// bright mark is shown, with false the reverse.
void ItemUpgrade::SetData(const CarSpec& spec, bool have) {
  if (parts_.carName) parts_.carName->text = CatalogText::PartName(spec);
  if (parts_.icon) parts_.icon->sprite = spec.Icon;
  if (parts_.lockIcon) parts_.lockIcon->SetActive(!have);
  if (parts_.selected) parts_.selected->SetActive(have);
  if (parts_.unSelected) parts_.unSelected->SetActive(!have);
}

void ItemUpgrade::SetFigure(const std::string& text) {
  if (parts_.figure) parts_.figure->text = text;
}

ItemUpgrade& ItemUpgrade::Build(engine::Transform& parent) {
  engine::Image& back = Widgets::Box("ItemUpgrade", parent, {0, 0}, {560, 120}, Widgets::kWindow, "rounded");
  auto& item = back.gameObject().AddComponent<ItemUpgrade>();
  Parts parts;
  parts.btnMe = &back.gameObject().AddComponent<engine::Button>();
  // A row does nothing when pressed, so the keyboard passes it by; it keeps its look.
  parts.btnMe->interactable = false;
  // Must follow the normal colour: a button that is not interactable is drawn in its disabled
  // colour, which would otherwise make every row look greyed.
  parts.btnMe->colors.disabled = parts.btnMe->colors.normal;
  parts.selected =
      &Widgets::Box("selected", back.transform(), {0, 0}, {560, 120}, Widgets::kAccent, "rounded").gameObject();
  parts.unSelected =
      &Widgets::Box("unSelected", back.transform(), {0, 0}, {548, 108}, Widgets::kWindow, "rounded").gameObject();
  // The dark face belongs to the bright mark and is hidden with it; at 544 by 104 inside 560 by
  // 120 it leaves a border of 8 units.
  Widgets::Box("face", parts.selected->transform(), {0, 0}, {544, 104}, {0.2f, 0.24f, 0.32f, 1.0f}, "rounded")
      .raycastTarget = false;
  for (engine::GameObject* mark : {parts.selected.get(), parts.unSelected.get()})
    mark->GetComponent<engine::Image>()->raycastTarget = false;
  parts.icon = &Widgets::Box("icon", back.transform(), {-200, 0}, {96, 96}, Widgets::kWhite);
  parts.icon->raycastTarget = false;
  parts.carName = &Widgets::Label("carName", back.transform(), {60, 20}, {380, 56}, "", 34.0f);
  parts.figure = &Widgets::Label("figure", back.transform(), {60, -30}, {380, 40}, "", 24.0f);
  parts.figure->color = {0.82f, 0.85f, 0.90f, 1.0f};
  parts.lockIcon =
      &Widgets::Box("lockIcon", back.transform(), {230, 0}, {56, 56}, Widgets::kWhite, "icon_lock").gameObject();
  parts.lockIcon->GetComponent<engine::Image>()->raycastTarget = false;
  item.Bind(std::move(parts));
  return item;
}

}  // namespace game::lobby
