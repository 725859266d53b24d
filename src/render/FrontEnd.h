#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace render {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = true;  // fullscreen-desktop; false opens a resizable window of width × height
  bool vsync = true;
  int fpsCap = 60;  // 0: no cap beyond vsync
  std::string title = "Minibus";
  std::string iconFile;  // a PNG shown as the window's icon; none when empty or unreadable
};

// The window build's front end: one SDL window with an OpenGL 3.3 core context (GLSL ES 3.0
// where only that exists), input fed to the engine, the 3D view of the loaded scenes and the UI
// on top. The app calls PumpEvents, FrameDelta, runs the engine frame, then Render. Headless runs
// never create one.
class FrontEnd {
 public:
  FrontEnd();
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // The start of Open's message when there is no window system to show a window on.
  static constexpr const char* kNoDisplay = "no display was found";
  // False with a message when no display or no suitable GL context is available.
  bool Open(const WindowOptions& options, std::string* error);
  // Feeds engine input (keys, text, pointers, controller axes), focus and size; false when the
  // player closed the window.
  bool PumpEvents();
  // Real seconds since the previous call, after waiting out the frame cap.
  float FrameDelta();
  // Draws the loaded scenes through their cameras, then the UI, and shows the frame.
  void Render();
  // Shows the last drawn frame again (a paused game's window uncovered by another).
  void Present();
  // Writes the last frame as the player saw it to a PNG file; false (logged, and the reason in
  // `error` when given) if it cannot.
  bool Screenshot(const std::string& pngPath, std::string* error = nullptr);
  // Whether the window has the keyboard focus; focus changes also reach engine::Application.
  bool focused() const;
  // Whether the window can be seen (not minimised; in the page: its tab is the one shown).
  bool visible() const;
  // True once after the window system asked for a redraw.
  bool TakeExposed();
  // Sleeps until an event arrives or the time is up (a paused game idles here).
  void WaitForEvents(int milliseconds);
  // The next FrameDelta starts afresh, so time spent paused is not handed to the game.
  void RestartClock();

  int lastDrawCalls() const;
  // CPU milliseconds (this thread's) the last Render spent preparing and issuing the scene and
  // the UI; waits for the GPU are not in it.
  double lastSubmitMs() const;
  // Milliseconds of the whole last Render, including the wait for the frame to be drawn and shown.
  double lastFrameMs() const;
  // Times the static city geometry has been merged into batches since the window opened.
  int batchRebuilds() const;
  bool glErrorSeen() const;
  bool isOpen() const;
  // Drawable size in pixels.
  int width() const;
  int height() const;
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
