#include "render/FrontEnd.h"

#include <SDL.h>
#include "render/Gl.h"
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/StartClock.h"
#include "render/PageKeyboard.h"
#include "render/SceneRenderer.h"
#include "render/SdlInput.h"
#include "render/UiFonts.h"
#include "render/UiPainter.h"
#include "render/WorkerLaunch.h"

namespace render {

using Clock = std::chrono::steady_clock;

namespace {
// CPU time of the calling thread: what submitting costs us, without the waits for a busy GPU
// (or a software rasterizer's worker threads) that wall time would include.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500.0.
  // Render uses only the difference of two readings.
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
}  // namespace

struct FrontEnd::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool es = false;
  bool imgui = false;
  bool imguiGl = false;
  bool sdlStarted = false;
  SceneRenderer scene;
  SdlInput input;
  UiFonts fonts;
  UiPainter ui;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fbW = 0, fbH = 0;
  int drawW = 0, drawH = 0;
  bool framed = false;  // a frame has been drawn into the target
  Clock::time_point lastFrame{};
  bool haveLastFrame = false;
  int drawCalls = 0;
  double submitMs = 0.0;
  double frameMs = 0.0;
  bool glError = false;
  bool textInput = false;
  bool firstShown = false, mapShown = false;
  // The glyph atlas, rasterized by a worker while the first game frame runs; joined before the UI
  // first draws.
  std::future<void> glyphs;
  bool screenAwake = false;
  bool focused = true;
  bool visible = true;
  bool exposed = false;

  void UpdateSize();
  void SetIcon(const std::string& pngFile);
  void EnsureTarget();
  void CheckGl(const char* where);
  void ReleaseGl();
  void Blit();
  // Logs when the first frame, and the first with the city's static geometry, reached the screen.
  void NoteFirstFrames();
};

FrontEnd::FrontEnd() : impl_(std::make_unique<Impl>()) {}
FrontEnd::~FrontEnd() { Close(); }

bool FrontEnd::isOpen() const { return impl_->window != nullptr; }
int FrontEnd::width() const { return impl_->drawW; }
int FrontEnd::height() const { return impl_->drawH; }
int FrontEnd::lastDrawCalls() const { return impl_->drawCalls; }
double FrontEnd::lastSubmitMs() const { return impl_->submitMs; }
double FrontEnd::lastFrameMs() const { return impl_->frameMs; }
int FrontEnd::batchRebuilds() const { return impl_->scene.batchRebuilds(); }
bool FrontEnd::glErrorSeen() const { return impl_->glError; }
bool FrontEnd::focused() const { return impl_->focused; }
bool FrontEnd::visible() const { return impl_->visible; }
bool FrontEnd::TakeExposed() { return std::exchange(impl_->exposed, false); }
void FrontEnd::WaitForEvents(int milliseconds) {
  if (impl_->window) SDL_WaitEventTimeout(nullptr, milliseconds);
}
void FrontEnd::RestartClock() { impl_->haveLastFrame = false; }

void FrontEnd::Impl::CheckGl(const char* where) {
  // GL can hold several error flags, so the loop reads until none is left; otherwise an old error
  // would be blamed on a later check. glError stays set after the first one, which keeps a fault
  // repeated in every frame from flooding the log.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (!glError) engine::Log::Error(std::string("render: GL error 0x") + std::to_string(e) + " in " + where);
    glError = true;
  }
}

// Reads the window's size in its own units and in pixels, then hands both to the input and the
// pixel size to the engine. It runs at start-up, on resize events and at the start of each Render,
// so it must stay cheap and repeatable.
void FrontEnd::Impl::UpdateSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &drawW, &drawH);
  // At least one pixel each way, so that the target never gets empty storage and later divisions
  // by the size hold.
  drawW = std::max(1, drawW);
  drawH = std::max(1, drawH);
  input.SetScale(ww, wh, drawW, drawH);
  engine::Screen::SetSize(drawW, drawH);
  // Physical pixels per window unit, times the display's own scale against 96 dpi.
  float dpi = 96.0f;
  int display = SDL_GetWindowDisplayIndex(window);
  float ddpi = 0;
  // The reported value is used only if the query succeeds and is positive; otherwise 96 stands and
  // the display's scale is 1.
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
  float pixelRatio = ww > 0 ? static_cast<float>(drawW) / ww : 1.0f;
  // The larger of the two ratios wins. A 1280-unit window with 2560 pixels on a 144 dpi display
  // gives max(2.0, 1.5) = 2.0; with 1280 pixels it gives max(1.0, 1.5) = 1.5.
  engine::Screen::SetDpiScale(std::max(pixelRatio, std::clamp(dpi / 96.0f, 0.5f, 4.0f)));
}

void FrontEnd::Impl::SetIcon(const std::string& pngFile) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(pngFile.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    engine::Log::Warning("window: no icon (" + pngFile + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable") + ")");
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon) {
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
    engine::Log::Info("window: icon " + pngFile + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  } else {
    engine::Log::Warning(std::string("window: no icon: ") + SDL_GetError());
  }
  stbi_image_free(pixels);
}

