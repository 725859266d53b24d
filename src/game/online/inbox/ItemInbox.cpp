/*
 * Fills one row of the inbox list and switches its look between read and unread. SetData stores a
 * copy of the message, paints the state that goes with it and hooks up the row's button; a click
 * repaints the row first and then passes the row's index to the caller. Widgets missing from
 * parts_ are skipped, so Bind has to come before SetData for anything to show.
 */
#include "game/online/inbox/ItemInbox.h"

#include <utility>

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

void ItemInbox::Bind(Parts parts) { parts_ = std::move(parts); }

void ItemInbox::SetData(int index, const InboxItemData& data, std::function<void(int)> onClickRead) {
  data_ = data;
  if (data_.read) {
    SetRead();
  } else {
    SetUnread();
  }
  if (parts_.hasItem) {
    parts_.hasItem->gameObject().SetActive(data_.hasItem);
    parts_.hasItem->color = data_.itemTaken ? kGrey : kWhite;
  }
  if (parts_.textTitle) parts_.textTitle->text = data_.title;
  if (parts_.textFrom) parts_.textFrom->text = OnlineUi::In(context()).Translate("from") + ": " + data_.from;
  if (parts_.textDate) parts_.textDate->text = OnlineUi::In(context()).Translate("inbox.unread");
  if (parts_.btnMe) {
    // Filling a row again would otherwise stack listeners, and one click would report the old
    // index too.
    parts_.btnMe->onClick.RemoveAllListeners();
    parts_.btnMe->onClick.AddListener([this, index, onClickRead] {
      if (parts_.redDot) parts_.redDot->SetActive(false);
      // Changes the look only: data_.read keeps its value, and recording the mark is left to
      // onClickRead.
      SetRead();
      if (onClickRead) onClickRead(index);
    });
  }
}

void ItemInbox::PaintLabels(const glm::vec4& color) {
  for (auto* label : {parts_.textTitle.get(), parts_.textFrom.get(), parts_.textDate.get()})
    if (label) label->color = color;
}

void ItemInbox::SetRead() {
  if (parts_.redDot) parts_.redDot->SetActive(false);
  PaintLabels(kGrey);
  if (parts_.btnMe) {
    if (auto* background = parts_.btnMe->gameObject().GetComponent<engine::Image>()) background->color = def_.readColor;
  }
}

void ItemInbox::SetUnread() {
  if (parts_.redDot) parts_.redDot->SetActive(true);
  PaintLabels(kWhite);
  if (parts_.btnMe) {
    if (auto* background = parts_.btnMe->gameObject().GetComponent<engine::Image>())
      background->color = def_.unReadColor;
  }
}

}  // namespace game::online
