/*
 * Turns the UI items collected for a frame into Dear ImGui draw commands and hands them to the
 * OpenGL backend. Draw gathers the items, skips those hidden behind an opaque item that fills the
 * window, and lets Paint send the others in list order to the routine for their kind, so later
 * items cover earlier ones. Images pass through the fill logic first, then become a painted icon
 * when one exists for the name, or else simple shapes chosen by that name. All painting goes to
 * ImGui's background draw list and has to happen between NewFrame and Render.
 */
#include "render/UiPainter.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "render/UiFonts.h"

namespace render {
namespace {

constexpr float kPi = 3.14159265f;

ImVec2 V(glm::vec2 p) { return {p.x, p.y}; }
ImU32 Col(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
// The shade scales only red, green and blue; alpha stays, so a darker detail fades together with
// its item.
ImU32 Col(const glm::vec4& c, float shade) { return Col(glm::vec4(glm::vec3(c) * shade, c.a)); }

// A point given in the item's own unit square (0..1 from its top-left corner), on screen.
glm::vec2 At(const engine::UIDrawItem& it, float u, float v) {
  // Corners run clockwise from the top left, which is why the bottom edge goes from 3 to 2. For a
  // 100 by 40 item at (10, 20), the point (0.5, 0.25) lands on (60, 30); turned items work the
  // same way.
  glm::vec2 top = glm::mix(it.corners[0], it.corners[1], u);
  glm::vec2 bottom = glm::mix(it.corners[3], it.corners[2], u);
  return glm::mix(top, bottom, v);
}

float MinSide(const engine::UIDrawItem& it) { return std::min(std::abs(it.size.x), std::abs(it.size.y)); }

// Screen y points down, so positive degrees turn clockwise: (0, -1), which is up, becomes (1, 0),
// which is right, at 90.
glm::vec2 Rotate(glm::vec2 p, float degrees) {
  float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Guards the rounded rectangles, which ImGui draws along the axes from two corners. A tilted or
// mirrored item fails the test and is drawn as a plain quad.
bool Upright(const engine::UIDrawItem& it) {
  return std::abs(it.corners[0].y - it.corners[1].y) < 0.5f && it.corners[0].x <= it.corners[1].x &&
         it.corners[0].y <= it.corners[3].y;
}

void Quad(ImDrawList& dl, const engine::UIDrawItem& it, ImU32 c) {
  dl.AddQuadFilled(V(it.corners[0]), V(it.corners[1]), V(it.corners[2]), V(it.corners[3]), c);
}

// The points must form a convex shape and run clockwise on screen, as ImGui's anti-aliased fill
// expects. Points past the sixteenth are dropped.
void Polygon(ImDrawList& dl, const engine::UIDrawItem& it, std::initializer_list<glm::vec2> uv, ImU32 c) {
  ImVec2 pts[16];
  int n = 0;
  for (glm::vec2 p : uv)
    if (n < 16) pts[n++] = V(At(it, p.x, p.y));
  dl.AddConvexPolyFilled(pts, n, c);
}

}  // namespace

int UiPainter::Draw(int width, int height) {
  engine::UI::Collect(list_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui asserts on a time step of zero once it is past its first frame, hence the small floor.
  // Size and time must both be set before NewFrame.
  io.DeltaTime = std::max(1e-4f, engine::Time::unscaledDeltaTime());
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  double time = engine::Time::unscaledTime();
  for (size_t i = FirstShown(list_.items, width, height); i < list_.items.size(); ++i) Paint(dl, list_.items[i], time);
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  int calls = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) calls += data->CmdLists[i]->CmdBuffer.Size;
  // The lists can hold commands without a single vertex; nothing is sent then, and the count is
  // reset to match.
  if (data->TotalVtxCount > 0) ImGui_ImplOpenGL3_RenderDrawData(data);
  else calls = 0;
  return calls;
}

// Walks from the topmost item down and returns the first one that hides everything beneath it.
// That item is still painted, as painting starts at its index.
size_t UiPainter::FirstShown(const std::vector<engine::UIDrawItem>& items, int width, int height) {
  for (size_t i = items.size(); i-- > 0;) {
    const engine::UIDrawItem& it = items[i];
    // A plain sprite is a solid quad in the item's colour; anything else may let some through.
    if (it.kind != engine::UIDrawKind::Image || !it.sprite.empty() || it.color.a < 1.0f || it.clipped) continue;
    // A partly filled image leaves some of its box open, whatever its colour.
    if (it.filled && it.fillAmount < 1.0f) continue;
    // Its corners must span the window as a rectangle, not turned or sheared.
    const glm::vec2* c = it.corners;
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    unsigned seen = 0;  // which of the box's four corners the item's corners sit on
    for (int k = 0; k < 4; ++k) {
      bool left = std::abs(c[k].x - lo.x) < 0.5f, right = std::abs(c[k].x - hi.x) < 0.5f;
      bool top = std::abs(c[k].y - lo.y) < 0.5f, bottom = std::abs(c[k].y - hi.y) < 0.5f;
      // Bit 0 is top left, bit 1 top right, bit 2 bottom left and bit 3 bottom right. An upright
      // 1280 by 720 quad sets all four and gives 0xF; a square turned by 45 degrees has its
      // corners midway along the box's edges and sets none.
      if ((left || right) && (top || bottom)) seen |= 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    if (seen == 0xF && lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= static_cast<float>(width) &&
        hi.y >= static_cast<float>(height))
      return i;
  }
  // Nothing hides the rest, so painting starts at the first item. An empty list ends up here too.
  return 0;
}

void UiPainter::Paint(ImDrawList& dl, const engine::UIDrawItem& item, double time) const {
  if (item.color.a <= 0.0f) return;
  // The clip is stored as x, y, width and height, while ImGui wants two corners. Each push needs
  // the pop below, so the cases break out of the switch instead of returning.
  if (item.clipped) dl.PushClipRect(ImVec2(item.clip.x, item.clip.y), ImVec2(item.clip.x + item.clip.z, item.clip.y + item.clip.w), true);
  switch (item.kind) {
    case engine::UIDrawKind::Image: PaintImage(dl, item); break;
    case engine::UIDrawKind::Text: PaintText(dl, item, time); break;
    case engine::UIDrawKind::Slider: PaintSlider(dl, item); break;
    case engine::UIDrawKind::ColorPicker: PaintColorPicker(dl, item); break;
  }
  if (item.clipped) dl.PopClipRect();
}

void UiPainter::PaintImage(ImDrawList& dl, const engine::UIDrawItem& it) const {
  if (!it.filled || it.fillAmount >= 1.0f) {
    PaintSprite(dl, it);
    return;
  }
  float f = std::clamp(it.fillAmount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  if (it.fillMethod == engine::Image::FillMethod::Radial360) {
    // A pie from the top, clipped to the item: timers and fuel dials.
    glm::vec2 c = it.center;
    // The full diagonal is twice the distance from centre to corner, so the arc lies well outside
    // the box and the clip rectangle gives the pie its outline.
    float r = glm::length(it.corners[0] - it.corners[2]);
    // Minus a quarter turn is straight up. Angles grow clockwise because y points down, so an
    // anticlockwise fill takes the negative direction.
    float start = -kPi / 2 + it.rotation * kPi / 180.0f, dir = it.fillClockwise ? 1.0f : -1.0f;
    ImVec2 mn(std::min({it.corners[0].x, it.corners[1].x, it.corners[2].x, it.corners[3].x}),
              std::min({it.corners[0].y, it.corners[1].y, it.corners[2].y, it.corners[3].y}));
    ImVec2 mx(std::max({it.corners[0].x, it.corners[1].x, it.corners[2].x, it.corners[3].x}),
              std::max({it.corners[0].y, it.corners[1].y, it.corners[2].y, it.corners[3].y}));
    dl.PushClipRect(mn, mx, true);
    // A round sprite needs its own radius, as clipping to the box would leave the corners painted.
    if (it.sprite == "circle") r = MinSide(it) * 0.5f;
    // Segments follow the size of the slice: a quarter gets 12, and a sliver still gets 3.
    int steps = std::max(3, static_cast<int>(48 * f));
    dl.PathLineTo(V(c));
    for (int i = 0; i <= steps; ++i) {
      float a = start + dir * 2 * kPi * f * i / steps;
      dl.PathLineTo(ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r));
    }
    // A pie over half a turn is not convex; fill it as a fan of thin slices instead.
    ImVec2 centre = V(c);
    ImU32 col = Col(it.color);
    for (int i = 1; i + 1 < dl._Path.Size; ++i) dl.AddTriangleFilled(centre, dl._Path[i], dl._Path[i + 1], col);
    dl.PathClear();
    dl.PopClipRect();
    return;
  }
  // Straight fills shrink the item from its origin side.
  engine::UIDrawItem part = it;
  bool horizontal = it.fillMethod == engine::Image::FillMethod::Horizontal;
  bool fromEnd = it.fillOrigin == 1;
  // Each corner is moved in unit coordinates. At f = 0.25 a horizontal fill from origin 0 pulls
  // the right corners to u = 0.25, and one from origin 1 pushes the left corners to 0.75; a
  // vertical fill from origin 0 moves the top corners down to v = 0.75.
  for (int i = 0; i < 4; ++i) {
    float u = (i == 1 || i == 2) ? 1.0f : 0.0f, v = (i >= 2) ? 1.0f : 0.0f;
    if (horizontal) u = fromEnd ? 1.0f - (1.0f - u) * f : u * f;
    // Vertical origin 0 is the bottom.
    else v = fromEnd ? v * f : 1.0f - (1.0f - v) * f;
    part.corners[i] = At(it, u, v);
  }
  // Centre and size must follow the new corners, because PaintSprite takes circles and icons from
  // them. A picture is thus fitted into the filled part, not cut off.
  part.center = (part.corners[0] + part.corners[2]) * 0.5f;
  part.size = horizontal ? glm::vec2(it.size.x * f, it.size.y) : glm::vec2(it.size.x, it.size.y * f);
  part.filled = false;
  PaintSprite(dl, part);
}

void UiPainter::PaintSprite(ImDrawList& dl, const engine::UIDrawItem& it) const {
  const std::string& s = it.sprite;
  ImU32 c = Col(it.color);
  ImU32 dark = Col(it.color, 0.55f);
  float side = MinSide(it);
  ImVec2 centre = V(it.center);
  // A painted icon has priority over every shape below; those serve names for which the icon cache
  // returns 0.
  if (!s.empty() && PaintIcon(dl, it)) return;
  if (s.empty()) {
    Quad(dl, it, c);
  } else if (s == "rounded") {
    // The corner radius is a quarter of the shorter side, at most 24 pixels: 10 for a side of 40,
    // 24 for a side of 200.
    if (Upright(it)) dl.AddRectFilled(V(it.corners[0]), V(it.corners[2]), c, std::min(side * 0.25f, 24.0f));
    else Quad(dl, it, c);
  } else if (s == "circle") {
    dl.AddCircleFilled(centre, side * 0.5f, c, 48);
  } else if (s == "checkmark") {
    ImVec2 pts[3] = {V(At(it, 0.18f, 0.55f)), V(At(it, 0.42f, 0.78f)), V(At(it, 0.84f, 0.25f))};
    dl.AddPolyline(pts, 3, c, 0, std::max(2.0f, side * 0.14f));
  } else if (s == "wheel") {
    // Rim, hub and three spokes; the item's rotation turns the whole wheel.
    float r = side * 0.5f, t = std::max(3.0f, r * 0.16f);
    // ImGui centres a stroke on its circle, so half the thickness is taken off to end the rim
    // exactly at r.
    dl.AddCircle(centre, r - t * 0.5f, c, 64, t);
    dl.AddCircleFilled(centre, r * 0.22f, c, 32);
    for (float a : {90.0f, 210.0f, 330.0f}) {
      // The sine is negated because y points down; 90 degrees is therefore the spoke pointing up
      // before the rotation is added.
      glm::vec2 d = Rotate({std::cos(a * kPi / 180.0f), -std::sin(a * kPi / 180.0f)}, it.rotation);
      dl.AddLine(centre, V(it.center + d * (r - t)), c, t * 0.8f);
    }
    // The dark spot starts at the top of the rim and travels with the rotation, showing how far
    // the wheel is turned.
    glm::vec2 mark = Rotate({0, -1}, it.rotation);
    dl.AddCircleFilled(V(it.center + mark * (r - t * 0.5f)), t * 0.45f, dark, 16);
  } else if (s == "pedal_gas" || s == "pedal_brake") {
    if (Upright(it)) dl.AddRectFilled(V(it.corners[0]), V(it.corners[2]), c, side * 0.15f);
    else Quad(dl, it, c);
    int ridges = s == "pedal_gas" ? 5 : 3;
    for (int i = 1; i <= ridges; ++i) {
      // Dividing by one more than the count spaces the ridges evenly inside the edges: three of
      // them sit at 0.25, 0.5 and 0.75.
      float v = static_cast<float>(i) / (ridges + 1);
      dl.AddLine(V(At(it, 0.2f, v)), V(At(it, 0.8f, v)), dark, std::max(2.0f, side * 0.06f));
    }
  } else if (s == "arrow_left") {
    Polygon(dl, it, {{0.1f, 0.5f}, {0.9f, 0.1f}, {0.9f, 0.9f}}, c);
  } else if (s == "arrow_right") {
    Polygon(dl, it, {{0.9f, 0.5f}, {0.1f, 0.9f}, {0.1f, 0.1f}}, c);
  } else if (s.rfind("car_", 0) == 0) {
    // A side view: body, cabin with windows, two wheels.
    Polygon(dl, it, {{0.04f, 0.45f}, {0.96f, 0.45f}, {0.96f, 0.78f}, {0.04f, 0.78f}}, c);
    Polygon(dl, it, {{0.12f, 0.18f}, {0.82f, 0.18f}, {0.92f, 0.45f}, {0.08f, 0.45f}}, c);
    Polygon(dl, it, {{0.18f, 0.24f}, {0.48f, 0.24f}, {0.48f, 0.42f}, {0.15f, 0.42f}}, Col({0.75f, 0.85f, 0.95f, it.color.a}));
    Polygon(dl, it, {{0.52f, 0.24f}, {0.8f, 0.24f}, {0.86f, 0.42f}, {0.52f, 0.42f}}, Col({0.75f, 0.85f, 0.95f, it.color.a}));
    ImU32 tyre = Col({0.1f, 0.1f, 0.1f, it.color.a});
    for (float u : {0.24f, 0.76f}) dl.AddCircleFilled(V(At(it, u, 0.8f)), side * 0.18f, tyre, 24);
  } else if (s.rfind("icon_", 0) == 0) {
    // Drops the five characters of "icon_". The view points into the item's own string, which
    // outlives this call.
    std::string_view n = std::string_view(s).substr(5);
    float r = side * 0.5f;
    if (n == "coin" || n == "money") {
      dl.AddCircleFilled(centre, r, c, 32);
      dl.AddCircle(centre, r * 0.7f, dark, 32, std::max(1.5f, r * 0.12f));
    } else if (n == "close") {
      float t = std::max(2.0f, side * 0.12f);
      dl.AddLine(V(At(it, 0.2f, 0.2f)), V(At(it, 0.8f, 0.8f)), c, t);
      dl.AddLine(V(At(it, 0.8f, 0.2f)), V(At(it, 0.2f, 0.8f)), c, t);
    } else if (n == "indicator_left") {
      Polygon(dl, it, {{0.1f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f}}, c);
      Polygon(dl, it, {{0.5f, 0.35f}, {0.9f, 0.35f}, {0.9f, 0.65f}, {0.5f, 0.65f}}, c);
    } else if (n == "indicator_right") {
      Polygon(dl, it, {{0.9f, 0.5f}, {0.5f, 0.85f}, {0.5f, 0.15f}}, c);
      Polygon(dl, it, {{0.1f, 0.35f}, {0.5f, 0.35f}, {0.5f, 0.65f}, {0.1f, 0.65f}}, c);
    } else if (n == "hazard") {
      Polygon(dl, it, {{0.5f, 0.1f}, {0.92f, 0.85f}, {0.08f, 0.85f}}, c);
      Polygon(dl, it, {{0.5f, 0.38f}, {0.7f, 0.73f}, {0.3f, 0.73f}}, dark);
    } else if (n == "lock") {
      dl.AddCircle(V(At(it, 0.5f, 0.4f)), r * 0.4f, c, 24, std::max(2.0f, r * 0.15f));
      // The body is painted over the lower part of the ring, which leaves only the shackle
      // showing.
      Polygon(dl, it, {{0.2f, 0.45f}, {0.8f, 0.45f}, {0.8f, 0.9f}, {0.2f, 0.9f}}, c);
    } else if (n.rfind("headlight", 0) == 0) {
      dl.AddCircleFilled(V(At(it, 0.35f, 0.5f)), r * 0.35f, c, 24);
      // Off has no beams and gets a slash instead, low has two that slope down, and any other name
      // starting with "headlight" has three level ones.
      int beams = n == "headlight_off" ? 0 : n == "headlight_low" ? 2 : 3;
      for (int i = 0; i < beams; ++i) {
        float v = 0.3f + 0.2f * i, drop = n == "headlight_low" ? 0.12f : 0.0f;
        dl.AddLine(V(At(it, 0.62f, v)), V(At(it, 0.92f, v + drop)), c, std::max(2.0f, side * 0.08f));
      }
      if (beams == 0) dl.AddLine(V(At(it, 0.15f, 0.85f)), V(At(it, 0.85f, 0.15f)), c, std::max(2.0f, side * 0.08f));
    } else {
      // Other icons: a badge with the name's first letter, recognisable and never blank.
      WarnOnce(s);
      dl.AddCircle(centre, r * 0.9f, c, 32, std::max(2.0f, r * 0.12f));
      if (fonts_ && !n.empty()) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        char letter[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(n[0]))), 0};
        ImFont* font = fonts_->Pick(r * 1.1f, true);
        float size = r * 1.1f;
        ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0, letter);
        dl.AddText(font, size, ImVec2(centre.x - ts.x * 0.5f, centre.y - ts.y * 0.5f), c, letter);
      }
    }
  } else {
    WarnOnce(s);
    Quad(dl, it, c);
  }
}

