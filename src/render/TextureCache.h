#pragma once
#include "render/Gl.h"

#include <string>
#include <unordered_map>

#include "render/icons/IconPainter.h"

namespace render {

// GL textures by name, painted on first use. An unknown name gets the checker texture (logged
// once) so a typo in content shows up on screen instead of silently drawing white. UI icons are
// kept apart: they are clamped, not repeated, and carry how they are meant to be shown.
class TextureCache {
 public:
  ~TextureCache();
  GLuint Get(const std::string& name);
  // A UI icon painted by IconPainter, mipmapped and clamped at its edges; 0 when no painter knows
  // the name (the caller draws its own stand-in).
  GLuint GetIcon(const std::string& name, IconInfo* info);
  void Clear();

 private:
  struct Icon {
    GLuint id = 0;
    IconInfo info;
  };
  std::unordered_map<std::string, GLuint> textures_;
  std::unordered_map<std::string, Icon> icons_;
};

}  // namespace render
