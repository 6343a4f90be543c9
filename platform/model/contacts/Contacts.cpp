#include "model/contacts/Contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "halvex/Units.h"
#include "model/bodies/Constants.h"

namespace model {

StationFrame MakeStationFrame(const Geodetic& station) {
  StationFrame f;
  f.positionEcefM = GeodeticToEcef(station);
  f.upEcef = EllipsoidNormalEcef(station.latitudeDeg, station.longitudeDeg);
  const double lon = ToRadians(station.longitudeDeg);
  f.eastEcef = {-std::sin(lon), std::cos(lon), 0.0};
  f.northEcef = Cross(f.upEcef, f.eastEcef);
  return f;
}

LookAngle LookAngleFromStation(const StationFrame& station, Vec3 pointEcefM) {
  const Vec3 d = pointEcefM - station.positionEcefM;
  LookAngle a;
  a.rangeM = Norm(d);
  const double e = Dot(d, station.eastEcef), n = Dot(d, station.northEcef), u = Dot(d, station.upEcef);
  a.elevationDeg = ToDegrees(std::atan2(u, std::hypot(e, n)));
  double az = ToDegrees(std::atan2(e, n));
  if (az < 0.0) az += 360.0;
  a.azimuthDeg = az >= 360.0 ? 0.0 : az;
  return a;
}

double MaskElevationDeg(std::span<const HorizonMaskPoint> mask, double azimuthDeg) {
  if (mask.empty()) return 0.0;
  if (mask.size() == 1) return mask.front().elevationDeg;
  double az = std::fmod(azimuthDeg, 360.0);
  if (az < 0.0) az += 360.0;
  auto upper = std::upper_bound(mask.begin(), mask.end(), az,
                                [](double a, const HorizonMaskPoint& p) { return a < p.azimuthDeg; });
  // Past the last vertex or before the first: the edge that closes the circle.
  const HorizonMaskPoint& a = upper == mask.begin() ? mask.back() : *(upper - 1);
  const HorizonMaskPoint& b = upper == mask.end() ? mask.front() : *upper;
  double from = a.azimuthDeg, to = b.azimuthDeg, at = az;
  if (to <= from) to += 360.0;
  if (at < from) at += 360.0;
  return a.elevationDeg + (b.elevationDeg - a.elevationDeg) * (at - from) / (to - from);
}

double ContactThresholds::AosDeg(double azimuthDeg) const {
  const double m = MaskElevationDeg(mask, azimuthDeg);
  return minimumEnabled ? std::max(m, aosMinimumDeg) : m;
}
double ContactThresholds::LosDeg(double azimuthDeg) const {
  const double m = MaskElevationDeg(mask, azimuthDeg);
  return minimumEnabled ? std::max(m, losMinimumDeg) : m;
}
double ContactThresholds::LowestDeg() const {
  double low = mask.empty() ? 0.0 : mask.front().elevationDeg;
  for (const auto& p : mask) low = std::min(low, p.elevationDeg);
  return minimumEnabled ? std::max(low, std::min(aosMinimumDeg, losMinimumDeg)) : low;
}
double ContactThresholds::HighestDeg() const {
  double high = mask.empty() ? 0.0 : mask.front().elevationDeg;
  for (const auto& p : mask) high = std::max(high, p.elevationDeg);
  return minimumEnabled ? std::max({high, aosMinimumDeg, losMinimumDeg}) : high;
}
double ContactThresholds::SteepestMaskSlope() const {
  double steepest = 0.0;
  const std::size_t n = mask.size();
  for (std::size_t i = 0; n > 1 && i < n; ++i) {
    const HorizonMaskPoint& a = mask[i];
    const HorizonMaskPoint& b = mask[(i + 1) % n];
    double span = b.azimuthDeg - a.azimuthDeg;
    if (span <= 0.0) span += 360.0;
    steepest = std::max(steepest, std::fabs(b.elevationDeg - a.elevationDeg) / span);
  }
  return steepest;
}

namespace {

// A pass clearing its threshold by more than this is never stepped over (deg).
constexpr double kClearanceDeg = 0.05;
// Instants are refined to this (s).
constexpr double kResolutionSeconds = 1e-3;
// Steps stay within these (s): the upper bound keeps the speed of the step's start valid over it.
constexpr double kMinStepSeconds = 1e-3;
constexpr double kMaxStepSeconds = 300.0;
// A culmination is looked for at this step (s); passes last minutes.
constexpr double kCulminationStepSeconds = 10.0;
constexpr double kSearchMarginSeconds = 86400.0;
constexpr long kMaxSteps = 2000000;
// The satellite's speed may grow over a step (an eccentric orbit near perigee).
constexpr double kSpeedMargin = 1.25;

struct Sample {
  bool covered = false;
  LookAngle look;
  double speedMPerS = 0.0;
  double sinElevationRate = 0.0;  // d(sin el)/dt (1/s): its sign is that of the elevation's rate
};

class PassSearch {
public:
  PassSearch(const EcefStateAt& state, const StationFrame& station, const ContactThresholds& thresholds,
             AutomationDate origin)
      : m_state(state),
        m_station(station),
        m_thresholds(thresholds),
        m_origin(origin),
        m_steepest(thresholds.SteepestMaskSlope()),
        m_highestDeg(thresholds.HighestDeg()) {}

