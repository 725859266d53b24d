#include "platform/crypto/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// Two output characters for each 12 bits: a save's text is encoded a pair at a time.
constexpr std::array<char, 8192> MakePairs() {
  std::array<char, 8192> t{};
  for (int v = 0; v < 4096; ++v) {
    t[2 * v] = kAlphabet[v >> 6];
    t[2 * v + 1] = kAlphabet[v & 63];
  }
  return t;
}
constexpr auto kPairs = MakePairs();

// Each character's sextet already in its place within a quantum, one table per place; anything
// outside the alphabet sets kOutside, so four lookups and one test take a whole quantum.
constexpr std::uint32_t kOutside = 1u << 24;
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakePlaced() {
  std::array<std::array<std::uint32_t, 256>, 4> t{};
  for (int place = 0; place < 4; ++place) {
    for (int c = 0; c < 256; ++c) {
      std::int8_t v = kTable[static_cast<size_t>(c)];
      t[static_cast<size_t>(place)][static_cast<size_t>(c)] =
          v < 0 ? kOutside : static_cast<std::uint32_t>(v) << (18 - 6 * place);
    }
  }
  return t;
}
constexpr auto kPlaced = MakePlaced();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  char* o = out.data();
  size_t i = 0;
  // Six bytes (eight characters) a turn, then three at a time.
  for (; i + 6 <= bytes.size(); i += 6) {
    std::uint64_t w = 0;
    for (int k = 0; k < 6; ++k) w = (w << 8) | p[i + static_cast<size_t>(k)];
    auto a = static_cast<std::uint32_t>(w >> 24), b = static_cast<std::uint32_t>(w & 0xFFFFFF);
    std::memcpy(o, &kPairs[2 * (a >> 12)], 2);
    std::memcpy(o + 2, &kPairs[2 * (a & 0xFFF)], 2);
    std::memcpy(o + 4, &kPairs[2 * (b >> 12)], 2);
    std::memcpy(o + 6, &kPairs[2 * (b & 0xFFF)], 2);
    o += 8;
  }
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    std::memcpy(o, &kPairs[2 * (v >> 12)], 2);
    std::memcpy(o + 2, &kPairs[2 * (v & 0xFFF)], 2);
    o += 4;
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
  for (; start + 8 <= text.size(); start += 8) {
    const unsigned char* q = in + start;
    std::uint32_t v = kPlaced[0][q[0]] | kPlaced[1][q[1]] | kPlaced[2][q[2]] | kPlaced[3][q[3]];
    std::uint32_t w = kPlaced[0][q[4]] | kPlaced[1][q[5]] | kPlaced[2][q[6]] | kPlaced[3][q[7]];
    if ((v | w) & kOutside) break;
    o[0] = static_cast<char>(v >> 16);
    o[1] = static_cast<char>(v >> 8);
    o[2] = static_cast<char>(v);
    o[3] = static_cast<char>(w >> 16);
    o[4] = static_cast<char>(w >> 8);
    o[5] = static_cast<char>(w);
    o += 6;
  }
  for (; start + 4 <= text.size(); start += 4) {
    std::uint32_t v = kPlaced[0][in[start]] | kPlaced[1][in[start + 1]] | kPlaced[2][in[start + 2]] | kPlaced[3][in[start + 3]];
    if (v & kOutside) break;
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
