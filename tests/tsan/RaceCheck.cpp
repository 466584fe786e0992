// Two threads write one counter without a lock: a build with ThreadSanitizer must report it,
// or the threaded tests of that build prove nothing.
#include <cstdio>
#include <thread>

namespace {
int counter = 0;
}  // namespace

int main() {
  std::thread a([] { ++counter; });
  std::thread b([] { ++counter; });
  a.join();
  b.join();
  std::printf("%d\n", counter);
  return 0;
}
