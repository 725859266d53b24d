#pragma once

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game::online {
class CanvasInbox;
}

namespace game::lobby {

// The inbox as the lobby shows it: a modal window like the profile's, over a dimmed screen that
// keeps presses off the menu, with the list of messages, the detail view over the list and the
// garage's close button. The unread dot sits on the menu's inbox button.
class InboxWindow {
 public:
  // The window under `parent` as "CanvasInbox" ("CanvasInbox/window/panel/btnClose",
  // "CanvasInbox/window/panel/windowDetail/boxItem/btnClaim" ...), hidden until shown.
  static online::CanvasInbox& Build(engine::Transform& parent, engine::Button* menuButton);
};

}  // namespace game::lobby
