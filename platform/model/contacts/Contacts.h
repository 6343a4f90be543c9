#pragma once
// contacts/: what a ground antenna sees of a satellite. The station's local frame on WGS 84, the
// look angles of an Earth-fixed point from it (azimuth from north through east, elevation above
// the plane perpendicular to the ellipsoid normal, slant range; no refraction), the horizon mask
// and minimum elevations that make a pass's thresholds, and the search for whole passes.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "model/frames/Frames.h"

namespace model {

struct StationFrame {
  Vec3 positionEcefM;
  Vec3 eastEcef, northEcef, upEcef;  // unit vectors; up is the ellipsoid normal
};
StationFrame MakeStationFrame(const Geodetic& station);

struct LookAngle {
  double azimuthDeg = 0.0;    // [0, 360), from north through east
  double elevationDeg = 0.0;  // [-90, 90]
  double rangeM = 0.0;
};
LookAngle LookAngleFromStation(const StationFrame& station, Vec3 pointEcefM);

// One vertex of a horizon mask: azimuths strictly increasing in [0, 360), elevations in [-90, 90].
struct HorizonMaskPoint {
  double azimuthDeg = 0.0;
  double elevationDeg = 0.0;
};
// The mask's elevation (deg) at an azimuth, linear between vertices and across 360 from the last
// to the first; one vertex is a constant mask, none is 0.
double MaskElevationDeg(std::span<const HorizonMaskPoint> mask, double azimuthDeg);

// What opens and closes a pass: the mask at the azimuth, raised to the AOS (or LOS) minimum
// elevation while the elevation mask is enabled.
struct ContactThresholds {
  std::vector<HorizonMaskPoint> mask;
  bool minimumEnabled = false;
  double aosMinimumDeg = 0.0;
  double losMinimumDeg = 0.0;
  double AosDeg(double azimuthDeg) const;
  double LosDeg(double azimuthDeg) const;
  double LowestDeg() const;   // no threshold at any azimuth lies below it
  double HighestDeg() const;  // nor above it
  // The steepest mask edge (deg of elevation per deg of azimuth).
  double SteepestMaskSlope() const;
};

// The satellite's Earth-fixed state at an instant, none where its orbit has no data.
using EcefStateAt = std::function<std::optional<StateVector>(AutomationDate)>;

struct Pass {
  AutomationDate aos = 0.0;
  AutomationDate los = 0.0;
};

// Every pass overlapping [start, end], in time order, whole: its AOS where the elevation rises
// through the AOS threshold, its LOS where, after the culmination, it falls below the LOS
// threshold (the culmination itself when the peak stays below it). Instants to 1 ms; a pass whose
// elevation clears its threshold by 0.05 deg is never stepped over. The search looks at most one
// day beyond either end, so a pass still open there ends at that limit.
std::vector<Pass> FindPasses(const EcefStateAt& state, const StationFrame& station, const ContactThresholds& thresholds,
                             AutomationDate start, AutomationDate end);

}  // namespace model
