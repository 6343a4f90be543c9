#pragma once
// The coverage swath collection of a colour map: every visible satellite (on its own, through
// its constellations and its groups), every visible sensor and every visible mode generates its
// swaths over the span; they are copied into one new swath list of the main map, named by a
// running number and tagged with their satellite's name, and swaths longer than the maximum
// length are replaced by pieces.
#include "celdralib/automation/Vormek.h"

// The swath length (km) above which every colour-map builder cuts a swath into pieces.
constexpr double kMaximumSwathLengthKm = 1500.0;

// The swath attribute naming the satellite whose mode generated the swath.
inline constexpr const wchar_t* kSatelliteAttribute = L"Satellite";

// Builds the list into out (and work) and returns out.
Vormek::CXSwaths& CollectCoverageSwaths(Vormek::CXSwaths& work, Vormek::CXSwaths& out, const Vormek::CKelmor& map,
                                        DATE start, DATE end, double maximumKm);

// The walkers; each releases the collection it was given.
void AddCoverageSatellites(const Vormek::CXSwaths& list, Vormek::CXSatellites satellites, DATE start, DATE end);
void AddCoverageConstellations(const Vormek::CXSwaths& list, Vormek::CXConstellations constellations, DATE start,
                               DATE end);
void AddCoverageGroups(const Vormek::CXSwaths& list, Vormek::CXGroups groups, DATE start, DATE end);

void AddCoverageSatellite(const Vormek::CXSwaths& list, const Vormek::CXSatellite& satellite, DATE start, DATE end);
void AddCoverageSensor(const Vormek::CXSwaths& list, const Vormek::CXSatellite& satellite,
                       const Vormek::CXSensor& sensor);
void CopyModeSwathsIntoCollection(const Vormek::CXSwaths& list, const Vormek::CXSatellite& satellite,
                                  const Vormek::CXSensor& sensor, const Vormek::CXSensorMode& mode,
                                  const Vormek::CXSwathSettings& settings);
void SplitLongCoverageSwaths(const Vormek::CXSwaths& list, const Vormek::CKelmor& map, double maximumKm);

// The same object through another interface's wrapper, with a reference of its own: a member
// that takes either of two kinds (a swath's instrument: swath settings or an instrument; contacts
// of a selection or of a satellite) is typed with one of them.
template <class To>
To Rewrap(const COleDispatchDriver& from) {
  if (from.m_lpDispatch) from.m_lpDispatch->AddRef();
  return To(from.m_lpDispatch);
}

// A VARIANT holding a reference to the object of a wrapper.
COleVariant ObjectArgument(const COleDispatchDriver& object);

// The next running number a copied swath is named with (process-wide, from 0 at load).
long NextCoverageSwathNumber();

// The number of pieces a swath of that length is cut into: ceil(length / maximum).
long PiecesForLength(double lengthKm, double maximumKm);
