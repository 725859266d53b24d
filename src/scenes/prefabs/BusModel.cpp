#include "scenes/prefabs/BusModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "scenes/prefabs/BusMaterials.h"
#include "scenes/prefabs/MeshParts.h"
#include "scenes/prefabs/PersonFigure.h"

namespace scenes::prefabs {
namespace {

using engine::GameObject;
using glm::vec3;

// Slots of the trim renderer.
enum Trim { kTrim, kChrome, kPlate, kSignBoard, kLampLens, kTailLens, kIndicatorLens, kMirrorGlass, kTrimSlots };
// Slots of the cabin renderer.
enum Cabin { kCabin, kSeat, kDash, kCabinSlots };

// The measures every part of the body is laid out from.
struct Frame {
  explicit Frame(const BusDesign& s)
      : hw(s.width * 0.5f),
        zf(s.frontZ()),
        zr(s.rearZ()),
        H(s.height),
        yb(s.floorHeight),
        belt(s.beltHeight),
        bonnet(s.bonnetHeight),
        ws(s.windscreenZ()),
        rake(s.windscreenRake),
        r(s.roofRadius) {
    wt = ws - rake;
    roofBottom = H - r - 0.05f;
    tilt = glm::degrees(std::atan2(rake, H - r - bonnet));
    cushion = yb + 0.42f;
    driverX = hw * 0.5f;
    steeringZ = zAt(belt) - 0.42f;
    driverSeatZ = steeringZ - 0.42f;
  }
  // Where the windscreen line is at height y (it runs from the bonnet to the roof).
  float zAt(float y) const { return ws - rake * (y - bonnet) / (H - r - bonnet); }

  float hw, zf, zr, H, yb, belt, bonnet, ws, rake, r;
  float wt = 0, roofBottom = 0, tilt = 0, cushion = 0, driverX = 0, steeringZ = 0, driverSeatZ = 0;
};

GameObject& Child(const std::string& name, GameObject& parent, const vec3& at = vec3(0.0f)) {
  GameObject& go = GameObject::Create(name, &parent.transform());
  go.transform().SetLocalPosition(at);
  return go;
}

// A bus's geometry is the same for every copy of its template, so each part is merged once per
// design and shared: the showroom and every reload reuse it, and the renderer can batch copies.
engine::MeshPtr SharedMesh(int designId, const std::string& name, const MeshParts& parts) {
  static std::map<std::pair<int, std::string>, engine::MeshPtr> cache;
  auto key = std::make_pair(designId, name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache[key] = parts.Build(name);
}

engine::MeshRenderer& DrawShared(GameObject& go, const MeshParts& parts, std::vector<engine::MaterialPtr> materials,
                                 int designId, const std::string& meshName) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = SharedMesh(designId, meshName, parts);
  r.sharedMaterials = std::move(materials);
  return r;
}

// A glowing lamp face: its own object so the lamp logic can show, hide or scale it. Lamps of
// one size share their box.
GameObject& Glow(const std::string& name, GameObject& parent, const vec3& at, const vec3& size,
                 const engine::MaterialPtr& material) {
  static std::map<std::tuple<float, float, float>, engine::MeshPtr> boxes;
  auto key = std::make_tuple(size.x, size.y, size.z);
  auto it = boxes.find(key);
  if (it == boxes.end()) it = boxes.emplace(key, engine::MeshBuilder::Box(size)).first;
  GameObject& go = Child(name, parent, at);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = it->second;
  r.sharedMaterials = {material};
  return go;
}

// A round face looking along Z (round head lamps, beam flares).
void RoundZ(MeshParts& p, int slot, float radius, float thickness, const vec3& center) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), center) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), vec3(1, 0, 0));
  p.Add(slot, engine::MeshBuilder::Cylinder(radius, thickness, 14), m);
}

engine::TextMesh& Label(const std::string& name, GameObject& parent, const vec3& at, bool facingForward, float size,
                        const glm::vec4& color, const std::string& text) {
  GameObject& go = Child(name, parent, at);
  // Text reads from −Z; a label on the front turns round to face ahead.
  if (facingForward) go.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0)));
  auto& t = go.AddComponent<engine::TextMesh>();
  t.text = text;
  t.characterSize = size;
  t.fontSize = 10;
  t.color = color;
  t.bold = true;
  return t;
}

