#include "game/data/RecordJson.h"

namespace game {

JsonIn RecordJson::Parse(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return nullptr;
  // Saves written by other tools may start with a UTF-8 byte-order mark.
  if (text.substr(start, 3) == "\xEF\xBB\xBF") text.remove_prefix(start + 3);
  CheckDepth(text);
  try {
    return JsonIn::parse(text.begin(), text.end());
  } catch (const JsonIn::exception& e) {
    // Syntax errors, and numbers beyond even double range (406).
    throw FormatFailure(std::string("not valid JSON: ") + e.what());
  }
}

void RecordJson::CheckDepth(std::string_view text) {
  if (!engine::JsonDepth::Within(text, kMaxDepth)) throw FormatFailure("not valid JSON: " + engine::JsonDepth::Refusal());
}

std::string RecordJson::StreamPath::Text() const {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const Step& step = steps[i];
    if (step.name) {
      if (!text.empty()) text += '.';
      text += step.name;
    } else {
      text += '[' + std::to_string(step.index) + ']';
    }
  }
  return text;
}

void RecordJson::StreamPath::TooDeep() { throw FormatFailure("not valid JSON: " + engine::JsonDepth::Refusal()); }

int RecordJson::TruncatedInt(double value) {
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

void RecordJson::WrongType(const StreamPath& path, const char* what) { throw FormatFailure(Where(path.Text()) + what); }

void RecordJson::Stream(JsonScanner& in, float& field, StreamPath& path) {
  if (in.ConsumeNull()) return;
  if (!StartsNumber(in.Peek())) WrongType(path, "is not a number");
  JsonScanner::Number n = in.ReadNumber();
  if (n.integer) {
    // The same conversions as from a parsed tree: unsigned for non-negative, signed otherwise.
    field = n.negative ? static_cast<float>(static_cast<std::int64_t>(0 - n.magnitude)) : static_cast<float>(n.magnitude);
    return;
  }
  // A number beyond float range would become infinity, which JSON cannot write back.
  field = static_cast<float>(std::clamp(n.value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

}  // namespace game
