/*
 * Reads the bus designs from JSON text and returns the ones that pass every check, collecting a
 * message with its line for whatever is wrong. Load fetches the text and Parse walks the list,
 * giving each bus a fresh BusReader and a design that starts from its defaults. The reader is
 * driven by tables that tie a JSON key to a member and its allowed range, then compares the values
 * with one another once each has passed alone. A faulty bus is left out without stopping the
 * others, so one run reports the problems of the whole list. Ids and template names are compared
 * last, among the buses that read well.
 */
#include "scenes/prefabs/BusDesignFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/data/JsonLines.h"

namespace scenes::prefabs {
namespace {

using Json = nlohmann::json;

// One row of a table: the JSON key, the member it fills and the inclusive range. The member
// pointer lets a single loop fill any field of type T, so a new number needs only a row here to be
// read, checked and known as a key.
template <class T>
struct Field {
  const char* key;
  T BusDesign::*member;
  double min;
  double max;
};

// Metres unless said otherwise; the ranges keep a design buildable, not only plausible.
const Field<float> kFloats[] = {
    {"length", &BusDesign::length, 2.0, 15.0},
    {"width", &BusDesign::width, 1.0, 3.0},
    {"height", &BusDesign::height, 1.2, 4.0},
    {"floorHeight", &BusDesign::floorHeight, 0.1, 1.5},
    {"noseLength", &BusDesign::noseLength, 0.0, 2.0},
    {"bonnetHeight", &BusDesign::bonnetHeight, 0.3, 2.5},
    {"windscreenRake", &BusDesign::windscreenRake, 0.0, 1.5},
    {"beltHeight", &BusDesign::beltHeight, 0.3, 3.0},
    {"roofRadius", &BusDesign::roofRadius, 0.0, 0.5},
    {"wheelbase", &BusDesign::wheelbase, 1.0, 10.0},
    {"track", &BusDesign::track, 0.8, 2.8},
    {"wheelRadius", &BusDesign::wheelRadius, 0.15, 0.8},
    {"axleOffset", &BusDesign::axleOffset, -2.0, 2.0},
    {"mass", &BusDesign::mass, 300.0, 20000.0},  // kg
    {"downForce", &BusDesign::downForce, 0.0, 500.0},
    {"hornPitch", &BusDesign::hornPitch, 0.25, 4.0},
};
// These may be left out, and the design then keeps the value it was made with: no raised roof.
const Field<float> kOptionalFloats[] = {
    {"raisedRoof", &BusDesign::raisedRoof, 0.0, 1.5},
};
// All of these are required. Since carId starts at 1, the default 0 never gets through as an id.
const Field<int> kInts[] = {
    {"carId", &BusDesign::carId, 1, 1000000},
    {"seatRows", &BusDesign::seatRows, 1, 12},
    {"seatsPerRow", &BusDesign::seatsPerRow, 1, 4},
    {"capacity", &BusDesign::capacity, 1, 48},
};

// Same idea as Field, but a member pointer is bound to its class, so values inside EngineVoice
// need a row type of their own.
struct VoiceField {
  const char* key;
  float game::EngineVoice::*member;
  double min;
  double max;
};
// What each engine sounds like; any left out keep the standard hum's value.
const VoiceField kEngineSound[] = {
    {"evenHarmonics", &game::EngineVoice::evenHarmonics, 0, 3},
    {"rumble", &game::EngineVoice::rumble, 0, 2},
    {"rasp", &game::EngineVoice::rasp, 0, 8},
    {"brightness", &game::EngineVoice::brightness, 500, 8000},  // Hz
    {"idlePitch", &game::EngineVoice::idlePitch, 0.25, 2},
    {"maxPitch", &game::EngineVoice::maxPitch, 0.25, 4},
};

// Rows for the nested tuning values; the pointers are applied to the design's `tuning`, not to the
// design itself.
struct TuningField {
  const char* key;
  float vehicle::CarControllerInfo::*member;
  double min;
  double max;
};
// The car controller's own units (vehicle/CarControllerInfo.h); any left out keep its defaults.
const TuningField kTuning[] = {
    {"engineTorque", &vehicle::CarControllerInfo::engineTorque, 1, 5000},
    {"idleRpm", &vehicle::CarControllerInfo::idleRpm, 100, 3000},
    {"maxRpm", &vehicle::CarControllerInfo::maxRpm, 1000, 12000},
    {"reverseRatio", &vehicle::CarControllerInfo::reverseRatio, 0.1, 20},
    {"finalDriveRatio", &vehicle::CarControllerInfo::finalDriveRatio, 0.1, 20},
    {"drivetrainEfficiency", &vehicle::CarControllerInfo::drivetrainEfficiency, 0.05, 1},
    {"shiftUpRpm", &vehicle::CarControllerInfo::shiftUpRpm, 500, 12000},
    {"shiftDownRpm", &vehicle::CarControllerInfo::shiftDownRpm, 200, 12000},
    {"gearShiftTime", &vehicle::CarControllerInfo::gearShiftTime, 0, 5},
    {"topSpeed", &vehicle::CarControllerInfo::topSpeed, 5, 300},
    {"reverseTopSpeed", &vehicle::CarControllerInfo::reverseTopSpeed, 1, 100},
    {"speedLimiterBand", &vehicle::CarControllerInfo::speedLimiterBand, 0, 50},
    {"brakeTorque", &vehicle::CarControllerInfo::brakeTorque, 1, 20000},
    {"handbrakeTorque", &vehicle::CarControllerInfo::handbrakeTorque, 1, 50000},
    {"engineBrakeTorque", &vehicle::CarControllerInfo::engineBrakeTorque, 0, 5000},
    {"maxSteerAngle", &vehicle::CarControllerInfo::maxSteerAngle, 5, 70},
    {"highSpeedSteerFactor", &vehicle::CarControllerInfo::highSpeedSteerFactor, 0.01, 1},
    {"steerSpeed", &vehicle::CarControllerInfo::steerSpeed, 1, 2000},
    {"fuelTankCapacity", &vehicle::CarControllerInfo::fuelTankCapacity, 0.01, 100},
    {"fuelConsumption", &vehicle::CarControllerInfo::fuelConsumption, 0, 1},
    {"idleFuelShare", &vehicle::CarControllerInfo::idleFuelShare, 0, 1},
    {"tyreFriction", &vehicle::CarControllerInfo::tyreFriction, 0.05, 5},
    {"rollingResistance", &vehicle::CarControllerInfo::rollingResistance, 0, 0.5},
    {"dragArea", &vehicle::CarControllerInfo::dragArea, 0, 20},
    {"suspensionRestLength", &vehicle::CarControllerInfo::suspensionRestLength, 0.05, 2},
    {"suspensionTravel", &vehicle::CarControllerInfo::suspensionTravel, 0.01, 2},
    {"suspensionStiffness", &vehicle::CarControllerInfo::suspensionStiffness, 1, 500},
    {"dampingCompression", &vehicle::CarControllerInfo::dampingCompression, 0, 100},
    {"dampingRelaxation", &vehicle::CarControllerInfo::dampingRelaxation, 0, 100},
    {"rollInfluence", &vehicle::CarControllerInfo::rollInfluence, 0, 1},
};

// The names are matched exactly, case included. ReadStyle's message lists them by hand, so a new
// style has to be added there too.
const std::pair<const char*, BusDesign::Style> kStyles[] = {
    {"angkot", BusDesign::Style::Angkot},
    {"long", BusDesign::Style::Long},
    {"highRoof", BusDesign::Style::HighRoof},
    {"coach", BusDesign::Style::Coach},
};

// A stream drops trailing zeros, so a limit of 0.15 reads as "0.15" in a message and not as
// "0.150000".
std::string Range(double min, double max) {
  std::ostringstream s;
  s << min << " … " << max;
  return s.str();
}

// Reads one bus; each problem goes through `report` with the JSON pointer it is about.
class BusReader {
 public:
  // The bus is held by reference and must outlive the reader. `pointer` is the bus's own place,
  // such as "/buses/2", and is put before every path reported.
  BusReader(const Json& bus, std::string pointer, std::function<void(const std::string&, const std::string&)> report)
      : bus_(bus), pointer_(std::move(pointer)), report_(std::move(report)) {}