// Tyre and rim, with spokes so the turning shows; one mesh per size, shared by every bus.
engine::MeshPtr WheelMesh(float radius, float width) {
  static std::map<std::pair<float, float>, engine::MeshPtr> cache;
  auto key = std::make_pair(radius, width);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshParts p(2);
  p.Disc(0, radius, width, vec3(0.0f), 20);
  p.Disc(1, radius * 0.62f, width + 0.012f, vec3(0.0f), 16);
  p.Box(1, {width + 0.02f, radius * 0.1f, radius * 1.15f}, vec3(0.0f));
  p.Box(1, {width + 0.02f, radius * 1.15f, radius * 0.1f}, vec3(0.0f));
  engine::MeshPtr mesh = p.Build("Wheel");
  cache[key] = mesh;
  return mesh;
}

// Lays one bus out, part by part, collecting the static shapes into a few shared renderers.
class Builder {
 public:
  Builder(const BusDesign& design, GameObject& root)
      : s_(design), f_(design), root_(root), m_(BusMaterials::Make(design.paint)), trim_(kTrimSlots), cabin_(kCabinSlots) {}

  BusParts Run() {
    Body();
    Glass();
    Front();
    Rear();
    Sides();
    Mirrors();
    Wipers();
    Signs();
    Cabin();
    Lamps();
    Wheels();
    Points();
    Draw(Child("Trim", root_), trim_,
         {m_.trim, m_.chrome, m_.plate, m_.signBoard, m_.lampLens, m_.tailLens, m_.indicatorLens, m_.mirrorGlass});
    Draw(Child("Cabin", root_), cabin_, {m_.cabin, m_.seat, m_.dash});
    return out_;
  }

 private:
  bool bonneted() const { return s_.noseLength > 0.0f; }
  engine::MeshRenderer& Draw(GameObject& go, const MeshParts& parts, std::vector<engine::MaterialPtr> materials,
                             const std::string& meshName = "") {
    return DrawShared(go, parts, std::move(materials), s_.carId, meshName.empty() ? go.name() : meshName);
  }

  // The painted shell: the lower body up to the window line, pillars, roof, and the livery's
  // stripe and trim colour parts.
  void Body() {
    const Frame& f = f_;
    MeshParts p(3);
    std::vector<glm::vec2> lower;
    if (bonneted()) {
      lower = {{f.zr, f.yb}, {f.zf, f.yb}, {f.zf, f.bonnet - 0.14f}, {f.zf - 0.1f, f.bonnet - 0.02f},
               {f.zf - 0.25f, f.bonnet}, {f.ws, f.bonnet}, {f.zAt(f.belt), f.belt}, {f.zr, f.belt}};
    } else {
      lower = {{f.zr, f.yb}, {f.zf, f.yb}, {f.zf, f.bonnet}, {f.zAt(f.belt), f.belt}, {f.zr, f.belt}};
    }
    p.Profile(BusMaterials::kPaint1, lower, f.hw);

    const float rb = f.roofBottom;
    std::vector<glm::vec2> roof = {{f.zr, rb},
                                   {f.zAt(rb), rb},
                                   {f.wt, f.H - f.r},
                                   {f.wt - 0.4f * f.r, f.H - 0.15f * f.r},
                                   {f.wt - f.r, f.H},
                                   {f.zr + f.r, f.H},
                                   {f.zr + 0.3f * f.r, f.H - 0.3f * f.r},
                                   {f.zr, f.H - f.r}};
    p.Profile(BusMaterials::kPaint1, roof, f.hw);

    // Pillars: along the windscreen, at the rear corners and between the side windows.
    const float aLen = (f.H - f.r - f.belt) / std::cos(glm::radians(f.tilt));
    const float aMid = (f.belt + f.H - f.r) * 0.5f;
    const float pillarH = rb - f.belt + 0.02f;
    for (float side : {-1.0f, 1.0f}) {
      p.TiltedBox(BusMaterials::kPaint1, {0.07f, aLen, 0.07f}, {side * (f.hw - 0.035f), aMid, f.zAt(aMid)}, -f.tilt);
      p.Box(BusMaterials::kPaint1, {0.09f, pillarH, 0.09f}, {side * (f.hw - 0.045f), (f.belt + rb) * 0.5f, f.zr + 0.045f});
      int gaps = s_.style == BusDesign::Style::Angkot ? 2 : s_.style == BusDesign::Style::Coach ? 5 : 3;
      float z0 = f.zr + 0.09f, z1 = f.zAt(f.belt) - 0.05f;
      for (int i = 1; i < gaps; ++i) {
        float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(gaps);
        p.Box(BusMaterials::kPaint1, {0.05f, pillarH, 0.08f}, {side * (f.hw - 0.01f), (f.belt + rb) * 0.5f, z});
      }
    }

    // Livery colour 2: a band along the sides and across the back.
    const float bandHi = std::min(f.belt - 0.1f, f.bonnet - 0.04f), bandLo = bandHi - 0.14f;
    const float bandMid = (bandHi + bandLo) * 0.5f;
    for (float side : {-1.0f, 1.0f})
      p.Box(BusMaterials::kPaint2, {0.01f, bandHi - bandLo, f.zf - f.zr - 0.1f},
            {side * (f.hw + 0.005f), bandMid, (f.zf + f.zr) * 0.5f - 0.02f});
    p.Box(BusMaterials::kPaint2, {s_.width - 0.02f, bandHi - bandLo, 0.01f}, {0, bandMid, f.zr - 0.005f});
    if (s_.style == BusDesign::Style::Coach) {
      // The coach carries a second band under its roof line.
      for (float side : {-1.0f, 1.0f})
        p.Box(BusMaterials::kPaint2, {0.012f, 0.07f, f.zf - f.zr - 0.4f}, {side * (f.hw + 0.006f), rb - 0.02f, -0.1f});
    }

    // Livery colour 3: the skirt, and the roof (a raised one on the high-roof van).
    for (float side : {-1.0f, 1.0f})
      p.Box(BusMaterials::kPaint3, {0.008f, 0.14f, f.zf - f.zr - 0.1f}, {side * (f.hw + 0.004f), f.yb + 0.07f, (f.zf + f.zr) * 0.5f});
    if (s_.raisedRoof > 0.0f) {
      const float z0 = f.wt - f.r - 0.1f, rr = s_.raisedRoof;
      std::vector<glm::vec2> raised = {{f.zr + 0.15f, f.H - 0.01f}, {z0, f.H - 0.01f},      {z0 - 0.45f, f.H + rr - 0.05f},
                                       {z0 - 0.6f, f.H + rr},      {f.zr + 0.35f, f.H + rr}, {f.zr + 0.15f, f.H + rr - 0.2f}};
      p.Profile(BusMaterials::kPaint3, raised, f.hw - 0.06f);
    } else {
      float z0 = f.zr + f.r, z1 = f.wt - f.r;
      p.Box(BusMaterials::kPaint3, {s_.width - 0.26f, 0.03f, z1 - z0}, {0, f.H + 0.015f, (z0 + z1) * 0.5f});
    }
    out_.body = &Draw(Child("Body", root_), p, {m_.paint1, m_.paint2, m_.paint3});
  }

