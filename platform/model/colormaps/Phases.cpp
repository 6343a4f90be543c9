/*
 * Each thread walks the same list of phases and claims items through an atomic counter. Whoever
 * finishes a phase's last item runs its follow-up and releases the threads waiting to enter the
 * next.
 */
#include "model/colormaps/Phases.h"

#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

namespace model {
namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

struct Team {
  std::span<Phase> list;
  std::atomic<bool> failed{false};
  std::mutex lock;
  std::exception_ptr error;

  void Fail() {
    std::lock_guard<std::mutex> hold(lock);
    if (!error) error = std::current_exception();
    failed.store(true, std::memory_order_relaxed);
  }
  // One thread's part: every phase in turn. After a failure the items left are counted, not
  // run, so that the others still see each phase end.
  void Take() {
    for (Phase& p : list) {
      // An empty phase still gets one claim, whose holder runs no item but does run `then` and set
      // done; otherwise the waiting threads would spin forever.
      const std::size_t n = std::max<std::size_t>(p.count, 1);
      for (std::size_t i; (i = p.next.fetch_add(1, std::memory_order_relaxed)) < n;) {
        if (i < p.count && !failed.load(std::memory_order_relaxed)) {
          try {
            p.item(i);
          } catch (...) {
            Fail();
          }
        }
        // Acquire-release makes the writes of every item visible to the thread that counts the
        // last one, before it runs `then`.
        if (p.finished.fetch_add(1, std::memory_order_acq_rel) + 1 == n) {
          if (p.then && !failed.load(std::memory_order_relaxed)) {
            try {
              p.then();
            } catch (...) {
              Fail();
            }
          }
          p.done.store(true, std::memory_order_release);
        }
      }
      for (int spins = 0; !p.done.load(std::memory_order_acquire); ++spins) {
        if (spins < 4096) Pause();
        else std::this_thread::yield();
      }
    }
  }
};

}  // namespace

void RunPhases(int threads, std::span<Phase> list) {
  Team work;
  work.list = list;
  if (threads <= 1) {
    work.Take();
  } else {
    oneapi::tbb::task_group group;
    for (int k = 1; k < threads; ++k) group.run([&work] { work.Take(); });
    work.Take();
    // The workers hold a reference to `work` on this stack, so they must all be out before it goes
    // or its error is read.
    group.wait();
  }
  if (work.error) std::rethrow_exception(work.error);
}

}  // namespace model
