/*
 * Edits one line of text held as UTF-8 with a byte-offset caret. ChangeText, for code, and
 * ProcessTyping, for keys, both decode to code points, apply the character limit, encode again and
 * call Refresh, which pushes the result to the label and placeholder. Focus goes through the event
 * system's selection: OnSelect and OnDeselect flip focused_, which gates typing and the caret, and
 * losing it raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {
// Decodes UTF-8, skipping malformed bytes, so a broken paste or IME event cannot leave half a
// character in a name that is later saved and sent to the server.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0xA9 matches no pattern and gets 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point each length may carry, so overlong forms fail: C0 80 decodes to 0, below
    // 0x80. A failed sequence skips just its first byte, so a good character straight after a
    // broken lead is still found.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// ProcessTyping drops these, so a typed tab or newline stays out of the line; ChangeText does not
// apply this test.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// Number of characters in the first `bytes` bytes of valid UTF-8.
int CharsBefore(const std::string& s, int bytes) {
  // Counts every byte that is not a continuation byte (10xxxxxx). An offset inside a character
  // includes that character: for a two-byte one, offset 1 gives 1, which BytesOf turns into 2.
  int n = 0;
  for (int i = 0; i < bytes && i < static_cast<int>(s.size()); ++i)
    if ((static_cast<unsigned char>(s[static_cast<size_t>(i)]) & 0xC0) != 0x80) ++n;
  return n;
}
// Byte offset of character `chars` in valid UTF-8.
int BytesOf(const std::string& s, int chars) {
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == chars) return static_cast<int>(i);
      ++seen;
    }
  }
  // Asking for the character count or more gives the end of the text, the caret's place after the
  // last character.
  return static_cast<int>(s.size());
}
}  // namespace

void InputField::Awake() {
  if (!textComponent) textComponent = gameObject().GetComponentInChildren<Text>(true);
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling a focused field ends its edit, so onEndEdit still fires.
  DeactivateInputField();
}

void InputField::SetText(const std::string& text) { ChangeText(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { ChangeText(text, false); }

void InputField::ChangeText(std::string text, bool notify) {
  std::u32string chars = Decode(text);
  if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit)) chars.resize(static_cast<size_t>(characterLimit));
  text = Encode(chars);
  // Compared after cutting and cleaning: with a limit of 3 and "abc" held, setting "abcd" changes
  // nothing and raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = std::min(caret_, static_cast<int>(text_.size()));
  // The old offset may land inside a multi-byte character of the new text; the round trip moves it
  // to that character's end.
  caret_ = BytesOf(text_, CharsBefore(text_, caret_));
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int bytes) {
  bytes = std::clamp(bytes, 0, static_cast<int>(text_.size()));
  caret_ = BytesOf(text_, CharsBefore(text_, bytes));
  Refresh();
}

bool InputField::Accepts(char32_t c) const {
  auto digit = [](char32_t ch) { return ch >= '0' && ch <= '9'; };
  bool atStart = caret_ == 0;
  switch (contentType) {
    case ContentType::IntegerNumber:
      return digit(c) || (c == '-' && atStart && text_.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
      return digit(c) || (c == '-' && atStart && text_.find('-') == std::string::npos) ||
             (c == '.' && text_.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case ContentType::Standard:
    case ContentType::Password:
      return true;
  }
  return true;
}

void InputField::ProcessTyping(const std::string& typed) {
  if (!focused_ || readOnly) return;
  std::string before = text_;
  std::u32string chars = Decode(text_);
  // From here the caret is an index into code points, so inserting and erasing cannot split a
  // character.
  size_t at = static_cast<size_t>(CharsBefore(text_, caret_));
  for (char32_t c : Decode(typed)) {
    if (IsControl(c)) continue;
    if (upperCase && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (characterLimit > 0 && chars.size() >= static_cast<size_t>(characterLimit)) break;
    // Accepts looks at the text and caret as they are after the characters so far.
    text_ = Encode(chars);
    caret_ = BytesOf(text_, static_cast<int>(at));
    if (!Accepts(c)) continue;
    chars.insert(chars.begin() + static_cast<long>(at), c);
    ++at;
  }
  // Editing keys act after the typed characters, in this fixed order, so Backspace can remove one
  // typed in the same frame.
  if (Input::GetKeyDown(KeyCode::Backspace) && at > 0) {
    chars.erase(chars.begin() + static_cast<long>(at) - 1);
    --at;
  }
  if (Input::GetKeyDown(KeyCode::Delete) && at < chars.size()) chars.erase(chars.begin() + static_cast<long>(at));
  if (Input::GetKeyDown(KeyCode::Left) && at > 0) --at;
  if (Input::GetKeyDown(KeyCode::Right) && at < chars.size()) ++at;
  if (Input::GetKeyDown(KeyCode::Home)) at = 0;
  if (Input::GetKeyDown(KeyCode::End)) at = chars.size();
  text_ = Encode(chars);
  caret_ = BytesOf(text_, static_cast<int>(at));
  Refresh();
  // Raised at most once per call; moving the caret, or typing a character and erasing it at once,
  // raises nothing.
  if (text_ != before) onValueChanged.Invoke(text_);
  // Comes last so that onEndEdit receives the text with this frame's typing in it.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Update() {
  if (focused_) ProcessTyping(Input::inputString());
}

std::string InputField::displayText() const {
  if (contentType != ContentType::Password) return text_;
  // One asterisk per character, not per byte, which is why displayCaret can use a character count
  // as the byte offset into the mask.
  return std::string(static_cast<size_t>(CharsBefore(text_, static_cast<int>(text_.size()))), '*');
}

int InputField::displayCaret() const {
  if (!focused_) return -1;
  return contentType == ContentType::Password ? CharsBefore(text_, caret_) : caret_;
}

bool InputField::FillOwnDrawItem(UIDrawItem& item) const {
  if (textComponent) return false;  // the label shows the text and caret
  item.kind = UIDrawKind::Text;
  item.text = displayText();
  item.caret = displayCaret();
  item.alignment = TextAnchor::MiddleLeft;
  item.fontPixels = 30.0f;
  item.color = {0.0f, 0.0f, 0.0f, 1.0f};
  return true;
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    t->text = displayText();
    t->caret_ = displayCaret();
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem::Get().SetSelected(this);
}

void InputField::DeactivateInputField() {
  // If the selection is not on this field, OnDeselect runs directly; it does nothing when the
  // field is already unfocused.
  if (EventSystem::Get().selected() == this) EventSystem::Get().SetSelected(nullptr);
  else OnDeselect();
}

void InputField::OnSelect() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  // Each new focus starts with the caret after the last character.
  caret_ = static_cast<int>(text_.size());
  Refresh();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again cannot raise
  // onEndEdit twice.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

}  // namespace engine
