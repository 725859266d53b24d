/*
 * Queues the notices that Files hands over and shows them one at a time. Each frame Update
 * collects new notices first, then shows the oldest if the popup window exists and is closed;
 * otherwise they stay queued for a later frame.
 */
#include "game/ui/SaveNotices.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"

namespace game {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a value that contains `from` cannot make this
  // loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string SaveNotices::Text(const Files::SetAsideNotice& notice) {
  std::string text = I18n::Fields["save.set_aside"];
  ReplaceAll(text, "{file}", notice.file);
  ReplaceAll(text, "{path}", notice.keptAt);
  return text;
}

void SaveNotices::Update() {
  for (auto& notice : Files::TakeSetAsideNotices()) waiting_.push_back(std::move(notice));
  GlobalUI* ui = GlobalUI::In(context());
  if (waiting_.empty() || !ui || !ui->parts().windowPopup || ui->parts().windowPopup->activeSelf()) return;
  ui->ShowPopup(Text(waiting_.front()), {}, "OK");
  waiting_.pop_front();
}

}  // namespace game
