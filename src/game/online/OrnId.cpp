#include "game/online/OrnId.h"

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

std::string OrnId::Countdown(float seconds) {
  int total = seconds > 0 ? static_cast<int>(seconds) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", (total / 60) % 60, total % 60);
  return text;
}

engine::InputField* OrnId::Box(int index) const {
  switch (index) {
    case 1: return c1.get();
    case 2: return c2.get();
    case 3: return c3.get();
    case 4: return c4.get();
    case 5: return c5.get();
    default: return nullptr;
  }
}

void OrnId::Initialize(int appId, int appVer, const std::string& uuid) {
  _appVersion = appVer;
  _uuid = uuid;
  _appId = appId;
  if (LoginUrl.empty()) LoginUrl = ServerConfig::EmailIdServer() + "/api/ornid/v2/connect/login";
  if (ConfirmUrl.empty()) ConfirmUrl = ServerConfig::EmailIdServer() + "/api/ornid/v2/connect/confirm";
  SetShown(windowLoading.get(), false);
  SetShown(windowConfirm.get(), false);
  SetShown(windowLogin.get(), true);
  if (edEmail) edEmail->SetText("");
  if (edCode) edCode->SetText("");
  AttachOnce();
}

void OrnId::AttachOnce() {
  if (_attached) return;
  _attached = true;
  if (btnLogin) btnLogin->onClick.AddListener([this] { DoLogin(); });
  if (btnResend) btnResend->onClick.AddListener([this] { DoLogin(); });
  if (btnConfirm) btnConfirm->onClick.AddListener([this] { DoConfirm(); });
  if (btnClose1) btnClose1->onClick.AddListener([this] { CloseWindow(); });
  if (btnClose2) btnClose2->onClick.AddListener([this] { CloseWindow(); });
  for (int box = 1; box <= 5; ++box)
    if (auto* field = Box(box)) field->onValueChanged.AddListener([this, box](const std::string& t) { OnBoxChanged(box, t); });
}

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
  SetShown(windowLoading.get(), false);
  SetShown(windowLogin.get(), false);
  SetShown(windowConfirm.get(), false);
}

void OrnId::DoLogin() {
  std::string address = edEmail ? edEmail->text() : "";
  // The rule counts characters as the player sees them, so "é" is one, not two bytes.
  if (Characters(address).size() <= 4 || address.find('@') == std::string::npos) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("orn.bad_email"));
    SetShown(windowLoading.get(), false);
    return;
  }
  SetShown(windowLoading.get(), true);
  platform::HttpRequest request = ServerRequest::Post("", "", RecordJson::Write(LoginBody{address}), false);
  // The window's addresses are whole URLs; the request keeps base and path apart.
  size_t path = LoginUrl.find('/', LoginUrl.find("://") == std::string::npos ? 0 : LoginUrl.find("://") + 3);
  request.baseAddress = path == std::string::npos ? LoginUrl : LoginUrl.substr(0, path);
  request.path = path == std::string::npos ? "" : LoginUrl.substr(path);
  engine::Ref<OrnId> self(this);
  ServerRequest::Send(
      std::move(request),
      [self, address](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<LoginResponse>(response.body);
        if (!self) return;
        if (answer.result != 0) {
          SetShown(self->windowLoading.get(), false);
          SetShown(self->windowLogin.get(), false);
          SetShown(self->windowConfirm.get(), true);
          self->email = address;
          if (self->txtYourEmail) self->txtYourEmail->text = address;
          if (self->_countdown) self->StopRoutine(self->_countdown);
          self->_countdown = self->StartRoutine(self->ResendCountdown());
        } else {
          OnlineUi::In(engine::World::Get().context())
              .ShowToast(OnlineUi::In(engine::World::Get().context()).Translate("orn.error"));
          SetShown(self->windowLoading.get(), false);
        }
      },
      [self](const std::string&) {
        if (self) SetShown(self->windowLoading.get(), false);
      });
}

void OrnId::DoConfirm() {
  std::string code;
  for (int box = 1; box <= 5; ++box) {
    engine::InputField* field = Box(box);
    if (!field || field->text().empty()) {
      OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("orn.bad_code"));
      SetShown(windowLoading.get(), false);
      return;
    }
    code += field->text();
  }
  SetShown(windowLoading.get(), true);
  platform::HttpRequest request =
      ServerRequest::Post("", "", RecordJson::Write(ConfirmBody{_appVersion, email, code}), false);
  size_t path = ConfirmUrl.find('/', ConfirmUrl.find("://") == std::string::npos ? 0 : ConfirmUrl.find("://") + 3);
  request.baseAddress = path == std::string::npos ? ConfirmUrl : ConfirmUrl.substr(0, path);
  request.path = path == std::string::npos ? "" : ConfirmUrl.substr(path);
  engine::Ref<OrnId> self(this);
  ServerRequest::Send(
      std::move(request),
      [self](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<ConfirmResponse>(response.body);
        if (!self) return;
        SetShown(self->windowLoading.get(), false);
        if (answer.result == 200) {
          onSuccessLogin.Invoke(answer.uid);
        } else {
          OnlineUi::In(engine::World::Get().context())
              .ShowToast(OnlineUi::In(engine::World::Get().context()).Translate("orn.wrong_code"));
        }
      },
      [self](const std::string&) {
        if (self) SetShown(self->windowLoading.get(), false);
      });
}

engine::Routine OrnId::ResendCountdown() {
  waitTime = kResendSeconds;
  SetShown(btnResend ? &btnResend->gameObject() : nullptr, false);
  SetShown(txtWait ? &txtWait->gameObject() : nullptr, true);
  while (waitTime > 0) {
    co_await engine::WaitForSeconds(1.0f);
    waitTime -= 1.0f;
    if (txtWait) txtWait->text = OnlineUi::In(context()).Translate("orn.resend_in") + " " + Countdown(waitTime);
  }
  SetShown(txtWait ? &txtWait->gameObject() : nullptr, false);
  SetShown(btnResend ? &btnResend->gameObject() : nullptr, true);
}

void OrnId::LateUpdate() {
  if (!backdrop) return;
  bool open = (windowLogin && windowLogin->activeSelf()) || (windowConfirm && windowConfirm->activeSelf()) ||
              (windowLoading && windowLoading->activeSelf());
  if (backdrop->activeSelf() != open) backdrop->SetActive(open);
}

void OrnId::OnDestroy() {
  for (auto* button : {btnLogin.get(), btnConfirm.get(), btnClose1.get(), btnClose2.get(), btnResend.get()})
    if (button) button->onClick.RemoveAllListeners();
}

}  // namespace game::online