  // Keeps going after a problem so that all of a bus's mistakes show at once. On false the design
  // may be half filled and is not to be used. The result is never reset, so a reader serves one
  // bus.
  bool Read(BusDesign& d) {
    std::set<std::string> known;
    // The comma makes both calls part of the loop: the key is noted as known and then read. Taking
    // both from one table keeps the unknown-key check below in step with what is read.
    for (const auto& f : kFloats) known.insert(f.key), Number(f.key, d.*f.member, f.min, f.max, true);
    for (const auto& f : kOptionalFloats) known.insert(f.key), Number(f.key, d.*f.member, f.min, f.max, false);
    for (const auto& f : kInts) known.insert(f.key), Whole(f.key, d.*f.member, f.min, f.max);
    // Keys read by their own methods are in no table and must be listed here, or a correct file
    // would be refused for using them.
    for (const char* key : {"templateDrive", "templateView", "style", "paint", "tuning", "engineSound"})
      known.insert(key);
    Name("templateDrive", d.templateDrive);
    Name("templateView", d.templateView);
    ReadStyle(d.style);
    ReadPaint(d.paint);
    ReadTuning(d.tuning);
    ReadEngineSound(d.engineSound);
    // Catches misspelt keys. Without it a typo in an optional key, say "raisedRoofs", would
    // quietly leave the default in place.
    for (const auto& [key, value] : bus_.items())
      if (!known.count(key)) Problem("/" + key, "unknown key \"" + key + "\"");
    // Skipped after any problem, because the values that failed still hold defaults and comparing
    // those would only add misleading messages.
    if (ok_) CrossCheck(d);
    return ok_;
  }

