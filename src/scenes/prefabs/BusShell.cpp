#include "scenes/prefabs/BusShell.h"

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

void BusShell::Build() {
  Body();
  Glass();
  Cabin();
  Points();
}

// The painted shell: the lower body up to the window line, pillars, roof, and the livery's
// stripe and trim colour parts.
void BusShell::Body() {
  const BusFrame& f = f_;
  MeshParts p(3);
  std::vector<glm::vec2> lower;
  if (bonneted()) {
    lower = {{f.zr, f.yb},
             {f.zf, f.yb},
             {f.zf, f.bonnet - 0.14f},
             {f.zf - 0.1f, f.bonnet - 0.02f},
             {f.zf - 0.25f, f.bonnet},
             {f.ws, f.bonnet},
             {f.zAt(f.belt), f.belt},
             {f.zr, f.belt}};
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
    // Slim: the right one stands close beside the driver's eye.
    p.TiltedBox(BusMaterials::kPaint1, {0.045f, aLen, 0.06f}, {side * (f.hw - 0.0225f), aMid, f.zAt(aMid)}, -f.tilt);
    p.Box(BusMaterials::kPaint1, {0.09f, pillarH, 0.09f},
          {side * (f.hw - 0.045f), (f.belt + rb) * 0.5f, f.zr + 0.045f});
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
    p.Box(BusMaterials::kPaint3, {0.008f, 0.14f, f.zf - f.zr - 0.1f},
          {side * (f.hw + 0.004f), f.yb + 0.07f, (f.zf + f.zr) * 0.5f});
  if (s_.raisedRoof > 0.0f) {
    const float z0 = f.wt - f.r - 0.1f, rr = s_.raisedRoof;
    std::vector<glm::vec2> raised = {{f.zr + 0.15f, f.H - 0.01f},    {z0, f.H - 0.01f},
                                     {z0 - 0.45f, f.H + rr - 0.05f}, {z0 - 0.6f, f.H + rr},
                                     {f.zr + 0.35f, f.H + rr},       {f.zr + 0.15f, f.H + rr - 0.2f}};
    p.Profile(BusMaterials::kPaint3, raised, f.hw - 0.06f);
  } else {
    float z0 = f.zr + f.r, z1 = f.wt - f.r;
    p.Box(BusMaterials::kPaint3, {s_.width - 0.26f, 0.03f, z1 - z0}, {0, f.H + 0.015f, (z0 + z1) * 0.5f});
  }
  out_.body = &Draw(Child("Body", root_), p, {m_.paint1, m_.paint2, m_.paint3});
}

// Side windows, windscreen and rear window, and the two window dressings.
void BusShell::Glass() {
  const BusFrame& f = f_;
  const float rb = f.roofBottom;
  MeshParts g;
  std::vector<glm::vec2> side = {
      {f.zr + 0.05f, f.belt}, {f.zAt(f.belt) - 0.03f, f.belt}, {f.zAt(rb) - 0.03f, rb}, {f.zr + 0.05f, rb}};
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
  // Kept to the top edge of the glass: the driver looks out just under it.
  const float stripY = top - 0.045f;
  MeshParts plain;
  plain.TiltedBox(0, {s_.width - 0.12f, 0.08f, 0.006f}, {0, stripY, f.zAt(stripY) + 0.02f}, -f.tilt);
  GameObject& standard = Child("WindowPlain", windows);
  Draw(standard, plain, {m_.sunStrip});
  MeshParts sticker;
  sticker.TiltedBox(0, {s_.width - 0.12f, 0.09f, 0.006f}, {0, stripY, f.zAt(stripY) + 0.02f}, -f.tilt);
  for (float sideX : {-1.0f, 1.0f})
    sticker.Box(0, {0.006f, 0.12f, (f.zAt(rb) - f.zr) * 0.85f},
                {sideX * (f.hw + 0.004f), rb - 0.09f, (f.zAt(rb) + f.zr) * 0.5f});
  sticker.Box(0, {s_.width * 0.7f, 0.12f, 0.006f}, {0, rb - 0.09f, f.zr - 0.004f});
  GameObject& custom = Child("WindowSticker", windows);
  Draw(custom, sticker, {m_.sticker});
  custom.SetActive(false);
  out_.standardWindow = &standard;
  out_.customWindow = &custom;
}

void BusShell::Seat(float x, float z, float yawDegrees) {
  glm::quat q = glm::angleAxis(glm::radians(yawDegrees), vec3(0, 1, 0));
  vec3 c(x, f_.cushion - 0.05f, z);
  glm::mat4 at = glm::translate(glm::mat4(1.0f), c) * glm::mat4_cast(q);
  cabin_.Add(kSeat, engine::MeshBuilder::Box({0.42f, 0.1f, 0.42f}), at);
  cabin_.Add(kSeat, engine::MeshBuilder::Box({0.42f, 0.58f, 0.07f}, {0, 0.33f, -0.22f}), at);
}

void BusShell::Cabin() {
  const BusFrame& f = f_;
  // A floor panel over the lower body, seen through the windows.
  float front = f.zAt(f.belt) - 0.05f;
  cabin_.Box(kCabin, {s_.width - 0.1f, 0.01f, front - f.zr - 0.1f},
             {0, f.belt + 0.005f, (front + f.zr) * 0.5f + 0.05f});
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
        GameObject& seat =
            Child("Seat" + std::to_string(out_.seats->transform().childCount()), *out_.seats, {side * x, seatY, z});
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
        float x = per == 1
                      ? 0.0f
                      : -(f.hw - 0.3f) + 2.0f * (f.hw - 0.3f) * static_cast<float>(k) / static_cast<float>(per - 1);
        Seat(x, z, 0);
        Child("Seat" + std::to_string(out_.seats->transform().childCount()), *out_.seats, {x, seatY, z});
      }
    }
  }
}

// Door, driver and camera points.
void BusShell::Points() {
  const BusFrame& f = f_;
  // People board on the left (the kerb side); the door point faces into the vehicle so those
  // getting off face away from it.
  out_.door = &Child("Door", root_, {-(f.hw + 0.45f), 0.02f, s_.doorZ()});
  out_.door->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
  out_.doorDriver = &Child("DoorDriver", root_, {f.hw + 0.5f, 0.02f, f.driverSeatZ});
  out_.doorDriver->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
  out_.driverSeat =
      &Child("DriverSeat", root_, {f.driverX, f.cushion - PersonFigure::HipHeight(1.7f), f.driverSeatZ + 0.05f});
  // The eye sits a little low and looks a few degrees down: from the seat of a low van the top
  // of the windscreen is close overhead, and the road matters more than the roof lining.
  out_.driverEye = &Child("DriverCamera", root_, {f.driverX, f.cushion + kEyeAboveCushion, f.driverSeatZ + 0.02f});
  out_.driverEye->transform().SetLocalRotation(glm::angleAxis(glm::radians(kEyePitchDown), vec3(1, 0, 0)));
}

}  // namespace scenes::prefabs