// Returns true when the item is dealt with, even if nothing was drawn, and false to let
// PaintSprite fall back to its shapes.
bool UiPainter::PaintIcon(ImDrawList& dl, const engine::UIDrawItem& it) const {
  IconInfo info;
  float w = std::abs(it.size.x), h = std::abs(it.size.y);
  GLuint tex = icons_.GetIcon(it.sprite, &info, std::max(w, h));
  if (!tex) return false;
  // An item without area counts as handled; going on would divide by a zero height.
  if (w <= 0 || h <= 0) return true;
  // The picture keeps its own shape, centred in the item, so a square coin in a wide box or a
  // wide car in a square one is not stretched.
  float item = w / h, a = info.aspect;
  // Half extents of the picture within the item. A square icon in a 200 by 100 box has item = 2
  // and a = 1, so du = 0.25 and the picture takes the middle 100 pixels.
  float du = item > a ? 0.5f * a / item : 0.5f, dv = item > a ? 0.5f : 0.5f * item / a;
  // The texture is square with the picture centred in it, so only its share is sampled: an aspect
  // of 2 reads v from 0.25 to 0.75.
  float bu = a < 1.0f ? 0.5f * a : 0.5f, bv = a >= 1.0f ? 0.5f / a : 0.5f;
  // An untinted picture keeps its own colours and takes just the alpha from the item, so it still
  // fades.
  glm::vec4 tint = info.tinted ? it.color : glm::vec4(1, 1, 1, it.color.a);
  auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex));
  dl.AddImageQuad(id, V(At(it, 0.5f - du, 0.5f - dv)), V(At(it, 0.5f + du, 0.5f - dv)), V(At(it, 0.5f + du, 0.5f + dv)),
                  V(At(it, 0.5f - du, 0.5f + dv)), ImVec2(0.5f - bu, 0.5f - bv), ImVec2(0.5f + bu, 0.5f - bv),
                  ImVec2(0.5f + bu, 0.5f + bv), ImVec2(0.5f - bu, 0.5f + bv), Col(tint));
  return true;
}