// The frame is drawn into our own target and then copied to the window, so a screenshot can read
// exactly the last frame shown, whatever the window system does with its back buffer after a swap.
void FrontEnd::Impl::EnsureTarget() {
  // Runs every frame, so an unchanged size must cost nothing. On a resize the same GL names are
  // kept and only their storage is replaced.
  if (fbo && fbW == drawW && fbH == drawH) return;
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
  }
  fbW = drawW;
  fbH = drawH;
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fbW, fbH);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, fbW, fbH);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    engine::Log::Error("render: the frame target is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // New storage has undefined contents, so Present and Screenshot must not use it until Render has
  // filled it.
  framed = false;
}

// Needs the context to be current, because GL names can be deleted only there. Zeroing them
// afterwards makes EnsureTarget generate new ones if the window is opened again.
void FrontEnd::Impl::ReleaseGl() {
  scene.Shutdown();
  ui.Shutdown();
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (colorRb) glDeleteRenderbuffers(1, &colorRb);
  if (depthRb) glDeleteRenderbuffers(1, &depthRb);
  fbo = colorRb = depthRb = 0;
}

bool FrontEnd::Open(const WindowOptions& o, std::string* error) {
  Impl& s = *impl_;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Close();
    return false;
  };
  if (s.window) return true;
  s.options = o;
  // Touch comes as touch, the mouse as the mouse; SDL must not invent one from the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
  s.sdlStarted = true;
  // Without a window system SDL falls back to drawing off screen, where the game would run unseen
  // for ever; that driver is only right when it is asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(asked && *asked))
    return fail(std::string(kNoDisplay) + " (SDL found only its '" + driver + "' driver)");
  // Controllers are optional; a machine without the subsystem still plays with keys and mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());

  // Painting that needs no GL starts on workers now, beside loading the GL driver and making the
  // window, which take about as long: the glyph atlas and the textures the first frames draw.
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  s.imgui = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the UI is the engine's; ImGui keeps no window state of its own
  io.LogFilename = nullptr;
  s.fonts.Load();
  s.glyphs = std::async(kWorkerLaunch, [atlas = io.Fonts] {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
  });
  s.scene.PaintAhead();

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  struct Attempt {
    int profile, major, minor;
    bool es;
  };
  for (Attempt a : {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}}) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(320, o.width),
                                std::max(240, o.height), flags);
    if (!s.window) break;
    s.context = SDL_GL_CreateContext(s.window);
    if (s.context) {
      s.es = a.es;
      break;
    }
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  if (!s.window) return fail(std::string("cannot create a window: ") + SDL_GetError());
  if (!s.context) return fail(std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError());
  if (!o.iconFile.empty()) s.SetIcon(o.iconFile);
  SDL_GL_MakeCurrent(s.window, s.context);
#ifndef __EMSCRIPTEN__
  // In the page the browser paces the frames (the main loop runs on its animation frames).
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
#endif
  engine::Log::Info(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  if (!ImGui_ImplOpenGL3_Init(s.es ? "#version 300 es" : "#version 330 core")) return fail("UI renderer did not start");
  s.imguiGl = true;
  std::string shaderError;
  if (!s.scene.Init(s.es, &shaderError)) return fail("shaders: " + shaderError);
  s.ui.SetFonts(&s.fonts);
  s.UpdateSize();
  s.EnsureTarget();
  s.CheckGl("start-up");
  engine::Application::SetFocus(true);
  return true;
}

bool FrontEnd::PumpEvents() {
  Impl& s = *impl_;
  if (!s.window) return false;
  bool keepAwake = engine::Application::keepScreenAwake();
  if (keepAwake != s.screenAwake) {
    keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    s.screenAwake = keepAwake;
  }
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        // The game always hears about focus (sign-in flows wait for it); whether the drive pauses
        // meanwhile is the frame loop's choice.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          s.input.ReleaseAll();
          s.focused = false;
          engine::Application::SetFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          s.focused = true;
          engine::Application::SetFocus(true);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          s.exposed = true;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          s.input.ReleaseAll();
          s.visible = false;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          s.visible = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          s.UpdateSize();
          break;
        default:
          break;
      }
      continue;
    }
    s.input.Handle(e);
  }
  return open;
}

// The first call after opening or RestartClock has no earlier time to measure from and returns a
// nominal 1/60 s without waiting.
float FrontEnd::FrameDelta() {
  Impl& s = *impl_;
  Clock::time_point now = Clock::now();
  if (!s.haveLastFrame) {
    s.lastFrame = now;
    s.haveLastFrame = true;
    return 1.0f / 60.0f;
  }
  if (s.options.fpsCap > 0) {
    // The target is counted from the previous frame's end of wait. At a cap of 60 it lies 16.67 ms
    // later: arriving after 10 ms, the thread sleeps until 15.67 ms and yields until 16.67 ms.
    // Arriving after 20 ms, it does not wait and returns 0.020.
    auto target = s.lastFrame + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / s.options.fpsCap));
    // Sleep most of the wait, then spin the last stretch: sleeps overshoot by a millisecond or so.
    if (target - now > std::chrono::milliseconds(2)) std::this_thread::sleep_until(target - std::chrono::milliseconds(1));
    while ((now = Clock::now()) < target) std::this_thread::yield();
  }
  float dt = std::chrono::duration<float>(now - s.lastFrame).count();
  s.lastFrame = now;
  return dt;
}

