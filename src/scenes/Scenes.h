#pragma once
#include <string>
#include <vector>

namespace scenes {

// The scene the program opens first.
inline constexpr const char* kStartScene = "Boot";

// Registers every scene builder (start-up, login, lobby, gameplay, reload, the maps).
void RegisterAll();

// Loads and cross-checks every content file; each problem as "file:line: message".
bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems);

}  // namespace scenes
