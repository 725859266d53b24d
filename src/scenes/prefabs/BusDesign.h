#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/sound/EngineVoice.h"
#include "vehicle/CarControllerInfo.h"

namespace scenes::prefabs {

// The shape and tuning of one catalog minibus: body dimensions (metres, the bus faces +Z with its
// origin on the ground midway between the axles), the cabin layout and the car controller's
// tuning on base parts. The prefabs build the display and drivable models from it.
struct BusDesign {
  // How the body is drawn: a small angkot with side benches, a longer bonneted minibus, a
  // high-roof van and a flat-fronted mini coach.
  enum class Style { Angkot, Long, HighRoof, Coach };

  int carId = 0;
  std::string templateDrive;
  std::string templateView;
  Style style = Style::Angkot;

  // Body.
  float length = 4.2f;  // bumper to bumper
  float width = 1.7f;
  float height = 2.0f;          // roof top above the ground
  float floorHeight = 0.5f;     // underside of the body above the ground
  float noseLength = 0.6f;      // bonnet in front of the windscreen; 0 for a flat front
  float bonnetHeight = 1.1f;    // top of the bonnet above the ground
  float windscreenRake = 0.5f;  // how far back the windscreen top sits from its foot
  float beltHeight = 1.2f;      // bottom edge of the side windows
  float roofRadius = 0.18f;     // rounding of the roof edges
  float raisedRoof = 0.0f;      // height of a raised roof section over the cabin

  // Running gear.
  float wheelbase = 2.4f;
  float track = 1.45f;  // between the wheel centres across
  float wheelRadius = 0.33f;
  float axleOffset = 0.0f;  // wheelbase centre ahead of the body centre

  // Cabin: passenger seats (benches along the sides for the angkot, rows facing forward else)
  // and how many riders the vehicle takes.
  int seatRows = 4;
  int seatsPerRow = 2;
  int capacity = 8;

  // The template's own paint (what a custom livery keeps): body, stripe and trim colours.
  glm::vec4 paint[3] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};

  // Physics.
  float mass = 1400.0f;  // kg, empty
  float downForce = 20.0f;
  float hornPitch = 1.0f;
  // What its engine sounds like (the standard hum when the design gives none).
  game::EngineVoice engineSound;
  vehicle::CarControllerInfo tuning;

  // Where the door sits along the left side (the kerb side when driving on the left).
  float doorZ() const;
  // Front and rear faces of the body along Z.
  float frontZ() const { return length * 0.5f; }
  float rearZ() const { return -length * 0.5f; }
  float wheelZFront() const { return axleOffset + wheelbase * 0.5f; }
  float wheelZRear() const { return axleOffset - wheelbase * 0.5f; }
  // Z of the windscreen's foot.
  float windscreenZ() const { return frontZ() - noseLength; }
};

// The catalog's minibuses, one design per vehicle id, as content/buses.json gives them.
class BusDesigns {
 public:
  static const std::vector<BusDesign>& All();
  // Null for an id without a design.
  static const BusDesign* ForCar(int carId);
};

}  // namespace scenes::prefabs
