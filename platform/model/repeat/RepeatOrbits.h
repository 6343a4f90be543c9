#pragma once
// repeat/: the designed orbits' closed-form J2 relations, the one repeat-orbit solver behind the
// designed sun-synchronous and exact-repeat orbits and behind the host's candidate searches.
// Angles in radians, lengths in metres, times in seconds unless a name says otherwise.
#include <optional>

namespace model {

// Sun-synchronous inclination (rad) for a mean semi-major axis and eccentricity: the one whose
// J2 node drift equals the mean Sun's 360 deg per tropical year. None when no inclination can.
std::optional<double> SunSynchronousInclinationRad(double semiMajorAxisM, double eccentricity);

// Semi-major axis (m) of an exact-repeat orbit: orbitsPerCycle nodal periods equal repeatDays
// nodal days (Earth rotation relative to the drifting node), under J2. None when no solution lies
// between 100 km and 50,000 km of height (5,000 km for the sun-synchronous form).
std::optional<double> ExactRepeatSemiMajorAxisM(int repeatDays, int orbitsPerCycle, double inclinationRad,
                                                double eccentricity);
// The same with the inclination kept sun-synchronous for each trial semi-major axis.
std::optional<double> SunSynchronousRepeatSemiMajorAxisM(int repeatDays, int orbitsPerCycle, double eccentricity);
// The sun-synchronous semi-major axis (m) whose J2 nodal period is nodalPeriodS: the repeat
// condition of one orbit in nodalPeriodS / (nodal day) nodal days.
std::optional<double> SunSynchronousSemiMajorAxisOfNodalPeriodM(double nodalPeriodS, double eccentricity);

// What the host's searches read of one solution.
struct RepeatSolution {
  double semiMajorAxisM = 0.0;
  double inclinationRad = 0.0;
  double keplerPeriodS = 0.0;  // 2 pi sqrt(a^3 / mu) of the mean semi-major axis
  double nodalPeriodS = 0.0;   // 2 pi / (dM/dt + domega/dt) under J2
};
RepeatSolution RepeatSolutionOf(double semiMajorAxisM, double eccentricity, double inclinationRad);
// 2 pi sqrt(a^3 / mu).
double KeplerPeriodSeconds(double semiMajorAxisM);

}  // namespace model
