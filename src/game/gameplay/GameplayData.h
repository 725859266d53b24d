#pragma once

namespace game {

// The running drive's numbers, kept by the gameplay controller and shown by the HUD; never saved.
struct GameplayData {
  int PassengerCount = 0;
  int MaxPassenger = 0;
  float Money = 0;
  float Coin = 0;
  float IncomeTarget = 0;
  float Fuel = 0;
  float Health = 0;
};

}  // namespace game
