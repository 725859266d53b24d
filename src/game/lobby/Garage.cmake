# The garage side of the lobby: the garage screen with its vehicle, upgrade, paint and customize
# tabs, and the gift window with its server calls.
set(garage_sources
  CanvasGarage.cpp
  CanvasGift.cpp
  GarageWindows.cpp
  Gift.cpp
  ItemCar.cpp
  ItemUpgrade.cpp
  PurchaseConfirmation.cpp
  SubContentCar.cpp
  SubContentColor.cpp
  SubContentCustomize.cpp
  SubContentUpgrade.cpp
  WindowUpgrade.cpp)
