/*
 * Creates the full material set for one minibus. Surfaces that take scene light go through Lit,
 * while lamp glows and the mirror picture go through the unlit Glow, and see-through ones also get
 * their transparent flag set. The three paint materials take their colours from the caller, and
 * the rest are fixed here.
 */
#include "scenes/prefabs/BusMaterials.h"

#include <memory>
#include <string>

namespace scenes::prefabs {
namespace {

// Allocates a new material on each call, so recolouring one bus leaves the others alone.
engine::MaterialPtr Lit(const std::string& name, glm::vec4 color) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Lit);
  m->color = color;
  return m;
}

// The colour's alpha does not set the flag by itself; a see-through glow has to pass true.
engine::MaterialPtr Glow(const std::string& name, glm::vec4 color, bool transparent = false) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Unlit);
  m->color = color;
  m->transparent = transparent;
  return m;
}

}  // namespace

// The array parameter is really a pointer, so its length is not checked: the caller must supply
// three colours.
BusMaterials BusMaterials::Make(const glm::vec4 paint[3]) {
  BusMaterials m;
  m.paint1 = Lit("BusPaint1", paint[0]);
  m.paint2 = Lit("BusPaint2", paint[1]);
  // The designer's stripe pattern; a painted livery takes the texture off.
  m.paint2->mainTexture = "checker";
  // Tiles the pattern six times along one texture axis and once along the other, which makes a
  // stripe of it.
  m.paint2->mainTextureScale = glm::vec2(6.0f, 1.0f);
  m.paint3 = Lit("BusPaint3", paint[2]);

  m.glass = Lit("BusGlass", {0.28f, 0.36f, 0.42f, 0.5f});
  // Needed along with the alpha of 0.5, because Lit leaves the flag untouched.
  m.glass->transparent = true;
  m.tyre = Lit("BusTyre", {0.07f, 0.07f, 0.075f, 1});
  m.rim = Lit("BusRim", {0.72f, 0.73f, 0.75f, 1});
  m.trim = Lit("BusTrim", {0.12f, 0.12f, 0.13f, 1});
  m.chrome = Lit("BusChrome", {0.82f, 0.83f, 0.85f, 1});
  m.seat = Lit("BusSeat", {0.45f, 0.16f, 0.14f, 1});
  m.cabin = Lit("BusCabin", {0.32f, 0.3f, 0.28f, 1});
  m.dash = Lit("BusDash", {0.16f, 0.16f, 0.17f, 1});
  // Public transport runs on yellow plates.
  m.plate = Lit("BusPlate", {0.95f, 0.78f, 0.12f, 1});
  m.signBoard = Lit("BusSignBoard", {0.05f, 0.05f, 0.06f, 1});
  m.lampLens = Lit("BusLampLens", {0.9f, 0.92f, 0.95f, 1});
  m.tailLens = Lit("BusTailLens", {0.45f, 0.05f, 0.05f, 1});
  m.indicatorLens = Lit("BusIndicatorLens", {0.75f, 0.45f, 0.08f, 1});
  m.calliper = Lit("BusCalliper", {0.6f, 0.1f, 0.08f, 1});

  m.headGlow = Glow("BusHeadGlow", {1.0f, 0.97f, 0.85f, 1});
  // The flare discs lie in front of the lit lamp faces, so they must let them show through.
  m.beamFlare = Glow("BusBeamFlare", {1.0f, 0.95f, 0.75f, 0.35f}, true);
  m.tailGlow = Glow("BusTailGlow", {0.8f, 0.08f, 0.05f, 1});
  m.brakeGlow = Glow("BusBrakeGlow", {1.0f, 0.12f, 0.08f, 1});
  m.indicatorGlow = Glow("BusIndicatorGlow", {1.0f, 0.62f, 0.05f, 1});
  m.reverseGlow = Glow("BusReverseGlow", {0.95f, 0.97f, 1.0f, 1});

  // The speedometer lights up with the low beam (its emission keyword is switched).
  m.speedo = Lit("BusSpeedo", {0.1f, 0.12f, 0.14f, 1});
  // Sets the colour alone; nothing here switches the emission on.
  m.speedo->emissionColor = {0.25f, 0.85f, 1.0f};
  m.mirrorGlass = Lit("BusMirrorGlass", {0.2f, 0.24f, 0.28f, 1});
  m.mirrorView = Glow("BusMirrorView", {0.62f, 0.72f, 0.82f, 1});
  // Tinted, not blacked out: the driver still sees lights and signs through it.
  m.sunStrip = Lit("BusSunStrip", {0.08f, 0.1f, 0.16f, 0.6f});
  m.sunStrip->transparent = true;
  m.sticker = Lit("BusSticker", {1, 1, 1, 1});
  m.sticker->mainTexture = "checker";
  m.sticker->mainTextureScale = glm::vec2(10.0f, 1.0f);
  return m;
}

}  // namespace scenes::prefabs
