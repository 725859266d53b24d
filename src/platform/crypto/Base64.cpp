#include "platform/crypto/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

// x86-64 processors with AVX2 take 24 bytes (32 characters) a step; the check is made at run
// time, so the same program still runs on one without it, and other targets use the tables.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MINIBUS_BASE64_WIDE 1
#endif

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

#ifdef MINIBUS_BASE64_WIDE
bool HasWide() { return __builtin_cpu_supports("avx2"); }

// Encodes whole steps of 24 bytes while 28 remain (the second half's load reads 16 bytes from
// byte 12); returns the number of bytes taken. Each 128-bit lane turns 12 bytes into 16 sextets
// (one per byte), which are then moved onto the alphabet by their range.
__attribute__((target("avx2"))) size_t EncodeWide(const unsigned char* in, size_t size, char* out) {
  // Each group of three bytes a, b, c becomes the bytes b, a, c, b: its two 16-bit halves then
  // hold a:b and b:c, from which two multiplies cut the four sextets.
  const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                          1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  // Added to a sextet by its range: A-Z, a-z, 0-9, then '+' and '/'.
  const __m256i shift = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0,  //
                                         65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
  size_t i = 0;
  for (; i + 28 <= size; i += 24) {
    __m256i v =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 12)), 1);
    v = _mm256_shuffle_epi8(v, spread);
    __m256i high =
        _mm256_mulhi_epu16(_mm256_and_si256(v, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
    __m256i low = _mm256_mullo_epi16(_mm256_and_si256(v, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
    __m256i sextets = _mm256_or_si256(high, low);
    // 0 for A-Z, 1 for a-z, 2..11 for the digits, 12 for '+' and 13 for '/'.
    __m256i range = _mm256_subs_epu8(sextets, _mm256_set1_epi8(51));
    range = _mm256_sub_epi8(range, _mm256_cmpgt_epi8(sextets, _mm256_set1_epi8(25)));
    __m256i text = _mm256_add_epi8(sextets, _mm256_shuffle_epi8(shift, range));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), text);
    out += 32;
  }
  return i;
}

// Decodes whole steps of 32 alphabet characters into 24 bytes; stops before the first step that
// holds anything else (padding, white space, a stray byte), which the tables then look at.
// Returns the number of characters taken.
__attribute__((target("avx2"))) size_t DecodeWide(const unsigned char* in, size_t size, char* out) {
  // A character is looked up by its two nibbles. Each high nibble stands for one class of bit
  // (2: '+' and '/', 3: digits, 4 and 6: the letters A-O and a-o, 5 and 7: P-Z and p-z, the rest
  // nothing), and each low nibble sets the classes it is not valid in: any overlap is a character
  // outside the alphabet.
  const __m256i invalidForLow = _mm256_setr_epi8(
      0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A,  //
      0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
  const __m256i classOfHigh = _mm256_setr_epi8(
      0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,  //
      0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
  // What turns a character into its sextet, by its high nibble; '/' is moved to place 1.
  const __m256i shiftOfHigh = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                               0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    __m256i high = _mm256_and_si256(_mm256_srli_epi32(c, 4), nibble);
    __m256i low = _mm256_and_si256(c, nibble);
    if (!_mm256_testz_si256(_mm256_shuffle_epi8(invalidForLow, low), _mm256_shuffle_epi8(classOfHigh, high))) break;
    __m256i place = _mm256_add_epi8(high, _mm256_cmpeq_epi8(c, _mm256_set1_epi8('/')));
    __m256i sextets = _mm256_add_epi8(c, _mm256_shuffle_epi8(shiftOfHigh, place));
    // Pairs of sextets into 12 bits, pairs of those into 24, then three bytes of each 32 bits.
    __m256i pairs = _mm256_maddubs_epi16(sextets, _mm256_set1_epi32(0x01400140));
    __m256i quanta = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    __m256i bytes =
        _mm256_shuffle_epi8(quanta, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,  //
                                                     2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
    bytes = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(bytes, 1));
    out += 24;
  }
  return i;
}
#endif

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  char* o = out.data();
  size_t i = 0;
#ifdef MINIBUS_BASE64_WIDE
  if (HasWide()) {
    i = EncodeWide(p, bytes.size(), o);
    o += i / 3 * 4;
  }
#endif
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
#ifdef MINIBUS_BASE64_WIDE
  if (HasWide()) {
    start = DecodeWide(in, text.size(), o);
    o += start / 4 * 3;
  }
#endif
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
