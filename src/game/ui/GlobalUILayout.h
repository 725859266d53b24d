#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The widget tree of the global window layer, made in code: a canvas above every scene's, and
// under it, bottom to top, the loading screen, the network-wait overlay, the small network
// indicator, the reward popup, the account prompt, the message popup and the toast. Every
// window starts hidden.
class GlobalUILayout {
 public:
  // Adds the canvas, the GlobalUI component and its windows to `root`.
  static void Build(engine::GameObject& root);
};

}  // namespace game
