#include "game/data/RecordJson.h"

#include <charconv>

namespace game {

JsonIn RecordJson::Parse(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return nullptr;
  // Saves written by other tools may start with a UTF-8 byte-order mark.
  if (text.substr(start, 3) == "\xEF\xBB\xBF") text.remove_prefix(start + 3);
  try {
    return JsonIn::parse(text.begin(), text.end());
  } catch (const JsonIn::exception& e) {
    // Syntax errors, and numbers beyond even double range (406).
    throw FormatFailure(std::string("not valid JSON: ") + e.what());
  }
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
    while (run < s.size()) {
      auto r = static_cast<unsigned char>(s[run]);
      if (r < 0x20 || r >= 0x80 || r == '"' || r == '\\') break;
      ++run;
    }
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
    // One UTF-8 sequence: the lead byte gives its length and the range of its second byte
    // (which rules out overlong forms, surrogates and values past U+10FFFF).
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    size_t good = length == 0 ? 0 : 1;
    while (good > 0 && good < length && i + good < s.size()) {
      auto next = static_cast<unsigned char>(s[i + good]);
      if (good == 1 ? (next < lo || next > hi) : (next < 0x80 || next > 0xBF)) break;
      ++good;
    }
    if (length > 0 && good == length) {
      out.append(s.data() + i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += good > 0 ? good : 1;
    }
  }
  out += '"';
}

}  // namespace game
