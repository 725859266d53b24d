#include "game/online/inbox/ItemInbox.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineUi.h"

namespace game::online {
namespace {
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
}  // namespace

void ItemInbox::SetData(int index, const InboxItemData& data, std::function<void(int)> onClickRead) {
  _data = data;
  if (_data.read) {
    SetRead();
  } else {
    SetUnread();
  }
  if (hasItem) {
    hasItem->gameObject().SetActive(_data.hasItem);
    hasItem->color = _data.itemTaken ? kGrey : kWhite;
  }
  if (textTitle) textTitle->text = _data.title;
  if (textFrom) textFrom->text = OnlineUi::In(context()).Translate("from") + ": " + _data.from;
  if (textDate) textDate->text = OnlineUi::In(context()).Translate("inbox.unread");
  if (btnMe) {
    btnMe->onClick.RemoveAllListeners();
    btnMe->onClick.AddListener([this, index, onClickRead] {
      if (redDot) redDot->SetActive(false);
      SetRead();
      if (onClickRead) onClickRead(index);
    });
  }
}

void ItemInbox::PaintLabels(const glm::vec4& color) {
  for (auto* label : {textTitle.get(), textFrom.get(), textDate.get()})
    if (label) label->color = color;
}

void ItemInbox::SetRead() {
  if (redDot) redDot->SetActive(false);
  PaintLabels(kGrey);
  if (btnMe) {
    if (auto* background = btnMe->gameObject().GetComponent<engine::Image>()) background->color = readColor;
  }
}

void ItemInbox::SetUnread() {
  if (redDot) redDot->SetActive(true);
  PaintLabels(kWhite);
  if (btnMe) {
    if (auto* background = btnMe->gameObject().GetComponent<engine::Image>()) background->color = unReadColor;
  }
}

}  // namespace game::online