  // Side windows, windscreen and rear window, and the two window dressings.
  void Glass() {
    const Frame& f = f_;
    const float rb = f.roofBottom;
    MeshParts g;
    std::vector<glm::vec2> side = {{f.zr + 0.05f, f.belt}, {f.zAt(f.belt) - 0.03f, f.belt}, {f.zAt(rb) - 0.03f, rb}, {f.zr + 0.05f, rb}};
    g.Profile(0, side, 0.008f, -(f.hw - 0.012f));
    g.Profile(0, side, 0.008f, f.hw - 0.012f);
    const float top = f.H - f.r - 0.01f;
    const float len = (top - f.belt) / std::cos(glm::radians(f.tilt));
    const float mid = (f.belt + top) * 0.5f;
    g.TiltedBox(0, {s_.width - 0.1f, len, 0.02f}, {0, mid, f.zAt(mid) + 0.005f}, -f.tilt);
    g.Box(0, {s_.width - 0.14f, rb - f.belt - 0.04f, 0.02f}, {0, (f.belt + rb) * 0.5f, f.zr + 0.01f});
    Draw(Child("Glass", root_), g, {m_.glass});

    GameObject& windows = Child("Windows", root_);
    // A tinted sun strip over the windscreen with painted liveries; stickers with a custom one.
    const float stripY = top - 0.08f;
    MeshParts plain;
    plain.TiltedBox(0, {s_.width - 0.12f, 0.14f, 0.006f}, {0, stripY, f.zAt(stripY) + 0.02f}, -f.tilt);
    GameObject& standard = Child("WindowPlain", windows);
    Draw(standard, plain, {m_.sunStrip});
    MeshParts sticker;
    sticker.TiltedBox(0, {s_.width - 0.12f, 0.16f, 0.006f}, {0, stripY, f.zAt(stripY) + 0.02f}, -f.tilt);
    for (float sideX : {-1.0f, 1.0f})
      sticker.Box(0, {0.006f, 0.12f, (f.zAt(rb) - f.zr) * 0.85f}, {sideX * (f.hw + 0.004f), rb - 0.09f, (f.zAt(rb) + f.zr) * 0.5f});
    sticker.Box(0, {s_.width * 0.7f, 0.12f, 0.006f}, {0, rb - 0.09f, f.zr - 0.004f});
    GameObject& custom = Child("WindowSticker", windows);
    Draw(custom, sticker, {m_.sticker});
    custom.SetActive(false);
    out_.standardWindow = &standard;
    out_.customWindow = &custom;
  }

