/*
 * Adds the outer equipment of a bus to a body whose measurements are already known. Fixed pieces
 * go as boxes and discs into the shared trim_ mesh, while whatever must later move, light up or
 * change its text becomes a separate object with its pointer stored in out_. Positions come from
 * the frame f_ and the design s_, and small helpers fix the lamp positions so that lens, glow and
 * light stay aligned. Glows and lettering sit a few millimetres proud of the piece behind them, so
 * depths in one method depend on depths in another. Lights and glows are left dark.
 */
#include "scenes/prefabs/BusFittings.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "scenes/prefabs/PersonFigure.h"

namespace scenes::prefabs {

using engine::GameObject;
using glm::vec3;

// Meant to run once per bus: the steps append to trim_ and to the lists in out_, so a second call
// would double the plates, signs, indicators and wheels. No step reads what another has stored;
// they agree through the frame and the lamp helpers.
void BusFittings::Build() {
  Front();
  Rear();
  Sides();
  Mirrors();
  Wipers();
  Signs();
  Lamps();
  Wheels();
}

// The grille's lower edge, from which the heights of the head lamps and front indicators follow as
// well.
float BusFittings::grilleLo() const { return f_.yb + 0.28f; }
// Keeps the grille at least 0.15 high when the bonnet is low. With yb 0.3 the lower edge is 0.58;
// a bonnet of 0.6 would give 0.5, below that edge, so 0.73 is used instead.
float BusFittings::grilleHi() const { return std::max(f_.bonnet - 0.1f, grilleLo() + 0.15f); }
// Middle of the grille, so lamps move with it: edges at 0.58 and 0.73 put them at 0.655.
float BusFittings::lampY() const { return (grilleLo() + grilleHi()) * 0.5f; }
// Shared by the lens, its glow, the flares and the spot light; changing it moves them all
// together.
float BusFittings::headLampX() const { return f_.hw - 0.2f; }
// Front() picks the lens shape by this and Lamps() the glow shape, so a round lens gets a round
// glow.
bool BusFittings::roundLamps() const {
  return s_.style == BusDesign::Style::Angkot || s_.style == BusDesign::Style::Long;
}

void BusFittings::Front() {
  const BusFrame& f = f_;
  trim_.Box(kTrim, {s_.width + 0.04f, 0.17f, 0.12f}, {0, f.yb + 0.02f, f.zf + 0.03f});
  trim_.Box(kTrim, {s_.width * 0.46f, grilleHi() - grilleLo(), 0.03f}, {0, lampY(), f.zf + 0.012f});
  // The bars sit at 25, 50 and 75 percent of the grille height and stand about 5 mm in front of
  // it.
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
  // The bumper's front face is at zf + 0.09, so the plate, reaching from 0.08 to 0.11, is sunk
  // slightly into it and still shows. The text at 0.115 floats 5 mm ahead, which keeps it from
  // flickering against the plate.
  trim_.Box(kPlate, {0.52f, 0.12f, 0.03f}, {0, f.yb + 0.17f, f.zf + 0.095f});
  out_.plates.push_back(&Label("PlateFront", root_, {0, f.yb + 0.17f, f.zf + 0.115f}, true, 0.075f,
                               {0.05f, 0.05f, 0.05f, 1}, "B 0000 MB"));
}

void BusFittings::Rear() {
  const BusFrame& f = f_;
  trim_.Box(kTrim, {s_.width + 0.04f, 0.17f, 0.12f}, {0, f.yb + 0.02f, f.zr - 0.03f});
  trim_.Box(kPlate, {0.52f, 0.12f, 0.03f}, {0, f.yb + 0.22f, f.zr - 0.015f});
  // The rear plate follows the front one in out_.plates. Here z decreases outwards, so the text is
  // 5 mm behind the plate's rear face at zr - 0.03.
  out_.plates.push_back(&Label("PlateRear", root_, {0, f.yb + 0.22f, f.zr - 0.035f}, false, 0.075f,
                               {0.05f, 0.05f, 0.05f, 1}, "B 0000 MB"));
  // Indicator, tail and reversing lenses from top to bottom. Lamps() repeats the heights 0.62,
  // 0.49 and 0.38 and the 0.08 inset for the glows, so a lens moved here needs its glow moved
  // there.
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (f.hw - 0.08f);
    trim_.Box(kIndicatorLens, {0.12f, 0.11f, 0.03f}, {x, f.yb + 0.62f, f.zr - 0.012f});
    trim_.Box(kTailLens, {0.12f, 0.14f, 0.03f}, {x, f.yb + 0.49f, f.zr - 0.012f});
    trim_.Box(kLampLens, {0.12f, 0.08f, 0.03f}, {x, f.yb + 0.38f, f.zr - 0.012f});
  }
  trim_.Box(kTrim, {0.32f, 0.05f, 0.02f}, {0, f.roofBottom - 0.05f, f.zr - 0.012f});
}

