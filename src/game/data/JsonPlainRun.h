#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace game {

// Runs of characters that a JSON string holds as they are (printable ASCII but the quote and the
// backslash), shared by the record writer and reader: both copy such runs whole and look only at
// what ends them.
class JsonPlainRun {
 public:
  // Where the run that starts at `from` ends: the first byte that is not plain, or the text's end.
  static size_t End(std::string_view text, size_t from) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    // Eight bytes a step: most strings are short names and values, and a step costs about as
    // much as one byte's look.
    while (from + 8 <= text.size()) {
      std::uint64_t w;
      std::memcpy(&w, text.data() + from, 8);
      // A byte below 0x20, a quote, a backslash or one from 0x80 up sets its high bit here.
      std::uint64_t stop = Below(w, 0x20) | Below(w ^ (kOnes * '"'), 1) | Below(w ^ (kOnes * '\\'), 1) | (w & kHigh);
      if (stop) {
        // A borrow can only mark bytes after the first stop, so on a little-endian machine the
        // lowest mark is the first byte that ends the run.
        if constexpr (std::endian::native == std::endian::little) return from + std::countr_zero(stop) / 8;
        break;
      }
      from += 8;
    }
    while (from < text.size() && kPlain[static_cast<unsigned char>(text[from])]) ++from;
    return from;
  }

 private:
  // Whether any byte of w is below n (n at most 0x80): some high bit is set exactly then.
  static constexpr std::uint64_t Below(std::uint64_t w, std::uint64_t n) {
    return (w - 0x0101010101010101u * n) & ~w & 0x8080808080808080u;
  }

  static constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return t;
  }();
};

}  // namespace game
