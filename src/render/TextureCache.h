#pragma once
#include "render/Gl.h"

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/ProceduralTextures.h"
#include "render/icons/IconPainter.h"

namespace render {

// GL textures by name, painted on first use. An unknown name gets the checker texture (logged
// once) so a typo in content shows up on screen instead of silently drawing white. UI icons are
// kept apart: they are clamped, not repeated, and carry how they are meant to be shown.
class TextureCache {
 public:
  ~TextureCache();
  GLuint Get(const std::string& name);
  // Every procedural texture as one 2D texture array, layer by layer as ProceduralTextures lists
  // them (sampled and repeated like the single ones), so parts with different textures can share
  // a draw call. Painted on first use.
  GLuint Set();
  // Starts painting the texture set on a worker thread, so Set() only has to upload it.
  void PaintSetAhead();
  // Starts painting one texture on a worker thread, so Get(name) only has to upload it.
  void PaintAhead(const std::string& name);
  // A UI icon painted by IconPainter, mipmapped and clamped at its edges; 0 when no painter knows
  // the name (the caller draws its own stand-in). `pixels` is the side it is drawn at: the icon is
  // painted at twice that (a power of two, up to the painters' own size) and again, bigger, when
  // it is drawn bigger, so a small window does not pay for pictures sharp at 4K.
  GLuint GetIcon(const std::string& name, IconInfo* info, float pixels = 0.0f);
  void Clear();

 private:
  struct Icon {
    GLuint id = 0;
    IconInfo info;
    int side = 0;  // painted at
  };
  std::unordered_map<std::string, GLuint> textures_;
  GLuint set_ = 0;
  std::future<std::vector<Image>> setImages_;
  std::unordered_map<std::string, std::future<Image>> ahead_;
  std::unordered_map<std::string, Icon> icons_;
};

}  // namespace render
