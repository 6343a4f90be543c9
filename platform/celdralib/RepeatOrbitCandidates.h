#pragma once
// The host's repeat-orbit candidate searches: every (days, orbits) cycle whose designed orbit
// falls in a range, solved by the scenario's designed-orbit solver (CXEarth members 7-9, the
// closed-form J2 relations). A cycle is d nodal days (the Earth's turn relative to the node; a
// mean solar day for a sun-synchronous orbit) in which the satellite flies n nodal periods.
//
// Conventions the charts rely on:
// - Heights are a - 6378.137 km of the mean semi-major axis a.
// - An exact-repeat candidate's period is the Keplerian period 2 pi sqrt(a^3 / mu) of its mean
//   a, the same quantity as CXOrbit::Period15 of an orbit; its nodal period is the J2 node-to-node
//   period, the same quantity as CXOrbit::NominalPeriod. A designed orbit therefore gives back
//   the values of its own candidate.
// - The ranges' flag (MinMax::empty) is not read: the bounds are inclusive whatever it says.
// - Each coprime pair appears once (a reducible pair is the same orbit as its reduced one).
//   The collectors list by days, then orbits; the sorting searches list the best match first.
// - A search ends with an empty list on an inverted range, a zero-width height or period range,
//   a days or orbits range without a positive value, a non-positive reference value, or without
//   a scenario. Cycles longer than kMaxCycleDays are not searched.
// - The searches assume a circular orbit, except the exact-repeat searches given an orbit, which
//   take its mean eccentricity at the epoch (an empty orbit counts as circular).
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "halvex/MinMax.h"

inline constexpr int kMaxCycleDays = 1000;
inline constexpr double kRepeatEquatorialRadiusKm = 6378.137;

struct CandidateSSO {
  int days = 0;
  int orbits = 0;
  double heightKm = 0.0;
};

struct CandidateER {
  int days = 0;
  int orbits = 0;
  double heightKm = 0.0;
  double periodS = 0.0;       // Keplerian period of the mean semi-major axis
  double nodalPeriodS = 0.0;  // J2 nodal period
};

template <class T>
struct Candidates {
  std::vector<T> items;
};

class CandidatesSSO : public Candidates<CandidateSSO> {
public:
  // Cycles whose height lies in `heights` (km); heightKm is the reference, it must be positive.
  void CollectByHeight(double heightKm, const MinMax<int>& days, const MinMax<int>& orbits,
                       const MinMax<double>& heights);
  // Cycles whose nodal period lies in `periods` (s); periodS must be positive.
  void CollectByNodalPeriod(double periodS, const MinMax<int>& days, const MinMax<int>& orbits,
                            const MinMax<double>& periods);
  // The cycles of `days` nearest to a nodal period of periodS, the nearest first: for each cycle
  // length the two orbit counts around it.
  void CollectByNodalPeriod(double periodS, const MinMax<int>& days);
};

class CandidatesER : public Candidates<CandidateER> {
public:
  void CollectByHeight(const Vormek::CXOrbit& orbit, double inclinationDeg, double heightKm, const MinMax<int>& days,
                       const MinMax<int>& orbits, const MinMax<double>& heights);
  void CollectByNodalPeriod(const Vormek::CXOrbit& orbit, double inclinationDeg, double periodS,
                            const MinMax<int>& days, const MinMax<int>& orbits, const MinMax<double>& periods);
  // The cycles of 1 to 40 days (or to the orbit's designed cycle, when longer) within 100 km of
  // heightKm, the nearest first: nearest to the orbit's mean height a - 6378.137 km at its epoch,
  // or without an orbit to heightKm. A designed orbit thus finds its own cycle first.
  void SortByHeight(const Vormek::CXOrbit& orbit, double inclinationDeg, double heightKm);
};

// The height (km) of the circular sun-synchronous orbit of that nodal period; NaN when none.
double SSOHeightKm(double nodalPeriodS);
// The inclination (deg) of the circular sun-synchronous orbit of that cycle; NaN when none.
double SSOInclinationDeg(int days, int orbits);
