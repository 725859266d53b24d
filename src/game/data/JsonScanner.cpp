/*
 * Tokenizes one JSON text through a single cursor, pos_, which moves past whatever is consumed.
 * Callers ask for the kind of value they expect next, and a mismatch or bad syntax throws from
 * SyntaxError. Strings are copied in plain runs found by JsonPlainRun, with escapes and multi-byte
 * characters handled between the runs. Numbers arrive here when the short-integer path in the
 * header gives up. SkipValue passes over unwanted values with the same readers, and ExpectEnd
 * refuses leftover text.
 */
#include "game/data/JsonScanner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/JsonDepth.h"
#include "game/data/FileFailure.h"
#include "game/data/JsonPlainRun.h"
#include "game/data/Utf8.h"

namespace game {

void JsonScanner::SyntaxError(const std::string& what) const {
  // pos_ counts from 0, the message from 1.
  throw FormatFailure("not valid JSON: " + what + " at byte " + std::to_string(pos_ + 1));
}

void JsonScanner::SkipSpaceRun() {
  size_t at = pos_;
  while (at < text_.size()) {
    char c = text_[at];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
    ++at;
  }
  pos_ = at;
}

void JsonScanner::ExpectFailed(char c) const { SyntaxError(std::string("expected '") + c + "'"); }

void JsonScanner::ReadHex4(std::uint32_t& unit) {
  // Checked once for all four digits, so the loop below can index without a bounds test.
  if (pos_ + 4 > text_.size()) SyntaxError("short \\u escape");
  unit = 0;
  for (int i = 0; i < 4; ++i) {
    char h = text_[pos_++];
    unit <<= 4;
    if (h >= '0' && h <= '9') unit |= static_cast<std::uint32_t>(h - '0');
    else if (h >= 'a' && h <= 'f') unit |= static_cast<std::uint32_t>(h - 'a' + 10);
    else if (h >= 'A' && h <= 'F') unit |= static_cast<std::uint32_t>(h - 'A' + 10);
    else SyntaxError("bad hex digit in \\u escape");
  }
}

// Expects a code point with surrogate pairs already joined, as ReadString does. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void JsonScanner::AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool JsonScanner::ReadPlainString(std::string_view& out) {
  if (Peek() != '"') SyntaxError("expected a string");
  size_t end = JsonPlainRun::End(text_, pos_ + 1);
  // Returning here leaves pos_ on the opening quote, so ReadString can start the same string
  // again.
  if (end >= text_.size() || text_[end] != '"') return false;
  // The view points into the scanned text and is valid just as long as that text is.
  out = text_.substr(pos_ + 1, end - pos_ - 1);
  pos_ = end + 1;
  return true;
}

void JsonScanner::ReadString(std::string& out) {
  if (Peek() != '"') SyntaxError("expected a string");
  // Most strings are plain and go in with one copy.
  size_t end = JsonPlainRun::End(text_, pos_ + 1);
  if (end < text_.size() && text_[end] == '"') {
    out.assign(text_.data() + pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    return;
  }
  // Something other than the closing quote ended the first run, so the string is read again piece
  // by piece from its start.
  ++pos_;
  out.clear();
  for (;;) {
    size_t run = JsonPlainRun::End(text_, pos_);
    out.append(text_.data() + pos_, run - pos_);
    pos_ = run;
    if (pos_ >= text_.size()) SyntaxError("unterminated string");
    auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      ++pos_;
      return;
    }
    // A run ends at a quote, a control character, a byte from 0x80 up or a backslash. Once the
    // first three are handled, a backslash is what remains.
    if (c < 0x20) SyntaxError("control character in a string");
    if (c >= 0x80) {
      size_t bad = 0;
      size_t length = Utf8::SequenceAt(text_, pos_, &bad);
      if (length == 0) SyntaxError("ill-formed UTF-8 in a string");
      out.append(text_.data() + pos_, length);
      pos_ += length;
      continue;
    }
    // A backslash escape.
    ++pos_;
    if (pos_ >= text_.size()) SyntaxError("unterminated string");
    char e = text_[pos_++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        std::uint32_t unit = 0;
        ReadHex4(unit);
        if (unit >= 0xDC00 && unit <= 0xDFFF) SyntaxError("lone low surrogate");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          if (text_.substr(pos_, 2) != "\\u") SyntaxError("high surrogate without its pair");
          pos_ += 2;
          std::uint32_t low = 0;
          ReadHex4(low);
          if (low < 0xDC00 || low > 0xDFFF) SyntaxError("high surrogate without its pair");
          // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        break;
      }
      default: SyntaxError("bad escape in a string");
    }
  }
}