void BusFittings::Sides() {
  const BusFrame& f = f_;
  // Wheel arches.
  for (float wz : {s_.wheelZFront(), s_.wheelZRear()})
    for (float side : {-1.0f, 1.0f}) {
      // Wheels stand on y = 0, so the arch ends 0.08 above the tyre. A radius of 0.3 gives a top
      // of 0.68 and a length of 0.84, which is 0.12 beyond the tyre at either end.
      float top = 2.0f * s_.wheelRadius + 0.08f;
      trim_.Box(kTrim, {0.014f, top - f.yb, 2.0f * s_.wheelRadius + 0.24f},
                {side * (f.hw + 0.007f), (f.yb + top) * 0.5f, wz});
    }
  // The passenger door on the left, outlined, with its handle.
  const float dw = s_.style == BusDesign::Style::Coach ? 0.9f : 0.85f;
  // Half of the strip's usual thickness is added, so its inner face lies on the body side instead
  // of inside it.
  const float x = -(f.hw + 0.007f), dz = s_.doorZ();
  const float lo = f.yb + 0.04f, hi = f.roofBottom - 0.02f;
  trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {x, (lo + hi) * 0.5f, dz - dw * 0.5f});
  trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {x, (lo + hi) * 0.5f, dz + dw * 0.5f});
  trim_.Box(kTrim, {0.012f, 0.025f, dw}, {x, lo, dz});
  trim_.Box(kTrim, {0.012f, 0.025f, dw}, {x, hi, dz});
  // The handle is near the door's forward edge and stands 1 cm further out than the outline.
  trim_.Box(kChrome, {0.02f, 0.03f, 0.12f}, {x - 0.006f, f.belt - 0.14f, dz + dw * 0.5f - 0.12f});
  // The driver's door on the right.
  const float ddz = f.driverSeatZ + 0.15f, ddw = 0.8f;
  // A coach gets no driver's door. On the others it is marked by two upright strips without a top
  // or bottom, and its handle is near the rear edge: with driverSeatZ at 1.0 the strips are at
  // 0.75 and 1.55 and the handle at 0.87.
  if (s_.style != BusDesign::Style::Coach) {
    trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {-x, (lo + hi) * 0.5f, ddz - ddw * 0.5f});
    trim_.Box(kTrim, {0.012f, hi - lo, 0.025f}, {-x, (lo + hi) * 0.5f, ddz + ddw * 0.5f});
    trim_.Box(kChrome, {0.02f, 0.03f, 0.12f}, {-x + 0.006f, f.belt - 0.14f, ddz - ddw * 0.5f + 0.12f});
  }
}

void BusFittings::Mirrors() {
  const BusFrame& f = f_;
  for (float side : {-1.0f, 1.0f}) {
    vec3 at;
    if (s_.style == BusDesign::Style::Coach) {
      // Mirrors on long arms reaching forward from the roof line, as coaches have them.
      at = {side * (f.hw + 0.12f), f.H - 0.75f, f.zf + 0.22f};
      trim_.Box(kTrim, {0.03f, 0.03f, 0.34f}, {side * (f.hw + 0.05f), f.H - 0.45f, f.zf + 0.06f});
      trim_.Box(kTrim, {0.03f, 0.3f, 0.03f}, {side * (f.hw + 0.1f), f.H - 0.6f, f.zf + 0.22f});
    } else {
      float y = f.belt + 0.12f;
      // zAt(y) gives the front's position at the mirror's own height, so the mirror follows a
      // sloping windscreen. The arm reaches from hw to hw + 0.16 and the housing starts at hw +
      // 0.15, so the two overlap and leave no gap.
      at = {side * (f.hw + 0.19f), y + 0.02f, f.zAt(y) - 0.05f};
      trim_.Box(kTrim, {0.16f, 0.03f, 0.03f}, {side * (f.hw + 0.08f), y, f.zAt(y) - 0.05f});
    }
    trim_.Box(kTrim, {0.08f, 0.18f, 0.09f}, at);
    // Housing, glass and view are stacked towards the rear without gaps: the housing ends at
    // -0.045, the glass at -0.055 and the view at -0.061. The view therefore covers the glass
    // while it is active, and the plain glass shows otherwise.
    trim_.Box(kMirrorGlass, {0.065f, 0.15f, 0.01f}, at + vec3(0, 0, -0.05f));
    GameObject& view =
        Glow(side < 0 ? "SpionL" : "SpionR", root_, at + vec3(0, 0, -0.058f), {0.06f, 0.14f, 0.006f}, m_.mirrorView);
    // Shown only while the driver is out of the seat.
    view.SetActive(false);
    // The loop runs left then right, which gives the list the order BusParts promises.
    out_.mirrorViews.push_back(&view);
  }
}

