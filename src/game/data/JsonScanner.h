#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace game {

// A strict, allocation-light JSON tokenizer over one text, for reading records straight into
// their fields without building a JSON tree first (saves are loaded at every scene start, and the
// tree cost several times the decryption). It accepts exactly what RFC 8259 allows, including the
// UTF-8 checks of strings; every syntax error is a FormatFailure saying where.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  // The next character after white space, or '\0' at the end of the text.
  char Peek() {
    SkipSpace();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  // Consumes `c` when it comes next (after white space).
  bool Consume(char c) {
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void Expect(char c) {
    if (!Consume(c)) ExpectFailed(c);
  }
  // Consumes the literal null when it comes next.
  bool ConsumeNull() {
    if (Peek() != 'n') return false;
    if (!At("null", 4)) SyntaxError("expected null");
    pos_ += 4;
    return true;
  }
  // Consumes a member's name and its colon when the name is written as exactly `name`, without
  // escapes; false (nothing consumed) for anything else, which ReadString then reads. A record's
  // own file names its members in declared order, so each is found at the first look.
  template <size_t N>
  bool ConsumeName(const char (&name)[N]) {
    SkipSpace();
    if (text_.size() - pos_ < N + 1 || text_[pos_] != '"' || text_[pos_ + N] != '"' ||
        std::memcmp(text_.data() + pos_ + 1, name, N - 1) != 0)
      return false;
    pos_ += N + 1;
    Expect(':');
    return true;
  }
  bool ReadBool() {
    char c = Peek();
    if (c == 't' && At("true", 4)) {
      pos_ += 4;
      return true;
    }
    if (c == 'f' && At("false", 5)) {
      pos_ += 5;
      return false;
    }
    SyntaxError("expected true or false");
  }
  // The next value must be a string; its decoded text replaces `out`.
  void ReadString(std::string& out);
  // The same for a string of printable ASCII without escapes, given as a view into the text;
  // false (nothing consumed) for any other string, which ReadString then reads.
  bool ReadPlainString(std::string_view& out);

  struct Number {
    bool integer = false;  // no fraction or exponent, and within 64 bits
    bool negative = false;
    std::uint64_t magnitude = 0;
    double value = 0;  // for the other numbers
  };
  Number ReadNumber() {
    // Most numbers in a save are short integers, read here; the others out of line. The digits
    // are read with locals: members written through `this` in the loop would be stored and
    // loaded again after every character read, since a char may alias them.
    SkipSpace();
    const char* p = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    Number n;
    n.negative = p < end && *p == '-';
    const char* first = p + (n.negative ? 1 : 0);
    const char* q = first;
    auto digit = [end](const char* at) { return at < end && static_cast<unsigned char>(*at - '0') < 10; };
    if (digit(q) && *q == '0') {
      ++q;
    } else {
      // Eighteen digits always fit 64 bits.
      const char* fits = end - q > 18 ? q + 18 : end;
      std::uint64_t magnitude = 0;
      while (q < fits && digit(q)) magnitude = magnitude * 10 + static_cast<unsigned>(*q++ - '0');
      n.magnitude = magnitude;
    }
    if (q == first || digit(q) || (q < end && (*q == '.' || *q == 'e' || *q == 'E'))) return ReadAnyNumber();
    n.integer = true;
    pos_ = static_cast<size_t>(q - text_.data());
    return n;
  }
  // Skips any one value without recursion. More than `depthLeft` levels of objects and lists
  // inside it are a FormatFailure, with the same words as every reader's nesting limit.
  void SkipValue(int depthLeft);
  // Only white space may follow.
  void ExpectEnd();

  [[noreturn]] void SyntaxError(const std::string& what) const;

 private:
  [[noreturn]] void ExpectFailed(char c) const;
  // Small enough to be inlined everywhere: our own files have no white space between tokens.
  void SkipSpace() {
    if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') return;
    SkipSpaceRun();
  }
  void SkipSpaceRun();
  // Whether the text goes on with the `length` characters of `word` (a constant length, which
  // compiles to a compare or two).
  bool At(const char* word, size_t length) const {
    return text_.size() - pos_ >= length && std::memcmp(text_.data() + pos_, word, length) == 0;
  }
  Number ReadAnyNumber();
  void ReadHex4(std::uint32_t& unit);
  void AppendUtf8(std::string& out, std::uint32_t cp);
  void SkipScalar();

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace game
