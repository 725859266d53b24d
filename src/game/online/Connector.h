#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/data/save/GameData.h"
#include "game/online/Connect.h"
#include "game/online/ServerRecords.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game::online {

// What the three account-link buttons share: the linked state, the answer of a link check, and
// the switch to another account the social account already belongs to. Each platform's
// connector adds how its sign-in runs and which ids it uses.
class Connector : public engine::Component {
 public:
  // The toast of a link button pressed with no server to link through.
  static constexpr const char* kOfflineKey = "link.offline";

  // The row's widgets, handed over once before the connector wakes.
  struct Parts {
    engine::Ref<engine::Button> btnConnect;
    engine::Ref<engine::GameObject> connectedIndicator;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void CheckConnected();
  void ShowConfirmSuccess();
  void ShowConfirmReplace(const GameData& gameData, const std::string& token, const LinkInfo& linkInfo);
  void Accept(const GameData& gameData, const std::string& token, const LinkInfo& linkInfo);
  void Decline();
  void CheckMerge();

 protected:
  virtual int PlatformId() const = 0;
  virtual const char* PromptKey() const = 0;
  // The two other platforms, in the order their links are merged after a switch.
  virtual std::array<int, 2> MergeOrder() const = 0;
  // A check answer that is neither 200 nor 201.
  virtual void OtherResult() {}

  // The common handling of a check answer; `uid` is what a 200 stores as the link.
  void OnChecked(const ConnectCheckResponse& answer, const std::string& uid);
  void OnCheckFailed();

  Parts parts_;
  Connect connect_;
};

}  // namespace game::online
