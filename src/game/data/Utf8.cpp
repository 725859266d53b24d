#include "game/data/Utf8.h"

namespace game {

size_t Utf8::SequenceAt(std::string_view s, size_t i, size_t* bad) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  // The lead byte gives the length and the range of the second byte, which rules out overlong
  // forms, surrogates and values past U+10FFFF.
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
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
  if (length > 0 && good == length) return length;
  *bad = good > 0 ? good : 1;
  return 0;
}

std::string Utf8::Repair(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t bad = 0;
    size_t n = SequenceAt(s, i, &bad);
    if (n > 0) {
      out.append(s.data() + i, n);
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      i += bad;
    }
  }
  return out;
}

}  // namespace game
