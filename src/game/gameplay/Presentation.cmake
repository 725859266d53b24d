# The drive's presentation: livery and showroom camera, vehicle accessories, the ways out of a drive.
set(gameplay_presentation_sources
  ${CMAKE_CURRENT_LIST_DIR}/BrakeLight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cameras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityAmbience.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DriveExit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameplayReloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadLight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Horn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReverseLight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SignLight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleCustom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleLivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WheelDummy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wiper.cpp)