// Reads the full number grammar from the first character, since ReadNumber leaves pos_ before the
// number when it hands over. The magnitude counts only when integer is true; otherwise the result
// is in value.
JsonScanner::Number JsonScanner::ReadAnyNumber() {
  char first = Peek();
  if (first != '-' && (first < '0' || first > '9')) SyntaxError("expected a number");
  size_t start = pos_;
  Number n;
  if (text_[pos_] == '-') {
    n.negative = true;
    ++pos_;
  }
  auto digit = [this] { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; };
  if (!digit()) SyntaxError("expected a digit");
  bool overflow = false;
  // A leading zero stands alone: in 012 the number ends after the 0, and the 1 is left for the
  // caller's next token to reject.
  if (text_[pos_] == '0') {
    ++pos_;
  } else {
    while (digit()) {
      auto d = static_cast<std::uint64_t>(text_[pos_] - '0');
      // Tested before multiplying, because unsigned arithmetic would wrap silently. For
      // 18446744073709551616 the last step has 1844674407370955161 against a limit of
      // 1844674407370955160, so it overflows. The remaining digits are still consumed for the
      // conversion to double.
      if (n.magnitude > (UINT64_MAX - d) / 10) overflow = true;
      else n.magnitude = n.magnitude * 10 + d;
      ++pos_;
    }
  }
  bool fraction = false;
  if (pos_ < text_.size() && text_[pos_] == '.') {
    fraction = true;
    ++pos_;
    if (!digit()) SyntaxError("expected a digit after the decimal point");
    while (digit()) ++pos_;
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    fraction = true;
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (!digit()) SyntaxError("expected a digit in the exponent");
    while (digit()) ++pos_;
  }
  // A negative integer must fit int64; anything else that does not fit becomes a double, the
  // way the general JSON reader treats it.
  if (n.negative && n.magnitude > (std::uint64_t{1} << 63)) overflow = true;
  n.integer = !fraction && !overflow;
  if (!n.integer) {
    // strtod needs a terminated string, which a view into the text does not give.
    std::string digits(text_.substr(start, pos_ - start));
    errno = 0;
    n.value = std::strtod(digits.c_str(), nullptr);
    // 1e400 becomes infinity and is refused, while a number too small for a double ends at or near
    // 0 and passes.
    if (!std::isfinite(n.value)) SyntaxError("number out of range");
  }
  return n;
}

void JsonScanner::SkipScalar() {
  char c = Peek();
  if (c == '"') {
    std::string ignored;
    ReadString(ignored);
  } else if (c == 't' || c == 'f') {
    ReadBool();
  } else if (c == 'n') {
    ConsumeNull();
  } else {
    // Any other character, and the end of the text, lands here too and fails as a missing number.
    ReadNumber();
  }
}

// Keeps the open brackets in a vector instead of on the call stack, so deep input cannot exhaust
// the stack. With depthLeft 1, [1] passes and [[1]] is refused; with 0 only scalars pass.
void JsonScanner::SkipValue(int depthLeft) {
  // Open containers, innermost last.
  std::vector<char> open;
  for (;;) {
    char c = Peek();
    if (c == '{' || c == '[') {
      ++pos_;
      open.push_back(c);
      if (static_cast<int>(open.size()) > depthLeft) throw FormatFailure("not valid JSON: " + engine::JsonDepth::Refusal());
      if (c == '{') {
        // An empty container is already a finished value and falls through to the closing loop.
        // Otherwise the first member's name is consumed here, leaving the cursor before its value.
        if (Consume('}')) {
          open.pop_back();
        } else {
          std::string ignored;
          ReadString(ignored);
          Expect(':');
          continue;
        }
      } else if (Consume(']')) {
        open.pop_back();
      } else {
        continue;
      }
    } else {
      SkipScalar();
    }
    // A value is done: close every container that ends here, then go to the next member.
    for (;;) {
      if (open.empty()) return;
      char kind = open.back();
      // After a comma the outer loop must find another value, so [1,] fails there; in an object a
      // name must come first, so {"a":1,} fails in ReadString.
      if (Consume(',')) {
        if (kind == '{') {
          std::string ignored;
          ReadString(ignored);
          Expect(':');
        }
        break;
      }
      Expect(kind == '{' ? '}' : ']');
      open.pop_back();
    }
  }
}

void JsonScanner::ExpectEnd() {
  // Peek returns '\0' both at the end and for a real NUL byte in the text; the position tells them
  // apart.
  if (Peek() != '\0' || pos_ < text_.size()) SyntaxError("unexpected text after the value");
}

}  // namespace game
