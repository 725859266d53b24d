#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// The root of a UI tree drawn over the whole screen. Layouts are made for a reference resolution
// of 1920×1080 canvas units; on a real screen the canvas is scaled by
//   scaleFactor = 2 ^ lerp(log2(width / 1920), log2(height / 1080), matchWidthOrHeight),
// so 0 matches the width, 1 the height and the default 0.5 the logarithmic mean of both. On any
// 16:9 screen every choice gives the same factor. The canvas then measures (width, height) /
// scaleFactor units, so anchors keep controls at the screen's edges on wider or taller screens.
//
// Several canvases may be shown at once (a scene's HUD and the persistent popup layer); higher
// sortOrder draws above and is hit first, equal orders keep the order the canvases were created
// in. A Canvas below another canvas is not a canvas of its own: it is drawn as part of the outer one.
class Canvas : public UIBehaviour {
 public:
  Canvas();
  ~Canvas() override;
  Role uiRole() const override { return Role::Canvas; }

  int sortOrder = 0;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  // Every label on this canvas is drawn ringed in this colour (alpha 0: not at all), so text over
  // the moving city (the drive's HUD) reads on bright pavement and at night alike.
  glm::vec4 textOutline{0.0f};

  float scaleFactor() const;
  // Size of the canvas in canvas units on the current screen.
  glm::vec2 size() const;

  // Enabled root canvases on active objects, lowest sort order first.
  static std::vector<Canvas*> RootCanvases();
  // The root canvas above (or on) `go`, or null when it is on none.
  static Canvas* RootOf(const GameObject& go);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  long sequence_;
};

}  // namespace engine
