#include "render/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace render {
namespace {
// An installed game carries its fonts in its content folder (fonts/); a build from source uses
// the system's copy.
std::string FontFile(const char* systemFile) {
  std::error_code ec;
  std::filesystem::path own =
      std::filesystem::path(engine::Paths::ContentPath()) / "fonts" / std::filesystem::path(systemFile).filename();
  return std::filesystem::exists(own, ec) ? own.string() : systemFile;
}

// Latin-1, Latin Extended-A and general punctuation: Indonesian and English texts with their
// dashes, quotes and ellipses.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20A8, 0x20AC, 0};
}  // namespace

bool UiFonts::Load() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Clear();
  const std::string regularFile = FontFile(MINIBUS_FONT_REGULAR);
  const std::string boldFile = FontFile(MINIBUS_FONT_BOLD);
  bool haveRegular = std::filesystem::exists(regularFile);
  bool haveBold = std::filesystem::exists(boldFile);
  ImFontConfig cfg;
  cfg.OversampleH = 1;  // sizes are close to what is drawn; keep the atlas small
  cfg.OversampleV = 1;
  cfg.PixelSnapH = true;
  for (int i = 0; i < kCount; ++i) {
    if (haveRegular) regular_[i] = atlas->AddFontFromFileTTF(regularFile.c_str(), kSizes[i], &cfg, kRanges);
    if (haveBold) bold_[i] = atlas->AddFontFromFileTTF(boldFile.c_str(), kSizes[i], &cfg, kRanges);
  }
  if (!haveRegular) {
    engine::Log::Warning("render: font not found: " + regularFile + "; using the built-in font");
    ImFont* f = atlas->AddFontDefault();
    for (auto& r : regular_) r = f;
  }
  for (int i = 0; i < kCount; ++i)
    if (!bold_[i]) bold_[i] = regular_[i];
  return haveRegular && haveBold;
}

ImFont* UiFonts::Pick(float pixels, bool bold) const {
  ImFont* const* set = bold ? bold_ : regular_;
  for (int i = 0; i < kCount; ++i)
    if (kSizes[i] >= pixels * 0.95f) return set[i];
  return set[kCount - 1];
}

}  // namespace render
