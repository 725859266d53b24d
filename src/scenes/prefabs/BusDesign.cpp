#include "scenes/prefabs/BusDesign.h"

namespace scenes::prefabs {

float BusDesign::doorZ() const {
  // Just behind the front wheels on the bonneted buses; right behind the front axle on the coach,
  // whose door opens beside the driver.
  return style == Style::Coach ? wheelZFront() - 0.75f : windscreenZ() - 0.55f;
}

namespace {

std::vector<BusDesign> MakeDesigns() {
  std::vector<BusDesign> designs;

  // Bus 1: the city angkot. Short, narrow, a stubby bonnet, benches along both sides.
  BusDesign a;
  a.carId = 1;
  a.templateDrive = "minibus-1-drive";
  a.templateView = "minibus-1-view";
  a.style = BusDesign::Style::Angkot;
  a.length = 4.2f;
  a.width = 1.7f;
  a.height = 1.98f;
  a.floorHeight = 0.48f;
  a.noseLength = 0.62f;
  a.bonnetHeight = 1.05f;
  a.windscreenRake = 0.45f;
  a.beltHeight = 1.2f;
  a.roofRadius = 0.12f;
  a.wheelbase = 2.45f;
  a.track = 1.42f;
  a.wheelRadius = 0.33f;
  a.axleOffset = 0.1f;
  a.seatRows = 4;
  a.seatsPerRow = 2;
  a.capacity = 8;
  a.mass = 1400;
  a.downForce = 18;
  a.hornPitch = 1.15f;
  a.tuning.engineTorque = 100;
  a.tuning.brakeTorque = 690;
  a.tuning.topSpeed = 85;
  a.tuning.maxSteerAngle = 36;
  a.tuning.dragArea = 1.7f;
  a.paint[0] = {0.2f, 0.55f, 0.85f, 1};
  a.paint[1] = {1, 1, 1, 1};
  a.paint[2] = {0.1f, 0.2f, 0.45f, 1};
  designs.push_back(a);

  // Bus 2: the route minibus. Longer and a little wider, a proper bonnet, forward-facing rows.
  BusDesign b;
  b.carId = 2;
  b.templateDrive = "minibus-2-drive";
  b.templateView = "minibus-2-view";
  b.style = BusDesign::Style::Long;
  b.length = 5.3f;
  b.width = 1.85f;
  b.height = 2.1f;
  b.floorHeight = 0.5f;
  b.noseLength = 0.78f;
  b.bonnetHeight = 1.12f;
  b.windscreenRake = 0.55f;
  b.beltHeight = 1.25f;
  b.roofRadius = 0.2f;
  b.wheelbase = 3.05f;
  b.track = 1.56f;
  b.wheelRadius = 0.35f;
  b.axleOffset = 0.15f;
  b.seatRows = 4;
  b.seatsPerRow = 3;
  b.capacity = 10;
  b.mass = 1700;
  b.downForce = 21;
  b.hornPitch = 1.0f;
  b.tuning.engineTorque = 122;
  b.tuning.brakeTorque = 820;
  b.tuning.topSpeed = 86;
  b.tuning.maxSteerAngle = 34;
  b.tuning.dragArea = 2.0f;
  b.paint[0] = {0.18f, 0.55f, 0.34f, 1};
  b.paint[1] = {0.96f, 0.96f, 0.96f, 1};
  b.paint[2] = {1.0f, 0.84f, 0.0f, 1};
  designs.push_back(b);

  // Bus 3: the express van with a high roof, so riders stand tall inside.
  BusDesign c;
  c.carId = 3;
  c.templateDrive = "minibus-3-drive";
  c.templateView = "minibus-3-view";
  c.style = BusDesign::Style::HighRoof;
  c.length = 5.2f;
  c.width = 1.95f;
  c.height = 2.2f;
  c.raisedRoof = 0.42f;
  c.floorHeight = 0.5f;
  c.noseLength = 0.5f;
  c.bonnetHeight = 1.08f;
  c.windscreenRake = 0.62f;
  c.beltHeight = 1.2f;
  c.roofRadius = 0.22f;
  c.wheelbase = 3.2f;
  c.track = 1.66f;
  c.wheelRadius = 0.36f;
  c.axleOffset = 0.05f;
  c.seatRows = 4;
  c.seatsPerRow = 3;
  c.capacity = 12;
  c.mass = 1900;
  c.downForce = 23;
  c.hornPitch = 0.92f;
  c.tuning.engineTorque = 138;
  c.tuning.brakeTorque = 920;
  c.tuning.topSpeed = 88;
  c.tuning.maxSteerAngle = 33;
  c.tuning.dragArea = 2.5f;
  c.paint[0] = {0.75f, 0.22f, 0.17f, 1};
  c.paint[1] = {1, 1, 1, 1};
  c.paint[2] = {0.17f, 0.24f, 0.31f, 1};
  designs.push_back(c);

  // Bus 4: the mini coach for the night routes. Flat front, big windows, the longest of all.
  BusDesign d;
  d.carId = 4;
  d.templateDrive = "minibus-4-drive";
  d.templateView = "minibus-4-view";
  d.style = BusDesign::Style::Coach;
  d.length = 7.0f;
  d.width = 2.15f;
  d.height = 2.85f;
  d.floorHeight = 0.55f;
  d.noseLength = 0.0f;
  d.bonnetHeight = 1.1f;
  d.windscreenRake = 0.22f;
  d.beltHeight = 1.3f;
  d.roofRadius = 0.28f;
  d.wheelbase = 3.9f;
  d.track = 1.8f;
  d.wheelRadius = 0.42f;
  d.axleOffset = 0.25f;
  d.seatRows = 6;
  d.seatsPerRow = 3;
  d.capacity = 16;
  d.mass = 2600;
  d.downForce = 28;
  d.hornPitch = 0.78f;
  // Bigger wheels need more torque for the same pull.
  d.tuning.engineTorque = 205;
  d.tuning.brakeTorque = 1350;
  d.tuning.topSpeed = 92;
  d.tuning.maxSteerAngle = 32;
  d.tuning.dragArea = 3.1f;
  d.paint[0] = {0.1f, 0.12f, 0.23f, 1};
  d.paint[1] = {0.9f, 0.49f, 0.13f, 1};
  d.paint[2] = {0.93f, 0.94f, 0.95f, 1};
  designs.push_back(d);
  return designs;
}

}  // namespace

const std::vector<BusDesign>& BusDesigns::All() {
  static const std::vector<BusDesign> designs = MakeDesigns();
  return designs;
}

const BusDesign* BusDesigns::ForCar(int carId) {
  for (const BusDesign& s : All())
    if (s.carId == carId) return &s;
  return nullptr;
}

}  // namespace scenes::prefabs
