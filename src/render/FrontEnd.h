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
  bool pauseOnFocusLoss = true;
  std::string title = "Minibus";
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

  // False with a message when no display or no suitable GL context is available.
  bool Open(const WindowOptions& options, std::string* error);
  // Feeds engine input (keys, text, pointers, controller axes), focus and size; false when the
  // player closed the window.
  bool PumpEvents();
  // Real seconds since the previous call, after waiting out the frame cap.
  float FrameDelta();
  // Draws the loaded scenes through their cameras, then the UI, and shows the frame.
  void Render();
  // Writes the last frame as the player saw it to a PNG file; false (logged) if it cannot.
  bool Screenshot(const std::string& pngPath);

  int lastDrawCalls() const;
  double lastSubmitMs() const;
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
