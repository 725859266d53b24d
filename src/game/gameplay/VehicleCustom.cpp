/*
 * Writes a saved livery onto the model parts handed over in Bind: sign and plate texts, body
 * colours and window objects. SetData runs the three steps in turn, and each can also be called
 * alone. Colour strings go through ParseHtmlColor and end in PaintSlots, which the single-colour
 * preview shares. Empty references are skipped throughout, so a model may lack some of the parts.
 */
#include "game/gameplay/VehicleCustom.h"

#include <cctype>
#include <map>

#include "engine/Log.h"

namespace game {

void VehicleCustom::SetData(const CustomDataV5& data) {
  ApplyTexts(data);
  ApplyColor(data);
  ApplySticker(data);
}

void VehicleCustom::ApplyTexts(const CustomDataV5& data) {
  SetRouteOnly(data.routeFrom, data.routeTo);
  SetPlateOnly(data.numberPlate);
}

void VehicleCustom::SetRouteOnly(const std::string& from, const std::string& to) {
  for (auto& t : parts_.textRouteFrom)
    if (t) t->text = from;
  for (auto& t : parts_.textRouteTo)
    if (t) t->text = to;
}

void VehicleCustom::SetPlateOnly(const std::string& plate) {
  for (auto& t : parts_.textPlate)
    if (t) t->text = plate;
}

void VehicleCustom::ApplyColor(const CustomDataV5& data) {
  // White is the fallback because ParseHtmlColor leaves its output alone when it fails.
  glm::vec4 c1(1.0f), c2(1.0f), c3(1.0f);
  // The game only ever stores "#RRGGBB"; a damaged entry paints white rather than stopping.
  for (auto [text, colour] : {std::pair{&data.mainColor, &c1}, {&data.color2, &c2}, {&data.color3, &c3}})
    if (!ParseHtmlColor(*text, *colour))
      engine::Log::Warning("VehicleCustom: livery colour \"" + *text + "\" is not a colour; using white");
  // The check comes after parsing, so a damaged colour is still logged for a custom livery
  // although nothing is painted.
  if (data.useCustomLivery) return;
  PaintSlots({{parts_.color1_index, c1}, {parts_.color2_index, c2}, {parts_.color3_index, c3}});
}

void VehicleCustom::SetColorOnly(int index, const glm::vec4& co) {
  int slot;
  if (index == 1) slot = parts_.color1_index;
  else if (index == 2) slot = parts_.color2_index;
  else if (index == 3) slot = parts_.color3_index;
  else return;
  PaintSlots({{slot, co}});
}

void VehicleCustom::PaintSlots(const std::vector<std::pair<int, glm::vec4>>& slots) {
  for (auto& r : parts_.renderers) {
    if (!r) continue;
    // The renderer's own copies: painting one minibus must not repaint every other one.
    std::vector<engine::MaterialPtr> mats = r->materials();
    for (auto [slot, colour] : slots) {
      // Renderers may have fewer materials than there are colours: with slots 0, 1 and 2, one
      // holding two materials takes the first two colours and skips the third.
      if (slot < 0 || slot >= static_cast<int>(mats.size()) || !mats[slot]) continue;
      mats[slot]->mainTexture.clear();
      mats[slot]->color = colour;
    }
    // The edited list must be handed back, as `mats` is a local vector.
    r->SetMaterials(std::move(mats));
  }
}

void VehicleCustom::ApplySticker(const CustomDataV5& data) {
  if (parts_.standardWindow) parts_.standardWindow->SetActive(!data.useCustomLivery);
  if (parts_.customWindow) parts_.customWindow->SetActive(data.useCustomLivery);
}

bool VehicleCustom::ParseHtmlColor(const std::string& text, glm::vec4& out) {
  static const std::map<std::string, glm::vec4> names = {
      {"red", {1, 0, 0, 1}},      {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},     {"magenta", {1, 0, 1, 1}},    {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower;
    for (char ch : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = names.find(lower);
    if (it == names.end()) return false;
    out = it->second;
    return true;
  }
  std::string hex = text.substr(1);
  for (char ch : hex)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  auto nibble = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10; };
  // Alpha starts at 1, so the three- and six-digit forms come out opaque.
  glm::vec4 c(1.0f);
  if (hex.size() == 3 || hex.size() == 4) {
    // Times 17 doubles the digit: "8" gives 136, the same as "88" (8 * 16 + 8), and "f" gives 255.
    for (size_t i = 0; i < hex.size(); ++i) c[i] = static_cast<float>(nibble(hex[i]) * 17) / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i)
      c[i] = static_cast<float>(nibble(hex[2 * i]) * 16 + nibble(hex[2 * i + 1])) / 255.0f;
  } else {
    return false;
  }
  // Written only once the whole text has passed, so a failure never leaves a half-read colour.
  out = c;
  return true;
}

}  // namespace game
