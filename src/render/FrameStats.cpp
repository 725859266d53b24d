/*
 * Accumulates totals and peaks frame by frame and works out averages only when asked.
 */
#include "render/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace render {

void FrameStats::Add(double seconds, int drawCalls, double submitMs) {
  ++frames_;
  // A negative interval adds no time, though its frame still counts.
  seconds_ += std::max(0.0, seconds);
  drawCalls_ += drawCalls;
  maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
  submitMs_ += submitMs;
  maxSubmitMs_ = std::max(maxSubmitMs_, submitMs);
}

std::string FrameStats::Summary() const {
  char buf[200];
  // snprintf cuts text that is too long instead of writing past the buffer.
  std::snprintf(buf, sizeof buf, "%ld frames in %.1f s (%.1f fps); %.0f draw calls (max %d), submit %.1f ms (max %.1f ms) per frame",
                frames_, seconds_, framesPerSecond(), meanDrawCalls(), maxDrawCalls_, meanSubmitMs(), maxSubmitMs_);
  return buf;
}

}  // namespace render