void UiPainter::WarnOnce(const std::string& sprite) const {
  // Painting repeats every frame; insert reports a new name only the first time, which limits the
  // log to one line per sprite.
  if (warned_.insert(sprite).second)
    engine::Log::Warning("render: no picture for sprite \"" + sprite + "\", drawing a stand-in");
}

void UiPainter::PaintText(ImDrawList& dl, const engine::UIDrawItem& it, double time) const {
  // Empty text is still laid out when it has a caret, so an empty input field shows its cursor. A
  // negative caret means there is none.
  if (!fonts_ || (it.text.empty() && it.caret < 0)) return;
  float size = std::max(1.0f, it.fontPixels);
  ImFont* font = fonts_->Pick(size, it.bold);
  glm::vec2 tl = it.corners[0];
  float w = std::abs(it.size.x), h = std::abs(it.size.y);
  const char* begin = it.text.c_str();
  const char* end = begin + it.text.size();
  // Break into lines (at newlines, and at words when wrapping), remembering where each starts.
  struct Line {
    const char* b;
    const char* e;
    float width;
  };
  std::vector<Line> lines;
  // The word wrap call takes a scale relative to the baked font size, whereas the measuring and
  // drawing calls take the size in pixels.
  float scale = size / font->FontSize;
  for (const char* p = begin;;) {
    const char* nl = std::find(p, end, '\n');
    const char* q = p;
    // The body runs at least once per paragraph, so a blank line still gets an entry, takes up
    // height and can hold the caret.
    do {
      const char* stop = nl;
      if (it.wrap && w > 0) {
        stop = font->CalcWordWrapPositionA(scale, q, nl, w);
        if (stop == q && q < nl) stop = q + 1;  // one glyph wider than the box still shows
      }
      float lw = font->CalcTextSizeA(size, FLT_MAX, 0, q, stop).x;
      lines.push_back({q, stop, lw});
      // Spaces at a wrap belong to neither line, so the next one begins at a word.
      q = stop;
      while (q < nl && *q == ' ') ++q;
    } while (q < nl);
    // Text that ends in a newline goes round once more and gets an empty last line.
    if (nl == end) break;
    p = nl + 1;
  }
  float lineH = size * 1.15f;
  float blockH = lineH * lines.size();
  int a = static_cast<int>(it.alignment);
  // The alignment counts row by row through a three by three grid: 5 means column 2 and row 1,
  // right and middle.
  int col = a % 3, row = a / 3;
  // Text taller than its box gives a negative offset when centred and sticks out equally on both
  // sides: three lines of 23 in a box of 40 start 14.5 above it.
  float y = tl.y + (row == 0 ? 0.0f : row == 1 ? (h - blockH) * 0.5f : h - blockH);
  if (it.truncate) dl.PushClipRect(V(tl), ImVec2(tl.x + w, tl.y + h), true);
  ImU32 c = Col(it.color);
  // The ring takes the label's own fading, so a fading flash fades whole. Dark words (a caption on
  // a bright button) need none.
  float luminance = 0.2126f * it.color.r + 0.7152f * it.color.g + 0.0722f * it.color.b;
  glm::vec4 ringColour = luminance > 0.5f ? it.outline * glm::vec4(1, 1, 1, it.color.a) : glm::vec4(0.0f);
  ImU32 ring = Col(ringColour);
  // Whole pixels and at least one: size 14 gives 0.84 and becomes 1, size 40 gives 2.4 and becomes
  // 2.
  float ringWidth = std::max(1.0f, std::round(size * 0.06f));
  for (const Line& l : lines) {
    float x = tl.x + (col == 0 ? 0.0f : col == 1 ? (w - l.width) * 0.5f : w - l.width);
    // Whole pixel positions keep the glyphs sharp; the extra line height is split evenly above and
    // below.
    ImVec2 at(std::floor(x), std::floor(y + (lineH - size) * 0.5f));
    if (ringColour.a > 0)
      for (int d = 0; d < 8; ++d) {
        // Steps of an eighth of a turn put eight shifted copies around the glyphs. They are drawn
        // before the text itself, which then covers their middle.
        float a = d * 0.785398f;
        dl.AddText(font, size,
                   ImVec2(at.x + std::round(std::cos(a) * ringWidth), at.y + std::round(std::sin(a) * ringWidth)), ring,
                   l.b, l.e);
      }
    dl.AddText(font, size, at, c, l.b, l.e);
    // The caret sits in the line holding its byte (after the last one at the very end).
    if (it.caret >= 0 && std::fmod(time, 1.0) < 0.6) {
      // The caret is a byte offset, clamped so that one past the text lands at its end. It shows
      // for the first 0.6 of every second.
      const char* at = begin + std::min<size_t>(static_cast<size_t>(it.caret), it.text.size());
      // At the end of a line the caret stays there unless the next line starts at that very byte,
      // as in a long word broken in two; then it goes to the next line. In "ab\ncd" a caret of 2
      // stays behind "ab", since the second line starts at 3. The test for the last line comes
      // first, so the entry after it is not read.
      bool here = (at >= l.b && at < l.e) || (at == l.e && (&l == &lines.back() || l.e != (&l + 1)->b));
      if (here) {
        float cx = x + font->CalcTextSizeA(size, FLT_MAX, 0, l.b, at).x;
        dl.AddLine(ImVec2(cx + 1, y + lineH * 0.1f), ImVec2(cx + 1, y + lineH * 0.9f), c, std::max(1.5f, size * 0.07f));
      }
    }
    y += lineH;
  }
  if (it.truncate) dl.PopClipRect();
}