void FrontEnd::Render() {
  Impl& s = *impl_;
  if (!s.window) return;
  auto start = Clock::now();
  double cpuStart = ThreadCpuMs();
  s.UpdateSize();
  s.EnsureTarget();
  if (s.glyphs.valid()) s.glyphs.get();
  ImGui_ImplOpenGL3_NewFrame();  // creates the font texture on first use
  s.scene.text().SetFont(s.fonts.textMeshFont(),
                         static_cast<GLuint>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID)));
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  s.scene.Render(s.drawW, s.drawH);
  int uiCalls = s.ui.Draw(s.drawW, s.drawH);
  bool wantText = s.ui.wantsTextInput();
  if (wantText != s.textInput) {
    wantText ? SDL_StartTextInput() : SDL_StopTextInput();
    s.textInput = wantText;
    PageKeyboard::Show(wantText);
  }
  s.submitMs = ThreadCpuMs() - cpuStart;
  s.Blit();
  s.CheckGl("frame");
  s.drawCalls = s.scene.drawCalls() + uiCalls;
  s.framed = true;
  SDL_GL_SwapWindow(s.window);
  s.NoteFirstFrames();
  s.frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void FrontEnd::Impl::NoteFirstFrames() {
  if (firstShown && mapShown) return;
  char line[160];
  if (!firstShown) {
    firstShown = true;
    std::snprintf(line, sizeof line, "render: first frame shown %.3f s after start (submit %.0f ms)",
                  engine::SecondsSinceProcessStart(), submitMs);
    engine::Log::Info(line);
  }
  if (!mapShown && scene.staticBatches() > 0) {
    mapShown = true;
    std::snprintf(line, sizeof line, "render: first frame with the map shown %.3f s after start",
                  engine::SecondsSinceProcessStart());
    engine::Log::Info(line);
  }
}

void FrontEnd::Impl::Blit() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination rectangles are equal, so pixels are copied one to one without scaling.
  // Only colour is needed in the window. Both framebuffer bindings are back at the window
  // afterwards.
  glBlitFramebuffer(0, 0, fbW, fbH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrontEnd::Present() {
  Impl& s = *impl_;
  if (!s.window || !s.framed) return;
  // The window may have grown since the last Render, while Blit copies just the target's old size
  // into the lower left. Clearing first leaves the uncovered part black instead of undefined.
  glViewport(0, 0, s.drawW, s.drawH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  s.Blit();
  s.CheckGl("present");
  SDL_GL_SwapWindow(s.window);
}

bool FrontEnd::Screenshot(const std::string& pngPath, std::string* why) {
  Impl& s = *impl_;
  if (!s.window) {
    engine::Log::Error("render: no window to take a screenshot of");
    if (why) *why = "no window";
    return false;
  }
  // Without a finished frame, as right after opening, one is drawn first so the target holds a
  // picture.
  if (!s.framed) Render();
  int w = s.fbW, h = s.fbH;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  s.CheckGl("screenshot");
  // GL rows start at the bottom; PNG rows at the top. The picture is opaque like the window.
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  // Flips the rows and drops alpha. With a height of 720, output row 0 is read from GL row 719.
  // Widening to size_t before multiplying keeps the index from overflowing int on large pictures.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) rgb[(static_cast<size_t>(y) * w + x) * 3 + c] = pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + c];
  std::string png;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &png, w, h, 3, rgb.data(), w * 3);
  std::string error;
  if (png.empty() || !engine::AtomicFile::Write(pngPath, png, &error)) {
    if (png.empty()) error = "the picture could not be encoded";
    engine::Log::Error("render: cannot write screenshot " + pngPath + (error.empty() ? "" : ": " + error));
    if (why) *why = error;
    return false;
  }
  return true;
}

void FrontEnd::Close() {
  Impl& s = *impl_;
  if (s.context) {
    SDL_GL_MakeCurrent(s.window, s.context);
    s.ReleaseGl();
  }
  if (s.glyphs.valid()) s.glyphs.get();
  if (s.imgui) {
    if (s.imguiGl) ImGui_ImplOpenGL3_Shutdown();
    s.imguiGl = false;
    ImGui::DestroyContext();
    s.imgui = false;
  }
  s.input.CloseControllers();
  if (s.textInput) {
    SDL_StopTextInput();
    PageKeyboard::Show(false);
  }
  s.textInput = false;
  if (s.context) SDL_GL_DeleteContext(s.context);
  s.context = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.screenAwake) SDL_EnableScreenSaver();
  s.screenAwake = false;
  if (s.sdlStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    // Last one out (sound may still be playing) shuts SDL down, which also closes its D-Bus link.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  s.sdlStarted = false;
  s.haveLastFrame = false;
  s.framed = false;
}

}  // namespace render
