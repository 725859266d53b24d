#include "engine/StartClock.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace engine {

double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1.0;
  // The command name in brackets may hold spaces; the fields after it are plain numbers.
  size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 > line.size()) return -1.0;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  timespec boot{};
  long hz = sysconf(_SC_CLK_TCK);
  if (startTicks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1.0;
  return boot.tv_sec + boot.tv_nsec / 1e9 - static_cast<double>(startTicks) / hz;
}

}  // namespace engine
