#include "game/online/OrnId.h"

#include <utility>

#include "engine/Context.h"
#include "engine/World.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineUi.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRecords.h"
#include "game/online/ServerRequest.h"

namespace game::online {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// The first character of a UTF-8 text (a code box holds one character, not one byte).
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return text.substr(0, length);
}

// FirstCharacter takes at least one byte of a non-empty text, so the loop always advances. A
// digit, an é and a digit give three entries of 1, 2 and 1 bytes.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    std::string c = FirstCharacter(text.substr(i));
    i += c.size();
    out.push_back(c);
  }
  return out;
}

}  // namespace

// Fractions are cut off, zero and below show "00:00", and hours are dropped: 75.9 gives "01:15"
// and 3661 gives "01:01".
std::string OrnId::Countdown(float seconds) {
  int total = seconds > 0 ? static_cast<int>(seconds) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", (total / 60) % 60, total % 60);
  return text;
}

engine::InputField* OrnId::Box(int index) const {
  switch (index) {
    case 1: return parts_.c1.get();
    case 2: return parts_.c2.get();
    case 3: return parts_.c3.get();
    case 4: return parts_.c4.get();
    case 5: return parts_.c5.get();
    default: return nullptr;
  }
}

void OrnId::Bind(Parts parts) { parts_ = std::move(parts); }

void OrnId::Initialize(int appId, int appVer, const std::string& uuid) {
  appVersion_ = appVer;
  uuid_ = uuid;
  appId_ = appId;
  if (loginUrl_.empty()) loginUrl_ = ServerConfig::EmailIdServer() + "/api/ornid/v2/connect/login";
  if (confirmUrl_.empty()) confirmUrl_ = ServerConfig::EmailIdServer() + "/api/ornid/v2/connect/confirm";
  SetShown(parts_.windowLoading.get(), false);
  SetShown(parts_.windowConfirm.get(), false);
  SetShown(parts_.windowLogin.get(), true);
  if (parts_.edEmail) parts_.edEmail->SetText("");
  if (parts_.edCode) parts_.edCode->SetText("");
  AttachOnce();
}

void OrnId::AttachOnce() {
  if (attached_) return;
  attached_ = true;
  if (parts_.btnLogin) parts_.btnLogin->onClick.AddListener([this] { DoLogin(); });
  if (parts_.btnResend) parts_.btnResend->onClick.AddListener([this] { DoLogin(); });
  if (parts_.btnConfirm) parts_.btnConfirm->onClick.AddListener([this] { DoConfirm(); });
  if (parts_.btnClose1) parts_.btnClose1->onClick.AddListener([this] { CloseWindow(); });
  if (parts_.btnClose2) parts_.btnClose2->onClick.AddListener([this] { CloseWindow(); });
  for (int box = 1; box <= 5; ++box)
    if (auto* field = Box(box)) field->onValueChanged.AddListener([this, box](const std::string& t) { OnBoxChanged(box, t); });
}

// Pasting "48213" into box 1 fills the boxes with 4, 8, 2, 1 and 3; "48" in box 3 is cut to 4. The
// texts are set without notifying, because a normal change would call this method again. Focus
// then moves to the following box, except from box 5.
void OrnId::OnBoxChanged(int box, const std::string& text) {
  engine::InputField* field = Box(box);
  if (!field) return;
  auto characters = Characters(text);
  if (box == 1 && characters.size() == 5) {
    for (int i = 0; i < 5; ++i)
      if (auto* target = Box(i + 1)) target->SetTextWithoutNotify(characters[i]);
  } else if (characters.size() > 1) {
    field->SetTextWithoutNotify(characters[0]);
  }
  if (box < 5) {
    if (auto* next = Box(box + 1)) next->ActivateInputField();
  }
}

void OrnId::CloseWindow() {
  SetShown(parts_.windowLoading.get(), false);
  SetShown(parts_.windowLogin.get(), false);
  SetShown(parts_.windowConfirm.get(), false);
}

