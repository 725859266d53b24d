#include "render/TextureCache.h"

#include "engine/Log.h"
#include "render/ProceduralTextures.h"

namespace render {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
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
  const auto& names = ProceduralTextures::names();
  glGenTextures(1, &set_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, set_);
  Image img;
  for (size_t i = 0; i < names.size(); ++i) {
    ProceduralTextures::Make(names[i], &img);
    if (i == 0)
      glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, img.size, img.size, static_cast<GLsizei>(names.size()), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), img.size, img.size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.rgba.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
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

namespace render {

GLuint TextureCache::GetIcon(const std::string& name, IconInfo* info) {
  auto it = icons_.find(name);
  if (it == icons_.end()) {
    Icon icon;
    Image img;
    // A name no painter knows is remembered as 0 so the painters are asked only once.
    if (IconPainter::Make(name, &img, &icon.info)) {
      glGenTextures(1, &icon.id);
      glBindTexture(GL_TEXTURE_2D, icon.id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.size, img.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    it = icons_.emplace(name, icon).first;
  }
  if (info) *info = it->second.info;
  return it->second.id;
}

}  // namespace render
