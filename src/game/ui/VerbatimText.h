#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// Marks a label whose words nobody translates: what the player typed (a name), what the server
// sent (a message, a sender), an account id. The shown-text check of `minibus --check-content`
// passes such labels by; every other label must show words from the language files.
class VerbatimText : public engine::Component {
 public:
  VerbatimText() = default;
  // Why the words are not translated, for whoever reads the check's code or a scene dump.
  explicit VerbatimText(std::string why) : why_(std::move(why)) {}
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

}  // namespace game
