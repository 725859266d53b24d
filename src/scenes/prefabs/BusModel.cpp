/*
 * Assembles the visible model by passing one shared build state through the shell, the fittings
 * and a final step that draws the collected meshes. That step must come last, since shapes added
 * to trim_ or cabin_ afterwards would not be drawn.
 */
#include "scenes/prefabs/BusModel.h"

#include "engine/GameObject.h"
#include "scenes/prefabs/BusBuild.h"
#include "scenes/prefabs/BusFittings.h"
#include "scenes/prefabs/BusShell.h"

namespace scenes::prefabs {
namespace {

// Gathers the shapes every part contributes to the shared trim and cabin renderers.
class TrimAndCabin : private BusPartBuilder {
 public:
  explicit TrimAndCabin(BusBuild& b) : BusPartBuilder(b) {}
  void Build() {
    // Materials are matched to mesh slots by position, so this list must keep the order of the
    // slot constants.
    Draw(Child("Trim", root_), trim_,
         {m_.trim, m_.chrome, m_.plate, m_.signBoard, m_.lampLens, m_.tailLens, m_.indicatorLens, m_.mirrorGlass});
    Draw(Child("Cabin", root_), cabin_, {m_.cabin, m_.seat, m_.dash});
  }
};

}  // namespace

BusParts BusModel::Build(const BusDesign& design, engine::GameObject& root) {
  BusBuild build(design, root);
  BusShell(build).Build();
  BusFittings(build).Build();
  TrimAndCabin(build).Build();
  return build.out;
}

}  // namespace scenes::prefabs
