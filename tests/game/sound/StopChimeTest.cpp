#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/sound/StopChime.h"

namespace {

// Zero crossings per second over a stretch of the clip: a rough pitch of what sounds there.
float Crossings(const engine::AudioClip& clip, float from, float to) {
  const auto& s = clip.samples();
  size_t a = static_cast<size_t>(from * clip.frequency()),
         b = std::min(s.size(), static_cast<size_t>(to * clip.frequency()));
  int n = 0;
  for (size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n / (to - from);
}

TEST(StopChimeTest, ShortQuietKnocksRisingToBoardAndFallingToLeave) {
  auto board = game::StopChime::Board(), leave = game::StopChime::Leave();
  for (const auto& clip : {board, leave}) {
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.2f);
    EXPECT_LT(clip->length(), 0.6f) << "a short knock, not a tune";
    float peak = 0;
    for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.5f) << "under the fare's chime";
    EXPECT_LT(std::abs(clip->samples().back()), 1e-3f) << "ends in silence, no click";
  }
  // The first note against the second: low then high when boarding, the other way when leaving.
  EXPECT_LT(Crossings(*board, 0.0f, 0.07f), Crossings(*board, 0.12f, 0.2f));
  EXPECT_GT(Crossings(*leave, 0.0f, 0.07f), Crossings(*leave, 0.12f, 0.2f));
}

}  // namespace
