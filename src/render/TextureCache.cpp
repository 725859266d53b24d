#include "render/TextureCache.h"

#include <algorithm>

#include "engine/Log.h"
#include "render/ProceduralTextures.h"
#include "render/WorkerLaunch.h"
#include "render/icons/IconStyle.h"

namespace render {
namespace {

// The next smaller mip level: each pixel the rounded mean of the 2×2 it covers. Levels are made
// here rather than by glGenerateMipmap, whose first use compiles shaders in a software driver
// (some 80 ms, which would land in the first frame).
Image HalfOf(const Image& img) {
  Image half;
  half.size = std::max(1, img.size / 2);
  half.rgba.resize(static_cast<size_t>(half.size) * half.size * 4);
  const int n = img.size;
  for (int y = 0; y < half.size; ++y)
    for (int x = 0; x < half.size; ++x)
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<int>(img.rgba[(static_cast<size_t>(std::min(py, n - 1)) * n + std::min(px, n - 1)) * 4 + c]);
        };
        int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        half.rgba[(static_cast<size_t>(y) * half.size + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
  return half;
}

// Uploads `img` and its mip levels to the bound 2D texture, filtered and wrapped as asked.
void UploadMipmapped(const Image& img, GLint wrap) {
  Image level = img;
  for (int l = 0;; ++l) {
    glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, level.size, level.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    if (level.size <= 1) break;
    level = HalfOf(level);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::PaintSetAhead() {
  if (set_ || setImages_.valid()) return;
  // Pure painting, no GL: a worker does it while the first frames are made.
  setImages_ = std::async(kWorkerLaunch, [] {
    std::vector<Image> images(ProceduralTextures::names().size());
    for (size_t i = 0; i < images.size(); ++i) ProceduralTextures::Make(ProceduralTextures::names()[i], &images[i]);
    return images;
  });
}

void TextureCache::PaintAhead(const std::string& name) {
  const auto& known = ProceduralTextures::names();
  // A name no painter knows is left to Get, which says so.
  if (textures_.count(name) || ahead_.count(name) || std::find(known.begin(), known.end(), name) == known.end()) return;
  ahead_.emplace(name, std::async(kWorkerLaunch, [name] {
                   Image img;
                   ProceduralTextures::Make(name, &img);
                   return img;
                 }));
}

void TextureCache::Clear() {
  if (setImages_.valid()) setImages_.wait();
  setImages_ = {};
  for (auto& [name, painting] : ahead_)
    if (painting.valid()) painting.wait();
  ahead_.clear();
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
  textures_.clear();
  if (set_) glDeleteTextures(1, &set_);
  set_ = 0;
  for (auto& [name, icon] : icons_)
    if (icon.id) glDeleteTextures(1, &icon.id);
  icons_.clear();
}

GLuint TextureCache::Set() {
  if (set_) return set_;
  PaintSetAhead();
  std::vector<Image> level = setImages_.get();
  const GLsizei layers = static_cast<GLsizei>(level.size());
  glGenTextures(1, &set_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, set_);
  for (int l = 0; !level.empty(); ++l) {
    const int size = level[0].size;
    std::vector<uint8_t> all;
    all.reserve(level.size() * level[0].rgba.size());
    for (const Image& img : level) all.insert(all.end(), img.rgba.begin(), img.rgba.end());
    glTexImage3D(GL_TEXTURE_2D_ARRAY, l, GL_RGBA8, size, size, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    if (size <= 1) break;
    for (Image& img : level) img = HalfOf(img);
  }
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  return set_;
}

GLuint TextureCache::Get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  Image img;
  if (auto painting = ahead_.find(name); painting != ahead_.end()) {
    img = painting->second.get();
    ahead_.erase(painting);
  } else if (!ProceduralTextures::Make(name, &img)) {
    engine::Log::Warning("render: unknown texture \"" + name + "\", drawing a checker instead");
    ProceduralTextures::Make("checker", &img);
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  UploadMipmapped(img, GL_REPEAT);
  textures_.emplace(name, id);
  return id;
}

}  // namespace render

namespace render {

GLuint TextureCache::GetIcon(const std::string& name, IconInfo* info, float pixels) {
  // Twice the drawn side keeps the picture as sharp as the painters' own size would.
  int side = icons::kIconSize;
  if (pixels > 0.0f) {
    side = 32;
    while (side < icons::kIconSize && side < 2.0f * pixels) side *= 2;
  }
  auto it = icons_.find(name);
  if (it == icons_.end() || (it->second.id && it->second.side < side)) {
    Icon icon = it == icons_.end() ? Icon{} : it->second;
    Image img;
    // A name no painter knows is remembered as 0 so the painters are asked only once.
    if (IconPainter::Make(name, &img, &icon.info, side)) {
      if (!icon.id) glGenTextures(1, &icon.id);
      icon.side = side;
      glBindTexture(GL_TEXTURE_2D, icon.id);
      UploadMipmapped(img, GL_CLAMP_TO_EDGE);
    }
    it = icons_.insert_or_assign(name, icon).first;
  }
  if (info) *info = it->second.info;
  return it->second.id;
}

}  // namespace render
