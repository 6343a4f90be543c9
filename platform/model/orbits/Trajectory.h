#pragma once
// The interface that predicted and historical orbits share, so that the quantities and event
// searches work on either: the osculating state and elements at an instant, the elements that
// describe the orbit there, and the span the orbit has values for. Outside that span there is no
// value: the *IfCovered members answer none, never an extrapolation.

#include "model/frames/Frames.h"
#include "model/time/AutomationDate.h"

#include <limits>
#include <optional>

namespace model {

struct KeplerElements {
  double semiMajorAxisM = 0.0;
  double eccentricity = 0.0;
  double inclinationRad = 0.0;
  double raanRad = 0.0;
  double argPerigeeRad = 0.0;
  double meanAnomalyRad = 0.0;
};

// Osculating values at one instant.
struct OsculatingState {
  StateVector tod;
  KeplerElements elements;
  double argumentOfLatitudeRad = 0.0;  // [0, 2 pi), also defined for equatorial orbits
};

// Closed span of instants, in time order (also before 1899-12-30, where automation dates do not
// sort as numbers); empty when first is later than last. Unbounded ends are +-infinity.
struct TimeSpan {
  AutomationDate first = std::numeric_limits<double>::infinity();
  AutomationDate last = -std::numeric_limits<double>::infinity();
  bool Contains(AutomationDate date) const;
  bool Empty() const;
};
// Key that sorts instants in time order; infinities stay.
double TimeOrderKey(AutomationDate date);

class Trajectory {
public:
  virtual ~Trajectory() = default;

  // Epochs of the data: of the first and last state or set of a list, the epoch of a predicted orbit.
  virtual AutomationDate FirstEpoch() const = 0;
  virtual AutomationDate LastEpoch() const = 0;
  // Instants that have values.
  virtual TimeSpan Coverage() const = 0;
  virtual bool Covers(AutomationDate date) const { return Coverage().Contains(date); }

  virtual std::optional<OsculatingState> OsculatingIfCovered(AutomationDate date) const = 0;
  // The elements that describe the orbit at date: mean elements where the orbit has them
  // (predicted orbits, element sets), osculating ones otherwise (state vectors).
  virtual std::optional<KeplerElements> ElementsIfCovered(AutomationDate date) const = 0;
  // Time between ascending nodes near date (s): sets the step and span of event searches.
  // 0 when the orbit has no data.
  virtual double NodalPeriodSecondsNear(AutomationDate date) const = 0;

  // The state alone, without the elements (what most quantities need).
  virtual std::optional<StateVector> StateTodIfCovered(AutomationDate date) const;
  // The position alone (TOD, m), for a caller that has checked Covers(date): what heights and
  // the sub-satellite point need. Throws std::out_of_range naming the date outside the data.
  virtual Vec3 PositionTodCoveredM(AutomationDate date) const;
  // The osculating argument of latitude alone (rad, [0, 2 pi)), what node searches ask at
  // every step; the same value as OsculatingCovered's.
  virtual double ArgumentOfLatitudeCoveredRad(AutomationDate date) const;
  std::optional<StateVector> StateEcefIfCovered(AutomationDate date) const;
  // For callers that have checked Covers(date): the value, or std::out_of_range naming the date.
  OsculatingState OsculatingCovered(AutomationDate date) const;
  StateVector StateTodCovered(AutomationDate date) const;
};

}  // namespace model
