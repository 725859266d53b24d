#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// A two-state button that shows its state by picture, or by tint when useColorInstead is set.
// Subclasses say what a press does by replacing OnClicked.
class ToggleButton : public engine::Component {
 public:
  // How it looks, given when it is made.
  struct Def {
    engine::Image* image = nullptr;
    std::string falseState;
    std::string trueState;
    bool useColorInstead = false;
    glm::vec4 falseColor{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 trueColor{0.3f, 0.9f, 0.3f, 1.0f};
    bool state = false;
  };

  ToggleButton();
  explicit ToggleButton(Def def);

  bool state() const { return state_; }
  // Sets the state and shows it.
  void SetState(bool on);
  virtual void OnClicked();
  void ShowState();
  engine::Button* button() const { return button_.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> image_;
  std::string falseState_;
  std::string trueState_;
  bool useColorInstead_;
  glm::vec4 falseColor_;
  glm::vec4 trueColor_;
  bool state_;
  engine::Ref<engine::Button> button_;
};

}  // namespace game
