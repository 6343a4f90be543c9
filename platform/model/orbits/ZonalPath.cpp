/*
 * Integrates the orbit on demand in one-day segments and answers an instant from the dense step
 * that holds it. A lookup maps the time to a direction and segment index, computes what is absent
 * under the mutex, then finds the step through the segment's buckets. Segments chain outward from
 * the epoch, each taking the end state and next step size of its inner neighbour. Tables and
 * segments stay owned until destruction, because readers use them without the lock.
 */
#include "model/orbits/ZonalPath.h"

#include "model/orbits/ZonalGravity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace model {

namespace {
void Motion(const State6& y, State6& dy) {
  const Vec3 a = ZonalAccelerationMPerS2({y[0], y[1], y[2]});
  dy = {y[3], y[4], y[5], a.x, a.y, a.z};
}
}  // namespace

// The first step is a hundredth of the period, 54 s for 5400 s; a zero, negative or non-finite
// period gives 60 s.
ZonalPath::ZonalPath(const StateVector& s, double periodSeconds, double rtol)
    : start_{s.positionM.x, s.positionM.y, s.positionM.z, s.velocityMPerS.x, s.velocityMPerS.y, s.velocityMPerS.z},
      firstStep_(std::isfinite(periodSeconds) && periodSeconds > 0.0 ? periodSeconds / 100.0 : 60.0),
      rtol_(rtol) {}

ZonalPath::~ZonalPath() = default;

void ZonalPath::Compute(bool forward, std::size_t index) const {
  // Each segment starts where the one nearer the epoch ends: compute those first, in order.
  std::size_t first = index;
  while (first > 0 && !Find(forward, first - 1)) --first;
  // With segments 0 to 2 present and index 5 asked, this computes 3 and 4 in turn. Each finds its
  // predecessor ready, so the recursion goes one level deep.
  for (std::size_t k = first; k < index; ++k) Compute(forward, k);
  if (Find(forward, index)) return;
  const Segment* before = index > 0 ? Find(forward, index - 1) : nullptr;
  const State6 from = before ? before->end : start_;
  const double step = before ? before->nextStepSeconds : firstStep_;
  const double sign = forward ? 1.0 : -1.0;
  // Backward index 2 runs from -172800 s to -259200 s.
  const double t0 = sign * kSegmentSeconds * static_cast<double>(index);
  Dop853Result r = IntegrateDop853(Motion, t0, from, t0 + sign * kSegmentSeconds, step, rtol_);
  evaluations_.fetch_add(r.evaluations, std::memory_order_relaxed);
  auto segment = std::make_unique<Segment>();
  // Backward integration yields steps from the epoch outward with negative h; the searches need
  // them ascending in time.
  if (!forward) std::reverse(r.steps.begin(), r.steps.end());
  segment->steps = std::move(r.steps);
  segment->begins.reserve(segment->steps.size());
  for (const DenseStep& d : segment->steps) segment->begins.push_back(std::min(d.t0, d.t0 + d.h));
  // Two buckets per step keep the walk short: 40 steps over a day give 80 buckets of 1080 s.
  const std::size_t buckets = 2 * segment->steps.size();
  const DenseStep& lastStep = segment->steps.back();
  const double lo = segment->begins.front(), hi = std::max(lastStep.t0, lastStep.t0 + lastStep.h);
  segment->bucketOrigin = lo;
  segment->bucketsPerSecond = static_cast<double>(buckets) / (hi - lo);
  segment->bucketStep.resize(buckets);
  for (std::size_t b = 0, k = 0; b < buckets; ++b) {
    const double at = lo + static_cast<double>(b) / segment->bucketsPerSecond;
    while (k + 1 < segment->begins.size() && segment->begins[k + 1] <= at) ++k;
    segment->bucketStep[b] = static_cast<std::uint32_t>(k);
  }
  segment->end = r.end;
  segment->nextStepSeconds = r.nextStepSeconds;

  Table* table = tables_[forward].load(std::memory_order_relaxed);
  if (!table || index >= table->slots.size()) {
    // Grow by copying; readers may still hold the old table, so it stays until destruction.
    auto grown = std::make_unique<Table>(std::max<std::size_t>(64, 2 * (index + 1)));
    // Relaxed copies suffice: the release store of the table pointer below publishes them to
    // readers that acquire it.
    if (table)
      for (std::size_t k = 0; k < table->slots.size(); ++k)
        grown->slots[k].store(table->slots[k].load(std::memory_order_relaxed), std::memory_order_relaxed);
    table = grown.get();
    ownedTables_.push_back(std::move(grown));
    tables_[forward].store(table, std::memory_order_release);
  }
  // Published only once the segment is completely filled, since a reader may use it immediately
  // without the mutex.
  table->slots[index].store(segment.get(), std::memory_order_release);
  ownedSegments_.push_back(std::move(segment));
}

const ZonalPath::Segment& ZonalPath::SegmentOf(bool forward, std::size_t index) const {
  if (const Segment* s = Find(forward, index)) return *s;
  std::lock_guard<std::mutex> lock(mutex_);
  // Looked up again under the lock, as another thread may have computed it during the wait.
  if (!Find(forward, index)) Compute(forward, index);
  return *Find(forward, index);
}

const ZonalPath::Segment& ZonalPath::SegmentAtSlow(double t) const {
  if (!std::isfinite(t)) throw std::out_of_range("the orbit has no value at an infinite instant");
  if (std::fabs(t) > kMaxSpanDays * kSegmentSeconds)
    throw std::out_of_range("the instant lies more than 1000 days from the orbit's epoch");
  // Floor puts -1 s in k = -1, backward index 0, and 86400 s in forward index 1, so a shared edge
  // belongs to the later segment.
  const double k = std::floor(t / kSegmentSeconds);
  const bool forward = k >= 0.0;
  return SegmentOf(forward, static_cast<std::size_t>(forward ? k : -k - 1.0));
}

const std::vector<DenseStep>& ZonalPath::StepsOfSegmentAt(double t) const { return SegmentAt(t).steps; }

const DenseStep& ZonalPath::StepSearched(double t) const {
  const Segment& s = SegmentAt(t);
  // From the bucket's step in either direction, so rounding of the bucket cannot miss it.
  const double b = std::clamp(std::floor((t - s.bucketOrigin) * s.bucketsPerSecond), 0.0,
                              static_cast<double>(s.bucketStep.size() - 1));
  std::size_t k = s.bucketStep[static_cast<std::size_t>(b)];
  while (k + 1 < s.begins.size() && s.begins[k + 1] <= t) ++k;
  while (k > 0 && s.begins[k] > t) --k;
  const double segment = std::floor(t / kSegmentSeconds);
  const bool forward = segment >= 0.0;
  const std::size_t index = static_cast<std::size_t>(forward ? segment : -segment - 1.0);
  // Key and step index share one atomic word, so a reader cannot pair the key of one search with
  // the step of another.
  lastStep_.store(SegmentKey(forward, index) << 32 | k, std::memory_order_relaxed);
  return s.steps[k];
}

StateVector ZonalPath::StateAt(double t) const {
  const State6 y = StepAt(t).At(t);
  return {{y[0], y[1], y[2]}, {y[3], y[4], y[5]}};
}

}  // namespace model
