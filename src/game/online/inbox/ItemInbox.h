#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/data/save/InboxItemData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game::online {

// One row of the inbox list: title, sender, gift icon and the unread marker of one message.
class ItemInbox : public engine::Component {
 public:
  // The row background's tint once read and while unread.
  struct Def {
    glm::vec4 readColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 unReadColor{1.0f, 1.0f, 1.0f, 1.0f};
  };
  // The row's widgets, built by the row template and handed over once.
  struct Parts {
    engine::Ref<engine::Button> btnMe;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textFrom;
    engine::Ref<engine::Text> textDate;
    engine::Ref<engine::Image> hasItem;
    engine::Ref<engine::GameObject> redDot;
  };

  ItemInbox() = default;
  explicit ItemInbox(Def def) : def_(def) {}
  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void SetData(int index, const InboxItemData& data, std::function<void(int)> onClickRead);
  void SetRead();
  void SetUnread();

  const InboxItemData& data() const { return data_; }

 private:
  void PaintLabels(const glm::vec4& color);

  Def def_;
  Parts parts_;
  InboxItemData data_;
};

}  // namespace game::online
