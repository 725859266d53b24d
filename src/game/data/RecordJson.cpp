#include "game/data/RecordJson.h"

#include <charconv>

#include "game/data/Utf8.h"

namespace game {

JsonIn RecordJson::Parse(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return nullptr;
  // Saves written by other tools may start with a UTF-8 byte-order mark.
  if (text.substr(start, 3) == "\xEF\xBB\xBF") text.remove_prefix(start + 3);
  CheckDepth(text);
  try {
    return JsonIn::parse(text.begin(), text.end());
  } catch (const JsonIn::exception& e) {
    // Syntax errors, and numbers beyond even double range (406).
    throw FormatFailure(std::string("not valid JSON: ") + e.what());
  }
}

void RecordJson::CheckDepth(std::string_view text) {
  if (!engine::JsonDepth::Within(text, kMaxDepth)) throw FormatFailure("not valid JSON: " + engine::JsonDepth::Refusal());
}

std::string RecordJson::StreamPath::Text() const {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const Step& step = steps[i];
    if (step.name) {
      if (!text.empty()) text += '.';
      text += step.name;
    } else {
      text += '[' + std::to_string(step.index) + ']';
    }
  }
  return text;
}

namespace {
bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// Printable ASCII that a string holds as it is: everything but the quote and backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return t;
}();
}  // namespace

void RecordJson::Stream(JsonScanner& in, int& field, StreamPath& path) {
  if (in.ConsumeNull()) return;
  if (!StartsNumber(in.Peek())) throw FormatFailure(Where(path.Text()) + "is not a number");
  JsonScanner::Number n = in.ReadNumber();
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (n.integer) {
    // Values past the 32-bit range are held at its ends.
    if (!n.negative) {
      field = n.magnitude > kMax ? std::numeric_limits<int>::max() : static_cast<int>(n.magnitude);
    } else {
      field = n.magnitude > kMax + 1 ? std::numeric_limits<int>::min() : static_cast<int>(-static_cast<long long>(n.magnitude));
    }
    return;
  }
  double d = std::clamp(std::trunc(n.value), static_cast<double>(std::numeric_limits<int>::min()),
                        static_cast<double>(std::numeric_limits<int>::max()));
  field = static_cast<int>(d);
}

void RecordJson::Stream(JsonScanner& in, float& field, StreamPath& path) {
  if (in.ConsumeNull()) return;
  if (!StartsNumber(in.Peek())) throw FormatFailure(Where(path.Text()) + "is not a number");
  JsonScanner::Number n = in.ReadNumber();
  if (n.integer) {
    // The same conversions as from a parsed tree: unsigned for non-negative, signed otherwise.
    field = n.negative ? static_cast<float>(static_cast<std::int64_t>(0 - n.magnitude)) : static_cast<float>(n.magnitude);
    return;
  }
  // A number beyond float range would become infinity, which JSON cannot write back.
  field = static_cast<float>(std::clamp(n.value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

void RecordJson::Stream(JsonScanner& in, bool& field, StreamPath& path) {
  if (in.ConsumeNull()) return;
  char c = in.Peek();
  if (c != 't' && c != 'f') throw FormatFailure(Where(path.Text()) + "is not true or false");
  field = in.ReadBool();
}

void RecordJson::Stream(JsonScanner& in, std::string& field, StreamPath& path) {
  if (in.ConsumeNull()) return;
  if (in.Peek() != '"') throw FormatFailure(Where(path.Text()) + "is not a string");
  in.ReadString(field);
}

void RecordJson::AppendInt(std::string& out, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void RecordJson::AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // nlohmann's shortest round-trip form, so both writers agree to the byte (0.4f is 0.4, 3 is 3.0).
  char buf[64];
  char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

void RecordJson::AppendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    // Plain printable ASCII goes in runs; only the rest needs a look of its own.
    size_t run = i;
    while (run < s.size() && kPlain[static_cast<unsigned char>(s[run])]) ++run;
    if (run > i) {
      out.append(s.data() + i, run - i);
      i = run;
      continue;
    }
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    size_t bad = 0;
    size_t length = Utf8::SequenceAt(s, i, &bad);
    if (length > 0) {
      out.append(s.data() + i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += bad;
    }
  }
  out += '"';
}

}  // namespace game
