#include "render/TextureCache.h"

#include "engine/Log.h"
#include "render/ProceduralTextures.h"

namespace render {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
  textures_.clear();
}

GLuint TextureCache::Get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  Image img;
  if (!ProceduralTextures::Make(name, &img)) {
    engine::Log::Warning("render: unknown texture \"" + name + "\", drawing a checker instead");
    ProceduralTextures::Make("checker", &img);
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.size, img.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_.emplace(name, id);
  return id;
}

}  // namespace render
