#include "render/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace render {

VoiceMixer::VoiceMixer(int outputRate)
    : outputRate_(std::max(1, outputRate)), release_(1.0f - std::exp(-1.0f / (0.2f * std::max(1, outputRate)))) {
  cursors_.reserve(kMaxVoices);
  nextCursors_.reserve(kMaxVoices);
}

void VoiceMixer::Submit(std::vector<MixVoice> voices) {
  std::erase_if(voices, [](const MixVoice& v) { return !v.clip || v.clip->sampleCount() == 0; });
  if (voices.size() > static_cast<size_t>(kMaxVoices)) {
    std::partial_sort(voices.begin(), voices.begin() + kMaxVoices, voices.end(), [](const MixVoice& a, const MixVoice& b) {
      return a.gainLeft + a.gainRight > b.gainLeft + b.gainRight;
    });
    voices.resize(kMaxVoices);
  }
  std::vector<MixVoice> done, unused;
  {
    std::lock_guard lock(mutex_);
    done.swap(retired_);
    unused.swap(pending_);
    pending_.swap(voices);
    hasPending_ = true;
  }
  // `done` and `unused` are freed here, on the main thread.
}

void VoiceMixer::TakeSubmitted() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  // Busy with Submit: keep the current table for this block, take the new one next time.
  if (!lock.owns_lock() || !hasPending_ || !retired_.empty()) return;
  retired_.swap(active_);
  active_.swap(pending_);
  hasPending_ = false;
  Reconcile();
}

void VoiceMixer::Reconcile() {
  nextCursors_.clear();
  for (const MixVoice& v : active_) {
    Cursor c;
    c.id = v.id;
    c.position = v.startSample;
    c.seek = v.seek;
    c.gainLeft = v.gainLeft;
    c.gainRight = v.gainRight;
    // A voice already playing keeps its own position: the device's clock, not the frame's, is
    // what the ear follows. Only a deliberate seek makes it jump.
    for (const Cursor& old : cursors_)
      if (old.id == v.id) {
        c.gainLeft = old.gainLeft;
        c.gainRight = old.gainRight;
        if (old.seek == v.seek) {
          c.position = old.position;
          c.finished = old.finished;
        }
        break;
      }
    nextCursors_.push_back(c);
  }
  cursors_.swap(nextCursors_);
}

void VoiceMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  TakeSubmitted();
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  const float inv = 1.0f / static_cast<float>(frames);
  for (size_t i = 0; i < active_.size() && i < cursors_.size(); ++i) {
    const MixVoice& v = active_[i];
    Cursor& c = cursors_[i];
    if (c.finished || v.step <= 0.0) continue;
    const float* data = v.clip->samples().data();
    const double n = static_cast<double>(v.clip->sampleCount());
    const size_t last = static_cast<size_t>(v.clip->sampleCount()) - 1;
    // Ramp to the new gains across the block so volume and pan changes never click.
    float gl = c.gainLeft, gr = c.gainRight;
    const float dl = (v.gainLeft - gl) * inv, dr = (v.gainRight - gr) * inv;
    double pos = c.position;
    if (pos >= n) pos = v.loop ? std::fmod(pos, n) : n;
    for (int f = 0; f < frames; ++f) {
      if (pos >= n) {
        c.finished = true;
        break;
      }
      size_t i0 = static_cast<size_t>(pos);
      float frac = static_cast<float>(pos - static_cast<double>(i0));
      float s0 = data[i0];
      float s1 = i0 < last ? data[i0 + 1] : (v.loop ? data[0] : 0.0f);
      float s = s0 + (s1 - s0) * frac;
      out[2 * f] += s * gl;
      out[2 * f + 1] += s * gr;
      gl += dl;
      gr += dr;
      pos += v.step;
      if (pos >= n && v.loop) pos = std::fmod(pos, n);
    }
    c.position = pos;
    c.gainLeft = v.gainLeft;
    c.gainRight = v.gainRight;
  }
  // Peak limiter: clamp down at once on an over, recover over about 0.2 s.
  for (int f = 0; f < frames; ++f) {
    float& l = out[2 * f];
    float& r = out[2 * f + 1];
    float peak = std::max(std::abs(l), std::abs(r));
    float cap = peak > kCeiling ? kCeiling / peak : 1.0f;
    limiter_ = std::min(cap, limiter_ + (1.0f - limiter_) * release_);
    l = std::clamp(l * limiter_, -1.0f, 1.0f);
    r = std::clamp(r * limiter_, -1.0f, 1.0f);
  }
  limiterOut_.store(limiter_, std::memory_order_relaxed);
  framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace render
