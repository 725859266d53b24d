#pragma once
#include <string>

namespace game {

struct CustomData;

// The livery of one vehicle: route sign, number plate, three body colours and sticker flags.
struct CustomDataV5 {
  int carId = 0;
  std::string routeFrom;
  std::string routeTo;
  std::string numberPlate;
  std::string mainColor;
  std::string color2;
  std::string color3;
  bool useRearSticker = false;
  std::string rearStickerFile;
  bool useCustomLivery = false;
  std::string liveryFile;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("carId", s.carId);
    v("routeFrom", s.routeFrom);
    v("routeTo", s.routeTo);
    v("numberPlate", s.numberPlate);
    v("mainColor", s.mainColor);
    v("color2", s.color2);
    v("color3", s.color3);
    v("useRearSticker", s.useRearSticker);
    v("rearStickerFile", s.rearStickerFile);
    v("useCustomLivery", s.useCustomLivery);
    v("liveryFile", s.liveryFile);
  }

  // Takes over an earlier version's livery of vehicle `carId`, field by field.
  void FromOld(int carId, const CustomData& cd);

  bool operator==(const CustomDataV5&) const = default;
};

}  // namespace game
