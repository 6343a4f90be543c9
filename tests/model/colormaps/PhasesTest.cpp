// Phased work on a team of threads: every item once, phases in order, a failure reaching the
// caller without a hang, however many workers come.
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "model/colormaps/Engine.h"
#include "model/colormaps/Phases.h"

namespace model {
namespace {

// More threads than this machine has: the workers that never come must not be waited for.
const int kThreadCounts[] = {1, 2, 8, 64};

TEST(Phases, EachPhaseSeesTheWholeOfTheOneBefore) {
  for (int threads : kThreadCounts) {
    SCOPED_TRACE(threads);
    constexpr std::size_t kItems = 5000;
    std::vector<long> a(kItems, -1), b(kItems, -1);
    std::vector<std::atomic<int>> runs(kItems);
    long sum = -1;
    int thens = 0, emptyThens = 0;
    Phase phases[3];
    phases[0].count = kItems;
    phases[0].item = [&](std::size_t i) {
      a[i] = static_cast<long>(i);
      ++runs[i];
    };
    phases[0].then = [&] {
      ++thens;
      sum = std::accumulate(a.begin(), a.end(), 0L);
    };
    // A phase of no items still has its `then`, in its turn.
    phases[1].then = [&] {
      ++emptyThens;
      EXPECT_EQ(sum, static_cast<long>(kItems * (kItems - 1) / 2));
    };
    phases[2].count = kItems;
    phases[2].item = [&](std::size_t i) { b[i] = a[kItems - 1 - i] + sum; };
    InArena(threads, [&] { RunPhases(threads, phases); });
    EXPECT_EQ(thens, 1);
    EXPECT_EQ(emptyThens, 1);
    for (std::size_t i = 0; i < kItems; ++i) {
      ASSERT_EQ(runs[i].load(), 1) << i;
      ASSERT_EQ(b[i], static_cast<long>(kItems - 1 - i) + sum) << i;
    }
  }
}

TEST(Phases, AFailureReachesTheCallerAndStopsTheRest) {
  struct Case {
    const char* where;
    bool inThen;
  };
  for (const Case c : {Case{"item", false}, Case{"then", true}})
    for (int threads : kThreadCounts) {
      SCOPED_TRACE(std::string(c.where) + " " + std::to_string(threads));
      std::atomic<int> later{0};
      Phase phases[2];
      phases[0].count = 400;
      phases[0].item = [&](std::size_t i) {
        if (!c.inThen && i == 137) throw std::runtime_error("no room");
      };
      phases[0].then = [&] {
        if (c.inThen) throw std::runtime_error("no room");
      };
      phases[1].count = 400;
      phases[1].item = [&](std::size_t) { ++later; };
      try {
        InArena(threads, [&] { RunPhases(threads, phases); });
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no room");
      }
      EXPECT_EQ(later.load(), 0);
    }
}

}  // namespace
}  // namespace model
