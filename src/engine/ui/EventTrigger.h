#pragma once
#include <functional>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Raw pointer callbacks on any UI object (the steering wheel, held pedals). It takes only the
// kinds it has listeners for, so an empty trigger does not swallow presses meant for a parent.
// Drag, like everywhere else, begins once the finger has moved past the drag threshold; a press
// released without moving that far gets no end-of-drag.
class EventTrigger : public UIBehaviour, public PointerHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;

  Role uiRole() const override { return Role::Widget; }

  void AddListener(EventTriggerType type, Callback callback);
  void RemoveAllListeners();
  void RemoveAllListeners(EventTriggerType type);

  unsigned handledPointerEvents() const override;
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e);
  struct Entry {
    EventTriggerType type;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
