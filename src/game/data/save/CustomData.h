#pragma once
#include <string>

namespace game {

// The livery record of the earlier version, one file per vehicle; read once when migrating.
struct CustomData {
  std::string RouteFrom;
  std::string RouteTo;
  std::string NumberPlate;
  std::string MainColor;
  std::string Color2;
  std::string Color3;
  bool UseRearSticker = false;
  std::string RearStickerFile;
  bool UseCustomLivery = false;
  std::string LiveryFile;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("RouteFrom", s.RouteFrom);
    v("RouteTo", s.RouteTo);
    v("NumberPlate", s.NumberPlate);
    v("MainColor", s.MainColor);
    v("Color2", s.Color2);
    v("Color3", s.Color3);
    v("UseRearSticker", s.UseRearSticker);
    v("RearStickerFile", s.RearStickerFile);
    v("UseCustomLivery", s.UseCustomLivery);
    v("LiveryFile", s.LiveryFile);
  }

  bool operator==(const CustomData&) const = default;
};

}  // namespace game
