#pragma once
// orbits/: predicted orbits from mean elements at an epoch. The osculating trajectory is the
// numerical integration of the zonal field J2-J6 (ZonalPath) from the osculating state of the
// mean elements at the epoch. Mean elements are Brouwer's: the osculating ones less their
// first-order J2 short-period terms (in the non-singular radius, radial-rate and
// argument-of-latitude form), long-period terms kept. The J2 secular rates remain for the
// designed forms (sun-synchronous inclination, exact-repeat semi-major axes) and the nominal
// nodal period. Angles in radians, lengths in metres, times in seconds unless a name says
// otherwise; states are geocentric, true-of-date (TOD).

#include "model/frames/Frames.h"
#include "model/orbits/Trajectory.h"
#include "model/orbits/ZonalPath.h"
#include "model/repeat/RepeatOrbits.h"
#include "model/time/AutomationDate.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace model {

struct J2SecularRates {
  double raanRadPerS = 0.0;
  double argPerigeeRadPerS = 0.0;
  double meanAnomalyRadPerS = 0.0;  // mean motion including the J2 term
};
// Rates of the mean elements (a, e, i mean), first order in J2.
J2SecularRates J2SecularRatesOf(double semiMajorAxisM, double eccentricity, double inclinationRad);

double WrapTwoPiRad(double angleRad);  // [0, 2 pi)
double WrapPiRad(double angleRad);     // (-pi, pi]
double EccentricFromMeanAnomalyRad(double meanAnomalyRad, double eccentricity);
double TrueFromMeanAnomalyRad(double meanAnomalyRad, double eccentricity);
double MeanFromTrueAnomalyRad(double trueAnomalyRad, double eccentricity);

// Two-body conversions (TOD, geocentric).
StateVector KeplerToState(const KeplerElements& elements);
KeplerElements StateToKepler(const StateVector& state);

// First-order J2 short-period terms of Brouwer's theory: the osculating state and elements of
// mean elements (a > 0, 0 <= e < 1), and the inverse, the mean elements of an osculating state,
// iterated until their osculating state is within a millimetre of the given one.
OsculatingState OsculatingFromMeanJ2(const KeplerElements& mean);
KeplerElements MeanFromOsculatingJ2(const StateVector& tod);

// A predicted orbit has values at every instant.
class J2Orbit : public Trajectory {
public:
  // meanAtEpoch: mean elements; a > 0 and 0 <= e < 1 (checked by the caller that builds it).
  // Nothing is integrated until a value at an instant is asked.
  J2Orbit(AutomationDate epoch, const KeplerElements& meanAtEpoch, double rtol = ZonalPath::kRelativeTolerance);

  AutomationDate Epoch() const { return epoch_; }
  const KeplerElements& MeanElementsAtEpoch() const { return mean0_; }
  const J2SecularRates& Rates() const { return rates_; }

  // Mean elements of the integrated state at date.
  KeplerElements MeanElementsAt(AutomationDate date) const;
  OsculatingState OsculatingAt(AutomationDate date) const;
  StateVector StateTodAt(AutomationDate date) const;
  Vec3 PositionTodAtM(AutomationDate date) const { return path_->PositionAt(SecondsFromEpoch(date)); }
  StateVector StateEcefAt(AutomationDate date) const { return TodToEcef(StateTodAt(date), date); }

  // The nominal period: the nodal period of the mean motion (NodalPeriodNominalSeconds).
  double NominalPeriodSeconds() const { return NodalPeriodNominalSeconds(); }
  // Time between ascending nodes of the mean motion, 2 pi / (dM/dt + domega/dt) under J2 (s).
  double NodalPeriodNominalSeconds() const;
  // Unwrapped mean argument of latitude (omega + M, rad) at date, continuous in time: the J2
  // secular value corrected to the integrated orbit's mean elements, which holds while the two
  // stay within half a turn of each other (decades in LEO).
  double MeanArgumentOfLatitudeUnwrappedRad(AutomationDate date) const;
  // A memo of the ascending node at or before the epoch, from which orbit numbers count (NaN
  // until an event search stores it): every orbit number would otherwise search it again.
  double EpochNodeMemo() const { return epochNode_->load(std::memory_order_relaxed); }
  void SetEpochNodeMemo(AutomationDate node) const { epochNode_->store(node, std::memory_order_relaxed); }
  const ZonalPath& Path() const { return *path_; }
  // Derivative evaluations the integration has spent so far.
  long IntegrationEvaluations() const { return path_->Evaluations(); }

  AutomationDate FirstEpoch() const override { return epoch_; }
  AutomationDate LastEpoch() const override { return epoch_; }
  TimeSpan Coverage() const override;
  // Every instant but NaN, as Coverage().Contains says, without building the span.
  bool Covers(AutomationDate date) const override { return !std::isnan(date); }
  std::optional<OsculatingState> OsculatingIfCovered(AutomationDate date) const override { return OsculatingAt(date); }
  std::optional<StateVector> StateTodIfCovered(AutomationDate date) const override { return StateTodAt(date); }
  Vec3 PositionTodCoveredM(AutomationDate date) const override { return PositionTodAtM(date); }
  // From the state alone, without solving Kepler's equation twice.
  double ArgumentOfLatitudeCoveredRad(AutomationDate date) const override;
  std::optional<KeplerElements> ElementsIfCovered(AutomationDate date) const override { return MeanElementsAt(date); }
  double NodalPeriodSecondsNear(AutomationDate) const override { return NodalPeriodNominalSeconds(); }

private:
  // SecondsBetween(epoch_, date), with the epoch's continuous days taken once: a date after
  // 1899-12-30 is its own continuous day count.
  double SecondsFromEpoch(AutomationDate date) const {
    return ((date >= 0.0 ? date : AutomationDateToContinuousDays(date)) - epochDays_) * 86400.0;
  }
  AutomationDate epoch_;
  double epochDays_;
  KeplerElements mean0_;
  J2SecularRates rates_;
  // Shared by copies: the same elements give the same trajectory.
  std::shared_ptr<const ZonalPath> path_;
  std::shared_ptr<std::atomic<double>> epochNode_ =
      std::make_shared<std::atomic<double>>(std::numeric_limits<double>::quiet_NaN());
};

}  // namespace model