void BusFittings::Wipers() {
  const BusFrame& f = f_;
  const float y = f.belt + 0.03f;
  // Leaves room at the side: for a width of 1.6 the arm is 0.58 long, and the right one, starting
  // at 0.04, ends at 0.62.
  const float len = s_.width * 0.5f - 0.22f;
  // The arm turns about its own up axis, so that axis points out of the windscreen; the arm
  // rests along the bottom of the glass, pointing right.
  glm::quat lay = glm::angleAxis(glm::radians(90.0f - f.tilt), vec3(1, 0, 0));
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -f.hw + 0.14f : 0.04f;
    GameObject& pivot = Child(i == 0 ? "WiperL" : "WiperR", root_, {x, y, f.zAt(y) + 0.015f});
    // Upright glass (tilt 0) turns the up axis by 90 degrees to point straight ahead; a tilt of 30
    // turns it by 60, so it points forward and half as much upward.
    pivot.transform().SetLocalRotation(lay);
    MeshParts p;
    // Both boxes extend along +x from the pivot, which puts the turning point at the arm's end.
    // Centring them on the origin would make the wiper spin like a propeller.
    p.Box(0, {len, 0.012f, 0.018f}, {len * 0.5f, 0.012f, 0});
    p.Box(0, {len * 0.85f, 0.02f, 0.028f}, {len * 0.55f, 0.024f, 0});
    Draw(Child("Arm", pivot), p, {m_.trim});
    (i == 0 ? out_.wiperLeft : out_.wiperRight) = &pivot;
  }
}

// Route signs: a board on the roof (bonneted buses), inside the top of the windscreen (the
// high-roof van) or a lit panel under the roof (the coach); a small one at the back.
void BusFittings::Signs() {
  const BusFrame& f = f_;
  vec3 at;
  glm::vec4 ink{1.0f, 1.0f, 1.0f, 1.0f};
  float boardW = s_.width * 0.62f, boardH = 0.2f;
  if (s_.style == BusDesign::Style::Coach || s_.style == BusDesign::Style::HighRoof) {
    // Up against the top of the glass and no taller than its two lines, clear of the driver's view.
    boardH = 0.17f;
    // The board's height is settled before its depth, because zAt needs the height to find the
    // glass.
    float y = f.H - f.r - 0.1f;
    at = {0, y, f.zAt(y) + 0.04f};
    ink = {1.0f, 0.72f, 0.12f, 1.0f};
    boardW = s_.width * 0.66f;
  } else {
    // The board's lower edge is at H + 0.04, and the posts below run from H to H + 0.06, so they
    // reach 2 cm into it.
    at = {0, f.H + 0.14f, f.wt - f.r - 0.05f};
    trim_.Box(kTrim, {0.04f, 0.06f, 0.04f}, {-boardW * 0.4f, f.H + 0.03f, at.z});
    trim_.Box(kTrim, {0.04f, 0.06f, 0.04f}, {boardW * 0.4f, f.H + 0.03f, at.z});
  }
  trim_.Box(kSignBoard, {boardW, boardH, 0.04f}, at);
  float front = at.z + 0.025f;
  // Two lines as large as the board holds, so a waiting rider reads them from the kerb.
  const float letters = boardH * 0.4f, gap = boardH * 0.25f;
  // The line centres are half a board height apart and the letters 0.4 of it, so the lines stay
  // clear of each other: a 0.2 board has 0.08 letters at 0.1 spacing. Front labels are stored
  // before the rear ones in both lists.
  out_.routeFrom.push_back(&Label("RouteFrom", root_, {0, at.y + gap, front}, true, letters, ink, "KOTA"));
  out_.routeTo.push_back(&Label("RouteTo", root_, {0, at.y - gap, front}, true, letters, ink, "PASAR"));

  vec3 back{0, f.roofBottom - 0.16f, f.zr - 0.025f};
  trim_.Box(kSignBoard, {s_.width * 0.5f, 0.17f, 0.02f}, back);
  // The rear sign shares the ink chosen above, so it is amber wherever the front sign is.
  out_.routeFrom.push_back(
      &Label("RouteFromRear", root_, {0, back.y + 0.04f, back.z - 0.015f}, false, 0.055f, ink, "KOTA"));
  out_.routeTo.push_back(
      &Label("RouteToRear", root_, {0, back.y - 0.04f, back.z - 0.015f}, false, 0.055f, ink, "PASAR"));
}

