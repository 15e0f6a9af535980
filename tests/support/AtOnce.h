// Running the same work on several threads at once, for tests of what claims thread safety.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace testsupport {

// Starts threads threads together; each calls work(t, i, k) for every item i of items, the
// k-th it visits, beginning at its own share so that threads meet on different items first.
// Returns when all have finished.
template <class Work>
void runAtOnce(int threads, std::size_t items, Work work) {
  std::atomic<int> ready{0};
  std::vector<std::thread> running;
  running.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < threads) std::this_thread::yield();
      const std::size_t start =
          items * static_cast<std::size_t>(t) / static_cast<std::size_t>(threads);
      for (std::size_t k = 0; k < items; ++k) work(t, (start + k) % items, k);
    });
  }
  for (std::thread& thread : running) thread.join();
}

}  // namespace testsupport
