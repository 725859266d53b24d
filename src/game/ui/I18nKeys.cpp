#include "game/ui/I18nKeys.h"

namespace game {

const std::vector<std::string>& I18nKeys::Required() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 1; i <= kTipCount; ++i) k.push_back(Tip(i));
    for (const char* key :
         {"from", "income_multiplied", "reason_fuel", "reason_damaged", "reason_target", "this_is_last_level", "route",
          "mode.career", "mode.roam", "mode.free", "confirm.quit", "confirm.quit_yes", "confirm.stay",
          "shop.not_enough_money", "shop.not_enough_coin", "connect_prompt_ggl", "connect_prompt_apl",
          "connect_prompt_orn",
          // labels of the global windows
          "ui.loading", "ui.reward_title", "ui.connect_title", "ui.close",
          // a save that could not be written
          "save.failed", "save.retry", "save.later", "finish.unsaved",
          // content that did not load
          "content.broken", "level.broken",
          // a file moved aside because it did not read
          "save.set_aside",
          // where to stop for riders
          "stop.here", "stop.too_fast", "stop.too_far", "stop.into_box", "stop.next",
          // the drive's windows and its driver buttons
          "hud.driver_out", "hud.driver_in", "pause.title", "pause.resume", "drive.restart", "drive.exit",
          "finish.title", "finish.next_route", "finish.bonus", "failed.title", "failed.continue_ad", "fuel.title",
          "fuel.stop", "fuel.price_per_litre", "fuel.amount", "fuel.cost", "fuel.fill", "hud.kmh", "unit.metre"})
      k.push_back(key);
    return k;
  }();
  return keys;
}

}  // namespace game
