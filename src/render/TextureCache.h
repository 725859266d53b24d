#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace render {

// GL textures by name, painted on first use. An unknown name gets the checker texture (logged
// once) so a typo in content shows up on screen instead of silently drawing white.
class TextureCache {
 public:
  ~TextureCache();
  GLuint Get(const std::string& name);
  void Clear();

 private:
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace render
