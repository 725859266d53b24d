/*
 * Lists the current vehicle's parts of one kind in the garage and sells the next one. Show picks
 * the kind; ShowEngine, ShowBrake and ShowTire look the car up and hand its parts to ShowParts,
 * which rebuilds the rows and, if a part is still missing, an offer panel. The panel's callbacks
 * run through AskThenBuy to ProcessBuyMoney or ProcessBuyCoin, which charge the user, add the
 * part, save and call Show again. FigureText and that redraw both read type_, so a tab is opened
 * through Show, not through ShowEngine and its siblings directly.
 */
#include "game/lobby/SubContentUpgrade.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/OnlineState.h"
#include "game/data/catalog/Catalog.h"
#include "game/data/catalog/Database.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/ItemUpgrade.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/PurchaseConfirmation.h"
#include "game/lobby/WindowUpgrade.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void SubContentUpgrade::Bind(Parts parts) { parts_ = std::move(parts); }

// A type outside 1 to 3 is stored but draws nothing, so the rows already listed stay.
void SubContentUpgrade::Show(int type) {
  type_ = type;
  if (type == 1) ShowEngine();
  if (type == 2) ShowBrake();
  if (type == 3) ShowTire();
}

namespace {
// Null when there is no catalog database; the callers turn null into an empty list.
const Car* CurrentCar() {
  if (!Database::In(engine::World::Get().context())) return nullptr;
  return Database::In(engine::World::Get().context())
      ->carById.Find(LobbySession::In(engine::World::Get().context()).carId());
}
}  // namespace

// A current vehicle the catalog does not know lists nothing, rather than the last one's parts.
void SubContentUpgrade::ShowEngine() {
  const Car* car = CurrentCar();
  // The empty list still goes through ShowParts, because that call is what clears the previous
  // rows.
  if (car) ShowParts(car->engines, car->defaultEngine);
  else ShowParts(std::vector<Engine>{}, Engine{});
}
void SubContentUpgrade::ShowBrake() {
  const Car* car = CurrentCar();
  if (car) ShowParts(car->brakes, car->defaultBrake);
  else ShowParts(std::vector<Brake>{}, Brake{});
}
void SubContentUpgrade::ShowTire() {
  const Car* car = CurrentCar();
  if (car) ShowParts(car->tires, car->defaultTire);
  else ShowParts(std::vector<Tire>{}, Tire{});
}

// With type_ 2 and a Braking of 0.35, the braking label is followed by 35. Any type_ other than 1
// or 2 reads Handling.
std::string SubContentUpgrade::FigureText(const CarSpec& part) const {
  // The shares the parts are built from, as points out of a hundred.
  float share = type_ == 1 ? part.Accell : type_ == 2 ? part.Braking : part.Handling;
  const char* key = type_ == 1 ? "garage.power" : type_ == 2 ? "garage.braking" : "garage.grip";
  return I18n::Fields[key] + " " + NumberFormat::N0(share * 100.0f);
}

template <class Part>
void SubContentUpgrade::ShowParts(const std::vector<Part>& parts, const Part& defaultPart) {
  if (!parts_.container) return;
  CanvasGarage::ClearRows(parts_.container->transform());
  // The rows are cleared before this check, so without a loaded save the list ends up empty.
  if (!context().Get<PlayerSave>().data()) return;
  const UserV5& user = context().Get<PlayerSave>().data()->user;
  const Part* next = nullptr;
  for (const Part& part : parts) {
    bool have = user.Owns(part.inventoryId);
    engine::GameObject& row = engine::Instantiate(parts_.itemTemplate, &parts_.container->transform());
    row.SetName("ItemUpgrade" + std::to_string(part.inventoryId));
    if (auto* item = row.GetComponent<ItemUpgrade>()) {
      item->SetData(part, have);
      item->SetFigure(FigureText(part));
    }
    // Keeps the first part not owned, in list order: for owned, missing, owned, missing, the
    // second part is offered and the fourth is not.
    if (!have && !next) next = &part;
    row.SetActive(true);
  }
  // Nothing is left to sell, or the list was empty: the rows stand without an offer.
  if (!next) return;
  engine::GameObject& offer = engine::Instantiate(parts_.windowUpgrade, &parts_.container->transform());
  if (auto* panel = offer.GetComponent<WindowUpgrade>()) {
    const Part& inUse = Catalog::PartInUse(defaultPart, parts, user.inventory);
    panel->SetFigures(I18n::Fields["garage.now"] + " " + FigureText(inUse) + "   " + I18n::Fields["garage.next"] + " " +
                      FigureText(*next));
    // Copied by value because the callbacks run after this method has returned, when the local
    // pointer into the parts is gone.
    const float priceMoney = next->priceMoney;
    const float priceCoin = next->priceCoin;
    const int inventoryId = next->inventoryId;
    const std::string name = next->Name;
    panel->SetData(
        NumberFormat::N0(priceMoney), NumberFormat::N0(priceCoin),
        [this, priceMoney, inventoryId, name] {
          AskThenBuy(name, priceMoney, false,
                     [this, priceMoney, inventoryId] { ProcessBuyMoney(priceMoney, inventoryId); });
        },
        [this, priceCoin, inventoryId, name] {
          AskThenBuy(name, priceCoin, true, [this, priceCoin, inventoryId] { ProcessBuyCoin(priceCoin, inventoryId); });
        });
  }
  offer.SetActive(true);
}

