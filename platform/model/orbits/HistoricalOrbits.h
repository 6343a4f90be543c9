#pragma once
// Historical orbits: time lists of state vectors and of element sets, behind the same interface
// as the predicted orbit (Trajectory.h).

#include "model/orbits/J2Orbit.h"
#include "model/orbits/Trajectory.h"

#include <vector>

namespace model {

struct TimedState {
  AutomationDate epoch = 0.0;
  StateVector tod;  // TOD, m and m/s
};

// States interpolated by the cubic Hermite polynomial through the two neighbouring states'
// positions and velocities; the velocity is that polynomial's derivative. Values only between
// the first and the last epoch (inclusive). States are kept in time order; of several with the
// same epoch the first given is kept.
class StateVectorList : public Trajectory {
public:
  explicit StateVectorList(std::vector<TimedState> states);

  const std::vector<TimedState>& States() const { return states_; }

  AutomationDate FirstEpoch() const override;
  AutomationDate LastEpoch() const override;
  TimeSpan Coverage() const override;
  std::optional<OsculatingState> OsculatingIfCovered(AutomationDate date) const override;
  // Osculating elements of the interpolated state (there are no mean elements).
  std::optional<KeplerElements> ElementsIfCovered(AutomationDate date) const override;
  double NodalPeriodSecondsNear(AutomationDate date) const override;

private:
  std::vector<TimedState> states_;
};

// Elements that stand for a state-vector list as a whole, for what has no instant (nominal period,
// inclination): a, i and the eccentricity vector averaged over the list's first revolution, where
// the short-period J2 terms average out so that these approach the mean elements; node, perigee
// and anomaly osculating at the first epoch. A list shorter than a revolution is averaged over
// what it covers. All zero for an empty list.
KeplerElements AveragedElementsOfFirstRevolution(const StateVectorList& list);

// Mean element sets, each integrated as a predicted orbit from its own epoch and holding from its
// epoch (inclusive) to the next set's; the last holds onwards without end, as any prediction.
// No values before the first epoch. Sets are kept in time order; of several with the same epoch
// the first given is kept.
class ElementSetList : public Trajectory {
public:
  explicit ElementSetList(std::vector<J2Orbit> sets);

  const std::vector<J2Orbit>& Sets() const { return sets_; }
  // The set in force at date; nullptr before the first epoch or with no sets.
  const J2Orbit* SetAt(AutomationDate date) const;

  AutomationDate FirstEpoch() const override;
  AutomationDate LastEpoch() const override;
  TimeSpan Coverage() const override;
  std::optional<OsculatingState> OsculatingIfCovered(AutomationDate date) const override;
  std::optional<StateVector> StateTodIfCovered(AutomationDate date) const override;
  std::optional<KeplerElements> ElementsIfCovered(AutomationDate date) const override;
  double NodalPeriodSecondsNear(AutomationDate date) const override;

private:
  std::vector<J2Orbit> sets_;
};

}  // namespace model
