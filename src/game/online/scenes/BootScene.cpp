/*
 * Builds two scenes in code, widget by widget. The start-up scene makes sure the catalog exists
 * and then adds the Launcher; the username scene lays out a panel with a title, an input field and
 * a start button, and hands the last two to a Login component. Objects created without a parent
 * are roots, and the visible widgets hang below the canvas.
 */
#include "game/online/scenes/BootScene.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/catalog/Database.h"
#include "game/online/Launcher.h"
#include "game/online/Login.h"
#include "game/online/scenes/OnlineWidgets.h"
#include "game/ui/Widgets.h"

namespace game::online {

void BuildBootScene(engine::Scene&) {
  // The catalog outlives this scene; a second start-up scene must not make a second one.
  if (!Database::In(engine::World::Get().context())) engine::GameObject::Create("Database").AddComponent<Database>();
  // Follows the catalog so that Database is already there when Launcher is added.
  engine::GameObject::Create("Launcher").AddComponent<Launcher>();
}

void BuildLoginScene(engine::Scene&) {
  engine::GameObject& canvas = BuildCanvas("Canvas");
  engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas.transform());
  auto& panelRect = engine::RectTransform::Of(panel);
  panelRect.sizeDelta = {900, 500};
  auto& background = panel.AddComponent<engine::Image>();
  background.sprite = "rounded";
  background.color = {0.12f, 0.14f, 0.18f, 0.96f};

  engine::GameObject& title = engine::GameObject::Create("Title", &panel.transform());
  engine::RectTransform::Of(title).sizeDelta = {800, 80};
  // Upwards is positive: the title at 170, the field at 40 and the button at -130 stack from top
  // to bottom of the 500-high panel.
  engine::RectTransform::Of(title).anchoredPosition = {0, 170};
  // Bound by key instead of set as plain text, so the title follows a language change.
  Widgets::BindKey(title.AddComponent<engine::Text>(), "login.title");

  engine::GameObject& field = engine::GameObject::Create("edUsername", &panel.transform());
  engine::RectTransform::Of(field).sizeDelta = {700, 90};
  engine::RectTransform::Of(field).anchoredPosition = {0, 40};
  field.AddComponent<engine::Image>().color = {0.95f, 0.95f, 0.95f, 1.0f};
  engine::GameObject& fieldText = engine::GameObject::Create("Text", &field.transform());
  engine::RectTransform::Of(fieldText).sizeDelta = {680, 90};
  auto& label = fieldText.AddComponent<engine::Text>();
  // Dark because the field's background is nearly white.
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  auto& input = field.AddComponent<engine::InputField>();
  input.textComponent = &label;

  engine::GameObject& start = engine::GameObject::Create("btnStart", &panel.transform());
  engine::RectTransform::Of(start).sizeDelta = {320, 90};
  engine::RectTransform::Of(start).anchoredPosition = {0, -130};
  start.AddComponent<engine::Image>().color = {0.18f, 0.55f, 0.32f, 1.0f};
  auto& button = start.AddComponent<engine::Button>();
  engine::GameObject& caption = engine::GameObject::Create("Text", &start.transform());
  engine::RectTransform::Of(caption).sizeDelta = {320, 90};
  Widgets::BindKey(caption.AddComponent<engine::Text>(), "login.start");

  auto& login = engine::GameObject::Create("Login").AddComponent<Login>();
  // Comes last because it passes the addresses of the input and button components built above.
  login.Bind({&input, &button});
}

}  // namespace game::online
