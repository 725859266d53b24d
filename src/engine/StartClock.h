#pragma once

namespace engine {

// Seconds since this process started, as the kernel counts it (to a hundredth of a second), so
// start-up figures include loading the program and its libraries; negative when unknown.
double SecondsSinceProcessStart();

}  // namespace engine
