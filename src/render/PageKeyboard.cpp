#include "render/PageKeyboard.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#endif

namespace render {

#ifdef __EMSCRIPTEN__

void PageKeyboard::Show(bool on) {
  EM_ASM({ if (Module.minibusPage) Module.minibusPage.showKeyboard(!!$0); }, on ? 1 : 0);
}

// Called by the page's hidden text field (src/app/web/page.js) with what the on-screen keyboard
// typed: text as UTF-8 and backspaces, turned into the events a hardware keyboard gives.
extern "C" EMSCRIPTEN_KEEPALIVE void minibus_page_text(const char* utf8) {
  if (!utf8) return;
  // SDL text events carry up to 31 bytes; longer text (a pasted word) goes in pieces on code
  // point boundaries.
  size_t length = std::strlen(utf8);
  size_t at = 0;
  while (at < length) {
    size_t take = std::min<size_t>(length - at, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (take > 0 && at + take < length && (static_cast<unsigned char>(utf8[at + take]) & 0xC0) == 0x80) --take;
    if (take == 0) break;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, utf8 + at, take);
    event.text.text[take] = '\0';
    SDL_PushEvent(&event);
    at += take;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void minibus_page_backspace(int count) {
  for (int i = 0; i < count; ++i) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
      event.key.keysym.sym = SDLK_BACKSPACE;
      SDL_PushEvent(&event);
    }
  }
}

#else

void PageKeyboard::Show(bool) {}

#endif

}  // namespace render
