/*
 * Shows the player's name and account id in a dialog and lets the player change the name. Build
 * makes the widgets and passes them on through Bind, OnEnable wires the buttons once, and
 * ApplyData writes the texts from the save. The rename button only scales the edit panel up and
 * sets focusField_; LateUpdate picks that flag up and starts the typing. The ok button runs
 * ConfirmRename, which stores the name, saves and scales the panel back to zero. Show and Hide
 * switch the inner window, not the object that carries this component.
 */
#include "game/lobby/WindowProfile.h"

#include "engine/Context.h"
#include "game/data/save/PlayerSave.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/ProgressSaver.h"
#include "game/ui/Audio2D.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/UnsavedProgressPopup.h"
#include "game/ui/VerbatimText.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void WindowProfile::Bind(Parts parts) { parts_ = std::move(parts); }

// For username Sam, tag AB and id 42, the heading reads Sam#AB and the id line UID: 42.AB; the
// bottom line adds the game's version in brackets. Widgets that are not bound are skipped.
void WindowProfile::ApplyData(const GameData& gameData) {
  const UserV5& user = gameData.user;
  std::string uid = "UID: " + std::to_string(user.id) + "." + user.tag;
  if (parts_.textUsername) parts_.textUsername->text = user.username + "#" + user.tag;
  // The field gets the bare name without its tag, because ConfirmRename stores the field's text as
  // the username.
  if (parts_.edUsername) parts_.edUsername->SetTextWithoutNotify(user.username);
  if (parts_.textUID) parts_.textUID->text = uid;
  if (parts_.textUIDbottom) parts_.textUIDbottom->text = uid + " (v" + engine::Application::version() + ")";
}

void WindowProfile::Show() {
  if (parts_.window) parts_.window->SetActive(true);
  // Another row's switch of account may have changed every link since the dialog was last open.
  links_.Refresh();
}

void WindowProfile::Hide() {
  if (parts_.window) parts_.window->SetActive(false);
}

void WindowProfile::OnEnable() {
  // OnEnable can run more than once, and a second round of listeners would make each press act
  // twice. Bind has to come before the first run: a missing button is skipped and not tried again.
  if (wired_) return;
  wired_ = true;
  if (parts_.btnEdit)
    parts_.btnEdit->onClick.AddListener([this] {
      // The panel is opened and closed by scale alone; its active state is not touched.
      if (parts_.windowEdit) parts_.windowEdit->transform().SetLocalScale(glm::vec3(1.0f));
      focusField_ = true;
      if (auto* audio = Audio2D::In(context())) audio->Play("click1");
    });
  if (parts_.btnEditOk) parts_.btnEditOk->onClick.AddListener([this] { ConfirmRename(); });
  if (parts_.btnClose) parts_.btnClose->onClick.AddListener([this] { Hide(); });
}

void WindowProfile::LateUpdate() {
  // After every Update of the frame: the Enter that pressed the rename button must not end the
  // edit it starts.
  if (!focusField_) return;
  // Cleared before the test below, so one press gives one attempt at focus, even if the dialog has
  // closed in the meantime.
  focusField_ = false;
  // This catches a dialog closed since the press. It does not tell whether the rename panel is
  // open, as an object at scale zero still counts as active.
  if (parts_.edUsername && parts_.windowEdit && parts_.windowEdit->activeInHierarchy())
    parts_.edUsername->ActivateInputField();
}

void WindowProfile::ConfirmRename() {
  if (context().Get<PlayerSave>().data() && parts_.edUsername) {
    // Only the username changes; the tag and id stay, so Sam#AB renamed to Max becomes Max#AB.
    context().Get<PlayerSave>().data()->user.username = parts_.edUsername->text();
    // A failed save brings up the popup but does not undo the rename: the new name stays in memory
    // and the change is still reported below.
    if (!ProgressSaver::Save(context().Get<PlayerSave>())) UnsavedProgressPopup::Show({}, {});
    OnlineState::In(context()).ProfileChanged();
  }
  // Outside the check above, so the panel closes even when there was no save to write to.
  if (parts_.windowEdit) parts_.windowEdit->transform().SetLocalScale(glm::vec3(0.0f));
}

