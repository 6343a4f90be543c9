/*
 * Threads, the caller's included, draw indexes from one shared atomic counter until it passes
 * count, so uneven pieces balance themselves.
 */
#include "win/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace win {

int WorkerCount() {
  if (const char* fixed = std::getenv("CELDRA_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(fixed, &end, 10);
    // The whole text must be a number of at least 1: "4x" or "0" falls through to the core count,
    // and 1000 becomes 256.
    if (end != fixed && *end == '\0' && n >= 1) return static_cast<int>(std::min(n, 256L));
  }
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& piece) {
  const std::size_t threads = std::min(count, static_cast<std::size_t>(WorkerCount()));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) piece(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) piece(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t k = 1; k < threads; ++k) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace win
