#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// A one-line text box (user names, route signs, number plates, redeem codes). A tap focuses it;
// while focused it takes the frame's typed text and Backspace/Delete/arrow/Home/End keys, and
// Return or a press anywhere else ends the edit (onEndEdit). The caret is a byte offset into the
// text; the front end draws it from the label's draw item. The text is shown in `textComponent`
// (masked with '*' for passwords); `placeholder` is shown only while the text is empty.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

  // Characters, not bytes; 0 means no limit. Longer texts given to SetText are cut.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  bool upperCase = false;  // typed letters become capitals (plates, codes)
  bool readOnly = false;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int bytes);

  // Focus from code (the event system calls these on a tap and on a press elsewhere).
  void ActivateInputField();
  void DeactivateInputField();

  // Applies typed text and this frame's editing keys (the field does it itself each frame
  // while focused, from Input::inputString()).
  void ProcessTyping(const std::string& typed);
  // The text as shown (masked for passwords) and the caret's byte offset in it, -1 unfocused.
  std::string displayText() const;
  int displayCaret() const;

  unsigned handledPointerEvents() const override { return Down | Up | Click; }
  bool takesFocus() const override { return IsInteractable(); }
  bool wantsTextInput() const override { return focused_; }
  bool FillOwnDrawItem(UIDrawItem& item) const override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Accepts(char32_t c) const;
  void Refresh();
  void ChangeText(std::string text, bool notify);

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
