#pragma once
#include <string>

namespace render {

// Running totals of the frames a window has shown: how many, over how long, and what each cost to
// submit and in draw calls. The window loop logs them when it ends; the render benchmark reports them.
class FrameStats {
 public:
  // One shown frame: real seconds since the previous one, draw calls and CPU milliseconds to submit.
  void Add(double seconds, int drawCalls, double submitMs);
  void Clear() { *this = FrameStats(); }

  long frames() const { return frames_; }
  double seconds() const { return seconds_; }
  double framesPerSecond() const { return seconds_ > 0 ? frames_ / seconds_ : 0.0; }
  double meanDrawCalls() const { return frames_ ? static_cast<double>(drawCalls_) / frames_ : 0.0; }
  int maxDrawCalls() const { return maxDrawCalls_; }
  double meanSubmitMs() const { return frames_ ? submitMs_ / frames_ : 0.0; }
  double maxSubmitMs() const { return maxSubmitMs_; }
  // "412 frames in 7.0 s (58.9 fps); 95 draw calls (max 102), submit 3.1 ms (max 9.8 ms) per frame"
  std::string Summary() const;

 private:
  long frames_ = 0;
  double seconds_ = 0.0;
  long long drawCalls_ = 0;
  int maxDrawCalls_ = 0;
  double submitMs_ = 0.0;
  double maxSubmitMs_ = 0.0;
};

}  // namespace render