  float grilleLo() const { return f_.yb + 0.28f; }
  float grilleHi() const { return std::max(f_.bonnet - 0.1f, grilleLo() + 0.15f); }
  float lampY() const { return (grilleLo() + grilleHi()) * 0.5f; }
  float headLampX() const { return f_.hw - 0.2f; }
  bool roundLamps() const { return s_.style == BusDesign::Style::Angkot || s_.style == BusDesign::Style::Long; }

  void Front() {
    const Frame& f = f_;
    trim_.Box(kTrim, {s_.width + 0.04f, 0.17f, 0.12f}, {0, f.yb + 0.02f, f.zf + 0.03f});
    trim_.Box(kTrim, {s_.width * 0.46f, grilleHi() - grilleLo(), 0.03f}, {0, lampY(), f.zf + 0.012f});
    for (int i = 0; i < 3; ++i)
      trim_.Box(kChrome, {s_.width * 0.44f, 0.012f, 0.035f},
                {0, grilleLo() + (grilleHi() - grilleLo()) * (0.25f + 0.25f * static_cast<float>(i)), f.zf + 0.015f});
    for (float side : {-1.0f, 1.0f}) {
      if (roundLamps())
        RoundZ(trim_, kLampLens, 0.085f, 0.03f, {side * headLampX(), lampY(), f.zf + 0.012f});
      else
        trim_.Box(kLampLens, {0.26f, 0.14f, 0.03f}, {side * headLampX(), lampY(), f.zf + 0.012f});
      trim_.Box(kIndicatorLens, {0.08f, 0.09f, 0.03f}, {side * (f.hw - 0.05f), lampY(), f.zf + 0.012f});
    }
    trim_.Box(kPlate, {0.52f, 0.12f, 0.03f}, {0, f.yb + 0.17f, f.zf + 0.095f});
    out_.plates.push_back(&Label("PlateFront", root_, {0, f.yb + 0.17f, f.zf + 0.115f}, true, 0.075f,
                                 {0.05f, 0.05f, 0.05f, 1}, "B 0000 MB"));
  }

  void Rear() {
    const Frame& f = f_;
    trim_.Box(kTrim, {s_.width + 0.04f, 0.17f, 0.12f}, {0, f.yb + 0.02f, f.zr - 0.03f});
    trim_.Box(kPlate, {0.52f, 0.12f, 0.03f}, {0, f.yb + 0.22f, f.zr - 0.015f});
    out_.plates.push_back(&Label("PlateRear", root_, {0, f.yb + 0.22f, f.zr - 0.035f}, false, 0.075f,
                                 {0.05f, 0.05f, 0.05f, 1}, "B 0000 MB"));
    for (float side : {-1.0f, 1.0f}) {
      float x = side * (f.hw - 0.08f);
      trim_.Box(kIndicatorLens, {0.12f, 0.11f, 0.03f}, {x, f.yb + 0.62f, f.zr - 0.012f});
      trim_.Box(kTailLens, {0.12f, 0.14f, 0.03f}, {x, f.yb + 0.49f, f.zr - 0.012f});
      trim_.Box(kLampLens, {0.12f, 0.08f, 0.03f}, {x, f.yb + 0.38f, f.zr - 0.012f});
    }
    trim_.Box(kTrim, {0.32f, 0.05f, 0.02f}, {0, f.roofBottom - 0.05f, f.zr - 0.012f});
  }

