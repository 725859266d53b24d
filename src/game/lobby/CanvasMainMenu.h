#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/ui/LanguageListener.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {
struct GameData;
}

namespace game::lobby {

class CanvasModeMap;
class WindowProfile;

// The lobby's menu screen over the showroom: the player's name, money and coins, the chosen mode,
// route and vehicle, the start button and the buttons that open every other lobby window. The
// garage, gift, inbox and settings windows are opened through LobbyWindows by name, so the menu
// works whichever of them a build has.
class CanvasMainMenu : public engine::Component, public LanguageListener {
 public:
  engine::Ref<engine::Button> btnStart;
  engine::Ref<engine::Button> btnMode;
  engine::Ref<engine::Button> btnGarage;
  engine::Ref<engine::Text> textMode;
  engine::Ref<engine::Text> textRoute;
  engine::Ref<engine::Text> textCarname;
  engine::Ref<engine::Button> btnInbox;
  engine::Ref<engine::Button> btnGift;
  engine::Ref<engine::Button> btnSetting;
  engine::Ref<engine::Text> textUsername;
  engine::Ref<engine::Text> textMoney;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::Button> btnProfile;
  engine::Ref<engine::Button> btnSocials;
  engine::Ref<engine::Button> btnVideo;
  engine::Ref<engine::Button> btnPhoto;
  engine::Ref<engine::Button> btnChat;
  engine::Ref<engine::Button> btnShortVideo;
  engine::Ref<engine::GameObject> socialContainer;
  engine::Ref<WindowProfile> _windowProfile;
  engine::Ref<CanvasModeMap> _modeMap;
  engine::Ref<engine::Button> btnCloseGarage;
  engine::Ref<engine::Button> btnCloseMode;
  std::function<void()> _startAction;
  glm::vec4 oriColorSocials{1.0f, 1.0f, 1.0f, 1.0f};

  // The link row's addresses. The video link may be replaced by the server ("App.YTL").
  std::string videoLink = "https://minibus-game.example/video";
  std::string chatLink = "https://minibus-game.example/chat";
  std::string shortVideoLink = "https://minibus-game.example/clips";
  std::string photoLink = "https://minibus-game.example/photos";

  static constexpr glm::vec4 kSocialsOpenTint{0.55f, 0.55f, 0.55f, 1.0f};
  static constexpr float kSocialsTweenSeconds = 0.2f;

  void Initialize(std::function<void()> startAction);
  void InitUI();
  void ApplyData(const GameData& gameData);
  // The mode, route and vehicle labels are joined from translations: painted again.
  void OnLanguageChanged() override;
  void ToggleSocials();

  // Money and coins as the menu shows them: rounded down to a whole number, then grouped.
  static std::string FormatAmount(float amount);

  // The menu under `parent` (the lobby canvas) as "Menu": "Menu/top/btnProfile",
  // "Menu/top/btnInbox" ... "Menu/bottom/btnStart". Wire _modeMap, _windowProfile and the close
  // buttons before the scene wakes it.
  static CanvasMainMenu& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;

 private:
  bool wired_ = false;
};

}  // namespace game::lobby
