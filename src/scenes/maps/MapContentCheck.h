#pragma once
#include <string>
#include <vector>

namespace scenes {

// The checks of map files and of level files against their maps, for `--check-content`: every
// catalog map has a file that reads and makes a usable road network; every level names its
// route's map, and its spawn point, waypoints and zones lie on that map's roads, its waypoints no
// more than 30 m apart, and its waiting people beside the road. Each problem is appended as
// "file:line: message"; true when there were none.
bool CheckMapsAndLevels(const std::string& contentDir, std::vector<std::string>& problems);

}  // namespace scenes