 private:
  // The one way to fail a bus: it marks the bus as bad and reports, so no message can be given for
  // a bus that is then accepted.
  void Problem(const std::string& at, const std::string& what) {
    ok_ = false;
    report_(pointer_ + at, what);
  }

  // `object` may be the bus or an object nested in it, and `at` is that object's path below the
  // bus. `out` changes only when the value passes, so an absent optional key keeps its default.
  bool Number(const Json& object, const std::string& at, const char* key, float& out, double min, double max,
              bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
      // A missing key has no place in the text, so the problem points at the object that should
      // hold it.
      if (required) Problem(at, std::string("\"") + key + "\" is missing");
      return false;
    }
    // Values that are not finite are stopped here because NaN would pass both range comparisons
    // below.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      Problem(at + "/" + key, std::string("\"") + key + "\" must be a number");
      return false;
    }
    double v = it->get<double>();
    // Compared as double, before narrowing. As a float 0.8 becomes slightly more than 0.8, so a
    // wheelRadius at its upper limit would be refused if the order were swapped.
    if (v < min || v > max) {
      Problem(at + "/" + key, std::string("\"") + key + "\" is " + it->dump() + ", outside " + Range(min, max));
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }
  // Short form for keys directly on the bus, where the path below it is empty.
  void Number(const char* key, float& out, double min, double max, bool required) {
    Number(bus_, "", key, out, min, max, required);
  }

  void Whole(const char* key, int& out, double min, double max) {
    auto it = bus_.find(key);
    if (it == bus_.end()) return Problem("", std::string("\"") + key + "\" is missing");
    // The test is on how the number is written: 4 passes, while 4.0 is a floating-point value in
    // JSON and is refused.
    if (!it->is_number_integer()) return Problem(std::string("/") + key, std::string("\"") + key + "\" must be a whole number");
    // Read as a wider type so that the range is checked before narrowing to int; a value past
    // int's limits is then reported instead of cut down.
    auto v = it->get<long long>();
    if (v < min || v > max)
      return Problem(std::string("/") + key, std::string("\"") + key + "\" is " + it->dump() + ", outside " + Range(min, max));
    out = static_cast<int>(v);
  }

  void Name(const char* key, std::string& out) {
    auto it = bus_.find(key);
    if (it == bus_.end()) return Problem("", std::string("\"") + key + "\" is missing");
    // The type is tested first, since asking a non-string for its text would throw.
    if (!it->is_string() || it->get<std::string>().empty())
      return Problem(std::string("/") + key, std::string("\"") + key + "\" must be a template name");
    out = it->get<std::string>();
  }

  void ReadStyle(BusDesign::Style& out) {
    auto it = bus_.find("style");
    if (it == bus_.end()) return Problem("", "\"style\" is missing");
    // A value that is not a string skips the search and ends in the same message as an unknown
    // name.
    if (it->is_string())
      for (const auto& [name, style] : kStyles)
        if (*it == name) {
          out = style;
          return;
        }
    Problem("/style", "\"style\" is " + it->dump() + "; one of \"angkot\", \"long\", \"highRoof\", \"coach\"");
  }