WindowProfile& WindowProfile::Build(engine::Transform& parent) {
  // The component lives on this outer object, and only the window below it is hidden, so closing
  // the dialog does not deactivate the component.
  engine::GameObject& root = Widgets::Full("WindowProfile", parent);
  auto& profile = root.AddComponent<WindowProfile>();
  Parts parts;
  engine::GameObject& window = Widgets::Full("window", root.transform());
  parts.window = &window;
  Widgets::Cover("dim", window.transform(), Widgets::kDim);
  // The player on the left, the account links on the right.
  engine::Image& panel = Widgets::Box("panel", window.transform(), {0, 0}, {1640, 760}, Widgets::kWindow, "rounded");
  Widgets::Label("title", panel.transform(), {0, 320}, {700, 70}, "lobby.profile", 48.0f)
      .gameObject()
      .AddComponent<I18nTextTranslator>("lobby.profile");
  Widgets::Box("avatar", panel.transform(), {-680, 130}, {160, 160}, Widgets::kAccent, "icon_avatar");
  // This label and the two id labels start empty; ApplyData gives them their text.
  engine::Text& name = Widgets::Label("textUsername", panel.transform(), {-270, 160}, {640, 70}, "", 44.0f);
  name.gameObject().AddComponent<VerbatimText>("the player's name and tag");
  name.bold = true;
  name.alignment = engine::TextAnchor::MiddleLeft;
  parts.textUsername = &name;
  engine::Text& uid = Widgets::Label("textUID", panel.transform(), {-270, 90}, {640, 50}, "", 32.0f);
  uid.gameObject().AddComponent<VerbatimText>("the account id");
  uid.alignment = engine::TextAnchor::MiddleLeft;
  parts.textUID = &uid;
  // CaptionButton hands back its caption through this pointer, so that the translator can be
  // attached to the text rather than to the button.
  engine::Text* editCaption = nullptr;
  parts.btnEdit =
      &Widgets::CaptionButton("btnEdit", panel.transform(), {-330, -10}, {420, 100}, "lobby.rename", &editCaption);
  editCaption->gameObject().AddComponent<I18nTextTranslator>("lobby.rename");

  // The rename panel fills the lower half of the dialog under the rename button, hidden at scale
  // zero.
  engine::Image& edit = Widgets::Box("windowEdit", panel.transform(), {-330, -170}, {1000, 180}, {0.2f, 0.24f, 0.32f, 1.0f},
                                     "rounded");
  parts.windowEdit = &edit.gameObject();
  engine::Image& field = Widgets::Box("edUsername", edit.transform(), {-140, 0}, {620, 100}, {0.95f, 0.95f, 0.95f, 1.0f},
                                      "rounded");
  engine::Text& fieldText = Widgets::Label("Text", field.transform(), {0, 0}, {580, 90}, "", 40.0f);
  fieldText.color = {0.1f, 0.1f, 0.1f, 1.0f};
  fieldText.alignment = engine::TextAnchor::MiddleLeft;
  auto& input = field.gameObject().AddComponent<engine::InputField>();
  // The field shows what is typed through this child label, so the label is made first.
  input.textComponent = &fieldText;
  // The length limit is enforced here; ConfirmRename takes the text without measuring it.
  input.characterLimit = kNameLimit;
  parts.edUsername = &input;
  engine::Text* okCaption = nullptr;
  parts.btnEditOk =
      &Widgets::CaptionButton("btnEditOk", edit.transform(), {330, 0}, {260, 100}, "lobby.save", &okCaption);
  okCaption->gameObject().AddComponent<I18nTextTranslator>("lobby.save");
  edit.transform().SetLocalScale(glm::vec3(0.0f));

  engine::Text& bottom = Widgets::Label("textUIDbottom", panel.transform(), {0, -330}, {900, 44}, "", 28.0f);
  bottom.gameObject().AddComponent<VerbatimText>("the account id and the game's version");
  bottom.color = {0.75f, 0.78f, 0.85f, 1.0f};
  parts.textUIDbottom = &bottom;
  // The links go straight into the component, not through Parts, and Show refreshes them on each
  // opening.
  profile.links_ = ProfileLinks::Build(panel.transform(), root.transform(), parent, 500.0f);
  engine::Button& close = Widgets::CaptionButton("btnClose", panel.transform(), {740, 300}, {100, 100}, "");
  // The icon takes no pointer hits, leaving them to the button it covers.
  Widgets::Box("icon", close.transform(), {0, 0}, {56, 56}, Widgets::kWhite, "icon_close").raycastTarget = false;
  parts.btnClose = &close;
  // Starts closed; Show turns this same object on.
  window.SetActive(false);
  // Last, because the parts are moved out here and a widget set afterwards would not reach the
  // component.
  profile.Bind(std::move(parts));
  return profile;
}

}  // namespace game::lobby