void OrnId::DoLogin() {
  std::string address = parts_.edEmail ? parts_.edEmail->text() : "";
  // The rule counts characters as the player sees them, so "é" is one, not two bytes.
  if (Characters(address).size() <= 4 || address.find('@') == std::string::npos) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("orn.bad_email"));
    SetShown(parts_.windowLoading.get(), false);
    return;
  }
  SetShown(parts_.windowLoading.get(), true);
  platform::HttpRequest request = ServerRequest::Post("", "", RecordJson::Write(LoginBody{address}), false);
  // The window's addresses are whole URLs; the request keeps base and path apart.
  size_t path = loginUrl_.find('/', loginUrl_.find("://") == std::string::npos ? 0 : loginUrl_.find("://") + 3);
  request.baseAddress = path == std::string::npos ? loginUrl_ : loginUrl_.substr(0, path);
  request.path = path == std::string::npos ? "" : loginUrl_.substr(path);
  engine::Ref<OrnId> self(this);
  ServerRequest::Send(
      std::move(request),
      [self, address](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<LoginResponse>(response.body);
        if (!self) return;
        if (answer.result != 0) {
          SetShown(self->parts_.windowLoading.get(), false);
          SetShown(self->parts_.windowLogin.get(), false);
          SetShown(self->parts_.windowConfirm.get(), true);
          self->email = address;
          if (self->parts_.txtYourEmail) self->parts_.txtYourEmail->text = address;
          if (self->countdown_) self->StopRoutine(self->countdown_);
          self->countdown_ = self->StartRoutine(self->ResendCountdown());
        } else {
          OnlineUi::In(engine::World::Get().context())
              .ShowToast(OnlineUi::In(engine::World::Get().context()).Translate("orn.error"));
          SetShown(self->parts_.windowLoading.get(), false);
        }
      },
      [self](const std::string&) {
        if (self) SetShown(self->parts_.windowLoading.get(), false);
      });
}

void OrnId::DoConfirm() {
  std::string code;
  for (int box = 1; box <= 5; ++box) {
    engine::InputField* field = Box(box);
    if (!field || field->text().empty()) {
      OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("orn.bad_code"));
      SetShown(parts_.windowLoading.get(), false);
      return;
    }
    code += field->text();
  }
  SetShown(parts_.windowLoading.get(), true);
  platform::HttpRequest request =
      ServerRequest::Post("", "", RecordJson::Write(ConfirmBody{appVersion_, email, code}), false);
  size_t path = confirmUrl_.find('/', confirmUrl_.find("://") == std::string::npos ? 0 : confirmUrl_.find("://") + 3);
  request.baseAddress = path == std::string::npos ? confirmUrl_ : confirmUrl_.substr(0, path);
  request.path = path == std::string::npos ? "" : confirmUrl_.substr(path);
  engine::Ref<OrnId> self(this);
  ServerRequest::Send(
      std::move(request),
      [self](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<ConfirmResponse>(response.body);
        if (!self) return;
        SetShown(self->parts_.windowLoading.get(), false);
        if (answer.result == 200) {
          self->signedIn_.Invoke(answer.uid);
        } else {
          OnlineUi::In(engine::World::Get().context())
              .ShowToast(OnlineUi::In(engine::World::Get().context()).Translate("orn.wrong_code"));
        }
      },
      [self](const std::string&) {
        if (self) SetShown(self->parts_.windowLoading.get(), false);
      });
}

engine::Routine OrnId::ResendCountdown() {
  waitTime_ = kResendSeconds;
  SetShown(parts_.btnResend ? &parts_.btnResend->gameObject() : nullptr, false);
  SetShown(parts_.txtWait ? &parts_.txtWait->gameObject() : nullptr, true);
  while (waitTime_ > 0) {
    co_await engine::WaitForSeconds(1.0f);
    waitTime_ -= 1.0f;
    if (parts_.txtWait)
      parts_.txtWait->text = OnlineUi::In(context()).Translate("orn.resend_in") + " " + Countdown(waitTime_);
  }
  SetShown(parts_.txtWait ? &parts_.txtWait->gameObject() : nullptr, false);
  SetShown(parts_.btnResend ? &parts_.btnResend->gameObject() : nullptr, true);
}

void OrnId::LateUpdate() {
  if (!parts_.backdrop) return;
  bool open = (parts_.windowLogin && parts_.windowLogin->activeSelf()) ||
              (parts_.windowConfirm && parts_.windowConfirm->activeSelf()) ||
              (parts_.windowLoading && parts_.windowLoading->activeSelf());
  if (parts_.backdrop->activeSelf() != open) parts_.backdrop->SetActive(open);
}

void OrnId::OnDestroy() {
  for (auto* button : {parts_.btnLogin.get(), parts_.btnConfirm.get(), parts_.btnClose1.get(), parts_.btnClose2.get(),
                       parts_.btnResend.get()})
    if (button) button->onClick.RemoveAllListeners();
}

}  // namespace game::online