  void Sides() {
    const Frame& f = f_;
    // Wheel arches.
    for (float wz : {s_.wheelZFront(), s_.wheelZRear()})
      for (float side : {-1.0f, 1.0f}) {
        float top = 2.0f * s_.wheelRadius + 0.08f;
        trim_.Box(kTrim, {0.014f, top - f.yb, 2.0f * s_.wheelRadius + 0.24f}, {side * (f.hw + 0.007f), (f.yb + top) * 0.5f, wz});
      }
    // The passenger door on the left, outlined, with its handle.
    const float dw = s_.style == BusDesign::Style::Coach ? 0.9f : 0.85f;
    const float x = -(f.hw + 0.007f), dz = s_.doorZ();
    const float lo = f.yb + 0.04f, hi = f.roofBottom - 0.02f;
    trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {x, (lo + hi) * 0.5f, dz - dw * 0.5f});
    trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {x, (lo + hi) * 0.5f, dz + dw * 0.5f});
    trim_.Box(kTrim, {0.012f, 0.025f, dw}, {x, lo, dz});
    trim_.Box(kTrim, {0.012f, 0.025f, dw}, {x, hi, dz});
    trim_.Box(kChrome, {0.02f, 0.03f, 0.12f}, {x - 0.006f, f.belt - 0.14f, dz + dw * 0.5f - 0.12f});
    // The driver's door on the right.
    const float ddz = f.driverSeatZ + 0.15f, ddw = 0.8f;
    if (s_.style != BusDesign::Style::Coach) {
      trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {-x, (lo + hi) * 0.5f, ddz - ddw * 0.5f});
      trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {-x, (lo + hi) * 0.5f, ddz + ddw * 0.5f});
      trim_.Box(kChrome, {0.02f, 0.03f, 0.12f}, {-x + 0.006f, f.belt - 0.14f, ddz - ddw * 0.5f + 0.12f});
    }
  }

  void Mirrors() {
    const Frame& f = f_;
    for (float side : {-1.0f, 1.0f}) {
      vec3 at;
      if (s_.style == BusDesign::Style::Coach) {
        // Mirrors on long arms reaching forward from the roof line, as coaches have them.
        at = {side * (f.hw + 0.12f), f.H - 0.75f, f.zf + 0.22f};
        trim_.Box(kTrim, {0.03f, 0.03f, 0.34f}, {side * (f.hw + 0.05f), f.H - 0.45f, f.zf + 0.06f});
        trim_.Box(kTrim, {0.03f, 0.3f, 0.03f}, {side * (f.hw + 0.1f), f.H - 0.6f, f.zf + 0.22f});
      } else {
        float y = f.belt + 0.12f;
        at = {side * (f.hw + 0.19f), y + 0.02f, f.zAt(y) - 0.05f};
        trim_.Box(kTrim, {0.16f, 0.03f, 0.03f}, {side * (f.hw + 0.08f), y, f.zAt(y) - 0.05f});
      }
      trim_.Box(kTrim, {0.08f, 0.18f, 0.09f}, at);
      trim_.Box(kMirrorGlass, {0.065f, 0.15f, 0.01f}, at + vec3(0, 0, -0.05f));
      GameObject& view = Glow(side < 0 ? "SpionL" : "SpionR", root_, at + vec3(0, 0, -0.058f), {0.06f, 0.14f, 0.006f}, m_.mirrorView);
      // Shown only while the driver is out of the seat.
      view.SetActive(false);
      out_.mirrorViews.push_back(&view);
    }
  }

  void Wipers() {
    const Frame& f = f_;
    const float y = f.belt + 0.03f;
    const float len = s_.width * 0.5f - 0.22f;
    // The arm turns about its own up axis, so that axis points out of the windscreen; the arm
    // rests along the bottom of the glass, pointing right.
    glm::quat lay = glm::angleAxis(glm::radians(90.0f - f.tilt), vec3(1, 0, 0));
    for (int i = 0; i < 2; ++i) {
      float x = i == 0 ? -f.hw + 0.14f : 0.04f;
      GameObject& pivot = Child(i == 0 ? "WiperL" : "WiperR", root_, {x, y, f.zAt(y) + 0.015f});
      pivot.transform().SetLocalRotation(lay);
      MeshParts p;
      p.Box(0, {len, 0.012f, 0.018f}, {len * 0.5f, 0.012f, 0});
      p.Box(0, {len * 0.85f, 0.02f, 0.028f}, {len * 0.55f, 0.024f, 0});
      Draw(Child("Arm", pivot), p, {m_.trim});
      (i == 0 ? out_.wiperLeft : out_.wiperRight) = &pivot;
    }
  }

  // Route signs: a board on the roof (bonneted buses), inside the top of the windscreen (the
  // high-roof van) or a lit panel under the roof (the coach); a small one at the back.
  void Signs() {
    const Frame& f = f_;
    vec3 at;
    glm::vec4 ink{1.0f, 1.0f, 1.0f, 1.0f};
    float boardW = s_.width * 0.62f;
    if (s_.style == BusDesign::Style::Coach || s_.style == BusDesign::Style::HighRoof) {
      float y = f.H - f.r - 0.14f;
      at = {0, y, f.zAt(y) + 0.04f};
      ink = {1.0f, 0.72f, 0.12f, 1.0f};
      boardW = s_.width * 0.66f;
    } else {
      at = {0, f.H + 0.14f, f.wt - f.r - 0.05f};
      trim_.Box(kTrim, {0.04f, 0.06f, 0.04f}, {-boardW * 0.4f, f.H + 0.03f, at.z});
      trim_.Box(kTrim, {0.04f, 0.06f, 0.04f}, {boardW * 0.4f, f.H + 0.03f, at.z});
    }
    trim_.Box(kSignBoard, {boardW, 0.2f, 0.04f}, at);
    float front = at.z + 0.025f;
    out_.routeFrom.push_back(&Label("RouteFrom", root_, {0, at.y + 0.045f, front}, true, 0.065f, ink, "KOTA"));
    out_.routeTo.push_back(&Label("RouteTo", root_, {0, at.y - 0.045f, front}, true, 0.065f, ink, "PASAR"));

    vec3 back{0, f.roofBottom - 0.16f, f.zr - 0.025f};
    trim_.Box(kSignBoard, {s_.width * 0.5f, 0.17f, 0.02f}, back);
    out_.routeFrom.push_back(&Label("RouteFromRear", root_, {0, back.y + 0.04f, back.z - 0.015f}, false, 0.055f, ink, "KOTA"));
    out_.routeTo.push_back(&Label("RouteToRear", root_, {0, back.y - 0.04f, back.z - 0.015f}, false, 0.055f, ink, "PASAR"));
  }

  void Seat(float x, float z, float yawDegrees) {
    glm::quat q = glm::angleAxis(glm::radians(yawDegrees), vec3(0, 1, 0));
    vec3 c(x, f_.cushion - 0.05f, z);
    glm::mat4 at = glm::translate(glm::mat4(1.0f), c) * glm::mat4_cast(q);
    cabin_.Add(kSeat, engine::MeshBuilder::Box({0.42f, 0.1f, 0.42f}), at);
    cabin_.Add(kSeat, engine::MeshBuilder::Box({0.42f, 0.58f, 0.07f}, {0, 0.33f, -0.22f}), at);
  }

  void Cabin() {
    const Frame& f = f_;
    // A floor panel over the lower body, seen through the windows.
    float front = f.zAt(f.belt) - 0.05f;
    cabin_.Box(kCabin, {s_.width - 0.1f, 0.01f, front - f.zr - 0.1f}, {0, f.belt + 0.005f, (front + f.zr) * 0.5f + 0.05f});
    cabin_.Box(kDash, {s_.width - 0.12f, 0.22f, 0.35f}, {0, f.belt - 0.02f, f.zAt(f.belt) - 0.2f});
    glm::mat4 wheel = glm::translate(glm::mat4(1.0f), {f.driverX, f.belt + 0.1f, f.steeringZ}) *
                      glm::rotate(glm::mat4(1.0f), glm::radians(-60.0f), vec3(1, 0, 0));
    cabin_.Add(kDash, engine::MeshBuilder::Cylinder(0.17f, 0.03f, 16), wheel);
    Seat(f.driverX, f.driverSeatZ, 0);

    GameObject& speedo = Child("Speedo", root_, {f.driverX, f.belt + 0.095f, f.steeringZ + 0.16f});
    speedo.transform().SetLocalRotation(glm::angleAxis(glm::radians(-30.0f), vec3(1, 0, 0)));
    MeshParts sp;
    sp.Add(0, engine::MeshBuilder::Cylinder(0.06f, 0.012f, 16));
    out_.speedo = &Draw(speedo, sp, {m_.speedo});

    out_.seats = &Child("Seats", root_);
    const float seatY = f.cushion - PersonFigure::HipHeight(1.65f);
    if (s_.style == BusDesign::Style::Angkot) {
      // Two benches facing each other along the sides, as in a city angkot.
      float z0 = f.zr + 0.35f, z1 = std::min(f.driverSeatZ - 0.45f, s_.doorZ() - 0.45f);
      float x = f.hw - 0.3f;
      for (float side : {-1.0f, 1.0f}) {
        cabin_.Box(kSeat, {0.42f, 0.1f, z1 - z0 + 0.5f}, {side * (f.hw - 0.27f), f.cushion - 0.05f, (z0 + z1) * 0.5f});
        cabin_.Box(kSeat, {0.07f, 0.55f, z1 - z0 + 0.5f}, {side * (f.hw - 0.06f), f.cushion + 0.3f, (z0 + z1) * 0.5f});
      }
      int n = s_.seatRows;
      for (int i = 0; i < n; ++i) {
        float z = n > 1 ? z1 - (z1 - z0) * static_cast<float>(i) / static_cast<float>(n - 1) : z1;
        for (float side : {-1.0f, 1.0f}) {
          GameObject& seat = Child("Seat" + std::to_string(out_.seats->transform().childCount()), *out_.seats, {side * x, seatY, z});
          seat.transform().SetLocalRotation(glm::angleAxis(glm::radians(side < 0 ? 90.0f : -90.0f), vec3(0, 1, 0)));
        }
      }
    } else {
      const float pitch = 0.78f;
      int per = std::max(1, s_.seatsPerRow);
      for (int row = 0; row < s_.seatRows; ++row) {
        float z = f.driverSeatZ - 0.85f - pitch * static_cast<float>(row);
        if (z < f.zr + 0.35f) break;
        for (int k = 0; k < per; ++k) {
          float x = per == 1 ? 0.0f : -(f.hw - 0.3f) + 2.0f * (f.hw - 0.3f) * static_cast<float>(k) / static_cast<float>(per - 1);
          Seat(x, z, 0);
          Child("Seat" + std::to_string(out_.seats->transform().childCount()), *out_.seats, {x, seatY, z});
        }
      }
    }
  }

  void Lamps() {
    const Frame& f = f_;
    GameObject& lamps = Child("Lamps", root_);
    const float hx = headLampX(), ly = lampY();
    for (float side : {-1.0f, 1.0f}) {
      GameObject& lamp = Child(side < 0 ? "HeadLampL" : "HeadLampR", lamps, {side * hx, ly, f.zf + 0.06f});
      auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
      light.color = {1.0f, 0.95f, 0.84f};
      light.intensity = 0;
      light.range = 40;
      light.spotAngle = 60;
      (side < 0 ? out_.lampLeft : out_.lampRight) = &light;
    }

    // Shown with either beam: the lit lamp faces and the tail lamps.
    GameObject& on = Child("LampsOn", lamps);
    for (float side : {-1.0f, 1.0f}) {
      if (roundLamps()) {
        GameObject& g = Child(side < 0 ? "HeadGlowL" : "HeadGlowR", on, {side * hx, ly, f.zf + 0.03f});
        MeshParts p;
        RoundZ(p, 0, 0.08f, 0.012f, vec3(0.0f));
        Draw(g, p, {m_.headGlow});
      } else {
        Glow(side < 0 ? "HeadGlowL" : "HeadGlowR", on, {side * hx, ly, f.zf + 0.03f}, {0.25f, 0.13f, 0.012f}, m_.headGlow);
      }
      Glow(side < 0 ? "TailGlowL" : "TailGlowR", on, {side * (f.hw - 0.08f), f.yb + 0.49f, f.zr - 0.03f}, {0.125f, 0.135f, 0.012f},
           m_.tailGlow);
    }
    auto flare = [&](const char* name, float radius) -> GameObject& {
      GameObject& g = Child(name, lamps);
      MeshParts p;
      for (float side : {-1.0f, 1.0f}) RoundZ(p, 0, radius, 0.01f, {side * hx, ly, f.zf + 0.05f});
      Draw(g, p, {m_.beamFlare});
      return g;
    };
    GameObject& low = flare("LowBeam", 0.15f);
    GameObject& high = flare("HighBeam", 0.26f);
    out_.beams = {&on, &low, &high};
    for (GameObject* b : out_.beams) b->SetActive(false);

    GameObject& cabin = Child("CabinLight", lamps, {0, f.roofBottom - 0.04f, (f.zAt(f.belt) + f.zr) * 0.5f});
    auto& cl = cabin.AddComponent<engine::Light>(engine::LightType::Point);
    cl.color = {1.0f, 0.9f, 0.7f};
    cl.intensity = 3;
    cl.range = 4;
    Glow("CabinLamp", cabin, vec3(0.0f), {0.3f, 0.02f, 0.08f}, m_.headGlow);
    cabin.SetActive(false);
    out_.cabinLight = &cabin;

    // Brake and reversing lamps: groups at the origin scaled to nothing while dark.
    GameObject& brake = Child("BrakeLamps", lamps);
    GameObject& reverse = Child("ReverseLamps", lamps);
    for (float side : {-1.0f, 1.0f}) {
      float x = side * (f.hw - 0.08f);
      Glow(side < 0 ? "BrakeGlowL" : "BrakeGlowR", brake, {x, f.yb + 0.49f, f.zr - 0.036f}, {0.125f, 0.135f, 0.012f}, m_.brakeGlow);
      Glow(side < 0 ? "ReverseGlowL" : "ReverseGlowR", reverse, {x, f.yb + 0.38f, f.zr - 0.032f}, {0.125f, 0.085f, 0.012f},
           m_.reverseGlow);
    }
    Glow("BrakeGlowHigh", brake, {0, f.roofBottom - 0.05f, f.zr - 0.026f}, {0.3f, 0.045f, 0.012f}, m_.brakeGlow);
    brake.transform().SetLocalScale(vec3(0.0f));
    reverse.transform().SetLocalScale(vec3(0.0f));
    out_.brakeLamps = &brake;
    out_.reverseLamps = &reverse;

    // Indicators: front, side repeater and rear on each side, dark until they blink.
    float repeaterZ = bonneted() ? f.zf - 0.35f : f.zf - 0.6f;
    for (float side : {-1.0f, 1.0f}) {
      const char* s = side < 0 ? "L" : "R";
      auto& list = side < 0 ? out_.indicatorsLeft : out_.indicatorsRight;
      list.push_back(&Glow(std::string("IndicatorFront") + s, lamps, {side * (f.hw - 0.05f), ly, f.zf + 0.032f},
                           {0.085f, 0.095f, 0.012f}, m_.indicatorGlow));
      trim_.Box(kIndicatorLens, {0.01f, 0.045f, 0.095f}, {side * (f.hw + 0.01f), f.bonnet - 0.2f, repeaterZ});
      list.push_back(&Glow(std::string("IndicatorSide") + s, lamps, {side * (f.hw + 0.018f), f.bonnet - 0.2f, repeaterZ},
                           {0.01f, 0.05f, 0.1f}, m_.indicatorGlow));
      list.push_back(&Glow(std::string("IndicatorRear") + s, lamps, {side * (f.hw - 0.08f), f.yb + 0.62f, f.zr - 0.032f},
                           {0.125f, 0.115f, 0.012f}, m_.indicatorGlow));
    }
    for (auto* l : out_.indicatorsLeft) l->transform().SetLocalScale(vec3(0.0f));
    for (auto* l : out_.indicatorsRight) l->transform().SetLocalScale(vec3(0.0f));
  }

  void Wheels() {
    const float width = s_.style == BusDesign::Style::Coach ? 0.26f : 0.21f;
    engine::MeshPtr mesh = WheelMesh(s_.wheelRadius, width);
    const struct {
      const char* name;
      float side;
      bool front;
    } wheels[] = {{"FL", -1, true}, {"FR", 1, true}, {"RL", -1, false}, {"RR", 1, false}};
    for (const auto& w : wheels) {
      vec3 at(w.side * s_.track * 0.5f, s_.wheelRadius, w.front ? s_.wheelZFront() : s_.wheelZRear());
      BusParts::Wheel part;
      part.front = w.front;
      part.anchor = &Child(std::string("Wheel") + w.name, root_, at);
      part.model = &Child("Model", *part.anchor);
      auto& r = part.model->AddComponent<engine::MeshRenderer>();
      r.mesh = mesh;
      r.sharedMaterials = {m_.tyre, m_.rim};
      // Hub cap outside and calliper inside: they ride with the wheel but do not spin.
      part.calliper = &Child(std::string("Hub") + w.name, root_, at);
      MeshParts hub(2);
      hub.Disc(0, s_.wheelRadius * 0.28f, 0.02f, {w.side * (width * 0.5f + 0.012f), 0, 0}, 12);
      hub.Box(1, {0.05f, s_.wheelRadius * 0.45f, s_.wheelRadius * 0.3f},
              {-w.side * (width * 0.5f - 0.02f), s_.wheelRadius * 0.32f, -s_.wheelRadius * 0.3f});
      // Front and rear hubs of a side are alike, so they share one mesh.
      Draw(*part.calliper, hub, {m_.chrome, m_.calliper}, w.side < 0 ? "HubLeft" : "HubRight");
      out_.wheels.push_back(part);
    }
  }

  // Door, driver and camera points.
  void Points() {
    const Frame& f = f_;
    // People board on the left (the kerb side); the door point faces into the vehicle so those
    // getting off face away from it.
    out_.door = &Child("Door", root_, {-(f.hw + 0.45f), 0.02f, s_.doorZ()});
    out_.door->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
    out_.doorDriver = &Child("DoorDriver", root_, {f.hw + 0.5f, 0.02f, f.driverSeatZ});
    out_.doorDriver->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
    out_.driverSeat = &Child("DriverSeat", root_, {f.driverX, f.cushion - PersonFigure::HipHeight(1.7f), f.driverSeatZ + 0.05f});
    out_.driverEye = &Child("DriverCamera", root_, {f.driverX, f.cushion + 0.76f, f.driverSeatZ + 0.02f});
  }

  const BusDesign& s_;
  Frame f_;
  GameObject& root_;
  BusMaterials m_;
  MeshParts trim_;
  MeshParts cabin_;
  BusParts out_;
};

}  // namespace

BusParts BusModel::Build(const BusDesign& design, engine::GameObject& root) { return Builder(design, root).Run(); }

}  // namespace scenes::prefabs
