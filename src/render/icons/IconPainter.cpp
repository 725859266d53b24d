/*
 * Turns a sprite name into a picture: the name picks a paint function and its display flags, the
 * function draws on a fresh canvas, and the result goes to the caller's Image. Names are looked up
 * in a table built on first use, then tried as a car number. Knows and Make take the same two
 * steps and so agree, while names() lists the table alone.
 */
#include "render/icons/IconPainter.h"

#include <charconv>
#include <functional>
#include <map>

#include "render/ProceduralTextures.h"
#include "render/icons/IconStyle.h"

namespace render {
namespace {

using namespace icons;

struct Entry {
  std::function<void(IconCanvas&)> paint;
  // The defaults suit the control glyphs, so their entries below give only the function.
  bool tinted = true;
  bool wide = false;
};

// The default paint of each catalog vehicle (body, stripe, trim), so its card matches the car.
struct CarPaint {
  unsigned body, stripe, trim;
};
const CarPaint kCarPaints[] = {
    {0xF2C14E, 0xFFFFFF, 0x1E5AA8}, {0x2E8B57, 0xF5F5F5, 0xFFD700},
    {0xC0392B, 0xFFFFFF, 0x2C3E50}, {0x1B1F3B, 0xE67E22, 0xECF0F1}};
// Bounds the loop over kCarPaints, so it must not exceed that array's length.
constexpr int kCatalogCars = 4;

const std::map<std::string, Entry>& Table() {
  static const std::map<std::string, Entry> table = [] {
    std::map<std::string, Entry> t;
    t["icon_money"] = {PaintMoney, false};
    t["icon_coin"] = {PaintCoin, false};
    t["icon_gift"] = {PaintGift, false};
    t["icon_inbox"] = {PaintInbox, false};
    t["icon_avatar"] = {PaintAvatar, false};
    for (int level = 0; level <= 3; ++level) {
      std::string n = std::to_string(level);
      t["part-engine-" + n] = {[level](IconCanvas& c) { PaintEnginePart(c, level); }, false};
      t["part-brake-" + n] = {[level](IconCanvas& c) { PaintBrakePart(c, level); }, false};
      t["part-tire-" + n] = {[level](IconCanvas& c) { PaintTyrePart(c, level); }, false};
      // Both spellings lead to the same picture.
      t["part-tyre-" + n] = t["part-tire-" + n];
    }
    for (int i = 0; i < kCatalogCars; ++i) {
      // Names count from 1, so index 0 is car_1.
      CarPaint p = kCarPaints[i];
      t["car_" + std::to_string(i + 1)] = {[p](IconCanvas& c) { PaintCar(c, Hex(p.body), Hex(p.stripe), Hex(p.trim)); },
                                           false, true};
    }
    t["icon_close"] = {PaintClose};
    t["icon_network"] = {PaintNetwork};
    t["icon_lock"] = {PaintLock};
    t["icon_indicator_left"] = {[](IconCanvas& c) { PaintIndicator(c, true); }};
    t["icon_indicator_right"] = {[](IconCanvas& c) { PaintIndicator(c, false); }};
    t["icon_hazard"] = {PaintHazard};
    t["icon_wiper"] = {PaintWiper};
    t["icon_headlight_off"] = {[](IconCanvas& c) { PaintHeadlight(c, 0); }};
    t["icon_headlight_low"] = {[](IconCanvas& c) { PaintHeadlight(c, 1); }};
    t["icon_headlight_high"] = {[](IconCanvas& c) { PaintHeadlight(c, 2); }};
    t["icon_horn"] = {PaintHorn};
    t["icon_fuel"] = {PaintFuel};
    t["icon_health"] = {PaintHealth};
    t["icon_engine"] = {PaintEngineKey};
    t["icon_handbrake"] = {PaintHandbrake};
    t["icon_settings"] = {PaintSettings};
    t["icon_camera"] = {PaintCamera};
    t["icon_pause"] = {PaintPause};
    t["icon_person"] = {PaintPerson};
    t["icon_flag"] = {PaintFlag};
    return t;
  }();
  return table;
}

// A vehicle added to the catalog later than these painters ("car_7") still gets a side view, in
// a paint picked from its number.
bool OtherCar(const std::string& name, CarPaint* paint) {
  if (name.rfind("car_", 0) != 0 || name.size() <= 4) return false;
  int number = 0;
  const char* end = name.data() + name.size();
  // The whole rest must be a number: car_7b stops early, and a number too large for int reports an
  // error. Values below 1 are refused too, which keeps the colour index from going negative.
  auto [ptr, ec] = std::from_chars(name.data() + 4, end, number);
  if (ec != std::errc() || ptr != end || number < 1) return false;
  // car_7 takes 7 % 6 = 1, the second colour.
  static const unsigned kBodies[] = {0x3A86FF, 0x8338EC, 0xFF006E, 0xFB5607, 0x06D6A0, 0x118AB2};
  *paint = {kBodies[number % 6], 0xFFFFFF, 0x343A40};
  return true;
}

}  // namespace

bool IconPainter::Knows(const std::string& name) {
  CarPaint unused;
  return Table().count(name) > 0 || OtherCar(name, &unused);
}

bool IconPainter::Make(const std::string& name, Image* out, IconInfo* info, int size) {
  Entry entry;
  auto it = Table().find(name);
  CarPaint paint;
  // The table comes first, so car_1 to car_4 keep their own paints.
  if (it != Table().end()) entry = it->second;
  else if (OtherCar(name, &paint))
    entry = {[paint](IconCanvas& c) { PaintCar(c, Hex(paint.body), Hex(paint.stripe), Hex(paint.trim)); }, false, true};
  else return false;
  if (size <= 0) size = kIconSize;
  // A wide picture fills only a 5:3 band of the square, so by default it gets 512 pixels instead
  // of 256, which makes the band about 307 tall.
  IconCanvas canvas(entry.wide ? size * 2 : size);
  entry.paint(canvas);
  canvas.ToImage(out);
  if (info) *info = {entry.wide ? 5.0f / 3.0f : 1.0f, entry.tinted};
  return true;
}

const std::vector<std::string>& IconPainter::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> v;
    // The map's order leaves the list sorted by name. Names such as car_7 are not listed, though
    // Make accepts them.
    for (const auto& [name, entry] : Table()) v.push_back(name);
    return v;
  }();
  return n;
}

}  // namespace render
