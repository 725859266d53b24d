#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "scenes/prefabs/BusDesign.h"
#include "scenes/prefabs/BusMaterials.h"
#include "scenes/prefabs/BusModel.h"
#include "scenes/prefabs/MeshParts.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace scenes::prefabs {

// Slots of the trim renderer.
enum BusTrimSlot { kTrim, kChrome, kPlate, kSignBoard, kLampLens, kTailLens, kIndicatorLens, kMirrorGlass, kTrimSlots };
// Slots of the cabin renderer.
enum BusCabinSlot { kCabin, kSeat, kDash, kCabinSlots };

// The measures every part of the body is laid out from.
struct BusFrame {
  explicit BusFrame(const BusDesign& s)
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

// One bus being built: its design and measures, its materials, the shapes gathered for the
// shared trim and cabin renderers, and the parts handed on to the templates.
struct BusBuild {
  BusBuild(const BusDesign& design, engine::GameObject& root);

  const BusDesign& design;
  BusFrame frame;
  engine::GameObject& root;
  BusMaterials materials;
  MeshParts trim{kTrimSlots};
  MeshParts cabin{kCabinSlots};
  BusParts out;
};

// The base of the builders of a bus's parts: the shared state under short names, and the small
// helpers every part is made with.
class BusPartBuilder {
 protected:
  explicit BusPartBuilder(BusBuild& b);

  bool bonneted() const { return s_.noseLength > 0.0f; }
  // A renderer with the part's mesh, merged once per design and shared (`meshName` defaults to
  // the object's name; parts of one design with one name have one geometry).
  engine::MeshRenderer& Draw(engine::GameObject& go, const MeshParts& parts, std::vector<engine::MaterialPtr> materials,
                             const std::string& meshName = "");

  static engine::GameObject& Child(const std::string& name, engine::GameObject& parent,
                                   const glm::vec3& at = glm::vec3(0.0f));
  // A glowing lamp face: its own object so the lamp logic can show, hide or scale it.
  static engine::GameObject& Glow(const std::string& name, engine::GameObject& parent, const glm::vec3& at,
                                  const glm::vec3& size, const engine::MaterialPtr& material);
  // A round face looking along Z (round head lamps, beam flares).
  static void RoundZ(MeshParts& p, int slot, float radius, float thickness, const glm::vec3& center);
  static engine::TextMesh& Label(const std::string& name, engine::GameObject& parent, const glm::vec3& at,
                                 bool facingForward, float size, const glm::vec4& color, const std::string& text);
  // Tyre and rim, with spokes so the turning shows; one mesh per size, shared by every bus.
  static engine::MeshPtr WheelMesh(float radius, float width);

  const BusDesign& s_;
  const BusFrame& f_;
  engine::GameObject& root_;
  BusMaterials& m_;
  MeshParts& trim_;
  MeshParts& cabin_;
  BusParts& out_;
};

}  // namespace scenes::prefabs
