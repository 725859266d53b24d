/*
 * Writes JSON tokens into a string used as a raw buffer: its size is the room available, and at_
 * marks where the written part ends. Each value reserves its worst case through Room, which calls
 * Grow when space runs short, and then advances at_ by what it really wrote. Take cuts off the
 * unused tail and hands the text over.
 */
#include "game/data/JsonOut.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/data/JsonPlainRun.h"
#include "game/data/Utf8.h"

namespace game {

JsonOut::JsonOut(size_t capacity) : text_(capacity, '\0'), at_(text_.data()), end_(at_ + text_.size()) {}

void JsonOut::Grow(size_t n) {
  // Resizing may move the buffer, so the offset is saved and both pointers are rebuilt from it.
  // Doubling alone can be too little: 16 bytes with 10 used and 100 needed grow to 110.
  size_t used = static_cast<size_t>(at_ - text_.data());
  text_.resize(std::max(text_.size() * 2, used + n));
  at_ = text_.data() + used;
  end_ = text_.data() + text_.size();
}

std::string JsonOut::Take() {
  text_.resize(static_cast<size_t>(at_ - text_.data()));
  std::string out = std::move(text_);
  text_.clear();
  // Equal pointers leave no room, so the next write goes through Grow.
  at_ = end_ = text_.data();
  return out;
}

void JsonOut::Int(long long v) {
  // The longest value, -9223372036854775808, takes exactly 20 characters.
  char* p = Room(20);
  at_ = std::to_chars(p, p + 20, v).ptr;
}

void JsonOut::Float(float v) {
  if (!std::isfinite(v)) {
    std::memcpy(Room(4), "null", 4);
    at_ += 4;
    return;
  }
  // As much room as the tree writer's own number buffer, so both agree to the byte.
  char* p = Room(64);
  at_ = nlohmann::detail::to_chars(p, p + 64, v);
}

void JsonOut::String(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  Char('"');
  size_t i = 0;
  while (i < s.size()) {
    // Plain printable ASCII goes in runs, most strings in one; only the rest needs a look of its own.
    size_t run = JsonPlainRun::End(s, i);
    if (run > i) {
      std::memcpy(Room(run - i), s.data() + i, run - i);
      at_ += run - i;
      i = run;
      continue;
    }
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      char* p = Room(6);
      *p++ = '\\';
      switch (c) {
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        case '\b': *p++ = 'b'; break;
        case '\f': *p++ = 'f'; break;
        case '\n': *p++ = 'n'; break;
        case '\r': *p++ = 'r'; break;
        case '\t': *p++ = 't'; break;
        default:  // the other control characters
          *p++ = 'u';
          *p++ = '0';
          *p++ = '0';
          *p++ = kHex[c >> 4];
          *p++ = kHex[c & 15];
      }
      at_ = p;
      ++i;
      continue;
    }
    size_t bad = 0;
    size_t length = Utf8::SequenceAt(s, i, &bad);
    if (length > 0) {
      std::memcpy(Room(length), s.data() + i, length);
      at_ += length;
      i += length;
    } else {
      // One replacement covers the `bad` bytes skipped, which must be at least 1 for the loop to
      // advance.
      std::memcpy(Room(3), "\xEF\xBF\xBD", 3);
      at_ += 3;
      i += bad;
    }
  }
  Char('"');
}

}  // namespace game
