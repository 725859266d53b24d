#pragma once
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/JsonDepth.h"
#include "game/data/FileFailure.h"
#include "game/data/Json.h"
#include "game/data/JsonOut.h"
#include "game/data/JsonScanner.h"

namespace game {

// A saved or sent record lists its members once, in declared order, through a static
// Members(self, visit) that calls visit("name", self.field) for each; reading and writing both
// follow that list, so the JSON keys can never drift from the fields.
template <class R>
concept JsonRecord = requires(R& r, void (*visit)(const char*, int&)) { R::Members(r, visit); };

// Converts records to compact JSON and back. Writing gives the members in declared order;
// reading accepts any member order and any JSON number for a numeric field, ignores unknown
// members and keeps the new-record value of absent or null ones. Anything else is a FormatFailure
// that names the member.
class RecordJson {
 public:
  template <JsonRecord R>
  static Json ToJson(const R& record) {
    Json out = Json::object();
    R::Members(record, [&out](const char* name, const auto& value) { out[name] = Value(value); });
    return out;
  }

  // The same text as ToJson(record).dump(), written straight from the fields (saves are written
  // often, and building a JSON tree first costs more than the encryption). Bad UTF-8 in a string
  // becomes U+FFFD, so a stray byte from an old file never makes the save unwritable.
  template <JsonRecord R>
  static std::string Write(const R& record) {
    // Room for a whole save at once: growing by doubling copies a 13 kB save three times.
    JsonOut out(16384);
    Append(out, record);
    return out.Take();
  }

  template <JsonRecord R>
  static void FromJson(const JsonIn& json, R& record, const std::string& path = "") {
    if (!json.is_object()) throw FormatFailure(Where(path) + "is not a JSON object");
    R::Members(record, [&](const char* name, auto& field) {
      auto it = json.find(name);
      if (it != json.end()) Read(*it, field, path.empty() ? name : path + "." + name);
    });
  }

  // nullptr for an empty (or blank) text or a bare null, which hold no record. Reads straight
  // from the text into the fields, with the same rules as FromJson.
  template <JsonRecord R>
  static std::shared_ptr<R> Read(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return nullptr;
    // Saves written by other tools may start with a UTF-8 byte-order mark.
    if (text.substr(start, 3) == "\xEF\xBB\xBF") text.remove_prefix(start + 3);
    // A NUL byte ends the text, as it does for the JSON tree reader the rest of the game uses, so
    // both accept exactly the same texts.
    text = text.substr(0, text.find('\0'));
    // No pass of its own for the nesting limit: the direct reader nests only as deep as the
    // record's own members, and the values it skips are held to the limit as they are skipped;
    // the tree reader below checks the whole text before it recurses.
    try {
      JsonScanner in(text);
      if (in.ConsumeNull()) {
        in.ExpectEnd();
        return nullptr;
      }
      auto record = std::make_shared<R>();
      StreamPath path;
      Stream(in, *record, path);
      in.ExpectEnd();
      return record;
    } catch (const FormatFailure& streamed) {
      // A member named twice counts only at its last place, as in the tree reader. The direct
      // reader cannot know that a later copy overrides the one it is reading (which may even be
      // of the wrong type), so a text it refuses or a repeat it meets is read again as a tree,
      // whose verdict counts; the direct reader's own message stays when both refuse.
      bool onlyRepeated = dynamic_cast<const RepeatedMember*>(&streamed) != nullptr;
      auto record = std::make_shared<R>();
      try {
        FromJson(Parse(text), *record);
      } catch (const FormatFailure&) {
        if (onlyRepeated) throw;
        throw FormatFailure(streamed.what());
      }
      return record;
    }
  }

  // Parses JSON text; a discarded (empty) text gives null. Syntax errors are FormatFailures, and so
  // is nesting deeper than kMaxDepth. A member named twice keeps its last value.
  static JsonIn Parse(std::string_view text);

  // Deepest nesting of objects and lists any reader of ours takes.
  static constexpr int kMaxDepth = engine::JsonDepth::kMax;
  // FormatFailure when `text` nests deeper than kMaxDepth. Linear in the text, no allocation.
  static void CheckDepth(std::string_view text);

 private:
  static std::string Where(const std::string& path) { return path.empty() ? "the record " : "member '" + path + "' "; }

