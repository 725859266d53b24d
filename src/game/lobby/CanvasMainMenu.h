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
  // The link row's addresses. The video link may be replaced by the server ("App.YTL").
  struct Def {
    std::string videoLink = "https://minibus-game.example/video";
    std::string chatLink = "https://minibus-game.example/chat";
    std::string shortVideoLink = "https://minibus-game.example/clips";
    std::string photoLink = "https://minibus-game.example/photos";
  };
  // The menu's own widgets, made by Build.
  struct Parts {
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
  };
  // The lobby's other windows the menu opens or follows, built by the scene after the menu.
  struct Windows {
    engine::Ref<CanvasModeMap> modeMap;
    engine::Ref<WindowProfile> profile;
    // Closing the mode window or the garage brings the banner back.
    engine::Ref<engine::Button> closeMode;
    engine::Ref<engine::Button> closeGarage;
  };

  static constexpr glm::vec4 kSocialsOpenTint{0.55f, 0.55f, 0.55f, 1.0f};
  static constexpr float kSocialsTweenSeconds = 0.2f;

  CanvasMainMenu();
  explicit CanvasMainMenu(Def def);
  void Bind(Parts parts);
  // Before the scene wakes the menu.
  void BindWindows(Windows windows);
  const Def& def() const { return def_; }
  const Parts& parts() const { return parts_; }

  void Initialize(std::function<void()> startAction);
  void InitUI();
  void ApplyData(const GameData& gameData);
  // The mode, route and vehicle labels are joined from translations: painted again.
  void OnLanguageChanged() override;
  void ToggleSocials();

  // Money and coins as the menu shows them: rounded down to a whole number, then grouped.
  static std::string FormatAmount(float amount);

  // The menu under `parent` (the lobby canvas) as "Menu": "Menu/top/btnProfile",
  // "Menu/top/btnInbox" ... "Menu/bottom/btnStart". Bind its windows before the scene wakes it.
  static CanvasMainMenu& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;

 private:
  Def def_;
  Parts parts_;
  Windows windows_;
  std::function<void()> startAction_;
  // The link toggle's own colour, for when the row closes.
  glm::vec4 socialsTint_{1.0f, 1.0f, 1.0f, 1.0f};
  bool wired_ = false;
};

}  // namespace game::lobby
