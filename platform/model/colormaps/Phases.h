#pragma once
// Work in phases on threads that stay awake from the first phase to the last: the colour-map
// sweeps are a few milliseconds long, about what it takes to wake a sleeping worker here.
#include <atomic>
#include <cstddef>
#include <functional>
#include <span>

namespace model {

// count items, each run once by whichever thread claims it, then `then` (may be empty) once,
// on the thread that finished the last item; no thread starts the next phase before that.
struct Phase {
  std::size_t count = 0;
  std::function<void(std::size_t)> item;
  std::function<void()> then;
  // The run's own state.
  std::atomic<std::size_t> next{0}, finished{0};
  std::atomic<bool> done{false};
};

// Runs the phases in order on this thread and up to threads - 1 workers of the current
// arena, each joining when it comes. A thread out of items waits for the phase's end
// spinning, and only for items that running threads have claimed, so the work ends however
// few workers come. The first exception of an item or a `then` is rethrown once every thread
// is out; the items after it are not run. Each Phase serves one run.
void RunPhases(int threads, std::span<Phase> phases);

}  // namespace model
