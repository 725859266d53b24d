/*
 * Plays the game headless through a lobby and a drive, putting one screen after another up and
 * auditing each at every requested size. Run prepares a throwaway home and waits for each scene;
 * CheckLobby and CheckDrive open the windows, and every audit goes through Check, which adds to
 * the two counters that Run reports. The world moves only when a helper here runs frames, so a
 * window needs some simulated time between opening and auditing. Sizes, prefs and open windows
 * carry over from one step to the next.
 */
#include "app/LayoutCheck.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UI.h"
#include "game/controls/CanvasSettings.h"
#include "game/controls/InputTypeChooser.h"
#include "game/data/PlayRun.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/WindowFuelStation.h"
#include "game/lobby/LobbyWindows.h"
#include "game/online/ServerConfig.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/ads/HouseAds.h"
#include "scenes/Scenes.h"

namespace app {

namespace {

constexpr float kStep = 1.0f / 30.0f;

// Counts simulated time, not the clock: 0.3 seconds is nine or ten frames of 1/30, depending on
// float rounding.
void RunSeconds(float seconds) {
  for (float t = 0; t < seconds; t += kStep) engine::World::Get().RunFrame(kStep);
}

// Tests before each frame and once more after the last, so a condition already true costs no frame
// and one met by the final frame still counts.
bool RunUntil(const std::function<bool()>& done, float seconds) {
  for (float t = 0; t < seconds; t += kStep) {
    if (done()) return true;
    engine::World::Get().RunFrame(kStep);
  }
  return done();
}

std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : "";
}

// Presses the button at `path` as a finger would, when it shows.
bool Press(const std::string& path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  // A missing, disabled or hidden button is not an error: false tells the caller that no new
  // screen came up to audit.
  if (!button || !button->IsInteractable() || !engine::UI::IsShowing(*go)) return false;
  button->onClick.Invoke();
  RunSeconds(0.3f);
  return true;
}

}  // namespace

const std::vector<std::string>& LayoutCheck::DefaultSizes() {
  static const std::vector<std::string> sizes = {"800x600",   "1024x768",  "1280x720", "1366x768",
                                                 "1600x900",  "1920x1080", "1920x720", "2340x1080",
                                                 "2560x1080", "2560x1440", "3440x1440"};
  return sizes;
}

// Both halves must be digits to their very end: "1024x768x2" splits at the first x and fails
// because "768x2" is not used up. `size` may be written even when the answer is false, as with
// "100x100", so use it only after true.
bool LayoutCheck::ParseSize(const std::string& text, glm::ivec2& size) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* b, const char* e, int& out) {
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
  };
  const char* s = text.data();
  if (!number(s, s + x, size.x) || !number(s + x + 1, s + text.size(), size.y)) return false;
  // The same bounds as --width and --height.
  return size.x >= 320 && size.x <= 16384 && size.y >= 240 && size.y <= 16384;
}

void LayoutCheck::Check(const std::string& screen) {
  for (glm::ivec2 size : sizes_) {
    engine::Screen::SetSize(size.x, size.y);
    // The audit reads the state left by a frame, so one has to run at the new size first.
    engine::World::Get().RunFrame(kStep);
    std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) + " " + screen + ": ";
    ++checks_;
    // An empty screen has no overlaps to find and would pass unnoticed, so it counts as a problem
    // itself.
    if (engine::LayoutAudit::ReachableElements().empty()) {
      std::cout << where << "nothing a player could press\n";
      ++problems_;
      continue;
    }
    // Problems are counted per size: one overlap seen at three sizes adds three.
    for (const auto& p : engine::LayoutAudit::Run()) {
      std::cout << where << p.Describe() << "\n";
      ++problems_;
    }
  }
}

void LayoutCheck::CheckPopups(const std::string& screen) {
  auto* ui = game::GlobalUI::In(engine::World::Get().context());
  if (!ui) return;
  ui->ShowPopup("Layout check");
  RunSeconds(0.3f);
  Check(screen + " message");
  ui->ShowPopup("Layout check", {}, "OK", true);
  RunSeconds(0.3f);
  Check(screen + " question");
  // Hidden again so that the popup does not lie over the screens audited next.
  ui->HidePopup();
  RunSeconds(0.3f);
}

void LayoutCheck::CheckLobby() {
  Check("lobby");
  CheckPopups("lobby");
  auto& windows = game::lobby::LobbyWindows::In(engine::World::Get().context());
  for (const std::string& name : windows.Names()) {
    windows.Open(name);
    RunSeconds(0.5f);
    Check("lobby " + name);
    // A window with tabs along its top (the garage) is checked on every tab.
    std::string path = "Canvas/CanvasGarage/mainWindow/tabs";
    // For other windows the lookup is skipped and the null pointer passes over the tab loop.
    if (engine::GameObject* tabs =
            name == game::lobby::LobbyWindows::kGarage ? engine::GameObject::Find(path) : nullptr)
      for (int i = 0; i < tabs->transform().childCount(); ++i) {
        std::string tab = tabs->transform().GetChild(i)->gameObject().name();
        if (Press(path + "/" + tab)) Check("lobby " + name + " " + tab);
      }
    // Back to the bare lobby before the next window opens. The cap of five ends the loop even if
    // CloseTopmost keeps returning true.
    for (int i = 0; i < 5 && windows.CloseTopmost(); ++i) RunSeconds(0.3f);
  }
}