  AutomationDate At(double s) const { return AddSeconds(m_origin, s); }

  Sample Evaluate(double s) const {
    Sample out;
    std::optional<StateVector> st = m_state(At(s));
    if (!st) return out;
    out.covered = true;
    out.look = LookAngleFromStation(m_station, st->positionM);
    out.speedMPerS = Norm(st->velocityMPerS);
    const Vec3 d = st->positionM - m_station.positionEcefM;
    const double rho = Norm(d);
    if (rho > 0.0) {
      const Vec3 u = (1.0 / rho) * d;
      out.sinElevationRate =
          (Dot(st->velocityMPerS, m_station.upEcef) - Dot(st->velocityMPerS, u) * Dot(u, m_station.upEcef)) / rho;
    }
    return out;
  }

  // Elevation less threshold (rad); far below everything where the orbit has no data.
  double Margin(const Sample& x, bool aos) const {
    if (!x.covered) return -kPi;
    const double thr = aos ? m_thresholds.AosDeg(x.look.azimuthDeg) : m_thresholds.LosDeg(x.look.azimuthDeg);
    return ToRadians(x.look.elevationDeg - thr);
  }
  double LowMargin(const Sample& x) const {
    if (!x.covered) return -kPi;
    return ToRadians(x.look.elevationDeg - (m_thresholds.LowestDeg() - 2 * kClearanceDeg));
  }

  // A step over which a margin g (rad) cannot change sign unless it comes within the clearance:
  // the line of sight turns no faster than v / range, the range shrinks no faster than v, so
  // over dt the elevation moves at most v dt / (range - v dt); the mask adds its slope times
  // the azimuth's rate, which is that turn rate over cos(elevation).
  double SafeStep(const Sample& x, double g, bool maskMatters) const {
    if (!x.covered) return 60.0;
    const double v = std::max(x.speedMPerS * kSpeedMargin, 1.0);
    double k = 1.0;
    // Above every threshold the mask's shape cannot change the sign.
    const bool aboveAll = x.look.elevationDeg > m_highestDeg;
    if (maskMatters && m_steepest > 0.0 && !aboveAll) {
      const double el = std::min(std::fabs(x.look.elevationDeg) + ToDegrees(std::fabs(g)), 89.0);
      k += m_steepest / std::cos(ToRadians(el));
    }
    double room = std::fabs(g) + ToRadians(kClearanceDeg);
    if (aboveAll && maskMatters) room = std::max(room, ToRadians(x.look.elevationDeg - m_highestDeg));
    const double dt = room * x.look.rangeM / (v * (k + room));
    return std::clamp(dt, kMinStepSeconds, kMaxStepSeconds);
  }

