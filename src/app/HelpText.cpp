/*
 * Builds the closing part of the help by pointing the engine at a content folder, registering the
 * scenes found there and printing their names with the path. The order matters: the folder must be
 * set before registration, since the map scenes are read from it. Both steps change process-wide
 * state that is not put back afterwards.
 */
#include "app/HelpText.h"

#include "engine/Paths.h"
#include "engine/SceneRegistry.h"
#include "scenes/Scenes.h"

namespace app {

std::string HelpFooter(const std::string& contentOverride) {
  if (!contentOverride.empty()) engine::Paths::SetContentPath(contentOverride);
  // The map scenes come from the catalog, so the list is that of the content folder in use.
  scenes::RegisterAll();
  std::string text = "Scenes (--scene NAME; the game starts in " + std::string(scenes::kStartScene) + "):\n ";
  // The heading ends in one space and each name brings its own, so the first name is indented by
  // two and the rest are one space apart.
  for (const std::string& name : engine::SceneRegistry::Names()) text += " " + name;
  text +=
      "\n\n"
      "Environment:\n"
      "  MINIBUS_CONTENT   content folder (--content wins over it)\n"
      "  MINIBUS_HOME      keep the save, prefs and logs under one folder (--home wins over it)\n"
      "  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME   where the files below live without a home\n"
      "  DISPLAY, WAYLAND_DISPLAY   the display the window opens on; without one, use --headless\n"
      "  SDL_VIDEODRIVER, SDL_AUDIODRIVER   pick SDL's window or sound driver\n"
      "\n"
      "Files:\n"
      "  save, inbox and ErrorLog.log   $XDG_DATA_HOME/minibus (~/.local/share/minibus); with a home, DIR/data\n"
      "  prefs.json                     $XDG_CONFIG_HOME/minibus (~/.config/minibus); DIR/config\n"
      "  minibus.log                    $XDG_STATE_HOME/minibus (~/.local/state/minibus); DIR/state\n"
      "  content (read only)            " +
      engine::Paths::ContentPath() +
      "\n"
      "                                 (--content, MINIBUS_CONTENT, else ../share/minibus beside the program)\n"
      "\n"
      "Exit status: 0 done, 1 no display, no usable content or a failed run, 2 a command-line mistake,\n"
      "3 a drive of --quit-after-drives missed its target.";
  return text;
}

}  // namespace app
