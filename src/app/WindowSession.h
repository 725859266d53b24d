#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "render/FrameStats.h"
#include "render/FrontEnd.h"
#include "render/audio/AudioOutput.h"

namespace app {

// One windowed run of the game: the front end, the sound and the frame statistics, stepped one
// frame at a time. The desktop loop calls Step until it says stop; the page's main loop calls it
// once per animation frame. Either way a frame is the same: events, the engine's frame, sound,
// drawing, in the order src/engine/README.md describes.
class WindowSession {
 public:
  // What differs between the two loops.
  struct Platform {
    bool fullscreenByDefault = true;  // the page's canvas is sized by the page, never fullscreen
    bool pauseWhenHidden = false;     // the page holds still while its tab is hidden
    bool frameCap = true;             // the page's frames are paced by the browser
  };

  WindowSession(const AppOptions& options, Platform platform, std::function<bool(long frames)> limitReached);
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Opens the window and the sound; an exit code (after a message on stderr) when it cannot.
  std::optional<int> Open();
  // Runs one frame, or holds a paused game for one round; false once the run is over (the game
  // quit, a limit or the screenshot time came, or the window closed).
  bool Step();
  // True after a Step that only held a paused game: the desktop loop may sleep until an event.
  bool idle() const { return idle_; }
  void WaitForEvents(int milliseconds) { frontEnd_.WaitForEvents(milliseconds); }
  // Takes the closing screenshot if one is still owed, logs the frame statistics and closes the
  // window and the sound; the run's exit code.
  int Close();
  long frames() const { return frames_; }

 private:
  void TakeScreenshot();

  const AppOptions& options_;
  Platform platform_;
  std::function<bool(long)> limitReached_;
  render::FrontEnd frontEnd_;
  render::AudioOutput audio_;
  render::FrameStats stats_;
  bool shooting_ = false;
  bool pauseOnFocusLoss_ = true;
  long frames_ = 0;
  bool paused_ = false;
  bool idle_ = false;
  bool shot_ = false;
  int code_ = 0;
};

}  // namespace app
