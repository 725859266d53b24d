#include "app/PageProbe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/PlayerCar.h"
#include "vehicle/CarController.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

namespace {

nlohmann::json Player() {
  nlohmann::json out = {{"found", false}};
  // The page looks in from outside, as a test does: the open drive, if any, through the world.
  game::DriveSession* drive = engine::FindObjectOfType<game::DriveSession>();
  game::PlayerCar* player = drive ? drive->playerCar() : nullptr;
  vehicle::CarController* car = player ? player->carController() : nullptr;
  if (car == nullptr) return out;
  const glm::vec3 forward = player->gameObject().transform().forward();
  out["found"] = true;
  out["speed"] = car->speed();
  out["forwardSpeed"] = car->forwardSpeed();
  // Degrees clockwise from +z seen from above, the way a compass reads the map.
  out["heading"] = std::atan2(forward.x, forward.z) * 180.0 / M_PI;
  return out;
}

nlohmann::json Ui(const std::string& path) {
  nlohmann::json out = {{"found", false}, {"screenWidth", engine::Screen::width()},
                        {"screenHeight", engine::Screen::height()}};
  engine::GameObject* go = engine::GameObject::Find(path);
  if (go == nullptr) return out;
  out["found"] = true;
  glm::vec2 centre{0.0f};
  const bool placed = engine::UI::WindowCenter(*go, centre);
  out["showing"] = placed && engine::UI::IsShowing(*go);
  out["x"] = centre.x;
  out["y"] = centre.y;
  if (const engine::Text* label = go->GetComponent<engine::Text>()) {
    out["text"] = label->text;
  } else if (const engine::Text* inner = go->GetComponentInChildren<engine::Text>()) {
    out["text"] = inner->text;
  }
  return out;
}

}  // namespace

std::string PageProbe::Describe(const std::string& what) {
  const nlohmann::json answer = what == "@player" ? Player() : Ui(what);
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// The page's tests call Module._minibus_probe with a UTF-8 string they placed in the heap and free
// the answer with Module._free.
extern "C" EMSCRIPTEN_KEEPALIVE char* minibus_probe(const char* what) {
  const std::string answer = app::PageProbe::Describe(what != nullptr ? what : "");
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  if (out != nullptr) std::memcpy(out, answer.c_str(), answer.size() + 1);
  return out;
}
#endif
