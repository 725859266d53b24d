#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace game {

// The compact JSON text a record is written into. Its end is kept as a pointer, and each value
// makes room for itself once and is then copied in without a check per character: a save is
// written often, and appending it a character at a time cost more than encrypting it.
class JsonOut {
 public:
  explicit JsonOut(size_t capacity);

  void Char(char c) {
    *Room(1) = c;
    ++at_;
  }
  // `"name":`, after a comma unless it is the first member. Member names are plain ASCII
  // identifiers of our own and need no escaping; their length is known where they are written.
  template <size_t N>
  void Name(const char (&name)[N], bool first) {
    char* p = Room(N + 3);
    if (!first) *p++ = ',';
    *p++ = '"';
    std::memcpy(p, name, N - 1);
    p += N - 1;
    *p++ = '"';
    *p++ = ':';
    at_ = p;
  }
  void Int(long long v);
  // nlohmann's shortest round-trip form (0.4f is 0.4, 3 is 3.0); null for a value JSON cannot hold.
  void Float(float v);
  void Bool(bool v) {
    char* p = Room(5);
    if (v) {
      std::memcpy(p, "true", 4);
      at_ = p + 4;
    } else {
      std::memcpy(p, "false", 5);
      at_ = p + 5;
    }
  }
  // A quoted, escaped string. Bad UTF-8 becomes U+FFFD, so a stray byte from an old file never
  // makes the save unwritable.
  void String(std::string_view s);

  // The text written so far; the writer is empty afterwards.
  std::string Take();

 private:
  // At least `n` free bytes from the returned pointer on.
  char* Room(size_t n) {
    if (static_cast<size_t>(end_ - at_) < n) Grow(n);
    return at_;
  }
  void Grow(size_t n);

  std::string text_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace game
