/*
 * Runs the fuel window: Create builds the widgets, Start ties the buttons to the methods, and
 * Update pumps while isFueling is set. Each frame's share of fuel goes through AddFuel, which
 * fills the car, takes the money and writes the totals. Pumping ends with the stop button, a full
 * tank, too little money or a closing window, and each of these goes through StopFueling. Close
 * moves the car to the respawn point before it hides the window.
 */
#include "game/hud/WindowFuelStation.h"

#include "engine/Context.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/AdsManager.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

// Two decimals with the thousands grouped, as "n2" shows amounts: 1234.5 → "1,234.50".
std::string N2(double value) {
  double rounded = std::round(value * 100.0) / 100.0;
  std::string whole = NumberFormat::N0(std::trunc(rounded));
  // Between -1 and 0 the whole part is zero and cannot carry the sign, so the minus is put in
  // front here.
  if (rounded < 0 && std::trunc(rounded) == 0) whole = "-" + whole;
  char cents[8];
  // Rounds instead of cutting off, because a fraction such as 0.29 times 100 can land just under
  // 29. The remainder by 100 keeps it to two digits.
  std::snprintf(cents, sizeof cents, "%02d",
                static_cast<int>(std::lround(std::abs(rounded - std::trunc(rounded)) * 100.0)) % 100);
  return whole + "." + cents;
}

std::string Position(const engine::GameObject* go) {
  if (!go) return "(none)";
  glm::vec3 p = go->transform().position();
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

}  // namespace

WindowFuelStation& WindowFuelStation::Create(engine::Transform& canvas) {
  engine::BuildScope scope;  // Awake sees the finished widgets
  engine::GameObject& root = Widgets::Full("WindowFuelStation", canvas);
  auto& self = root.AddComponent<WindowFuelStation>();
  engine::Transform& window = Widgets::Full("window", root.transform()).transform();
  Widgets::Cover("dim", window, Widgets::kDim);
  engine::Transform& panel = Widgets::Box("panel", window, {0, 0}, {900, 620}, Widgets::kWindow, "rounded").transform();
  Widgets::KeyLabel("textTitle", panel, {0, 240}, {800, 80}, "fuel.title", 52).bold = true;
  Widgets::KeyLabel("labelPrice", panel, {-200, 130}, {380, 60}, "fuel.price_per_litre", 36);
  self.textPricePerliter = &Widgets::Label("textPricePerliter", panel, {200, 130}, {380, 60}, "", 40);
  Widgets::KeyLabel("labelFuel", panel, {-200, 50}, {380, 60}, "fuel.amount", 36);
  self.textFuelAdded = &Widgets::Label("textFuelAdded", panel, {200, 50}, {380, 60}, "0", 40);
  Widgets::KeyLabel("labelSpent", panel, {-200, -30}, {380, 60}, "fuel.cost", 36);
  self.textMoneySpent = &Widgets::Label("textMoneySpent", panel, {200, -30}, {380, 60}, "0", 40);
  self.btnFill = &Widgets::KeyButton("btnFill", panel, {-180, -200}, {300, 110}, "fuel.fill");
  // Takes the same place as the fill button; SetShown lets only one of the two be seen at a time.
  self.btnStop = &Widgets::KeyButton("btnStop", panel, {-180, -200}, {300, 110}, "fuel.stop");
  engine::Text* closeCaption = nullptr;
  self.btnClose = &Widgets::CaptionButton("btnClose", panel, {180, -200}, {300, 110}, "", &closeCaption);
  if (closeCaption) closeCaption->gameObject().AddComponent<I18nTextTranslator>("ui.close");
  SetShown(self.btnStop, false);
  // Only the window is switched off; the root stays active, so the component goes on living while
  // the window is closed.
  window.gameObject().SetActive(false);
  return self;
}

void WindowFuelStation::Awake() {
  // The window is taken to be the root's first child, so Create must not add another child before
  // it.
  if (transform().childCount() > 0) window = &transform().GetChild(0)->gameObject();
  if (textPricePerliter) textPricePerliter->text = NumberFormat::N0(kPricePerLiter);
}

void WindowFuelStation::Start() {
  if (btnFill) btnFill->onClick.AddListener([this] { StartFueling(); });
  if (btnStop) btnStop->onClick.AddListener([this] { StopFueling(); });
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void WindowFuelStation::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  // Hides a button by scaling it to nothing; its object stays active.
  if (button) button->transform().SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
}

// May be null: Close then starts the car where it stands.
void WindowFuelStation::SetRespawnPoint(engine::GameObject* t) {
  respawnPoint = t;
  engine::Log::Debug("Loc: " + Position(t));
}

void WindowFuelStation::Show() {
  if (auto* ads = AdsManager::In(context())) ads->ShowBanner();
  if (textFuelAdded) textFuelAdded->text = "0";
  if (textMoneySpent) textMoneySpent->text = "0";
  if (window) window->SetActive(true);
}

void WindowFuelStation::Hide() {
  // A window closed while filling stops the pump; fuel must not keep flowing (and costing)
  // behind a closed window.
  if (isFueling) StopFueling();
  if (auto* ads = AdsManager::In(context())) ads->HideBanner();
  if (window) window->SetActive(false);
}

void WindowFuelStation::StartFueling() {
  // The count covers one run of the pump, so filling again in the same visit starts from zero.
  // Close is hidden until the pump stops.
  fuelAdded = 0;
  isFueling = true;
  SetShown(btnFill, false);
  SetShown(btnClose, false);
  SetShown(btnStop, true);
}

void WindowFuelStation::StopFueling() {
  isFueling = false;
  SetShown(btnFill, true);
  SetShown(btnClose, true);
  SetShown(btnStop, false);
  if (auto* gm = gameManager()) gm->UpdateUI();
}

void WindowFuelStation::Update() {
  if (!isFueling) return;
  PlayerCar* car = playerCar();
  GameManager* gm = gameManager();
  // Checked before any fuel is added, so starting with a full tank ends here without a charge.
  if (!car || !gm || car->Fuel() >= car->MaxFuel()) {
    StopFueling();
    return;
  }
  // At 60 frames a second this is about 0.0083 units, costing about 2.08.
  float amount = engine::Time::deltaTime() * kFillRate;
  fuelAdded += amount;
  // The last amount that the money cannot cover is counted but neither added nor paid.
  if (gm->GameplayData().Money > amount * kPricePerLiter) AddFuel(amount);
  else StopFueling();
}

// The parameter sets what is pumped and paid now, but the labels show the running total, which the
// caller must have raised first. A total of 2 units reads "2.00" and 500.
void WindowFuelStation::AddFuel(float fuel) {
  if (auto* car = playerCar()) car->AddFuel(fuel);
  if (auto* gm = gameManager()) gm->MinMoney(fuel * kPricePerLiter);
  if (textFuelAdded) textFuelAdded->text = N2(fuelAdded);
  if (textMoneySpent) textMoneySpent->text = NumberFormat::N0(fuelAdded * kPricePerLiter);
}

void WindowFuelStation::Close() {
  engine::Log::Debug("Loc: " + Position(respawnPoint.get()));
  if (PlayerCar* car = playerCar()) {
    if (respawnPoint) {
      const engine::Transform& at = respawnPoint->transform();
      car->transform().SetPositionAndRotation(at.position(), at.rotation());
    }
    // The car is moved first, so it starts from the exit.
    car->ForceStart();
  }
  Hide();
}

}  // namespace game