void BusFittings::Lamps() {
  const BusFrame& f = f_;
  GameObject& lamps = Child("Lamps", root_);
  const float hx = headLampX(), ly = lampY();
  for (float side : {-1.0f, 1.0f}) {
    GameObject& lamp = Child(side < 0 ? "HeadLampL" : "HeadLampR", lamps, {side * hx, ly, f.zf + 0.06f});
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light.color = {1.0f, 0.95f, 0.84f};
    // The spot lights start at zero intensity instead of being inactive, so whoever switches the
    // beams has to raise it through the pointers in out_.
    light.intensity = 0;
    light.range = 45;
    light.spotAngle = 60;
    light.falloff = engine::Light::Falloff::Beam;
    light.cutoffAngle = 1;
    (side < 0 ? out_.lampLeft : out_.lampRight) = &light;
  }

  // Shown with either beam: the lit lamp faces and the tail lamps.
  GameObject& on = Child("LampsOn", lamps);
  for (float side : {-1.0f, 1.0f}) {
    if (roundLamps()) {
      GameObject& g = Child(side < 0 ? "HeadGlowL" : "HeadGlowR", on, {side * hx, ly, f.zf + 0.03f});
      MeshParts p;
      // Slightly smaller than the 0.085 lens, so a rim of lens stays visible around the lit face.
      RoundZ(p, 0, 0.08f, 0.012f, vec3(0.0f));
      Draw(g, p, {m_.headGlow});
    } else {
      Glow(side < 0 ? "HeadGlowL" : "HeadGlowR", on, {side * hx, ly, f.zf + 0.03f}, {0.25f, 0.13f, 0.012f},
           m_.headGlow);
    }
    Glow(side < 0 ? "TailGlowL" : "TailGlowR", on, {side * (f.hw - 0.08f), f.yb + 0.49f, f.zr - 0.03f},
         {0.125f, 0.135f, 0.012f}, m_.tailGlow);
  }
  // One object holds the flares of both sides, so a beam is switched with a single call. They sit
  // ahead of the lit faces, which end at about zf + 0.036.
  auto flare = [&](const char* name, float radius) -> GameObject& {
    GameObject& g = Child(name, lamps);
    MeshParts p;
    for (float side : {-1.0f, 1.0f}) RoundZ(p, 0, radius, 0.01f, {side * hx, ly, f.zf + 0.05f});
    Draw(g, p, {m_.beamFlare});
    return g;
  };
  GameObject& low = flare("LowBeam", 0.15f);
  GameObject& high = flare("HighBeam", 0.26f);
  // The order matters, since users tell the beams apart by index: 0 for either beam, 1 for low, 2
  // for high.
  out_.beams = {&on, &low, &high};
  for (GameObject* b : out_.beams) b->SetActive(false);

  GameObject& cabin = Child("CabinLight", lamps, {0, f.roofBottom - 0.04f, (f.zAt(f.belt) + f.zr) * 0.5f});
  auto& cl = cabin.AddComponent<engine::Light>(engine::LightType::Point);
  cl.color = {1.0f, 0.9f, 0.7f};
  // Bright enough that the seats and riders read through the windows from the follow camera.
  cl.intensity = 14;
  cl.range = 5;
  // The lamp face is a child of the object carrying the light, so activating that object shows
  // both together.
  Glow("CabinLamp", cabin, vec3(0.0f), {0.3f, 0.02f, 0.08f}, m_.headGlow);
  cabin.SetActive(false);
  out_.cabinLight = &cabin;

  // Brake and reversing lamps: groups at the origin scaled to nothing while dark.
  GameObject& brake = Child("BrakeLamps", lamps);
  GameObject& reverse = Child("ReverseLamps", lamps);
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (f.hw - 0.08f);
    // Sits 6 mm further out than the tail glow at the same place, so braking shows over lit tail
    // lamps.
    Glow(side < 0 ? "BrakeGlowL" : "BrakeGlowR", brake, {x, f.yb + 0.49f, f.zr - 0.036f}, {0.125f, 0.135f, 0.012f},
         m_.brakeGlow);
    Glow(side < 0 ? "ReverseGlowL" : "ReverseGlowR", reverse, {x, f.yb + 0.38f, f.zr - 0.032f},
         {0.125f, 0.085f, 0.012f}, m_.reverseGlow);
  }
  Glow("BrakeGlowHigh", brake, {0, f.roofBottom - 0.05f, f.zr - 0.026f}, {0.3f, 0.045f, 0.012f}, m_.brakeGlow);
  // Scaling is about the bus origin, not about each lamp: 0 hides the group and 1 puts the lamps
  // in place, but a value between would draw them in towards the origin.
  brake.transform().SetLocalScale(vec3(0.0f));
  reverse.transform().SetLocalScale(vec3(0.0f));
  out_.brakeLamps = &brake;
  out_.reverseLamps = &reverse;

  // Indicators: front, side repeater and rear on each side, dark until they blink.
  float repeaterZ = bonneted() ? f.zf - 0.35f : f.zf - 0.6f;
  for (float side : {-1.0f, 1.0f}) {
    const char* s = side < 0 ? "L" : "R";
    auto& list = side < 0 ? out_.indicatorsLeft : out_.indicatorsRight;
    // Each side's list is filled front, repeater, rear.
    list.push_back(&Glow(std::string("IndicatorFront") + s, lamps, {side * (f.hw - 0.05f), ly, f.zf + 0.032f},
                         {0.085f, 0.095f, 0.012f}, m_.indicatorGlow));
    // The repeater's lens belongs to the fixed trim, so trim_ is still being filled at this point
    // and must not be turned into a mesh before Lamps() has run.
    trim_.Box(kIndicatorLens, {0.01f, 0.045f, 0.095f}, {side * (f.hw + 0.01f), f.bonnet - 0.2f, repeaterZ});
    list.push_back(&Glow(std::string("IndicatorSide") + s, lamps, {side * (f.hw + 0.018f), f.bonnet - 0.2f, repeaterZ},
                         {0.01f, 0.05f, 0.1f}, m_.indicatorGlow));
    list.push_back(&Glow(std::string("IndicatorRear") + s, lamps, {side * (f.hw - 0.08f), f.yb + 0.62f, f.zr - 0.032f},
                         {0.125f, 0.115f, 0.012f}, m_.indicatorGlow));
  }
  for (auto* l : out_.indicatorsLeft) l->transform().SetLocalScale(vec3(0.0f));
  for (auto* l : out_.indicatorsRight) l->transform().SetLocalScale(vec3(0.0f));
}

