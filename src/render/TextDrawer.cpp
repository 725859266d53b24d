/*
 * Turns text into world-space triangles and draws them from the font atlas texture. Layout decodes
 * UTF-8, gathers glyphs into lines, places the block by its anchor and appends corners to a
 * caller's vector, so several texts can share one Draw. SetFont has to come first: without a font
 * Layout adds nothing, and without a texture Draw does nothing. Draw binds no shader program, so
 * the caller must have one in use.
 */
#include "render/TextDrawer.h"

#include <imgui.h>

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"

namespace render {

// The caller must ensure i < s.size(). The lead byte gives the number of continuation bytes, and
// each of those adds six bits: C3 A9 has one, starts with 3 and becomes (3 << 6) | 0x29 = 0xE9.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it and a valid character
    // after a cut-off sequence survives.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

TextDrawer::~TextDrawer() { Release(); }

// Handles are zeroed so that the destructor's later call deletes nothing. The atlas texture is
// only forgotten, not deleted; SetFont must be called again before more text is drawn.
void TextDrawer::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  vao_ = vbo_ = 0;
  font_ = nullptr;
  texture_ = 0;
}

void TextDrawer::Layout(const engine::TextMesh& t, std::vector<TextVertex>& out) const {
  if (!font_ || t.text.empty()) return;
  const float px = font_->FontSize;
  // Layout works in font pixels throughout; this factor turns them into the text's local units in
  // the corner step.
  const float scale = t.lineHeight() / px;
  struct Line {
    std::vector<const ImFontGlyph*> glyphs;
    float width = 0;
  };
  std::vector<Line> lines(1);
  for (size_t i = 0; i < t.text.size();) {
    uint32_t cp = NextCodepoint(t.text, i);
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    if (cp > 0xFFFF) cp = 0xFFFD;  // the atlas holds the basic plane only
    const ImFontGlyph* g = font_->FindGlyph(static_cast<ImWchar>(cp));
    if (!g) continue;
    lines.back().glyphs.push_back(g);
    lines.back().width += g->AdvanceX;
  }
  float blockW = 0;
  for (auto& l : lines) blockW = std::max(blockW, l.width);
  const float step = px * t.lineSpacing;
  // The last line adds its glyph height rather than a full step: three lines at 20 pixels with
  // spacing 1.5 make 2 * 30 + 20 = 80.
  const float blockH = step * (lines.size() - 1) + px;
  // The anchor value counts row by row, three to a row: 4 gives column 1 and row 1, the middle of
  // the block.
  int a = static_cast<int>(t.anchor);
  float ax = -blockW * (a % 3) * 0.5f;        // left, centre, right
  float ay = blockH * (a / 3) * 0.5f;         // upper, middle, lower
  const glm::mat4& m = t.transform().localToWorldMatrix();
  glm::vec4 col = t.color;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float pen = t.alignment == engine::TextAlignment::Left     ? 0.0f
                : t.alignment == engine::TextAlignment::Center ? (blockW - line.width) * 0.5f
                                                               : blockW - line.width;
    float top = li * step;
    for (const ImFontGlyph* g : line.glyphs) {
      if (g->Visible) {
        // Atlas y grows downwards; the text's +Y is up.
        auto corner = [&](float gx, float gy, float u, float v) {
          glm::vec3 local((ax + pen + gx) * scale, (ay - top - gy) * scale, 0.0f);
          glm::vec3 w = glm::vec3(m * glm::vec4(local, 1.0f));
          out.push_back({{w.x, w.y, w.z}, {u, v}, {col.r, col.g, col.b, col.a}});
        };
        // Two triangles that share the diagonal from the first corner to the third, written out in
        // full because Draw uses no index buffer.
        corner(g->X0, g->Y0, g->U0, g->V0);
        corner(g->X1, g->Y0, g->U1, g->V0);
        corner(g->X1, g->Y1, g->U1, g->V1);
        corner(g->X0, g->Y0, g->U0, g->V0);
        corner(g->X1, g->Y1, g->U1, g->V1);
        corner(g->X0, g->Y1, g->U0, g->V1);
      }
      // Outside the visibility test, so that a space still moves the pen.
      pen += g->AdvanceX;
    }
  }
}

int TextDrawer::Draw(const std::vector<TextVertex>& v) {
  if (v.empty() || !texture_) return 0;
  // Created on first use, when a GL context is current. The vertex array remembers vbo_ and the
  // layout, so later calls only replace the buffer's contents.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<const void*>(offsetof(TextVertex, pos)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<const void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<const void*>(offsetof(TextVertex, color)));
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(TextVertex)), v.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  glBindVertexArray(0);
  return 1;
}

}  // namespace render