  static void Append(JsonOut& out, int v) { out.Int(v); }
  static void Append(JsonOut& out, float v) { out.Float(v); }
  static void Append(JsonOut& out, bool v) { out.Bool(v); }
  static void Append(JsonOut& out, const std::string& v) { out.String(v); }
  template <JsonRecord R>
  static void Append(JsonOut& out, const R& r) {
    out.Char('{');
    bool first = true;
    R::Members(r, [&](const auto& name, const auto& value) {
      out.Name(name, first);
      first = false;
      Append(out, value);
    });
    out.Char('}');
  }
  template <class T>
  static void Append(JsonOut& out, const std::vector<T>& list) {
    out.Char('[');
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out.Char(',');
      Append(out, list[i]);
    }
    out.Char(']');
  }

  // A key read from the text against a member's name.
  template <size_t N>
  static bool SameName(std::string_view key, const char (&name)[N]) {
    return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
  }

  static Json Value(int v) { return static_cast<std::int64_t>(v); }
  static Json Value(float v) { return v; }
  static Json Value(bool v) { return v; }
  static Json Value(const std::string& v) { return v; }
  template <JsonRecord R>
  static Json Value(const R& r) { return ToJson(r); }
  template <class T>
  static Json Value(const std::vector<T>& list) {
    Json out = Json::array();
    for (const auto& item : list) out.push_back(Value(item));
    return out;
  }