  // The first s in (from, to] where the margin crosses 0 upwards (rising) or downwards, refined
  // to the resolution (the later end of the bracket); nullopt when none.
  template <class MarginFn>
  std::optional<double> Crossing(MarginFn margin, bool maskMatters, double from, double to, bool rising) {
    double s = from;
    Sample x = Evaluate(s);
    double g = margin(x);
    while (s < to && ++m_steps < kMaxSteps) {
      const double next = std::min(to, s + SafeStep(x, g, maskMatters));
      Sample y = Evaluate(next);
      const double h = margin(y);
      if (rising ? (g <= 0.0 && h > 0.0) : (g >= 0.0 && h < 0.0)) return Refine(margin, s, next, rising);
      s = next;
      x = y;
      g = h;
    }
    return std::nullopt;
  }

  // Backwards from `from` to `to` (< from): the latest s where the low margin is negative.
  std::optional<double> LastBelowLow(double from, double to) {
    double s = from;
    Sample x = Evaluate(s);
    double g = LowMargin(x);
    if (g < 0.0) return s;
    while (s > to && ++m_steps < kMaxSteps) {
      const double next = std::max(to, s - SafeStep(x, g, false));
      x = Evaluate(next);
      g = LowMargin(x);
      if (g < 0.0) return next;
      s = next;
    }
    return std::nullopt;
  }

  // The first elevation maximum after from: the rate turns from rising to not rising.
  double Culmination(double from, double to) {
    double s = from;
    Sample x = Evaluate(s);
    if (!x.covered || x.sinElevationRate <= 0.0) return s;
    while (s < to && ++m_steps < kMaxSteps) {
      const double next = std::min(to, s + kCulminationStepSeconds);
      Sample y = Evaluate(next);
      if (!y.covered || y.sinElevationRate <= 0.0) {
        double a = s, b = next;
        while (b - a > kResolutionSeconds) {
          const double m = 0.5 * (a + b);
          Sample z = Evaluate(m);
          (z.covered && z.sinElevationRate > 0.0 ? a : b) = m;
        }
        return b;
      }
      s = next;
    }
    return to;
  }

  double Aos(const Sample& x) const { return Margin(x, true); }
  double Los(const Sample& x) const { return Margin(x, false); }

private:
  template <class MarginFn>
  double Refine(MarginFn margin, double a, double b, bool rising) {
    while (b - a > kResolutionSeconds) {
      const double m = 0.5 * (a + b);
      const double g = margin(Evaluate(m));
      const bool past = rising ? g > 0.0 : g < 0.0;
      (past ? b : a) = m;
    }
    return b;
  }

  const EcefStateAt& m_state;
  const StationFrame& m_station;
  const ContactThresholds& m_thresholds;
  AutomationDate m_origin;
  double m_steepest;
  double m_highestDeg;
  long m_steps = 0;
};

}  // namespace

std::vector<Pass> FindPasses(const EcefStateAt& state, const StationFrame& station, const ContactThresholds& thresholds,
                             AutomationDate start, AutomationDate end) {
  std::vector<Pass> passes;
  const double spanSeconds = SecondsBetween(start, end);
  if (!(spanSeconds >= 0.0) || !std::isfinite(spanSeconds)) return passes;
  PassSearch search(state, station, thresholds, start);
  auto aos = [&](const Sample& x) { return search.Aos(x); };
  auto los = [&](const Sample& x) { return search.Los(x); };
  const double lower = -kSearchMarginSeconds, upper = spanSeconds + kSearchMarginSeconds;

  // A pass under way at the start began where the satellite was last below every threshold.
  std::optional<double> below = search.LastBelowLow(0.0, lower);
  double s = below.value_or(lower);
  bool openAtLower = !below && search.Aos(search.Evaluate(lower)) > 0.0;
  for (;;) {
    double rise;
    if (openAtLower) {
      rise = lower;
      openAtLower = false;
    } else {
      std::optional<double> r = search.Crossing(aos, true, s, spanSeconds, true);
      if (!r) break;
      rise = *r;
    }
    const double top = search.Culmination(rise, upper);
    double set = top;
    if (search.Los(search.Evaluate(top)) >= 0.0) set = search.Crossing(los, true, top, upper, false).value_or(upper);
    if (set > 0.0 || (set == 0.0 && rise == 0.0)) passes.push_back({search.At(rise), search.At(set)});
    if (set >= upper || set <= s) break;
    s = set;
  }
  return passes;
}

}  // namespace model
