/*
 * Appends to the error log by reading and rewriting it, and keeps the livery index in step with
 * the loaded save.
 */
#include "game/data/Pool.h"

#include "game/data/Files.h"

namespace game {

void Pool::LogError(const std::string& log) {
  std::string text = Files::ReadFileContent("ErrorLog.log");
  text += "\n";
  text += log;
  Files::WriteFileContent("ErrorLog.log", text);
}

void Pool::RebuildCustomDataById() {
  CustomDataById.clear();
  if (!GamedData) return;
  // Iterating by reference makes the pointers lead into the list itself. When a carId occurs
  // twice, emplace keeps the first entry.
  for (auto& livery : GamedData->customDataList.cutomDatas) CustomDataById.emplace(livery.carId, &livery);
}

void Pool::Reset() {
  IsOnline = false;
  IsTutorial = false;
  Tutorial.reset();
  NeedUpdateProfile = false;
  NeedUpdateMessage = false;
  GamedData.reset();
  // These pointers lead into the save released just above.
  CustomDataById.clear();
  GameManager.reset();
  PlayerCar.reset();
  WeatherController.reset();
  CurrentLobbyCar.reset();
  CurrentCarID = 1;
  PlayMode = 1;
  RouteToPlay = nullptr;
  TimeExitPassenger = 0;
  CheckPlayerTimer = 0;
}

}  // namespace game
