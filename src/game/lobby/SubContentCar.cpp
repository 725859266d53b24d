/*
 * Fills a scrolling list with a row per catalog vehicle and carries a tap on a row through
 * preview, offer and payment. Reload builds the rows, and each row calls back into
 * SpawnVehiclePreview, which shows the vehicle and, if it is not owned, opens the offer panel. The
 * panel's buttons lead to DoBuyMoney or DoBuyCoin, then past the confirmation to PayMoney or
 * PayCoin, which debit the loaded save, grant the vehicle and store the result. SaveUser ends a
 * purchase by rebuilding the list, so the new vehicle shows as owned.
 */
#include "game/lobby/SubContentCar.h"

#include "engine/Context.h"
#include "game/data/save/PlayerSave.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/OnlineState.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/VehicleFigures.h"
#include "game/gameplay/VehicleLivery.h"
#include "game/gameplay/VehicleSpawner.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/ItemCar.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/PurchaseConfirmation.h"
#include "game/lobby/WindowUpgrade.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void SubContentCar::Bind(Parts parts) { parts_ = std::move(parts); }

void SubContentCar::OnEnable() { Reload(); }

void SubContentCar::OnDisable() {
  // Reload does not touch the offer, so without this the last previewed vehicle's prices would
  // still be on show when the tab opens again.
  if (parts_.windowUpgrade) parts_.windowUpgrade->gameObject().SetActive(false);
}

// Throws the old rows away and builds new ones from the catalog and the loaded save. The rows go
// first, so with no catalog or no save the list ends up empty rather than stale.
void SubContentCar::Reload() {
  if (!parts_.container) return;
  CanvasGarage::ClearRows(parts_.container->transform());
  itemCars_.clear();
  if (!Database::In(context()) || !context().Get<PlayerSave>().data()) return;
  const UserV5& user = context().Get<PlayerSave>().data()->user;
  for (const Car& car : Database::In(context())->cars) {
    engine::GameObject& row = engine::Instantiate(parts_.itemTemplate, &parts_.container->transform());
    // Named by vehicle, so a row can be told apart by path.
    row.SetName("ItemCar" + std::to_string(car.ID));
    auto* item = row.GetComponent<ItemCar>();
    if (!item) continue;
    bool have = user.Owns(car.inventoryId);
    item->SetData(car, have, LobbySession::In(context()).carId(),
                  [this](const Car& c, bool h) { SpawnVehiclePreview(c, h); });
    item->SetFigures(FiguresText(car.ID));
    row.SetActive(true);
    itemCars_.emplace_back(item);
  }
}

// Gives the seats, three spaces, then the top speed, as in "40 seats   Top speed 90 km/h" with
// English words. The result is empty when there is no showroom, no model under this id or no
// figures on the model, so a row can still be built.
std::string SubContentCar::FiguresText(int carId) const {
  if (!parts_.spawner) return "";
  auto model = parts_.spawner->spawnedVehicles().find(carId);
  if (model == parts_.spawner->spawnedVehicles().end() || !model->second) return "";
  const auto* figures = model->second->GetComponent<VehicleFigures>();
  if (!figures) return "";
  return NumberFormat::N0(figures->seats()) + " " + I18n::Fields["garage.seats"] + "   " +
         I18n::Fields["garage.top_speed"] + " " + NumberFormat::N0(figures->topSpeed()) + " " +
         I18n::Fields["garage.kmh"];
}

void SubContentCar::SpawnVehiclePreview(const Car& car, bool have) {
  // The mark follows the vehicle the showroom shows: a previewed one, else the one driven.
  for (auto& item : itemCars_)
    if (item) item->CheckSelected(have ? LobbySession::In(context()).carId() : car.ID);
  if (!have) {
    if (parts_.windowUpgrade) {
      parts_.windowUpgrade->gameObject().SetActive(true);
      // The buttons hold the vehicle by reference, so the Car passed in must live as long as the
      // offer can be pressed, as a catalog entry does while the catalog is unchanged.
      parts_.windowUpgrade->SetData(
          NumberFormat::N0(car.priceMoney), NumberFormat::N0(car.priceCoin), [this, &car] { DoBuyMoney(car); },
          [this, &car] { DoBuyCoin(car); });
    }
  } else if (parts_.windowUpgrade) {
    parts_.windowUpgrade->gameObject().SetActive(false);
  }
  // Owned or not, the vehicle wears what it wears in the lobby and the drive (or would once bought).
  if (parts_.spawner) parts_.spawner->Spawn(VehicleLivery::Of(context().Get<PlayerSave>(), car));
}

void SubContentCar::DoBuyMoney(const Car& car) {
  if (!context().Get<PlayerSave>().data()) return;
  UserV5& user = context().Get<PlayerSave>().data()->user;
  // Checked before asking, so a player who cannot afford the vehicle gets the toast and not a
  // question. A balance equal to the price is enough.
  if (user.money < car.priceMoney) {
    CanvasGarage::Toast(I18n::Fields["shop.not_enough_money"]);
    return;
  }
  // The answer may come long after this call returns, so the callback holds a Ref and tests it
  // instead of relying on a bare this.
  engine::Ref<SubContentCar> self(this);
  PurchaseConfirmation::Ask(context(), car.Name, car.priceMoney, false, [self, &car] {
    if (self) self->PayMoney(car);
  });
}

