/*
 * Puts the lobby together when its scene loads. Register stores a map of window builders with the
 * scene, and Build runs them after the controller, the showroom and the main menu exist, because
 * the builders are handed parts of these. The results go into the world's LobbyWindows, which
 * later shows them by name and closes them for the back key. The mode and profile windows are made
 * directly by Build and tracked there afterwards.
 */
#include "game/lobby/LobbyScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/CanvasSettings.h"
#include "game/lobby/CanvasMainMenu.h"
#include "game/lobby/CanvasModeMap.h"
#include "game/lobby/GarageWindows.h"
#include "game/lobby/InboxWindow.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/LobbyKeyboard.h"
#include "game/lobby/LobbyShowroom.h"
#include "game/lobby/LobbyWindows.h"
#include "game/lobby/WindowProfile.h"
#include "game/online/OrnId.h"
#include "game/online/SyncHandler.h"
#include "game/online/inbox/CanvasInbox.h"
#include "game/online/inbox/InboxHandler.h"

namespace game::lobby {

namespace {

LobbyWindow BuildInbox(LobbyWindowContext& context) {
  online::CanvasInbox& inbox = InboxWindow::Build(context.canvas, context.menuButton.get());
  // The open message has its own close button; Esc presses it before the inbox's.
  if (engine::Transform* detail =
          inbox.parts().windowDetail ? inbox.parts().windowDetail->transform().Find("btnCloseDetail") : nullptr)
    context.windows.Track("inbox.detail", {nullptr, detail->gameObject().GetComponent<engine::Button>()});
  // The show function is kept in LobbyWindows, which can outlast this canvas. It therefore holds a
  // Ref and tests it, so a call after the inbox has gone does nothing.
  engine::Ref<online::CanvasInbox> shown(&inbox);
  LobbyWindow window;
  window.show = [shown] {
    if (shown) shown->Show();
  };
  window.closeButton = inbox.parts().btnClose;
  return window;
}

LobbyWindow BuildSettings(LobbyWindowContext& context) {
  CanvasSettings& settings = CanvasSettings::Create(&context.canvas.gameObject());
  engine::Ref<CanvasSettings> shown(&settings);
  LobbyWindow window;
  window.show = [shown] {
    if (shown) shown->Show();
  };
  window.closeButton = settings.parts().close;
  return window;
}

}  // namespace

LobbyWindowBuilders LobbyScene::StandardWindows() {
  // These names must match the ones Build compares when it looks up menu buttons; a window under
  // another name is still built, but gets an empty button.
  LobbyWindowBuilders windows{{LobbyWindows::kInbox, BuildInbox}, {LobbyWindows::kSettings, BuildSettings}};
  AddGarageWindows(windows);
  return windows;
}

void LobbyScene::Register(LobbyWindowBuilders windows) {
  // The lambda owns the map and passes it on as const, so loading the scene again builds from the
  // same, unchanged builders.
  engine::SceneRegistry::Register(kName,
                                  [windows = std::move(windows)](engine::Scene& scene) { Build(scene, windows); });
}

void LobbyScene::Build(engine::Scene& scene, const LobbyWindowBuilders& builders) {
  // The controller comes first: it loads the save when the scene wakes, before any window reads it.
  engine::GameObject& lobbyGo = engine::GameObject::Create("Lobby");
  auto& lobby = lobbyGo.AddComponent<Lobby>();
  lobbyGo.AddComponent<online::SyncHandler>();
  lobbyGo.AddComponent<online::InboxHandler>();
  lobbyGo.AddComponent<LobbyKeyboard>();

  // Built before the canvas because both the controller and the window context below take its
  // spawner.
  LobbyShowroom& room = LobbyShowroom::Build();

  engine::GameObject& canvasGo = engine::GameObject::Create("Canvas");
  canvasGo.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(canvasGo);
  CanvasMainMenu& menu = CanvasMainMenu::Build(canvasGo.transform());
  lobby.Bind({&menu, room.parts().spawner});
  CanvasModeMap& modeMap = CanvasModeMap::Build(canvasGo.transform());
  WindowProfile& profile = WindowProfile::Build(canvasGo.transform());
  const CanvasMainMenu::Parts& buttons = menu.parts();
  if (buttons.btnStart) modeMap.BindStart(*buttons.btnStart);

  // The windows of the lobby in this world; a lobby built before in it has gone with its canvas.
  LobbyWindows& lobbyWindows = LobbyWindows::In(lobby.context());
  // The menu button is left empty here: BuildAll makes a separate context for each window and
  // fills in the button that belongs to its name.
  LobbyWindowContext context{scene, canvasGo.transform(), room.parts().spawner, room.parts().cameras, {}, lobbyWindows};
  // The lookup holds the menu's parts by reference, which is enough because it is used only while
  // BuildAll runs.
  auto windows =
      lobbyWindows.BuildAll(builders, context, [&buttons](const std::string& name) -> engine::Ref<engine::Button> {
        if (name == LobbyWindows::kGarage) return buttons.btnGarage;
        if (name == LobbyWindows::kGift) return buttons.btnGift;
        if (name == LobbyWindows::kInbox) return buttons.btnInbox;
        if (name == LobbyWindows::kSettings) return buttons.btnSetting;
        return {};
      });
  CanvasMainMenu::Windows opened{&modeMap, &profile, modeMap.parts().btnClose, {}};
  // If no garage was registered, closeGarage stays empty and the menu is still bound with its
  // other windows.
  if (auto it = windows.find(LobbyWindows::kGarage); it != windows.end()) opened.closeGarage = it->second.closeButton;
  menu.BindWindows(std::move(opened));

  engine::Ref<CanvasModeMap> modeRef(&modeMap);
  // Tracking has to follow BuildAll, which empties the window map and sets the canvas that Track
  // checks for; done earlier, these entries would be refused or wiped.
  lobbyWindows.Track("mode", {[modeRef] {
                                if (modeRef) modeRef->ShowMainContainer();
                              },
                              modeMap.parts().btnClose});
  engine::Ref<WindowProfile> profileRef(&profile);
  lobbyWindows.Track("profile", {[profileRef] {
                                   if (profileRef) profileRef->Show();
                                 },
                                 profile.parts().btnClose});
  // The email-ID window over the profile: Esc closes whichever of its panels shows first.
  if (online::OrnId* email = profile.links().emailWindow.get()) {
    // With no show function, Open refuses these names and Names leaves them out. The dot is what
    // makes CloseTopmost try them before "profile" itself.
    lobbyWindows.Track("profile.emailLogin", {nullptr, email->parts().btnClose1});
    lobbyWindows.Track("profile.emailConfirm", {nullptr, email->parts().btnClose2});
  }
}

}  // namespace game::lobby
