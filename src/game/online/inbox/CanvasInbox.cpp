/*
 * Shows the stored inbox as a list, opens single messages and pays out their gifts. Initialize
 * loads the inbox file into inboxData_ and rebuilds the rows, both when the component is enabled
 * and when Reload sees a message change. A row passes its index to ShowDetail, which marks the
 * message read and ties the claim button to ClaimReward. These indices are positions in
 * inboxData_, which a reload replaces, so both methods check the range first. Changes to a message
 * must reach the file, or the next reload undoes them.
 */
#include "game/online/inbox/CanvasInbox.h"

#include <utility>

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/FileFailure.h"
#include "game/data/OnlineState.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/RecordCheck.h"
#include "game/online/Register.h"
#include "game/online/inbox/AmountText.h"
#include "game/online/inbox/Inbox.h"
#include "game/online/inbox/ItemInbox.h"

namespace game::online {
namespace {

// Accepts null, so callers can pass parts that were not bound.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Rows are rebuilt from a template; the container's first child is the template's stand-in and
// stays.
void ClearFromSecond(engine::RectTransform& container) {
  // Counting down keeps the remaining indices right even if Destroy detaches a child at once;
  // hiding it first keeps it off the screen if removal comes later.
  engine::Transform& t = container.transform();
  for (int i = t.childCount() - 1; i >= 1; --i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    child.SetActive(false);
    engine::Destroy(child);
  }
}

// Null when there is no database, so callers must check the result before using it.
const Car* CarByInventoryId(int inventoryId) {
  return Database::In(engine::World::Get().context()) ? Database::In(engine::World::Get().context())->carByInvenId.Find(inventoryId) : nullptr;
}

}  // namespace

// Has to run before Start for the close button to work, because its listener is added there only
// if the button is already bound.
void CanvasInbox::Bind(Parts parts) { parts_ = std::move(parts); }

void CanvasInbox::Show() { SetShown(parts_.window.get(), true); }
void CanvasInbox::Hide() { SetShown(parts_.window.get(), false); }

void CanvasInbox::OnEnable() { Initialize(); }

void CanvasInbox::Start() {
  if (parts_.btnClose) parts_.btnClose->onClick.AddListener([this] { Hide(); });
  StartRoutine(Reload());
}

// Looks for a change once a second for as long as the routine runs, so new messages appear without
// closing the window.
engine::Routine CanvasInbox::Reload() {
  while (true) {
    if (OnlineState::In(context()).TakeMessagesChange()) {
      Initialize();
    }
    co_await engine::WaitForSeconds(1.0f);
  }
}

// Each early return leaves inboxData_ and the rows as they were. A CipherFailure also deletes the
// file, so the next call stops at the existence check; after another FileFailure the file stays
// and is tried again.
void CanvasInbox::Initialize() {
  if (!Files::CheckExists(Inbox::kInboxFile)) return;
  try {
    auto loaded = Files::SecureLoad<InboxData>(Inbox::kInboxFile, Prefs::UUID());
    if (!loaded) return;
    inboxData_ = *loaded;
  } catch (const CipherFailure&) {
    Files::Delete(Inbox::kInboxFile);
    return;
  } catch (const FileFailure& e) {
    Pool::LogError("CanvasInbox:" + std::to_string(__LINE__) + " - " + e.what());
    return;
  }
  PopulateUi();
}

void CanvasInbox::PopulateUi() {
  if (!parts_.itemContainer) return;
  ClearFromSecond(*parts_.itemContainer);
  // Hidden while the rows are built and shown again once its size is set.
  parts_.itemContainer->gameObject().SetActive(false);
  SetShown(parts_.emptyText.get(), inboxData_.inboxes.empty());
  int count = static_cast<int>(inboxData_.inboxes.size());
  for (int i = 0; i < count && parts_.itemTemplate; ++i) {
    engine::GameObject& row = engine::Instantiate(parts_.itemTemplate, &parts_.itemContainer->transform());
    // The row gets its data before it is activated, and its tap reports the index it was given
    // here.
    if (auto* item = row.GetComponent<ItemInbox>())
      item->SetData(i, inboxData_.inboxes[i], [this](int index) { ShowDetail(index); });
    row.SetActive(true);
  }
  // The height follows the message count: three messages give three times kRowHeight, none gives
  // zero.
  parts_.itemContainer->SetSizeWithCurrentAnchors(1, kRowHeight * static_cast<float>(count));
  parts_.itemContainer->gameObject().SetActive(true);
  OnlyCheckUnRead();
}

// An empty inbox has no unread message, so the dot is hidden.
void CanvasInbox::OnlyCheckUnRead() {
  bool unread =
      std::any_of(inboxData_.inboxes.begin(), inboxData_.inboxes.end(), [](const InboxItemData& m) { return !m.read; });
  SetShown(parts_.redDot.get(), unread);
}

void CanvasInbox::ShowDetail(int i) {
  if (i < 0 || i >= static_cast<int>(inboxData_.inboxes.size())) return;
  InboxItemData& message = inboxData_.inboxes[i];
  // Each opening adds a listener bound to its own index. Without this, one tap would also claim
  // messages opened earlier.
  if (parts_.btnClaim) parts_.btnClaim->onClick.RemoveAllListeners();
  if (parts_.textMessage) parts_.textMessage->text = message.message;
  if (message.hasItem) {
    FetchItemReward(message.items);
    // The claim button and the "claimed" text exclude each other, both following itemTaken.
    SetShown(parts_.btnClaim ? &parts_.btnClaim->gameObject() : nullptr, !message.itemTaken);
    SetShown(parts_.textClaimed.get(), message.itemTaken);
    if (!message.itemTaken && parts_.btnClaim) parts_.btnClaim->onClick.AddListener([this, i] { ClaimReward(i); });
    SetShown(parts_.boxItem.get(), true);
  } else {
    SetShown(parts_.boxItem.get(), false);
  }
  bool promo = false;
  if (message.type == "promo") {
    // Splits at the first bar only: "a|b|c" gives the link "a" and the caption "b|c".
    size_t bar = message.ids.find('|');
    // Without the separator there is no caption to show; the button stays hidden.
    if (bar != std::string::npos && parts_.btnPromo) {
      std::string link = message.ids.substr(0, bar);
      std::string caption = message.ids.substr(bar + 1);
      if (parts_.textBtnPromo) parts_.textBtnPromo->text = caption;
      parts_.btnPromo->onClick.RemoveAllListeners();
      parts_.btnPromo->onClick.AddListener([link] { engine::Application::OpenURL(link); });
      promo = true;
    }
  }
  SetShown(parts_.btnPromo ? &parts_.btnPromo->gameObject() : nullptr, promo);
  // Saved right away because Initialize reads the messages back from the file; a mark kept only in
  // memory would be lost on the next reload.
  message.read = true;
  SaveInbox();
  SetShown(parts_.windowDetail.get(), true);
  OnlyCheckUnRead();
}

void CanvasInbox::FetchItemReward(const std::vector<InboxItemItem>& items) {
  if (!parts_.boxItemContainer) return;
  ClearFromSecond(*parts_.boxItemContainer);
  for (const InboxItemItem& item : items) {
    if (!parts_.boxItemTemplate) break;
    engine::GameObject& row = engine::Instantiate(parts_.boxItemTemplate, &parts_.boxItemContainer->transform());
    row.SetActive(true);
    engine::Transform& t = row.transform();
    // The template's children are found by position: the first holds the icon, the second the
    // amount. Reordering them in the template breaks the row.
    auto* icon = t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<engine::Image>() : nullptr;
    auto* amount = t.childCount() > 1 ? t.GetChild(1)->gameObject().GetComponent<engine::Text>() : nullptr;
    // An amount of 12500.4 shows as "12,500". A car has no amount, so that text is hidden, and an
    // unknown car keeps the template's icon.
    if (item.type == "money" || item.type == "coin") {
      if (amount) amount->text = AmountText(item.floatVal);
      if (icon) icon->sprite = item.type == "money" ? kMoneyIcon : kCoinIcon;
    } else if (item.type == "car") {
      if (amount) amount->gameObject().SetActive(false);
      if (const Car* car = CarByInventoryId(item.id); car && icon) icon->sprite = car->Icon;
    }
  }
}

// Builds the reward on a copy of the record from disk and commits only after every item has been
// gone through, so giving up midway changes neither file nor memory.
void CanvasInbox::ClaimReward(int i) {
  if (i < 0 || i >= static_cast<int>(inboxData_.inboxes.size())) return;
  InboxItemData& message = inboxData_.inboxes[i];
  if (message.itemTaken) return;
  std::shared_ptr<GameData> stored;
  try {
    stored = Files::SecureLoad<GameData>(Register::kSaveFile, Prefs::UUID());
  } catch (const FileFailure& e) {
    Pool::LogError("CanvasInbox:" + std::to_string(__LINE__) + " - " + e.what());
  }
  // Reached both when loading threw and when it returned nothing; the message stays claimable.
  if (!stored) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("net.error_later"));
    return;
  }
  GameData granted = *stored;
  for (const InboxItemItem& item : message.items) {
    // A refused amount is skipped by itself and the remaining items are still granted, while an
    // unknown car further down ends the whole claim. With 500 money and an unknown car, the 500
    // exists only in the copy and is dropped with it.
    if ((item.type == "money" || item.type == "coin") && !RecordCheck::GrantableAmount(item.floatVal)) {
      Pool::LogError("CanvasInbox:" + std::to_string(__LINE__) + " - reward of " + item.type + " " +
                     std::to_string(item.floatVal) + " refused");
      continue;
    }
    if (item.type == "money") {
      granted.user.money += item.floatVal;
    } else if (item.type == "coin") {
      granted.user.coin += item.floatVal;
    } else if (item.type == "car") {
      const Car* car = CarByInventoryId(item.id);
      if (!car) {
        // A vehicle this build does not know cannot be granted; keep the gift for a later claim.
        Pool::LogError("CanvasInbox:" + std::to_string(__LINE__) + " - no vehicle with inventory id " +
                       std::to_string(item.id));
        OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("net.error_later"));
        return;
      }
      // A car adds four inventory entries: itself and its default engine, brake and tire.
      for (int id : {car->inventoryId, car->defaultEngine.inventoryId, car->defaultBrake.inventoryId,
                     car->defaultTire.inventoryId})
        granted.user.inventory.push_back(id);
    }
  }
  // The inbox is written before the save, so an interruption between the two writes cannot leave a
  // paid gift open for a second claim. If the first write fails, the mark is taken back in memory.
  message.itemTaken = true;
  if (!Files::SecureSave(Inbox::kInboxFile, inboxData_, Prefs::UUID())) {
    message.itemTaken = false;
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("net.error_later"));
    return;
  }
  if (!Files::SecureSave(Register::kSaveFile, granted, Prefs::UUID())) {
    // Without the rewards saved the claim must stay open.
    message.itemTaken = false;
    SaveInbox();
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("net.error_later"));
    return;
  }
  // Memory is replaced only after both files are written, so it does not show a reward that was
  // not stored.
  context().Get<PlayerSave>().Replace(std::make_shared<GameData>(granted));
  OnlineState::In(context()).ProfileChanged();
  SetShown(parts_.btnClaim ? &parts_.btnClaim->gameObject() : nullptr, false);
  SetShown(parts_.textClaimed.get(), true);
  OnlineUi::In(context()).ShowGiftPopup(message.items);
}

// Uses the same identifier Initialize loads with. It does not report failure, so ClaimReward calls
// SecureSave directly where the outcome decides what follows.
void CanvasInbox::SaveInbox() { Files::SecureSave(Inbox::kInboxFile, inboxData_, Prefs::UUID()); }

}  // namespace game::online
