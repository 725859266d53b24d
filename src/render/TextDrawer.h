#pragma once
#include "render/Gl.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

struct ImFont;

namespace engine {
class TextMesh;
}  // namespace engine

namespace render {

// One corner of a glyph quad of 3D text, already in world space.
struct TextVertex {
  float pos[3];
  float uv[2];
  float color[4];
};

// Lays out every TextMesh (plates, route signs) as textured quads from the DejaVu glyph atlas that
// the UI font atlas already holds, and draws them all in one call.
class TextDrawer {
 public:
  ~TextDrawer();
  void SetFont(const ImFont* font, GLuint atlasTexture) {
    font_ = font;
    texture_ = atlasTexture;
  }
  bool ready() const { return font_ && texture_; }
  GLuint texture() const { return texture_; }

  // Appends the quads of `text` to `out` (six vertices per visible glyph).
  void Layout(const engine::TextMesh& text, std::vector<TextVertex>& out) const;
  // Uploads and draws `vertices`; returns the number of draw calls made (0 or 1).
  int Draw(const std::vector<TextVertex>& vertices);
  // Frees the GL objects while the context is still current.
  void Release();

 private:
  const ImFont* font_ = nullptr;
  GLuint texture_ = 0;
  GLuint vao_ = 0, vbo_ = 0;
};

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for broken bytes.
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace render
