/*
 * Runs the lobby's gift window: it times a daily gift decided by the server and two coin gifts
 * earned with adverts, sends redeem codes, and credits the rewards to the saved progress. Build
 * makes the widgets and passes them to Bind, which must come before the first enable because the
 * button handlers are attached once. While the window is open, a routine compares the clock with
 * the stored claim times and updates buttons, countdowns and dot. Server answers and advert
 * callbacks arrive later, test a Ref to the component first, and meet in ApplyReward.
 */
#include "game/lobby/CanvasGift.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/FileFailure.h"
#include "game/data/Game.h"
#include "game/data/OnlineState.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/LobbyWindows.h"
#include "game/lobby/SubContentCar.h"
#include "game/online/RecordCheck.h"
#include "game/online/ServerConfig.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/Widgets.h"

namespace game::lobby {
namespace {

constexpr const char* kServerTroubleKey = "gift.server_trouble";
constexpr const char* kCodeTooShortKey = "gift.code_too_short";
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Toast(const std::string& text) {
  if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowToast(text);
}

// Scale zero hides a countdown while its object stays active, and scale one brings it back, so the
// text can be written whether or not it is on show.
void SetScale(engine::Text* label, float scale) {
  if (label) label->transform().SetLocalScale(glm::vec3(scale));
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Characters, not bytes: a code typed in any script counts what the player sees.
size_t CharacterCount(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "né1" takes four
  // bytes but counts as 3, just enough for kMinRedeemLength.
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// The intervals are in seconds and are read once, ahead of the first InitAvailable that compares
// against them. Without a stored preference the daily gift waits 10800 s (3 hours) and a coin gift
// 500 s (8 min 20 s).
void CanvasGift::Awake() {
  giftInterval_ = Prefs::GetInt(kGiftIntervalKey, kDefaultGiftInterval);
  coinInterval_ = Prefs::GetInt(kCoinIntervalKey, kDefaultCoinInterval);
}

void CanvasGift::Bind(Parts parts) { parts_ = std::move(parts); }

// Build hides the window object, not the root that carries this component, so the first enable
// does not wait for Show and InitAvailable can light the menu's dot before the window is opened. A
// second wiring would make one tap run a handler twice, hence the flag.
void CanvasGift::OnEnable() {
  if (initialized_) return;
  initialized_ = true;
  InitUI();
  InitAvailable();
}

void CanvasGift::InitUI() {
  if (parts_.btnClose) parts_.btnClose->onClick.AddListener([this] { Hide(); });
  if (parts_.btnGift) parts_.btnGift->onClick.AddListener([this] { OnClickGift(); });
  if (parts_.btnCoin1) parts_.btnCoin1->onClick.AddListener([this] { OnClickCoin1(); });
  if (parts_.btnCoin2) parts_.btnCoin2->onClick.AddListener([this] { OnClickCoin2(); });
  if (parts_.btnRedeem) parts_.btnRedeem->onClick.AddListener([this] { Redeem(); });
}

void CanvasGift::Show() {
  SetShown(parts_.window.get(), true);
  // Set before the routine starts, since its loop tests the flag first and would end at once if it
  // were still false.
  timerActive_ = true;
  // One countdown at a time: a routine still running from an earlier Show carries on.
  if (!timer_ || timer_->finished()) timer_ = StartRoutine(TimerText());
}

void CanvasGift::Hide() {
  SetShown(parts_.window.get(), false);
  // The routine is not stopped here; it sees the flag when its one-second wait is over and ends.
  // If Show comes back within that second, the same routine simply goes on.
  timerActive_ = false;
}

// Nothing is counted down: each pass works out the remaining time again from the clock and the
// stored claims, so a late or skipped second leaves no error behind.
engine::Routine CanvasGift::TimerText() {
  while (timerActive_) {
    InitAvailable();
    co_await engine::WaitForSeconds(1.0f);
  }
}

// The comparison is strict: with an interval of 10800, a claim made 10800 s ago still waits with
// zero left, and at 10801 the gift opens. Each gift has its own claim time; the two coin gifts
// share one interval.
void CanvasGift::InitAvailable() {
  const int now = Game::CurrentUnixTime();
  int elapsed = now - Prefs::LastDailyClaim();
  if (elapsed > giftInterval_) SetDailyAvail();
  else
    SetDailyUnavail(elapsed);
  elapsed = now - Prefs::LastC1Claim();
  if (elapsed > coinInterval_) SetCoin1Avail();
  else
    SetCoin1UnAvail(elapsed);
  elapsed = now - Prefs::LastC2Claim();
  if (elapsed > coinInterval_) SetCoin2Avail();
  else
    SetCoin2UnAvail(elapsed);
}

void CanvasGift::SetDailyAvail() {
  dailyAvail_ = true;
  CanvasGarage::Tint(parts_.btnGift.get(), giftColor_ * glm::vec4(1.0f));
  SetScale(parts_.textLeftGift.get(), 0.0f);
  // The dot says the gift is there to be claimed, online or not; a claim without a connection
  // answers that it needs one.
  SetShown(parts_.redDot.get(), true);
}

void CanvasGift::SetDailyUnavail(int diff) {
  dailyAvail_ = false;
  // Both tints start from giftColor_, not from the colour the button has now. A channel of 0.8
  // becomes 0.4 and stays there; halving the current colour would darken the button further on
  // each pass of the routine.
  CanvasGarage::Tint(parts_.btnGift.get(), giftColor_ * kGrey);
  SetScale(parts_.textLeftGift.get(), 1.0f);
  // The argument is the time since the claim, not the time left: claimed 3600 s ago with an
  // interval of 10800, the label gets HourFormat(7200).
  if (parts_.textLeftGift) parts_.textLeftGift->text = Game::HourFormat(giftInterval_ - diff);
  SetShown(parts_.redDot.get(), false);
}

void CanvasGift::SetCoin1Avail() {
  coin1Avail_ = true;
  ShowCoinWait(parts_.textLeftCoin1.get(), parts_.closerCoin1.get(), -1);
}

void CanvasGift::SetCoin1UnAvail(int diff) {
  coin1Avail_ = false;
  ShowCoinWait(parts_.textLeftCoin1.get(), parts_.closerCoin1.get(), diff);
}

void CanvasGift::SetCoin2Avail() {
  coin2Avail_ = true;
  ShowCoinWait(parts_.textLeftCoin2.get(), parts_.closerCoin2.get(), -1);
}

void CanvasGift::SetCoin2UnAvail(int diff) {
  coin2Avail_ = false;
  ShowCoinWait(parts_.textLeftCoin2.get(), parts_.closerCoin2.get(), diff);
}

void CanvasGift::ShowCoinWait(engine::Text* textLeft, engine::GameObject* closer, int diff) {
  // Zero counts as waiting, because a gift claimed this very second passes 0 and must show the
  // full interval. That is why the available state is passed as -1.
  bool waiting = diff >= 0;
  SetScale(textLeft, waiting ? 1.0f : 0.0f);
  if (waiting && textLeft) textLeft->text = Game::HourFormat(coinInterval_ - diff);
  SetShown(closer, waiting);
}

void CanvasGift::OnClickGift() {
  // One claim at a time: taps while the answer is on its way send nothing more.
  if (!dailyAvail_ || dailyPending_) return;
  // Must be cleared both by the answer and by the failure callback; if either left it set, the
  // daily button would ignore taps until the component is built again.
  dailyPending_ = true;
  // The answer may come after the lobby is gone.
  engine::Ref<CanvasGift> self(this);
  gift_.Daily(
      [self](const GiftResponse& answer) {
        if (!self) return;
        self->dailyPending_ = false;
        // A refused claim returns before the claim time is written, so the gift stays available
        // and the player can try again.
        if (answer.result != 200) {
          Toast(I18n::Fields[kServerTroubleKey]);
          return;
        }
        self->ApplyReward(answer.items);
        Prefs::SetLastDailyClaim(Game::CurrentUnixTime());
        // Zero seconds since the claim: the button goes grey, the full interval appears and the
        // dot goes out now, without waiting for the routine's next pass.
        self->SetDailyUnavail(0);
      },
      [self] {
        if (self) self->dailyPending_ = false;
      });
}

void CanvasGift::OnClickCoin1() {
  if (!coin1Avail_) return;
  // Without an adverts manager the player gets a message and no claim time is written, so the gift
  // stays open.
  if (!AdsManager::In(context())) {
    Toast(I18n::Fields[AdsManager::kNoRewardedAdKey]);
    return;
  }
  engine::Ref<CanvasGift> self(this);
  // The reward and the claim time both belong to the callback. An advert that never calls back
  // gives no coins, but does not start the wait either.
  AdsManager::In(context())->ShowRewardedAd([self] {
    if (!self) return;
    self->ApplyReward({InboxItemItem{1, "coin", kCoinGift, 0}});
    Prefs::SetLastC1Claim(Game::CurrentUnixTime());
    self->SetCoin1UnAvail(0);
  });
}

void CanvasGift::OnClickCoin2() {
  if (!coin2Avail_) return;
  if (!AdsManager::In(context())) {
    Toast(I18n::Fields[AdsManager::kNoRewardedAdKey]);
    return;
  }
  engine::Ref<CanvasGift> self(this);
  AdsManager::In(context())->ShowRewardedAd([self] {
    if (!self) return;
    self->ApplyReward({InboxItemItem{1, "coin", kCoinGift, 0}});
    // The second coin gift keeps its own claim time, so claiming one leaves the other available.
    Prefs::SetLastC2Claim(Game::CurrentUnixTime());
    self->SetCoin2UnAvail(0);
  });
}

void CanvasGift::SetRedeemEnabled(bool on) {
  if (parts_.btnRedeem) parts_.btnRedeem->interactable = on;
}

void CanvasGift::Redeem() {
  // Disabled before anything else so that a second press cannot send the code twice. Each way out
  // has to enable it again: the short-code return, the answer and the failure callback.
  SetRedeemEnabled(false);
  std::string code = parts_.edRedeem ? parts_.edRedeem->text() : std::string();
  if (CharacterCount(code) < kMinRedeemLength) {
    // Nothing is sent; the player may correct the code and press again.
    Toast(I18n::Fields[kCodeTooShortKey]);
    SetRedeemEnabled(true);
    return;
  }
  engine::Ref<CanvasGift> self(this);
  gift_.Redeem(
      code,
      [self](const GiftResponse& answer) {
        if (self) self->OnRedeemAnswer(answer);
      },
      [self] {
        // No answer came: the button is free again for another try.
        if (self) self->SetRedeemEnabled(true);
      });
}

void CanvasGift::OnRedeemAnswer(const GiftResponse& answer) {
  // Shared by the refusals: it shows the reason and takes down the network loading display. The
  // typed code stays in the field so that the player can correct it.
  auto refused = [this](const char* key) {
    Toast(I18n::Fields[key]);
    if (auto* ui = GlobalUI::In(context())) ui->HideNetLoad();
  };
  switch (answer.result) {
    case 200:
      // The field is emptied only on success, as the code has now been used.
      if (parts_.edRedeem) parts_.edRedeem->SetText("");
      ApplyReward(answer.items);
      break;
    case 201: refused("redeem.not_found"); break;
    case 202: refused("redeem.used"); break;
    case 203: refused("redeem.exhausted"); break;
    default:
      break;
  }
  SetRedeemEnabled(true);
}

// Works on a separate record from start to end: load, merge the liveries, credit the items, save,
// and only then replace the record in memory. The early return for a missing record therefore
// leaves both the file and the memory as they were.
void CanvasGift::ApplyReward(const std::vector<InboxItemItem>& items) {
  // The rewards go onto the record as stored, which is what every screen saves from.
  std::shared_ptr<GameData> stored;
  try {
    stored = Files::SecureLoad<GameData>(kSaveFile, Prefs::UUID());
  } catch (const FileFailure& e) {
    Pool::LogError("CanvasGift:" + std::to_string(__LINE__) + " - " + e.what());
  }
  if (!stored && context().Get<PlayerSave>().data()) {
    // The file is gone or unreadable; the record in memory is the best copy left, and saving it
    // keeps the reward the server has already handed out.
    stored = std::make_shared<GameData>(*context().Get<PlayerSave>().data());
  }
  if (!stored) {
    Pool::LogError("CanvasGift:" + std::to_string(__LINE__) + " - no saved progress to credit");
    Toast(I18n::Fields[kServerTroubleKey]);
    return;
  }
  GameData& data = *stored;
  // The livery table in memory is the master copy of the liveries; the record saved here
  // carries its records, so what is stored and what is shown agree.
  for (const auto& [carId, livery] : context().Get<PlayerSave>().customDataById()) {
    // A vehicle already in the stored list has its livery overwritten and one that is missing is
    // appended, so the list keeps its order and gains no second entry for the same carId.
    if (!livery) continue;
    auto& list = data.customDataList.cutomDatas;
    auto same = std::find_if(list.begin(), list.end(), [id = carId](const CustomDataV5& c) { return c.carId == id; });
    if (same != list.end())
      *same = *livery;
    else
      list.push_back(*livery);
  }
  for (const InboxItemItem& item : items) {
    // Amounts are checked for the two balances only, since a car is granted by its id and carries
    // no amount to add. A refused item is logged and skipped, and the loop goes on with the rest.
    if ((item.type == "money" || item.type == "coin") && !online::RecordCheck::GrantableAmount(item.floatVal)) {
      Pool::LogError("CanvasGift:" + std::to_string(__LINE__) + " - reward of " + item.type + " " +
                     std::to_string(item.floatVal) + " refused");
      continue;
    }
    if (item.type == "money") {
      data.user.money += item.floatVal;
    } else if (item.type == "coin") {
      data.user.coin += item.floatVal;
    } else if (item.type == "car") {
      const Car* car = Database::In(context()) ? Database::In(context())->carByInvenId.Find(item.id) : nullptr;
      if (!car) {
        Pool::LogError("CanvasGift:" + std::to_string(__LINE__) + " - no vehicle with inventory id " +
                       std::to_string(item.id));
        continue;
      }
      SubContentCar::GrantCar(data, *car);
    }
  }
  // The save has to come before the replacement below, which moves the contents out of data and
  // would leave nothing to write.
  Files::SecureSave(kSaveFile, data, Prefs::UUID());
  // Replaced in place, so whoever holds the record sees the new one.
  PlayerSave& save = context().Get<PlayerSave>();
  if (save.data())
    *save.data() = std::move(data);
  else
    save.Replace(stored);
  // Comes after the replacement so that the livery table is built from the new record and not from
  // the one just overwritten.
  save.RebuildCustomDataById();
  OnlineState::In(context()).ProfileChanged();
  if (auto* ui = GlobalUI::In(context())) ui->ShowGiftPopup(items);
}

LobbyWindow CanvasGift::BuildWindow(LobbyWindowContext& context) {
  engine::Transform* dotParent = context.menuButton ? &context.menuButton->transform() : nullptr;
  CanvasGift& gift = Build(context.canvas, dotParent);
  engine::Ref<CanvasGift> shown(&gift);
  LobbyWindow window;
  // The lobby may call this after the gift window has been destroyed, so it holds a Ref and does
  // nothing once that is empty.
  window.show = [shown] {
    if (shown) shown->Show();
  };
  window.closeButton = gift.parts().btnClose;
  return window;
}

CanvasGift& CanvasGift::Build(engine::Transform& parent, engine::Transform* dotParent) {
  engine::BuildScope scope;
  engine::GameObject& root = Widgets::Full("CanvasGift", parent);
  auto& gift = root.AddComponent<CanvasGift>();
  Parts parts;

  engine::Image& dim = Widgets::Cover("window", root.transform(), Widgets::kDim);
  parts.window = &dim.gameObject();
  engine::Image& box = Widgets::Box("panel", dim.transform(), {0, 0}, {1100, 780}, Widgets::kWindow, "rounded");
  Widgets::KeyLabel("title", box.transform(), {0, 330}, {800, 80}, "gift.title", 48.0f).bold = true;
  engine::Button& close = Widgets::CaptionButton("btnClose", box.transform(), {490, 330}, {90, 90}, "");
  Widgets::Box("icon", close.transform(), {0, 0}, {56, 56}, Widgets::kWhite, "icon_close").raycastTarget = false;
  parts.btnClose = &close;

  // A gift button with its countdown below; the coin gifts also get a cover that hides the
  // button while it waits.
  auto giftButton = [&](const char* name, float x, const char* key, const char* iconSprite,
                        engine::Ref<engine::Text>& countdown) -> engine::Button& {
    // The three buttons are 300 wide and 360 apart, which leaves gaps of 60. Centred at y 90 they
    // reach down to -60, exactly where the 60-high countdown centred at -90 begins.
    engine::Button& button = Widgets::KeyButton(name, box.transform(), {x, 90}, {300, 300}, key);
    if (auto* label = button.transform().Find("text"))
      engine::RectTransform::Of(label->gameObject()).anchoredPosition = {0, -110};
    // The coin gifts' icons in the coin colour of the buy buttons.
    glm::vec4 iconColor = std::string(iconSprite) == "icon_coin" ? glm::vec4{0.62f, 0.36f, 0.02f, 1.0f} : Widgets::kWhite;
    Widgets::Box("icon", button.transform(), {0, 20}, {150, 150}, iconColor, iconSprite).raycastTarget = false;
    engine::Text& left = Widgets::Label(std::string("textLeft") + name, box.transform(), {x, -90}, {300, 60}, "", 36.0f);
    countdown = &left;
    return button;
  };
  parts.btnGift = &giftButton("btnGift", -360, "gift.daily", "icon_gift", parts.textLeftGift);
  // Taken while the button still has the colour it was built with. After the first tint the face
  // could already be grey, and the available state would never get back to full colour.
  if (engine::Graphic* face = parts.btnGift->targetGraphic()) gift.giftColor_ = face->color;
  parts.btnCoin1 = &giftButton("btnCoin1", 0, "gift.coin", "icon_coin", parts.textLeftCoin1);
  // Keeps the position and size of btnCoin1 and is made after it, so it lies on top and covers the
  // whole button. Move or resize the two together.
  parts.closerCoin1 =
      &Widgets::Box("closerCoin1", box.transform(), {0, 90}, {300, 300}, Widgets::kDim, "rounded").gameObject();
  parts.btnCoin2 = &giftButton("btnCoin2", 360, "gift.coin", "icon_coin", parts.textLeftCoin2);
  parts.closerCoin2 =
      &Widgets::Box("closerCoin2", box.transform(), {360, 90}, {300, 300}, Widgets::kDim, "rounded").gameObject();

  engine::Image& field = Widgets::Box("edRedeem", box.transform(), {-150, -250}, {600, 100}, Widgets::kWhite, "rounded");
  auto& input = field.gameObject().AddComponent<engine::InputField>();
  input.characterLimit = 32;
  engine::Text& typed = Widgets::Label("text", field.transform(), {0, 0}, {560, 90}, "", 40.0f);
  typed.color = {0.1f, 0.1f, 0.1f, 1.0f};
  input.textComponent = &typed;
  engine::Text& hint =
      Widgets::KeyLabel("placeholder", field.transform(), {0, 0}, {560, 90}, "gift.redeem_hint", 40.0f);
  hint.color = {0.5f, 0.5f, 0.5f, 1.0f};
  input.placeholder = &hint;
  parts.edRedeem = &input;
  parts.btnRedeem = &Widgets::KeyButton("btnRedeem", box.transform(), {330, -250}, {300, 100}, "gift.redeem");

  engine::Transform& dotAt = dotParent ? *dotParent : root.transform();
  engine::Image& dot = Widgets::Box("redDot", dotAt, {0, 0}, {36, 36}, {0.9f, 0.15f, 0.15f, 1.0f}, "circle");
  dot.raycastTarget = false;
  if (dotParent) {
    auto& rect = engine::RectTransform::Of(dot.gameObject());
    // Anchored to the top right corner of the menu button, the dot stays there whatever the
    // button's size; -12 on both axes pulls its centre slightly inside.
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};
    rect.anchoredPosition = {-12, -12};
  }
  parts.redDot = &dot.gameObject();
  // Starts hidden, and InitAvailable shows it if the daily gift turns out to be ready.
  dot.gameObject().SetActive(false);

  dim.gameObject().SetActive(false);
  gift.Bind(std::move(parts));
  return gift;
}

}  // namespace game::lobby