void SubContentUpgrade::AskThenBuy(const std::string& name, float price, bool coin, std::function<void()> buy) {
  // Too little money or coin needs no question: the purchase says so at once.
  const GameData* data = context().Get<PlayerSave>().data();
  // A price equal to the balance still asks: at 500, a player with 500 gets the question, while
  // one with 499 goes straight to the purchase, which refuses with a toast. Without a save the
  // purchase returns silently.
  if (!data || price > (coin ? data->user.coin : data->user.money)) {
    buy();
    return;
  }
  // `buy` holds a bare `this`, and the answer comes later, so the reference is tested before it
  // runs.
  engine::Ref<SubContentUpgrade> self(this);
  PurchaseConfirmation::Ask(context(), name, price, coin, [self, buy] {
    if (self) buy();
  });
}

void SubContentUpgrade::ProcessBuyMoney(float price, int inventoryId) {
  if (!context().Get<PlayerSave>().data()) return;
  UserV5& user = context().Get<PlayerSave>().data()->user;
  // Checked again here, since AskThenBuy also sends unaffordable purchases this way and the
  // balance could change while the question is open. Written as a negated comparison, it also
  // refuses a price that is not a number.
  if (!(price <= user.money)) {
    CanvasGarage::Toast(kNotEnoughMoney);
    return;
  }
  // Charge and part are both in place before SaveUser, so one save holds the two together.
  user.money -= price;
  user.inventory.push_back(inventoryId);
  SaveUser();
  Show(type_);
}

// The same steps as ProcessBuyMoney, checked against and taken from the coin balance.
void SubContentUpgrade::ProcessBuyCoin(float price, int inventoryId) {
  if (!context().Get<PlayerSave>().data()) return;
  UserV5& user = context().Get<PlayerSave>().data()->user;
  if (!(price <= user.coin)) {
    CanvasGarage::Toast(kNotEnoughCoin);
    return;
  }
  user.coin -= price;
  user.inventory.push_back(inventoryId);
  SaveUser();
  Show(type_);
}

// Call it after the user's data is changed: it saves what is there at that moment, then reports
// the profile as changed.
void SubContentUpgrade::SaveUser() {
  CanvasGarage::SaveGame();
  OnlineState::In(context()).ProfileChanged();
  CanvasGarage::PlaySound("cring1");
}

SubContentUpgrade& SubContentUpgrade::Build(engine::Transform& parent) {
  engine::BuildScope scope;
  engine::Image& panel = Widgets::Box("windowUpgrade", parent, {-620, -85}, {620, 850}, Widgets::kWindow, "rounded");
  // The component sits on the panel itself, so hiding the panel hides the whole tab.
  auto& tab = panel.gameObject().AddComponent<SubContentUpgrade>();
  Parts parts;
  engine::GameObject& list = engine::GameObject::Create("container", &panel.transform());
  auto& listRect = engine::RectTransform::Of(list);
  listRect.Stretch({20, 20}, {20, 20});
  auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 12.0f;
  layout.padding.top = 10.0f;
  parts.container = &listRect;
  Widgets::Box("top", list.transform(), {0, 0}, {560, 4}, Widgets::kAccent).raycastTarget = false;
  // Builders rather than finished objects: ShowParts runs them through Instantiate with the
  // container as parent, and they capture nothing from this call.
  parts.itemTemplate = [](engine::Scene&, engine::Transform* at) -> engine::GameObject& {
    return ItemUpgrade::Build(*at).gameObject();
  };
  parts.windowUpgrade = [](engine::Scene&, engine::Transform* at) -> engine::GameObject& {
    return WindowUpgrade::Build(*at).gameObject();
  };
  panel.gameObject().SetActive(false);
  // The parts are moved away here, so every one has to be set before this line.
  tab.Bind(std::move(parts));
  return tab;
}

}  // namespace game::lobby
