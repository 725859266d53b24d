#pragma once
#include <string>
#include <vector>

namespace scenes {

// The shown-text part of `minibus --check-content`: builds the start-up layer and the lobby
// headless, in a throw-away home, once in each language, opens every window of the lobby's menu,
// then plays the first drive and opens its windows (HUD, first hint, stop prompt, pause, fuel,
// failures, finish), and lists each label whose words do not come from that language's file. A text typed into the
// code is in one language at most, so it fails in the other; a key a label names must exist.
bool CheckShownTexts(std::vector<std::string>& problems);

}  // namespace scenes
