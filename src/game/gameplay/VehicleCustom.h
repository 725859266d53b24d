#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/save/CustomDataV5.h"
#include "game/gameplay/IVehicleCustom.h"

namespace game {

// Puts a livery on a vehicle model (showroom or drivable): three body colours in fixed material
// slots of the painted parts, the route sign and number plate texts, and the window dressing that
// goes with painted or custom liveries. A custom livery keeps the template's own paint.
class VehicleCustom : public engine::Component, public IVehicleCustom {
 public:
  // What it paints on the model, bound once when the model is built: the painted renderers and
  // the material slots of the three colours, the plate and route sign texts, the two windows.
  struct Parts {
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    int color1_index = 0;
    int color2_index = 1;
    int color3_index = 2;
    std::vector<engine::Ref<engine::TextMesh>> textPlate;
    std::vector<engine::Ref<engine::TextMesh>> textRouteFrom;
    std::vector<engine::Ref<engine::TextMesh>> textRouteTo;
    engine::Ref<engine::GameObject> standardWindow;
    engine::Ref<engine::GameObject> customWindow;
  };

  void Bind(Parts parts) { parts_ = std::move(parts); }
  const Parts& parts() const { return parts_; }

  void SetData(const CustomDataV5& data) override;
  void ApplyTexts(const CustomDataV5& data);
  void ApplyColor(const CustomDataV5& data);
  void ApplySticker(const CustomDataV5& data);
  void SetRouteOnly(const std::string& from, const std::string& to);
  void SetPlateOnly(const std::string& plate);
  // Paints slot 1, 2 or 3 (the paint screen's live preview); any other index does nothing.
  void SetColorOnly(int index, const glm::vec4& co);

  // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a few colour names; false (and `out` untouched)
  // for anything else.
  static bool ParseHtmlColor(const std::string& text, glm::vec4& out);

 private:
  void PaintSlots(const std::vector<std::pair<int, glm::vec4>>& slots);
  Parts parts_;
};

}  // namespace game
