#pragma once

namespace render {

// The phone's on-screen keyboard in the browser build. A canvas cannot bring it up, so the page
// keeps a hidden text field: Show focuses it while a text field of the game is being edited, and
// what the player types there reaches the game as SDL text and backspace events. On the desktop
// Show does nothing (SDL_StartTextInput is all it takes there).
class PageKeyboard {
 public:
  static void Show(bool on);
};

}  // namespace render
