#pragma once

#include <future>

namespace render {

// How the front end starts work it can do beside the first frames (painting textures, the glyph
// atlas). The page has no threads, so there the work runs when its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace render