void UiPainter::PaintSlider(ImDrawList& dl, const engine::UIDrawItem& it) const {
  float t = std::clamp(it.normalizedValue, 0.0f, 1.0f);
  if (it.reversed) t = 1.0f - t;
  // Track across the middle, filled part in the tint, handle at the value.
  glm::vec2 a = it.vertical ? At(it, 0.5f, 1.0f) : At(it, 0.0f, 0.5f);
  // A vertical slider runs from the bottom, v = 1, to the top; reversing swaps the two ends.
  glm::vec2 b = it.vertical ? At(it, 0.5f, 0.0f) : At(it, 1.0f, 0.5f);
  if (it.reversed) std::swap(a, b);
  float thick = (it.vertical ? std::abs(it.size.x) : std::abs(it.size.y)) * 0.3f;
  // The swapped ends already carry the reversal, so the value is turned back here: 0.25 became
  // 0.75 above and is 0.25 again, a quarter of the way from the swapped start.
  glm::vec2 v = glm::mix(a, b, it.reversed ? 1.0f - t : t);
  // Painted in this order, the tinted part covers the track and the handle covers both.
  dl.AddLine(V(a), V(b), Col({0.2f, 0.2f, 0.22f, it.color.a * 0.8f}), thick);
  dl.AddLine(V(a), V(v), Col(it.color), thick);
  dl.AddCircleFilled(V(v), thick * 1.4f, Col({1, 1, 1, it.color.a}), 24);
  dl.AddCircle(V(v), thick * 1.4f, Col(it.color, 0.7f), 24, 2.0f);
}