  static void Read(const JsonIn& j, int& field, const std::string& path) {
    if (j.is_null()) return;
    if (j.is_number_integer()) {
      // Signed and unsigned integers alike; values past the 32-bit range are held at its ends.
      if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        field = u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                 : static_cast<int>(u);
      } else {
        auto v = j.get<std::int64_t>();
        field = static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
      }
      return;
    }
    if (j.is_number_float()) {
      double d = std::trunc(j.get<double>());
      if (std::isnan(d)) d = 0;
      d = std::clamp(d, static_cast<double>(std::numeric_limits<int>::min()),
                     static_cast<double>(std::numeric_limits<int>::max()));
      field = static_cast<int>(d);
      return;
    }
    throw FormatFailure(Where(path) + "is not a number");
  }
  static void Read(const JsonIn& j, float& field, const std::string& path) {
    if (j.is_null()) return;
    if (j.is_number_unsigned()) {
      field = static_cast<float>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
      field = static_cast<float>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
      double d = j.get<double>();
      // A number beyond float range would become infinity, which JSON cannot write back.
      field = std::isnan(d) ? 0.0f : static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    } else {
      throw FormatFailure(Where(path) + "is not a number");
    }
  }
  static void Read(const JsonIn& j, bool& field, const std::string& path) {
    if (j.is_null()) return;
    if (!j.is_boolean()) throw FormatFailure(Where(path) + "is not true or false");
    field = j.get<bool>();
  }
  static void Read(const JsonIn& j, std::string& field, const std::string& path) {
    if (j.is_null()) return;
    if (!j.is_string()) throw FormatFailure(Where(path) + "is not a string");
    field = j.get_ref<const std::string&>();
  }
  template <JsonRecord R>
  static void Read(const JsonIn& j, R& field, const std::string& path) {
    if (j.is_null()) return;
    FromJson(j, field, path);
  }
  template <class T>
  static void Read(const JsonIn& j, std::vector<T>& field, const std::string& path) {
    if (j.is_null()) return;
    if (!j.is_array()) throw FormatFailure(Where(path) + "is not a list");
    std::vector<T> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      Read(j[i], item, path + "[" + std::to_string(i) + "]");
      out.push_back(std::move(item));
    }
    field = std::move(out);
  }

  // The direct reader met a member a second time in one object.
  class RepeatedMember : public FormatFailure {
   public:
    using FormatFailure::FormatFailure;
  };

  // Where the streaming reader is, kept as pointers and indexes and only spelled out for an error.
  // Each object or list being read adds one step, so the one being read lies steps + 1 deep.
  struct StreamPath {
    struct Step {
      const char* name;  // null for a list index
      size_t index;
    };
    // Kept in place rather than on the heap: a step is taken for every value read. A record
    // nests only as deep as its own type, far less than the nesting limit.
    std::array<Step, kMaxDepth> steps;
    size_t size = 0;
    void Push(Step step) {
      if (size == steps.size()) TooDeep();
      steps[size++] = step;
    }
    [[noreturn]] static void TooDeep();
    void Pop() { --size; }
    std::string Text() const;
  };

  // The values a record is made of are read here in the header, so that a record's walk over its
  // members takes them without a call each; only what is rare or wrong goes out of line.
  static void Stream(JsonScanner& in, int& field, StreamPath& path) {
    if (in.ConsumeNull()) return;
    if (!StartsNumber(in.Peek())) WrongType(path, "is not a number");
    JsonScanner::Number n = in.ReadNumber();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!n.integer) {
      field = TruncatedInt(n.value);
    } else if (!n.negative) {
      // Values past the 32-bit range are held at its ends.
      field = n.magnitude > kMax ? std::numeric_limits<int>::max() : static_cast<int>(n.magnitude);
    } else {
      field = n.magnitude > kMax + 1 ? std::numeric_limits<int>::min()
                                     : static_cast<int>(-static_cast<long long>(n.magnitude));
    }
  }
  static void Stream(JsonScanner& in, float& field, StreamPath& path);
  static void Stream(JsonScanner& in, bool& field, StreamPath& path) {
    if (in.ConsumeNull()) return;
    char c = in.Peek();
    if (c != 't' && c != 'f') WrongType(path, "is not true or false");
    field = in.ReadBool();
  }
  static void Stream(JsonScanner& in, std::string& field, StreamPath& path) {
    if (in.ConsumeNull()) return;
    if (in.Peek() != '"') WrongType(path, "is not a string");
    in.ReadString(field);
  }
  static bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
  // A number with a fraction or exponent, or past 64 bits, towards zero and held to the 32-bit range.
  static int TruncatedInt(double value);
  // A FormatFailure that names the member being read.
  [[noreturn]] static void WrongType(const StreamPath& path, const char* what);
  template <JsonRecord R>
  static void Stream(JsonScanner& in, R& record, StreamPath& path) {
    if (in.ConsumeNull()) return;
    if (in.Peek() != '{') throw FormatFailure(Where(path.Text()) + "is not a JSON object");
    in.Expect('{');
    if (in.Consume('}')) return;
    std::string escapedKey;
    std::string_view key;    // the member being read: into the text, or into escapedKey for a name written with escapes
    std::uint64_t seen = 0;  // members read so far, by their place in Members
    bool more = true;        // another member follows, its name not yet read
    auto take = [&](unsigned at, const char* name, auto& field) {
      std::uint64_t bit = at < 64 ? std::uint64_t{1} << at : 0;
      if (bit == 0 || (seen & bit)) throw RepeatedMember(Where(path.Text()) + "names '" + std::string(key) + "' twice");
      seen |= bit;
      path.Push({name, 0});
      Stream(in, field, path);
      path.Pop();
      more = in.Consume(',');
    };
    // Our own writer puts the members in declared order, so one walk over them finds such a file's
    // names one after the other, each by a look at the text (absent members are passed over)...
    unsigned index = 0;
    R::Members(record, [&](const auto& name, auto& field) {
      unsigned at = index++;
      if (more && in.ConsumeName(name)) {
        key = name;
        take(at, name, field);
      }
    });
    // ...and whatever comes after that (names in another order or with escapes, unknown ones,
    // repeats) is read and looked up among all members, one name at a time.
    while (more) {
      if (!in.ReadPlainString(key)) {
        in.ReadString(escapedKey);
        key = escapedKey;
      }
      in.Expect(':');
      bool found = false;
      index = 0;
      R::Members(record, [&](const auto& name, auto& field) {
        unsigned at = index++;
        if (found || !SameName(key, name)) return;
        found = true;
        take(at, name, field);
      });
      if (!found) {
        in.SkipValue(kMaxDepth - static_cast<int>(path.size) - 1);
        more = in.Consume(',');
      }
    }
    in.Expect('}');
  }
  template <class T>
  static void Stream(JsonScanner& in, std::vector<T>& field, StreamPath& path) {
    if (in.ConsumeNull()) return;
    if (in.Peek() != '[') throw FormatFailure(Where(path.Text()) + "is not a list");
    in.Expect('[');
    std::vector<T> out;
    if (!in.Consume(']')) {
      do {
        path.Push({nullptr, out.size()});
        Stream(in, out.emplace_back(), path);
        path.Pop();
      } while (in.Consume(','));
      in.Expect(']');
    }
    field = std::move(out);
  }
};

}  // namespace game
