/*
 * Builds the profile dialog's account rows and joins each to the connector that handles its
 * sign-in. Build makes the rows first, then the email window, then the connectors on a separate
 * holder object, and returns references to the connectors and the window. Refresh uses those
 * references later to have the connectors check their state again. The lobby scene also reads the
 * window from here, to let the back key close its panels.
 */
#include "game/lobby/ProfileLinks.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/AppleConnector.h"
#include "game/online/GoogleConnector.h"
#include "game/online/OrnConnector.h"
#include "game/online/OrnId.h"
#include "game/online/scenes/OnlineWidgets.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/Widgets.h"

namespace game::lobby {
namespace {

constexpr glm::vec4 kLinked{0.35f, 0.85f, 0.45f, 1.0f};

// The key is used twice, as the label's starting text and as the key given to its translator.
engine::Text& Translated(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                         const std::string& key, float fontSize) {
  engine::Text& text = Widgets::Label(name, parent, position, size, key, fontSize);
  text.gameObject().AddComponent<I18nTextTranslator>(key);
  return text;
}

// One row: the platform's name on the left, the connect button or the linked mark on the right.
struct RowWidgets {
  engine::GameObject* row;
  engine::Button* button;
  engine::GameObject* mark;
};

// The button and the linked mark get the same place and size, so one can stand in for the other.
// The three rows are 100 high and set 120 apart, at 60, -60 and -180, which leaves a gap of 20.
RowWidgets Row(engine::Transform& links, const std::string& name, const std::string& labelKey, float y) {
  engine::GameObject& row = engine::GameObject::Create(name, &links);
  engine::RectTransform::Of(row).anchoredPosition = {0, y};
  engine::RectTransform::Of(row).sizeDelta = {560, 100};
  engine::Text& label = Translated("label", row.transform(), {-140, 0}, {280, 80}, labelKey, 36.0f);
  label.alignment = engine::TextAnchor::MiddleLeft;
  engine::Text* caption = nullptr;
  // CaptionButton hands back the caption through the last argument; it is needed to attach the
  // translator to the text rather than to the button.
  engine::Button& button =
      Widgets::CaptionButton("btnConnect", row.transform(), {140, 0}, {260, 90}, "profile.connect", &caption);
  caption->gameObject().AddComponent<I18nTextTranslator>("profile.connect");
  engine::GameObject& mark = engine::GameObject::Create("connectedIndicator", &row.transform());
  engine::RectTransform::Of(mark).anchoredPosition = {140, 0};
  engine::RectTransform::Of(mark).sizeDelta = {260, 90};
  Widgets::Box("check", mark.transform(), {-90, 0}, {56, 56}, kLinked, "checkmark").raycastTarget = false;
  engine::Text& linked = Translated("text", mark.transform(), {30, 0}, {180, 70}, "profile.linked", 32.0f);
  linked.color = kLinked;
  return {&row, &button, &mark};
}

// Fits a component type whose Bind takes the button and then the mark, in that order. Both
// pointers come from a finished row, so Row has to run first.
template <class T>
T& Connector(engine::GameObject& holder, const RowWidgets& row) {
  T& connector = holder.AddComponent<T>();
  connector.Bind({row.button, row.mark});
  return connector;
}

}  // namespace

// Each reference is tested, so a connector that is missing is skipped and the others are still
// checked.
void ProfileLinks::Refresh() const {
  if (google) google->CheckConnected();
  if (email) email->CheckConnected();
  // Where Apple sign-in exists its state is shown like the others'; otherwise the row stays hidden.
  if (apple && online::AppleConnector::Supported()) apple->CheckConnected();
}

ProfileLinks ProfileLinks::Build(engine::Transform& panel, engine::Transform& owner, engine::Transform& canvas,
                                 float centreX) {
  ProfileLinks out;
  engine::GameObject& links = engine::GameObject::Create("links", &panel);
  engine::RectTransform::Of(links).anchoredPosition = {centreX, 0};
  engine::RectTransform::Of(links).sizeDelta = {560, 480};
  Translated("title", links.transform(), {0, 170}, {560, 60}, "profile.links", 40.0f).bold = true;
  RowWidgets google = Row(links.transform(), "Google", "profile.google", 60);
  RowWidgets email = Row(links.transform(), "EmailId", "profile.emailid", -60);
  RowWidgets apple = Row(links.transform(), "Apple", "profile.apple", -180);
  // Zero scale makes the row invisible but leaves it active and in place, so its connector is
  // still added and bound below like the other two.
  if (!online::AppleConnector::Supported()) apple.row->transform().SetLocalScale(glm::vec3(0.0f));

  // Built under the canvas and not under the panel, so this window doesn't depend on the dialog
  // being shown.
  online::OrnId& window = online::BuildOrnIdWindow(canvas);
  out.emailWindow = &window;
  // The connectors sit on an object outside the dialog, which is hidden until opened: they wake
  // with the lobby. It is made inactive so that each finds its widgets when it wakes.
  engine::GameObject& holder = engine::GameObject::Create("accountLinks", &owner);
  holder.SetActive(false);
  out.google = &Connector<online::GoogleConnector>(holder, google);
  auto& orn = Connector<online::OrnConnector>(holder, email);
  // The email connector needs this window besides its row, and gets it while the holder is still
  // inactive.
  orn.BindWindow(window);
  out.email = &orn;
  out.apple = &Connector<online::AppleConnector>(holder, apple);
  // Must stay after the last bind: activating sooner would wake connectors that don't have their
  // button, mark or window yet.
  holder.SetActive(true);
  return out;
}

}  // namespace game::lobby
