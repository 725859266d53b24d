#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/lobby/ProfileLinks.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace game {
struct GameData;
}

namespace game::lobby {

// The profile dialog: the player's name with its tag and the account id, a small rename panel
// whose name field takes typing as soon as it opens, and the account links (ProfileLinks). A new
// name is saved on the device at once and reaches the server with the next sync.
class WindowProfile : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "Data_1bff4.dat";
  // Longest name the rename field takes, as at the first start.
  static constexpr int kNameLimit = 15;

  // The dialog's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Text> textUsername;
    engine::Ref<engine::Button> btnEdit;
    engine::Ref<engine::Button> btnEditOk;
    engine::Ref<engine::InputField> edUsername;
    engine::Ref<engine::Text> textUID;
    engine::Ref<engine::Text> textUIDbottom;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> windowEdit;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void ApplyData(const GameData& gameData);
  void Show();
  void Hide();
  void ConfirmRename();

  const ProfileLinks& links() const { return links_; }

  // The dialog under `parent` as "WindowProfile" with its hidden "window" ("window/panel/btnEdit",
  // "window/panel/windowEdit/edUsername", "window/panel/btnClose", "window/panel/links/EmailId/
  // btnConnect" ...) and the email-ID window as "OrnId" beside it.
  static WindowProfile& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Parts parts_;
  bool wired_ = false;
  bool focusField_ = false;
  ProfileLinks links_;
};

}  // namespace game::lobby