void UiPainter::PaintColorPicker(ImDrawList& dl, const engine::UIDrawItem& it) const {
  float alpha = it.color.a;
  auto rgb = [&](float h, float s, float v) {
    float r, g, b;
    ImGui::ColorConvertHSVtoRGB(h, s, v, r, g, b);
    return Col({r, g, b, alpha});
  };
  glm::vec4 sv = it.svRect, hue = it.hueRect;
  if (sv.z > 0 && sv.w > 0) {
    ImVec2 mn(sv.x, sv.y), mx(sv.x + sv.z, sv.y + sv.w);
    ImU32 white = Col({1, 1, 1, alpha}), pure = rgb(it.hsv.x, 1, 1);
    ImU32 clear = Col({0, 0, 0, 0}), black = Col({0, 0, 0, alpha});
    // ImGui takes the colours clockwise from the top left. This layer runs from white to the pure
    // hue for saturation; the next adds black towards the bottom for value.
    dl.AddRectFilledMultiColor(mn, mx, white, pure, pure, white);
    dl.AddRectFilledMultiColor(mn, mx, clear, clear, black, black);
    // Saturation grows to the right and value upwards, so in a 200 by 100 square, saturation 0.25
    // at full value sits at (50, 0) from its corner.
    ImVec2 mark(sv.x + it.hsv.y * sv.z, sv.y + (1.0f - it.hsv.z) * sv.w);
    // A white ring inside a black one stands out on light and dark colours alike.
    dl.AddCircle(mark, 7, Col({1, 1, 1, alpha}), 16, 2.5f);
    dl.AddCircle(mark, 9, Col({0, 0, 0, alpha}), 16, 1.5f);
  }
  if (hue.z > 0 && hue.w > 0) {
    // The hue bar runs upwards from hue 0 at the bottom, as the picker reads pointer positions.
    for (int i = 0; i < 6; ++i) {
      // Within each sixth of the hue circle the RGB values change linearly, so six gradients
      // between pure colours reproduce the bar exactly.
      float h0 = i / 6.0f, h1 = (i + 1) / 6.0f;
      // The last segment ends at hue 1, which is wrapped to 0, the same red as at the bottom.
      ImU32 bottom = rgb(h0, 1, 1), top = rgb(std::fmod(h1, 1.0f), 1, 1);
      // A lower hue has a larger y, so h1 gives the top edge: on a bar 120 high the first segment
      // spans 100 to 120.
      ImVec2 mn(hue.x, hue.y + hue.w * (1.0f - h1)), mx(hue.x + hue.z, hue.y + hue.w * (1.0f - h0));
      dl.AddRectFilledMultiColor(mn, mx, top, top, bottom, bottom);
    }
    float y = hue.y + (1.0f - it.hsv.x) * hue.w;
    dl.AddRect(ImVec2(hue.x - 2, y - 3), ImVec2(hue.x + hue.z + 2, y + 3), Col({1, 1, 1, alpha}), 0, 0, 2.0f);
  }
}

}  // namespace render
