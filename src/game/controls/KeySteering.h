#pragma once

namespace game {

// Steering for keys, which are only on or off: the wheel turns in while a key is held and comes
// back to the middle once it is let go, both faster at a standstill than at speed, so a tap
// nudges the minibus within its lane and a held key still takes a tight corner at a junction.
// Pressing the other way first brings the wheel back at the returning rate, then turns it in.
class KeySteering {
 public:
  struct Def {
    float turnInSlow = 2.6f;  // lock fractions per second at a standstill (full lock in ~0.4 s)
    float turnInFast = 0.7f;  // lock fractions per second at `fastSpeed`
    float returnSlow = 4.0f;  // lock fractions per second back to the middle at a standstill
    float returnFast = 2.0f;  // … at `fastSpeed`
    float fastSpeed = 60.0f;  // km/h from which the fast rates hold
  };

  KeySteering() = default;
  explicit KeySteering(Def def) : def_(def) {}

  // One frame: `held` is −1 (left key), 0 or +1 (right key; both keys cancel out), `speedKmh` the
  // vehicle's speed. Returns the wheel's position −1 … +1.
  float Step(int held, float speedKmh, float dt);
  float value() const { return value_; }
  void Reset() { value_ = 0.0f; }

  // The rates at a speed, blended straight between the slow and the fast ones.
  float TurnInRate(float speedKmh) const;
  float ReturnRate(float speedKmh) const;

 private:
  Def def_;
  float value_ = 0.0f;
};

}  // namespace game
