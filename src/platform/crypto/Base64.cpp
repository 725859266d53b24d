#include "platform/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kBad = -1;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = kBad;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t[' '] = t['\t'] = t['\r'] = t['\n'] = kSkip;
  return t;
}
constexpr auto kTable = MakeTable();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = (p[i] << 16) | (rest == 2 ? p[i + 1] << 8 : 0);
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    if (rest == 2) *o++ = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* o = out.data();
  std::uint32_t quantum = 0;
  int have = 0;     // sextets in the current quantum
  int padding = 0;  // "=" seen; only more "=" and whitespace may follow
  // Whole quanta of plain alphabet characters first (all of a save but its end); the loop below
  // takes over at the first white space or padding.
  size_t start = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  for (; start + 4 <= text.size(); start += 4) {
    std::int8_t a = kTable[in[start]], b = kTable[in[start + 1]], c = kTable[in[start + 2]], d = kTable[in[start + 3]];
    if ((a | b | c | d) < 0) break;
    std::uint32_t v = (static_cast<std::uint32_t>(a) << 18) | (static_cast<std::uint32_t>(b) << 12) |
                      (static_cast<std::uint32_t>(c) << 6) | static_cast<std::uint32_t>(d);
    *o++ = static_cast<char>((v >> 16) & 0xFF);
    *o++ = static_cast<char>((v >> 8) & 0xFF);
    *o++ = static_cast<char>(v & 0xFF);
  }
  for (char ch : text.substr(start)) {
    std::int8_t v = kTable[static_cast<unsigned char>(ch)];
    if (v == kSkip) continue;
    if (ch == '=') {
      // Padding may only complete a quantum that already holds two or three sextets.
      if (have + padding < 2) return std::nullopt;
      ++padding;
      if (have + padding > 4) return std::nullopt;
      continue;
    }
    if (v == kBad || padding > 0) return std::nullopt;
    quantum = (quantum << 6) | static_cast<std::uint32_t>(v);
    if (++have == 4) {
      *o++ = static_cast<char>((quantum >> 16) & 0xFF);
      *o++ = static_cast<char>((quantum >> 8) & 0xFF);
      *o++ = static_cast<char>(quantum & 0xFF);
      quantum = 0;
      have = 0;
    }
  }
  // Leftover low bits of the last sextet are ignored, as the earlier decoder did.
  if (padding > 0) {
    if (have + padding != 4) return std::nullopt;
    if (have == 2) {
      *o++ = static_cast<char>((quantum >> 4) & 0xFF);
    } else {
      *o++ = static_cast<char>((quantum >> 10) & 0xFF);
      *o++ = static_cast<char>((quantum >> 2) & 0xFF);
    }
  } else if (have != 0) {
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

}  // namespace platform
