#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app {

// `minibus --check-layout [WxH ...]`: plays headless through the lobby and a drive on a fresh
// home of its own, opens every lobby window and every window of the drive (pause, settings, fuel,
// failure, finish) and each steering layout, and at every screen size lists the interactive
// elements that overlap or reach past the screen's edge. Exit status 0 when there are none, 1
// when there are (or a screen came up with nothing a player could press), 2 for a size it cannot read.
class LayoutCheck {
 public:
  // From a 4:3 monitor to 21:9 and a phone's 19.5:9, and the smallest window a player may open.
  static const std::vector<std::string>& DefaultSizes();
  // "1024x768" → {1024, 768}; false for anything else or a size outside what a window may be.
  static bool ParseSize(const std::string& text, glm::ivec2& size);

  explicit LayoutCheck(std::vector<glm::ivec2> sizes) : sizes_(std::move(sizes)) {}
  int Run();

 private:
  void CheckLobby();
  void CheckDrive();
  // The popup layer's message and question over what shows.
  void CheckPopups(const std::string& screen);
  // Audits what shows now at every size, printing each problem under `screen`.
  void Check(const std::string& screen);
  std::vector<glm::ivec2> sizes_;
  int problems_ = 0;
  int checks_ = 0;
};

}  // namespace app
