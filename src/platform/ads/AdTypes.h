#pragma once
#include <string>

namespace platform::ads {

// The SDK's fixed banner positions.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent pixels; Banner is the standard 320×50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};

// A plain ad request: this stand-in needs nothing in it, but the calls keep the SDK's shape.
struct AdRequest {};

// Why a load or a showing failed. Codes follow the usual SDK numbering (3: no fill).
struct AdError {
  int code = 0;
  std::string message;
  static constexpr int kNoFill = 3;
  static constexpr int kAlreadyShown = 100;
  static constexpr int kAnotherAdShowing = 101;
  std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// What a rewarded ad pays out, as the SDK reports it (the game gives its own reward).
struct Reward {
  std::string type = "reward";
  double amount = 1;
};

}  // namespace platform::ads