void BusFittings::Wheels() {
  const float width = s_.style == BusDesign::Style::Coach ? 0.26f : 0.21f;
  // Built once and shared by the four wheels, which have the same radius and width.
  engine::MeshPtr mesh = WheelMesh(s_.wheelRadius, width);
  const struct {
    const char* name;
    float side;
    bool front;
  } wheels[] = {{"FL", -1, true}, {"FR", 1, true}, {"RL", -1, false}, {"RR", 1, false}};
  for (const auto& w : wheels) {
    // Centre height equals the radius, so the tyre touches y = 0; a track of 1.4 puts the wheels
    // at x -0.7 and 0.7.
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
    // The side factor mirrors the parts. At width 0.21 a left wheel has its cap at x -0.117,
    // facing outwards, and its calliper at +0.085, towards the middle of the bus.
    hub.Disc(0, s_.wheelRadius * 0.28f, 0.02f, {w.side * (width * 0.5f + 0.012f), 0, 0}, 12);
    hub.Box(1, {0.05f, s_.wheelRadius * 0.45f, s_.wheelRadius * 0.3f},
            {-w.side * (width * 0.5f - 0.02f), s_.wheelRadius * 0.32f, -s_.wheelRadius * 0.3f});
    // Front and rear hubs of a side are alike, so they share one mesh.
    Draw(*part.calliper, hub, {m_.chrome, m_.calliper}, w.side < 0 ? "HubLeft" : "HubRight");
    // The list stores a copy, so the part is added once its pointers are all set.
    out_.wheels.push_back(part);
  }
}

}  // namespace scenes::prefabs