void SubContentCar::PayMoney(const Car& car) {
  if (!context().Get<PlayerSave>().data()) return;
  UserV5& user = context().Get<PlayerSave>().data()->user;
  // The balance may have dropped while the question was open. Nothing is taken or granted then,
  // and no toast is shown.
  if (user.money < car.priceMoney) return;
  // Debit and grant both happen before SaveUser, so one save holds the two together.
  user.money -= car.priceMoney;
  AddCarToInven(car);
  SaveUser(car);
  if (parts_.windowUpgrade) parts_.windowUpgrade->gameObject().SetActive(false);
}

void SubContentCar::DoBuyCoin(const Car& car) {
  if (!context().Get<PlayerSave>().data()) return;
  UserV5& user = context().Get<PlayerSave>().data()->user;
  if (user.coin < car.priceCoin) {
    CanvasGarage::Toast(I18n::Fields["shop.not_enough_coin"]);
    return;
  }
  engine::Ref<SubContentCar> self(this);
  PurchaseConfirmation::Ask(context(), car.Name, car.priceCoin, true, [self, &car] {
    if (self) self->PayCoin(car);
  });
}

// The coin twin of PayMoney, with the same order of check, debit, grant and save.
void SubContentCar::PayCoin(const Car& car) {
  if (!context().Get<PlayerSave>().data()) return;
  UserV5& user = context().Get<PlayerSave>().data()->user;
  if (user.coin < car.priceCoin) return;
  user.coin -= car.priceCoin;
  AddCarToInven(car);
  SaveUser(car);
  if (parts_.windowUpgrade) parts_.windowUpgrade->gameObject().SetActive(false);
}

void SubContentCar::GrantCar(GameData& data, const Car& car) {
  for (int id : {car.inventoryId, car.defaultEngine.inventoryId, car.defaultBrake.inventoryId,
                 car.defaultTire.inventoryId})
    data.user.inventory.push_back(id);
  CanvasGarage::EnsureLivery(data, car);
}

void SubContentCar::AddCarToInven(const Car& car) {
  // Needs a loaded save, which PayMoney and PayCoin check before they call this.
  GrantCar(*context().Get<PlayerSave>().data(), car);
  context().Get<PlayerSave>().RebuildCustomDataById();
  CanvasGarage::PlaySound("cring1");
}

// Makes the bought vehicle the current one, in the session and in the preferences. The session
// must have the new id before Reload, which marks the selected row from it; ProfileChanged comes
// last, when all of this is in place.
void SubContentCar::SaveUser(const Car& car) {
  CanvasGarage::SaveGame();
  LobbySession::In(context()).SetCarId(car.ID);
  Prefs::SetCurrentCarID(car.ID);
  Reload();
  OnlineState::In(context()).ProfileChanged();
}

SubContentCar& SubContentCar::Build(engine::Transform& parent, VehicleSpawner* spawner) {
  engine::BuildScope scope;
  engine::Image& panel = Widgets::Box("windowCar", parent, {-620, -85}, {620, 850}, Widgets::kWindow, "rounded");
  auto& tab = panel.gameObject().AddComponent<SubContentCar>();
  Parts parts;
  parts.spawner = spawner;
  // The rows scroll inside their view, so a longer catalog still fits above the purchase panel.
  engine::GameObject& view = engine::GameObject::Create("view", &panel.transform());
  auto& viewRect = engine::RectTransform::Of(view);
  viewRect.Stretch({20, 170}, {20, 20});
  view.AddComponent<engine::Image>().color = glm::vec4(0.0f);
  view.AddComponent<engine::Mask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  engine::GameObject& list = engine::GameObject::Create("container", &view.transform());
  auto& listRect = engine::RectTransform::Of(list);
  // Pinned to the view's top edge at full width with the pivot on top, so the list grows downwards
  // as the layout fits its height to the rows.
  listRect.anchorMin = {0.0f, 1.0f};
  listRect.anchorMax = {1.0f, 1.0f};
  listRect.pivot = {0.5f, 1.0f};
  listRect.sizeDelta = {0.0f, 0.0f};
  auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 12.0f;
  layout.padding.top = 10.0f;
  layout.fitHeight = true;
  scroll.content = &listRect;
  scroll.viewport = &viewRect;
  parts.container = &listRect;
  // The fixed first child: a thin rule above the rows.
  Widgets::Box("top", list.transform(), {0, 0}, {560, 4}, Widgets::kAccent).raycastTarget = false;
  parts.itemTemplate = [](engine::Scene&, engine::Transform* at) -> engine::GameObject& {
    return ItemCar::Build(*at).gameObject();
  };
  WindowUpgrade& offer = WindowUpgrade::Build(panel.transform());
  // The panel is 850 high, so its bottom edge lies at -425; -340 is 85 above that, the middle of
  // the 170 strip left free under the view.
  engine::RectTransform::Of(offer.gameObject()).anchoredPosition = {0, -340};
  offer.gameObject().SetActive(false);
  parts.windowUpgrade = &offer;
  panel.gameObject().SetActive(false);
  // Handed over only when complete and with the panel hidden, so showing the tab later runs Reload
  // with its container and row builder in place.
  tab.Bind(std::move(parts));
  return tab;
}

}  // namespace game::lobby