  void ReadPaint(glm::vec4 (&out)[3]) {
    auto it = bus_.find("paint");
    if (it == bus_.end()) return Problem("", "\"paint\" is missing");
    // The size is checked before any indexing; the loop below relies on exactly three entries.
    if (!it->is_array() || it->size() != 3)
      return Problem("/paint", "\"paint\" must be three colours (body, stripe, trim)");
    for (size_t i = 0; i < 3; ++i) {
      const Json& c = (*it)[i];
      std::string at = "/paint/" + std::to_string(i);
      bool good = c.is_array() && (c.size() == 3 || c.size() == 4);
      // Stops at the first bad part, and the type test comes before the value is fetched, so a
      // string among the numbers is reported and does not throw.
      for (size_t k = 0; good && k < c.size(); ++k)
        good = c[k].is_number() && c[k].get<double>() >= 0 && c[k].get<double>() <= 1;
      if (!good) {
        Problem(at, "a colour is [r, g, b] or [r, g, b, a] with each part 0 … 1, not " + c.dump());
        // Goes on to the next colour, so two bad ones give two messages.
        continue;
      }
      // A colour of three parts is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
      out[i] = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f};
    }
  }

  void ReadTuning(vehicle::CarControllerInfo& out) {
    auto it = bus_.find("tuning");
    // The whole section is optional; without it the controller's defaults stand.
    if (it == bus_.end()) return;
    if (!it->is_object()) return Problem("/tuning", "\"tuning\" must be an object of the car controller's values");
    // The ratios are a list and fit no table row, so their key is entered by hand and they are
    // read separately below.
    std::set<std::string> known{"gearRatios"};
    for (const auto& f : kTuning) {
      known.insert(f.key);
      Number(*it, "/tuning", f.key, out.*f.member, f.min, f.max, false);
    }
    if (auto g = it->find("gearRatios"); g != it->end()) {
      bool good = g->is_array() && !g->empty();
      // Each ratio must be above zero: [3.5, 0] is refused as a whole and the default list stays.
      // An empty list has already failed.
      for (size_t k = 0; good && k < g->size(); ++k) good = (*g)[k].is_number() && (*g)[k].get<double>() > 0;
      if (!good) Problem("/tuning/gearRatios", "\"gearRatios\" must be a list of positive numbers, first gear first");
      else out.gearRatios = g->get<std::vector<float>>();
    }
    for (const auto& [key, value] : it->items())
      if (!known.count(key)) Problem("/tuning/" + key, "unknown tuning key \"" + key + "\"");
  }

  void ReadEngineSound(game::EngineVoice& out) {
    auto it = bus_.find("engineSound");
    if (it == bus_.end()) return;
    if (!it->is_object())
      return Problem("/engineSound", "\"engineSound\" must be an object of the engine's sound values");
    // As with the gear ratios, this key is a whole number among floats and is handled outside the
    // table.
    std::set<std::string> known{"firingHz"};
    for (const auto& f : kEngineSound) {
      known.insert(f.key);
      Number(*it, "/engineSound", f.key, out.*f.member, f.min, f.max, false);
    }
    if (auto f = it->find("firingHz"); f != it->end()) {
      // The limits come from EngineVoice itself, so the check and the message follow if they
      // change there.
      if (!f->is_number_integer() || f->get<long long>() < game::EngineVoice::kMinFiringHz ||
          f->get<long long>() > game::EngineVoice::kMaxFiringHz)
        Problem("/engineSound/firingHz", "\"firingHz\" must be a whole number of hertz, " +
                                             Range(game::EngineVoice::kMinFiringHz, game::EngineVoice::kMaxFiringHz));
      else out.firingHz = f->get<int>();
    }
    // Runs after the table, so it sees the final pair. When only one of the two is given, it is
    // weighed against the default of the other; equal values are allowed.
    if (out.maxPitch < out.idlePitch) Problem("/engineSound/maxPitch", "\"maxPitch\" must not be below \"idlePitch\"");
    for (const auto& [key, value] : it->items())
      if (!known.count(key)) Problem("/engineSound/" + key, "unknown engineSound key \"" + key + "\"");
  }

