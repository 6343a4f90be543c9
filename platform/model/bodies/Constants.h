#pragma once
// Physical constants of the scenario model, one per line with its source. SI units unless the
// name says otherwise.

namespace model {

// WGS 84 (NIMA TR8350.2, 3rd ed., 2000), defining parameters.
inline constexpr double kEarthEquatorialRadiusM = 6378137.0;
inline constexpr double kEarthFlattening = 1.0 / 298.257223563;
inline constexpr double kEarthPolarRadiusM = kEarthEquatorialRadiusM * (1.0 - kEarthFlattening);
// EGM96/WGS 84 geocentric gravitational constant, including the atmosphere.
inline constexpr double kEarthMuM3PerS2 = 3.986004418e14;
// EGM96 (Lemoine et al. 1998, NASA/TP-1998-206861) unnormalised zonal harmonics,
// J_n = -sqrt(2n + 1) C_n0 from the fully normalised C20 = -4.84165371736e-4,
// C30 = 9.57254173792e-7, C40 = 5.39873863789e-7, C50 = 6.8532347563e-8, C60 = -1.49957994714e-7.
inline constexpr double kEarthJ2 = 1.08262668355e-3;
inline constexpr double kEarthJ3 = -2.53265648533e-6;
inline constexpr double kEarthJ4 = -1.61962159137e-6;
inline constexpr double kEarthJ5 = -2.27296082869e-7;
inline constexpr double kEarthJ6 = 5.40681239107e-7;
// IERS Conventions (2010): nominal mean angular velocity of the Earth.
inline constexpr double kEarthRotationRadPerS = 7.292115e-5;

// Mean motion of the mean Sun: 360 degrees per tropical year of 365.2421897 days (IERS/Astronomical
// Almanac tropical year at J2000), the node drift a sun-synchronous orbit must match.
inline constexpr double kTropicalYearDays = 365.2421897;

// IAU 2015 Resolution B3: nominal solar radius.
inline constexpr double kSunRadiusM = 6.957e8;
// IAU 2012 Resolution B2: astronomical unit.
inline constexpr double kAstronomicalUnitM = 149597870700.0;
// Total solar irradiance at 1 au, Kopp & Lean (2011), Geophys. Res. Lett. 38, L01706.
inline constexpr double kSolarIrradianceWPerM2 = 1360.8;

// Atmosphere (platform/model/atmosphere/).
// ITU-R P.835-6 (12/2017), mean annual global reference atmosphere: geopotential heights use this
// Earth radius (Eq. 1a); water vapour falls from 7.5 g/m^3 at the ground with a 2 km scale height
// (Eq. 6) until its mixing ratio e/P reaches 2e-6, which it keeps above (Section 1.2).
inline constexpr double kP835EarthRadiusKm = 6356.766;
inline constexpr double kP835SurfaceVapourDensityGPerM3 = 7.5;
inline constexpr double kP835VapourScaleHeightKm = 2.0;
inline constexpr double kP835MinimumVapourMixingRatio = 2e-6;
// ITU-R P.835-6 ends its profiles at 100 km; above it there is no gas.
inline constexpr double kAtmosphereTopKm = 100.0;
// ITU-R P.676-13 Annex 1: vapour pressure e = rho T / 216.7 (Eq. 4); Earth radius of the slant-path
// geometry (Section 2.2.1); first layer thickness 0.0001 km growing by exp(1/100) per layer (Eq. 14).
inline constexpr double kP676VapourPressureFactor = 216.7;
inline constexpr double kP676EarthRadiusKm = 6371.0;
inline constexpr double kP676FirstLayerKm = 1e-4;
inline constexpr double kP676LayerGrowthPerLayer = 0.01;

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

}  // namespace model
