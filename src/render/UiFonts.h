#pragma once

struct ImFont;

namespace render {

// DejaVu Sans and Sans Bold (from the content folder's fonts/ when it has them, else the system's)
// baked into the Dear ImGui atlas at a ladder of pixel sizes. Text is drawn with the nearest size
// at or above the one asked for and scaled down a little, which keeps it crisp from 720p to 4K
// without rebuilding the atlas on every resize. The 3D text of plates and
// signs samples the biggest bold size from the same atlas.
class UiFonts {
 public:
  static constexpr float kSizes[] = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
  // Adds the fonts to the current ImGui context's atlas; false when the font files are missing
  // (ImGui's built-in font is used then, so text still shows).
  bool Load();
  ImFont* Pick(float pixels, bool bold) const;
  ImFont* textMeshFont() const { return bold_[kCount - 1] ? bold_[kCount - 1] : regular_[kCount - 1]; }

 private:
  static constexpr int kCount = sizeof(kSizes) / sizeof(kSizes[0]);
  ImFont* regular_[kCount] = {};
  ImFont* bold_[kCount] = {};
};

}  // namespace render
