#pragma once
// Scenes for the online tests: the real start-up and username scenes, and a small stand-in lobby
// that loads the save the way the lobby does and carries the sync and inbox fetch.
#include <string>

namespace online_test {

void RegisterScenes();
// The name of the active scene, "" when none.
std::string ActiveScene();

}  // namespace online_test