void LayoutCheck::CheckDrive() {
  for (const char* layout : {"arrow", "steer", "analog"}) {
    engine::PlayerPrefs::SetString(game::InputTypeChooser::kKey, layout);
    // The stored key alone is not enough here: the choosers already in the scene are told to read
    // it again. The last layout, "analog", stays for the rest of the drive.
    for (auto* chooser : engine::FindObjectsOfType<game::InputTypeChooser>()) chooser->Reload();
    Check(std::string("drive (") + layout + ")");
  }
  CheckPopups("drive");
  if (Press("CanvasHUD/HUD/btnPause")) {
    Check("drive pause");
    // The later screens are audited on a resumed drive, without the pause window over them.
    Press("CanvasHUD/windowPause/btnResume");
  }
  if (Press("CanvasHUD/HUD/btnSetting")) {
    Check("drive settings");
    game::CanvasSettings::CloseOpen(engine::World::Get().context());
    RunSeconds(0.3f);
  }
  if (auto* fuel = engine::FindObjectOfType<game::WindowFuelStation>()) {
    fuel->Show();
    RunSeconds(0.3f);
    Check("drive fuel station");
    fuel->Hide();
  }
  if (auto* failed = engine::FindObjectOfType<game::CanvasFailed>()) {
    for (int cause : {1, 3}) {
      failed->Show(cause);
      RunSeconds(0.3f);
      Check(cause == 1 ? "drive failed (fuel)" : "drive failed (target)");
      failed->Hide();
    }
  }
  // Kept last, because nothing here closes the finish window again.
  if (auto* hud = engine::FindObjectOfType<game::GameManagerUI>()) {
    hud->ShowWindowFinish();
    RunSeconds(0.3f);
    Check("drive finish");
  }
}

int LayoutCheck::Run() {
  // A home of its own: the check plays a new player's first start and must not touch anyone's save.
  std::error_code ec;
  std::filesystem::path home = std::filesystem::temp_directory_path(ec) / "minibus-layout-XXXXXX";
  std::string pattern = home.string();
  // mkdtemp replaces the X's in place, so from here on `pattern` holds the real folder's name.
  if (!mkdtemp(pattern.data())) {
    std::cerr << "minibus: cannot make a folder for the layout check under " << home.parent_path() << "\n";
    return 1;
  }
  engine::Paths::SetHome(pattern);
  engine::Application::SetHeadless(true);
  game::online::ServerConfig::SetAccountServer("");
  game::online::ServerConfig::SetEmailIdServer("");
  game::online::ServerConfig::SetSigninSite("");
  game::PlayRun::In(engine::World::Get().context()).SetStartRoute(1);
  // The screens as the browser build has them, banners and all, so a control under a banner shows.
  platform::ads::AdSettings ads = game::ads::HouseAds::settings();
  ads.bannersOnDesktop = true;
  ads.fill = 1.0;
  game::ads::HouseAds::SetSettings(ads);
  scenes::RegisterAll();
  auto& world = engine::World::Get();
  world.BuildSceneNow(scenes::kStartScene, engine::LoadSceneMode::Single);

  int code = 0;
  if (!RunUntil([] { return ActiveScene() == "Lobby"; }, 60)) {
    std::cerr << "minibus: the lobby did not open; layout not checked\n";
    code = 1;
  } else {
    RunSeconds(4);
    CheckLobby();
    engine::SceneManager::LoadSceneAsync("Gameplay");
    // The load is asynchronous, so the wait is for a GameManager that exists and is PLAYING; until
    // one is found the test is simply false.
    bool playing = RunUntil(
        [] {
          auto* gm = engine::FindObjectOfType<game::GameManager>();
          return gm && gm->State() == game::GameState::PLAYING;
        },
        60);
    if (!playing) {
      std::cerr << "minibus: the drive did not start; its layout not checked\n";
      code = 1;
    } else {
      RunSeconds(3);
      CheckDrive();
    }
  }
  // The world goes before its home folder, so whatever teardown writes still has a place to go.
  world.Reset();
  // With `ec` a failed removal does not throw, and the result of the check stands.
  std::filesystem::remove_all(pattern, ec);
  std::cout << checks_ << " screens checked, " << problems_ << " layout problem" << (problems_ == 1 ? "" : "s") << "\n";
  return code != 0 || problems_ > 0 ? 1 : 0;
}

}  // namespace app
