/*
 * Turns the state of a content folder into one line for the player, testing that the folder exists
 * before its files are checked.
 */
#include "app/ContentGate.h"

#include <filesystem>
#include <vector>

#include "scenes/Scenes.h"

namespace app {

std::string ContentGate::Problem(const std::string& dir) {
  const std::string fix = "Point --content or MINIBUS_CONTENT at the game's content folder, or reinstall the game.";
  // With an error code the test doesn't throw; a folder that can't be examined counts as missing.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    return "the content folder " + dir + " does not exist. " + fix;
  std::vector<std::string> problems;
  if (scenes::CheckContent(dir, problems)) return "";
  std::string text = "the content folder " + dir + " has problems; the first: " + problems.front();
  // Three problems give the first plus "and 2 more".
  if (problems.size() > 1)
    text += " (and " + std::to_string(problems.size() - 1) + " more: 'minibus --check-content' lists them all)";
  return text + ". " + fix;
}

}  // namespace app
