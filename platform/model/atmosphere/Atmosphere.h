#pragma once
// Attenuation of radio waves by the atmospheric gases: the line-by-line sum of ITU-R P.676-13
// Annex 1 (1-1000 GHz, any height) over ITU-R P.835-6's mean annual global reference atmosphere.
// Heights in km above the surface, frequencies in GHz, pressures in hPa, attenuations in dB/km or
// dB. Above kAtmosphereTopKm there is no gas.

#include <vector>

#include "model/frames/Vector3.h"

namespace model {

struct AtmosphereState {
  double temperatureK = 0.0;
  double pressureHPa = 0.0;  // total: dry air and water vapour
  double vapourPressureHPa = 0.0;
  double vapourDensityGPerM3 = 0.0;
  double DryPressureHPa() const { return pressureHPa - vapourPressureHPa; }
};

// The reference atmosphere at a geometric height; above the top, no pressure and no vapour.
AtmosphereState ReferenceAtmosphere(double heightKm);

// 1 + N 1e-6 with N = 77.6 / T (P + 4810 e / T) (P.676-13 Annex 1 Eq. 19 with P.453).
double RefractiveIndex(const AtmosphereState& s);

// The specific attenuation of one state, split as the recommendation does: gamma_o (dry air:
// oxygen lines, pressure-induced nitrogen and the Debye continuum) and gamma_w (water vapour).
// The line strengths and widths depend on the state only, so one spectrum serves any frequency.
class GasSpectrum {
public:
  explicit GasSpectrum(const AtmosphereState& s);
  double DryAirDbPerKm(double fGHz) const;
  double WaterVapourDbPerKm(double fGHz) const;
  double DbPerKm(double fGHz, bool dryAirOnly) const {
    return dryAirOnly ? DryAirDbPerKm(fGHz) : DryAirDbPerKm(fGHz) + WaterVapourDbPerKm(fGHz);
  }

private:
  struct Line {
    double f0, strength, width, interference;
  };
  std::vector<Line> m_oxygen, m_vapour;
  double m_dryPressure = 0.0, m_theta = 1.0, m_debyeWidth = 1.0;
};

// gamma at a height of the reference atmosphere (0 above the top).
double SpecificAttenuationDbPerKm(double heightKm, double fGHz, bool dryAirOnly);

// Along a refracted slant path from the lower to the upper height (swapped when given the other
// way, the upper one cut at the top) leaving the lower height at elevationDeg in [0, 90]
// (Annex 1 Section 2.2.1).
double SlantAttenuationDb(double fGHz, double lowerKm, double upperKm, double elevationDeg, bool dryAirOnly);

// Along the straight segment between two positions (km, any frame centred on the Earth with z
// along its axis), each point at its height above the WGS 84 ellipsoid; the parts below the
// surface are not counted.
double PathAttenuationDb(double fGHz, Vec3 aKm, Vec3 bKm, bool dryAirOnly);

}  // namespace model