  // Rules that span several fields, each of which is already within its own range. Every rule is
  // tested, so one bus can break more than one.
  void CrossCheck(const BusDesign& d) {
    // With the default sizes, 2.4 + 2 × 0.33 = 3.06 m, which fits in 4.2 m.
    if (d.wheelbase + 2 * d.wheelRadius > d.length)
      Problem("/wheelbase", "the wheels (wheelbase + 2 × wheelRadius) do not fit in the body's length");
    if (d.floorHeight >= d.beltHeight || d.beltHeight >= d.height)
      Problem("/beltHeight", "floorHeight < beltHeight < height must hold");
    // Leaves at least 0.1 m between the track and the full width: a track of 1.45 needs a body of
    // 1.55 or wider.
    if (d.track + 0.1f > d.width) Problem("/track", "the track must be narrower than the body");
    // The angkot has two benches, a seat on each per row; the others rows of seatsPerRow.
    int seats = d.style == BusDesign::Style::Angkot ? 2 * d.seatRows : d.seatRows * d.seatsPerRow;
    // Four rows seat 8 in an angkot whatever seatsPerRow says, while a coach with 4 rows of 3
    // seats 12. Fewer riders than seats is fine.
    if (d.capacity > seats)
      Problem("/capacity", "\"capacity\" " + std::to_string(d.capacity) + " is more than the " +
                               std::to_string(seats) + " seats");
  }

  const Json& bus_;
  std::string pointer_;
  std::function<void(const std::string&, const std::string&)> report_;
  bool ok_ = true;
};

}  // namespace

// The designs come back in the order of the text. `problems` is only added to, so a caller can
// gather several sources in one list, and designs may be returned alongside problems.
std::vector<BusDesign> BusDesignFile::Parse(const std::string& text, const std::string& source,
                                            std::vector<std::string>& problems) {
  std::vector<BusDesign> designs;
  // With exceptions turned off, a syntax error gives a discarded value, which is tested below
  // before anything else touches it.
  Json root = Json::parse(text, nullptr, false);
  game::JsonLines lines(text);
  auto report = [&](const std::string& pointer, const std::string& what) {
    // Gives "source:line: message"; the line is looked up from the JSON pointer in the same text
    // that was parsed.
    problems.push_back(source + ":" + std::to_string(lines.LineOf(pointer)) + ": " + what);
  };
  if (root.is_discarded()) {
    report("", "not valid JSON");
    return designs;
  }
  // The order matters: indexing by name throws on a value that is not an object, and on a missing
  // key it would insert a null.
  if (!root.is_object() || !root.contains("buses") || !root["buses"].is_array()) {
    report("", "expected an object with a \"buses\" list");
    return designs;
  }
  std::set<int> ids;
  std::set<std::string> templates;
  const Json& buses = root["buses"];
  for (size_t i = 0; i < buses.size(); ++i) {
    // The index counts skipped buses too, so the pointer still leads to the right entry after a
    // bad one.
    std::string pointer = "/buses/" + std::to_string(i);
    if (!buses[i].is_object()) {
      report(pointer, "a bus is an object");
      continue;
    }
    BusDesign d;
    // A bus that fails here has not claimed its id or names, so a later correct one can still use
    // them.
    if (!BusReader(buses[i], pointer, report).Read(d)) continue;
    // The first bus with an id keeps it and later ones are dropped.
    if (!ids.insert(d.carId).second) {
      report(pointer + "/carId", "a second design for vehicle id " + std::to_string(d.carId));
      continue;
    }
    // Drive and view names share one set, so a bus's view name cannot match another's drive name
    // either.
    if (!templates.insert(d.templateDrive).second || !templates.insert(d.templateView).second ||
        d.templateDrive == d.templateView) {
      report(pointer + "/templateDrive", "template names must differ from every other bus's and from each other");
      continue;
    }
    designs.push_back(std::move(d));
  }
  return designs;
}

// An unreadable file is reported as a problem and gives an empty list, the same way as faulty
// content, so the caller has one list to look at.
std::vector<BusDesign> BusDesignFile::Load(const std::string& contentDir, std::vector<std::string>& problems) {
  std::string path = (std::filesystem::path(contentDir) / kFileName).string();
  // Binary mode hands the bytes over as they are, with no translation of line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back(path + ": cannot be read (the buses' designs are in it)");
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The full path serves as the source name, so messages lead straight to the file.
  return Parse(buffer.str(), path, problems);
}

}  // namespace scenes::prefabs
