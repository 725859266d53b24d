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
    if (text_.size() - pos_ < 4 || text_.compare(pos_, 4, "null") != 0) SyntaxError("expected null");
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
  bool ReadBool();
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
  Number ReadNumber();
  // Skips any one value without recursion. More than `depthLeft` levels of objects and lists
  // inside it are a FormatFailure, with the same words as every reader's nesting limit.
  void SkipValue(int depthLeft);
  // Only white space may follow.
  void ExpectEnd();

  [[noreturn]] void SyntaxError(const std::string& what) const;

 private:
  [[noreturn]] void ExpectFailed(char c) const;
  void SkipSpace() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }
  void ReadHex4(std::uint32_t& unit);
  void AppendUtf8(std::string& out, std::uint32_t cp);
  void SkipScalar();

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace game
