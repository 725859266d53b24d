#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "game/data/save/InboxData.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game::online {

// The inbox window: the list of messages on this device, the detail view of one, its promotion
// link and the claim of its rewards. It follows the inbox file, which the fetch may change at any
// time (picked up within a second through OnlineState).
class CanvasInbox : public engine::Component {
 public:
  static constexpr float kRowHeight = 111.0f;

  // The icons of a reward row's money and coin amounts.
  static constexpr const char* kMoneyIcon = "icon_money";
  static constexpr const char* kCoinIcon = "icon_coin";

  // The window's widgets and row templates, built by the scene and handed over once.
  struct Parts {
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::RectTransform> itemContainer;
    engine::Prefab itemTemplate;  // builds a row carrying an ItemInbox
    engine::Ref<engine::GameObject> redDot;
    engine::Ref<engine::GameObject> emptyText;
    engine::Ref<engine::GameObject> windowDetail;
    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::Button> btnPromo;
    engine::Ref<engine::Text> textBtnPromo;
    engine::Ref<engine::GameObject> boxItem;
    engine::Ref<engine::RectTransform> boxItemContainer;
    engine::Prefab boxItemTemplate;  // child 0 an icon image, child 1 an amount text
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::GameObject> textClaimed;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void Show();
  void Hide();
  void Initialize();
  void PopulateUi();
  void OnlyCheckUnRead();
  void ShowDetail(int i);
  void FetchItemReward(const std::vector<InboxItemItem>& items);
  void ClaimReward(int i);

  const InboxData& inboxData() const { return inboxData_; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine Reload();
  void SaveInbox();

  Parts parts_;
  InboxData inboxData_;
};

}  // namespace game::online
