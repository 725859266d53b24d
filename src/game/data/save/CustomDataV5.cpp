/*
 * Fills a current livery record from an earlier one, overwriting every field; the vehicle id comes
 * from the caller because the old record holds none.
 */
#include "game/data/save/CustomDataV5.h"

#include "game/data/save/CustomData.h"

namespace game {

void CustomDataV5::FromOld(int id, const CustomData& cd) {
  carId = id;
  routeFrom = cd.RouteFrom;
  routeTo = cd.RouteTo;
  numberPlate = cd.NumberPlate;
  mainColor = cd.MainColor;
  color2 = cd.Color2;
  color3 = cd.Color3;
  useRearSticker = cd.UseRearSticker;
  rearStickerFile = cd.RearStickerFile;
  useCustomLivery = cd.UseCustomLivery;
  liveryFile = cd.LiveryFile;
}

}  // namespace game
