#pragma once
#include <string>
#include <vector>

namespace scenes {

// The name the standing driver figure is registered under (the gameplay scene's driver on foot).
inline constexpr const char* kDriverFigureTemplate = "driver-figure";

// Registers the catalog minibuses (drivable and display templates) in the prefab library,
// the standing driver figure and the prefab gallery scene, and installs the passenger figure
// builder. Safe to call again.
void RegisterPrefabs();

// Content check: every vehicle template the catalog in `contentDir` names is registered.
// Problems are appended as "file:line: message"; true when there were none.
bool CheckPrefabs(const std::string& contentDir, std::vector<std::string>& problems);

// Content check: buses.json in `contentDir` reads, every design whole and in range.
bool CheckBusDesigns(const std::string& contentDir, std::vector<std::string>& problems);

}  // namespace scenes
