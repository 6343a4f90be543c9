#pragma once
// The integrated osculating trajectory of a predicted orbit, from its state at the epoch, under
// ZonalGravity. Integrated lazily in segments of a fixed length on a grid from the epoch, forward
// and backward, each from the end of the one before it: a value never depends on which instants
// were asked before. Safe for concurrent readers: a computed segment is read without a lock.

#include "model/frames/Frames.h"
#include "model/orbits/DormandPrince853.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace model {

class ZonalPath {
public:
  // Relative tolerance of the integration: 1e-12 keeps a LEO orbit's position to well under a
  // metre after 30 days (halving it moves that position by less; tests/model/physics).
  static constexpr double kRelativeTolerance = 1e-12;
  static constexpr double kSegmentSeconds = 86400.0;
  // How far from the epoch the trajectory is integrated: beyond it an instant is refused rather
  // than integrated for minutes into gigabytes (and the unmodelled drag rules there anyway).
  static constexpr double kMaxSpanDays = 1000.0;

  // startTod at the epoch (t = 0); periodSeconds sets the first step.
  ZonalPath(const StateVector& startTod, double periodSeconds, double rtol = kRelativeTolerance);
  ~ZonalPath();
  ZonalPath(const ZonalPath&) = delete;
  ZonalPath& operator=(const ZonalPath&) = delete;

  // State at t seconds from the epoch (finite).
  StateVector StateAt(double t) const;
  // Its position alone (m), the same value as StateAt's. Inline: a chart's sample is a few
  // of these, and the call chain would cost as much as the polynomial.
  Vec3 PositionAt(double t) const {
    const auto p = StepAt(t).PositionAt(t);
    return {p[0], p[1], p[2]};
  }
  // The dense steps of the segment that holds t, in time order (for the benchmark's own loop).
  const std::vector<DenseStep>& StepsOfSegmentAt(double t) const;
  // Derivative evaluations spent so far (for the benchmark).
  long Evaluations() const { return evaluations_.load(std::memory_order_relaxed); }

private:
  struct Segment {
    std::vector<DenseStep> steps;  // in time order
    std::vector<double> begins;    // each step's earlier end, searched without touching the steps
    // Buckets of equal length over the segment: the step holding each bucket's start, from
    // which a short walk finds the step of an instant.
    std::vector<std::uint32_t> bucketStep;
    double bucketOrigin = 0.0, bucketsPerSecond = 0.0;
    State6 end{};  // the far end (from the epoch)
    double nextStepSeconds = 0.0;
  };
  // Segments k >= 0 cover [k L, (k + 1) L], index k; segments k < 0 cover [k L, (k + 1) L],
  // index -k - 1 of the backward table.
  struct Table {
    explicit Table(std::size_t n) : slots(n) {}
    std::vector<std::atomic<const Segment*>> slots;
  };
  // A computed segment inline; anything else (refusals, the integration) out of line.
  const Segment& SegmentAt(double t) const {
    if (std::fabs(t) <= kMaxSpanDays * kSegmentSeconds) {  // false for NaN and infinities
      const double k = std::floor(t / kSegmentSeconds);
      const bool forward = k >= 0.0;
      if (const Segment* s = Find(forward, static_cast<std::size_t>(forward ? k : -k - 1.0))) return *s;
    }
    return SegmentAtSlow(t);
  }
  const Segment& SegmentAtSlow(double t) const;
  const Segment& SegmentOf(bool forward, std::size_t index) const;
  // The step whose start is the last at or before t (the first step for an instant on the edge).
  // Samples come in time order, so the step of the instant asked before usually holds this one:
  // it is taken when it satisfies that rule, which only one step of a segment does, so a value
  // never depends on what was asked before. Otherwise the segment's buckets find it.
  const DenseStep& StepAt(double t) const {
    if (std::fabs(t) <= kMaxSpanDays * kSegmentSeconds) {  // false for NaN and infinities
      const double k = std::floor(t / kSegmentSeconds);
      const bool forward = k >= 0.0;
      const std::size_t index = static_cast<std::size_t>(forward ? k : -k - 1.0);
      const std::uint64_t last = lastStep_.load(std::memory_order_relaxed);
      if (last >> 32 == SegmentKey(forward, index))
        if (const Segment* s = Find(forward, index)) {
          const std::size_t i = last & 0xFFFFFFFFu, n = s->begins.size();
          if (i < n && (i == 0 || s->begins[i] <= t) && (i + 1 == n || s->begins[i + 1] > t)) return s->steps[i];
        }
    }
    return StepSearched(t);
  }
  const DenseStep& StepSearched(double t) const;
  static std::uint64_t SegmentKey(bool forward, std::size_t index) { return index << 1 | (forward ? 1u : 0u); }
  const Segment* Find(bool forward, std::size_t index) const {
    const Table* table = tables_[forward].load(std::memory_order_acquire);
    if (!table || index >= table->slots.size()) return nullptr;
    return table->slots[index].load(std::memory_order_acquire);
  }
  void Compute(bool forward, std::size_t index) const;  // with mutex_ held

  State6 start_{};
  double firstStep_ = 0.0;
  double rtol_ = kRelativeTolerance;
  mutable std::mutex mutex_;
  mutable std::atomic<Table*> tables_[2] = {nullptr, nullptr};  // [0] backward, [1] forward
  mutable std::vector<std::unique_ptr<Table>> ownedTables_;
  mutable std::vector<std::unique_ptr<Segment>> ownedSegments_;
  mutable std::atomic<long> evaluations_{0};
  // The segment key (high half) and step index of the last step searched; a hint, checked.
  mutable std::atomic<std::uint64_t> lastStep_{~std::uint64_t{0}};
};

}  // namespace model
