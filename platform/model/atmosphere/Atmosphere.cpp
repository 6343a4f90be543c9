#include "model/atmosphere/Atmosphere.h"

#include <algorithm>
#include <cmath>

#include "model/bodies/Constants.h"
#include "model/frames/Frames.h"

namespace model {

namespace {

struct LineData {
  double f0, c1, c2, c3, c4, c5, c6;
};

#define P676_OXYGEN(f0, a1, a2, a3, a4, a5, a6) LineData{f0, a1, a2, a3, a4, a5, a6},
#define P676_VAPOUR(f0, b1, b2, b3, b4, b5, b6)
constexpr LineData kOxygenLines[] = {
#include "model/atmosphere/P676Lines.def"
};
#undef P676_OXYGEN
#undef P676_VAPOUR
#define P676_OXYGEN(f0, a1, a2, a3, a4, a5, a6)
#define P676_VAPOUR(f0, b1, b2, b3, b4, b5, b6) LineData{f0, b1, b2, b3, b4, b5, b6},
constexpr LineData kVapourLines[] = {
#include "model/atmosphere/P676Lines.def"
};
#undef P676_OXYGEN
#undef P676_VAPOUR

// ITU-R P.835-6 Section 1.1: the layers below 84.852 km of geopotential height: base height (km'),
// base temperature (K), lapse rate (K/km'), base pressure (hPa).
struct Layer {
  double baseKm, baseK, lapseKPerKm, basePressureHPa;
};
constexpr Layer kLayers[] = {
    {0.0, 288.15, -6.5, 1013.25},     {11.0, 216.65, 0.0, 226.3226}, {20.0, 216.65, 1.0, 54.74980},
    {32.0, 228.65, 2.8, 8.680422},    {47.0, 270.65, 0.0, 1.109106}, {51.0, 270.65, -2.8, 0.6694167},
    {71.0, 214.65, -2.0, 0.03956649},
};
// g0 M / R* in K/km' (Eqs. 2a-2g).
constexpr double kHydrostatic = 34.1632;
// From 86 km of geometric height: temperature (Eqs. 4a-4b) and ln pressure polynomial (Eq. 5).
constexpr double kUpperStartKm = 86.0;
constexpr double kUpperIsothermalK = 186.8673;
constexpr double kPressurePolynomial[] = {95.571899, -4.011801, 6.424731e-2, -4.789660e-4, 1.340543e-6};

double TemperatureAndPressure(double heightKm, double& pressureHPa) {
  if (heightKm >= kUpperStartKm) {
    double z = heightKm;
    double lnP = 0.0;
    for (int i = 4; i >= 0; --i) lnP = lnP * z + kPressurePolynomial[i];
    pressureHPa = std::exp(lnP);
    if (z <= 91.0) return kUpperIsothermalK;
    double u = (z - 91.0) / 19.9429;
    return 263.1905 - 76.3232 * std::sqrt(1.0 - u * u);
  }
  double h = kP835EarthRadiusKm * heightKm / (kP835EarthRadiusKm + heightKm);  // geopotential
  const Layer* layer = &kLayers[0];
  for (const Layer& l : kLayers)
    if (h >= l.baseKm) layer = &l;
  double dh = h - layer->baseKm;
  double t = layer->baseK + layer->lapseKPerKm * dh;
  if (layer->lapseKPerKm == 0.0) pressureHPa = layer->basePressureHPa * std::exp(-kHydrostatic * dh / layer->baseK);
  else pressureHPa = layer->basePressureHPa * std::pow(layer->baseK / t, kHydrostatic / layer->lapseKPerKm);
  return t;
}

constexpr double kDbPerNeper = 0.1820;  // gamma = 0.1820 f N'' (Eq. 1)

}  // namespace

AtmosphereState ReferenceAtmosphere(double heightKm) {
  AtmosphereState s;
  double h = std::max(0.0, std::min(heightKm, kAtmosphereTopKm));
  s.temperatureK = TemperatureAndPressure(h, s.pressureHPa);
  if (heightKm > kAtmosphereTopKm) {
    s.pressureHPa = 0.0;
    return s;
  }
  double rho = kP835SurfaceVapourDensityGPerM3 * std::exp(-h / kP835VapourScaleHeightKm);
  double e = rho * s.temperatureK / kP676VapourPressureFactor;
  double eMin = kP835MinimumVapourMixingRatio * s.pressureHPa;
  if (e < eMin) {
    e = eMin;
    rho = e * kP676VapourPressureFactor / s.temperatureK;
  }
  s.vapourPressureHPa = e;
  s.vapourDensityGPerM3 = rho;
  return s;
}

double RefractiveIndex(const AtmosphereState& s) {
  if (s.pressureHPa <= 0.0) return 1.0;
  double t = s.temperatureK;
  return 1.0 + 1e-6 * 77.6 / t * (s.pressureHPa + 4810.0 * s.vapourPressureHPa / t);
}

GasSpectrum::GasSpectrum(const AtmosphereState& s) {
  double p = s.DryPressureHPa(), e = s.vapourPressureHPa;
  m_dryPressure = std::max(0.0, p);
  if (m_dryPressure <= 0.0) return;  // no gas: every line is empty
  double th = 300.0 / s.temperatureK;
  m_theta = th;
  m_oxygen.reserve(std::size(kOxygenLines));
  for (const LineData& l : kOxygenLines) {
    double strength = l.c1 * 1e-7 * p * th * th * th * std::exp(l.c2 * (1.0 - th));  // Eq. 3
    double width = l.c3 * 1e-4 * (p * std::pow(th, 0.8 - l.c4) + 1.1 * e * th);      // Eq. 6a
    width = std::sqrt(width * width + 2.25e-6);                                      // Eq. 6b
    double interference = (l.c5 + l.c6 * th) * 1e-4 * (p + e) * std::pow(th, 0.8);   // Eq. 7
    m_oxygen.push_back({l.f0, strength, width, interference});
  }
  m_vapour.reserve(std::size(kVapourLines));
  for (const LineData& l : kVapourLines) {
    double strength = l.c1 * 1e-1 * e * std::pow(th, 3.5) * std::exp(l.c2 * (1.0 - th));       // Eq. 3
    double width = l.c3 * 1e-4 * (p * std::pow(th, l.c4) + l.c5 * e * std::pow(th, l.c6));     // Eq. 6a
    width = 0.535 * width + std::sqrt(0.217 * width * width + 2.1316e-12 * l.f0 * l.f0 / th);  // Eq. 6b
    m_vapour.push_back({l.f0, strength, width, 0.0});
  }
  m_debyeWidth = 5.6e-4 * (p + e) * std::pow(th, 0.8);  // Eq. 9
}

namespace {

// Sum of S_i F_i (Eqs. 2, 5).
template <class Lines>
double LineSum(const Lines& lines, double f) {
  double sum = 0.0;
  for (const auto& l : lines) {
    double below = l.f0 - f, above = l.f0 + f, w2 = l.width * l.width;
    double shape = (l.width - l.interference * below) / (below * below + w2) +
                   (l.width - l.interference * above) / (above * above + w2);
    sum += l.strength * f / l.f0 * shape;
  }
  return sum;
}

}  // namespace

double GasSpectrum::DryAirDbPerKm(double f) const {
  if (m_dryPressure <= 0.0) return 0.0;
  double p = m_dryPressure, th = m_theta, d = m_debyeWidth;
  // Eq. 8, with f / (d (1 + (f/d)^2)) written as f d / (d^2 + f^2).
  double continuum =
      f * p * th * th *
      (6.14e-5 * d / (d * d + f * f) + 1.4e-12 * p * std::pow(th, 1.5) / (1.0 + 1.9e-5 * std::pow(f, 1.5)));
  return kDbPerNeper * f * (LineSum(m_oxygen, f) + continuum);
}

double GasSpectrum::WaterVapourDbPerKm(double f) const {
  if (m_dryPressure <= 0.0) return 0.0;
  return kDbPerNeper * f * LineSum(m_vapour, f);
}

double SpecificAttenuationDbPerKm(double heightKm, double fGHz, bool dryAirOnly) {
  if (heightKm > kAtmosphereTopKm) return 0.0;
  return GasSpectrum(ReferenceAtmosphere(heightKm)).DbPerKm(fGHz, dryAirOnly);
}

namespace {

// The layers of a slant path between two heights: thicknesses growing as Eq. 14's, scaled so
// that a whole number of them fills the span; each with its gas and refractive index taken at
// its mid-height. Kept for the last span asked, as a chart asks for one span at many frequencies.
struct SlantLayer {
  double bottomKm, thicknessKm, index;
  GasSpectrum gas;
};
struct SlantLayers {
  double lowerKm = -1.0, upperKm = -1.0;
  std::vector<SlantLayer> layers;
};

const std::vector<SlantLayer>& LayersBetween(double lowerKm, double upperKm) {
  thread_local SlantLayers cache;
  if (cache.lowerKm == lowerKm && cache.upperKm == upperKm) return cache.layers;
  cache.layers.clear();
  cache.lowerKm = lowerKm;
  cache.upperKm = upperKm;
  double span = upperKm - lowerKm;
  double growth = std::exp(kP676LayerGrowthPerLayer);
  // Layers of Eq. 14 needed to reach the span, the last one completed.
  int count = static_cast<int>(
      std::ceil(std::log1p(span * (growth - 1.0) / kP676FirstLayerKm) / kP676LayerGrowthPerLayer - 1e-9));
  count = std::max(1, count);
  double scale = span / (kP676FirstLayerKm * std::expm1(count * kP676LayerGrowthPerLayer) / (growth - 1.0));
  cache.layers.reserve(count);
  double bottom = lowerKm;
  for (int i = 0; i < count; ++i) {
    double thickness = scale * kP676FirstLayerKm * std::exp(i * kP676LayerGrowthPerLayer);
    if (i == count - 1) thickness = upperKm - bottom;
    AtmosphereState mid = ReferenceAtmosphere(bottom + thickness / 2);
    cache.layers.push_back({bottom, thickness, RefractiveIndex(mid), GasSpectrum(mid)});
    bottom += thickness;
  }
  return cache.layers;
}

}  // namespace

double SlantAttenuationDb(double fGHz, double lowerKm, double upperKm, double elevationDeg, bool dryAirOnly) {
  if (lowerKm > upperKm) std::swap(lowerKm, upperKm);
  upperKm = std::min(upperKm, kAtmosphereTopKm);
  if (!(upperKm > lowerKm) || fGHz == 0.0) return 0.0;
  const std::vector<SlantLayer>& layers = LayersBetween(lowerKm, upperKm);
  // Eqs. 17-18 with the angles carried as sines: in a layer r sin(beta) holds (its law of sines),
  // across a boundary n sin(beta) (Snell), which avoids Eq. 18's arccos near grazing.
  double sinBeta = std::cos(elevationDeg * kPi / 180.0);
  double total = 0.0;
  for (size_t i = 0; i < layers.size(); ++i) {
    const SlantLayer& l = layers[i];
    double r = kP676EarthRadiusKm + l.bottomKm, d = l.thicknessKm;
    double cosBeta = std::sqrt(std::max(0.0, 1.0 - sinBeta * sinBeta));
    double rc = r * cosBeta;
    double length = (2.0 * r * d + d * d) / (rc + std::sqrt(rc * rc + 2.0 * r * d + d * d));  // Eq. 17
    total += length * l.gas.DbPerKm(fGHz, dryAirOnly);
    double sinAlpha = r * sinBeta / (r + d);
    double next = i + 1 < layers.size() ? layers[i + 1].index : l.index;
    sinBeta = std::min(1.0, l.index / next * sinAlpha);  // Eq. 19
  }
  return total;
}

namespace {

// Integral of a smooth g over [a, b] by adaptive Simpson.
template <class G>
double Simpson(const G& g, double a, double b, double ga, double gm, double gb, double whole, double tol, int depth) {
  double m = 0.5 * (a + b), lm = 0.5 * (a + m), rm = 0.5 * (m + b);
  double glm = g(lm), grm = g(rm);
  double left = (m - a) / 6.0 * (ga + 4.0 * glm + gm), right = (b - m) / 6.0 * (gm + 4.0 * grm + gb);
  double diff = left + right - whole;
  if (depth <= 0 || std::fabs(diff) <= 15.0 * tol) return left + right + diff / 15.0;
  return Simpson(g, a, m, ga, glm, gm, left, tol / 2, depth - 1) +
         Simpson(g, m, b, gm, grm, gb, right, tol / 2, depth - 1);
}

template <class G>
double Integrate(const G& g, double a, double b, double tol) {
  if (!(b > a)) return 0.0;
  // A few pieces first, so that a narrow peak is seen.
  const int pieces = 16;
  double sum = 0.0, step = (b - a) / pieces;
  for (int i = 0; i < pieces; ++i) {
    double x0 = a + i * step, x1 = i + 1 == pieces ? b : x0 + step;
    double g0 = g(x0), gm = g(0.5 * (x0 + x1)), g1 = g(x1);
    sum += Simpson(g, x0, x1, g0, gm, g1, (x1 - x0) / 6.0 * (g0 + 4.0 * gm + g1), std::max(tol, 1e-300) / pieces, 18);
  }
  return sum;
}

// The parameter in [lo, hi] where a monotone h crosses level, h(lo) and h(hi) on either side.
template <class H>
double Crossing(const H& h, double lo, double hi, double level) {
  bool lowBelow = h(lo) < level;
  for (int i = 0; i < 100 && hi - lo > 1e-15; ++i) {
    double mid = 0.5 * (lo + hi);
    ((h(mid) < level) == lowBelow ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

double PathAttenuationDb(double fGHz, Vec3 aKm, Vec3 bKm, bool dryAirOnly) {
  Vec3 d = bKm - aKm;
  double length = Norm(d);
  if (length == 0.0 || fGHz == 0.0) return 0.0;
  auto height = [&](double t) { return GeodeticHeightM(1e3 * (aKm + t * d)) / 1e3; };
  auto gamma = [&](double t) {
    double h = height(t);
    return h < 0.0 || h > kAtmosphereTopKm ? 0.0 : SpecificAttenuationDbPerKm(h, fGHz, dryAirOnly);
  };
  // Over a piece where the height rises from t0 to t1: from t0 up to the top or t1.
  auto rising = [&](double t0, double t1) {
    if (t0 == t1 || height(t0) >= kAtmosphereTopKm) return 0.0;
    double top = height(t1) > kAtmosphereTopKm ? Crossing(height, t0, t1, kAtmosphereTopKm) : t1;
    double a = std::min(t0, top), b = std::max(t0, top);
    return length * Integrate(gamma, a, b, 1e-7 * (b - a) * gamma(t0));
  };
  // The surface in coordinates scaled along the axis is the sphere of the equatorial radius: where
  // the line meets it is a quadratic in t.
  const double a = kEarthEquatorialRadiusM / 1e3, k = kEarthEquatorialRadiusM / kEarthPolarRadiusM;
  Vec3 p{aKm.x, aKm.y, k * aKm.z}, v{d.x, d.y, k * d.z};
  double qa = Dot(v, v), qb = 2.0 * Dot(p, v), qc = Dot(p, p) - a * a;
  double disc = qb * qb - 4.0 * qa * qc;
  if (disc > 0.0) {
    double root = std::sqrt(disc), tIn = (-qb - root) / (2.0 * qa), tOut = (-qb + root) / (2.0 * qa);
    if (tIn < 1.0 && tOut > 0.0) {
      // Through the ground: the parts outside fall to the surface and rise from it.
      double total = 0.0;
      if (tIn > 0.0) total += rising(tIn, 0.0);
      if (tOut < 1.0) total += rising(tOut, 1.0);
      return total;
    }
  }
  // Above the ground the height is quasi-convex along a line (its sublevel sets are convex): it
  // falls to one lowest point and rises after it.
  double lo = 0.0, hi = 1.0;
  const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
  double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo), h1 = height(x1), h2 = height(x2);
  for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
    if (h1 < h2) {
      hi = x2, x2 = x1, h2 = h1, x1 = hi - golden * (hi - lo), h1 = height(x1);
    } else {
      lo = x1, x1 = x2, h1 = h2, x2 = lo + golden * (hi - lo), h2 = height(x2);
    }
  }
  double tLow = 0.5 * (lo + hi);
  if (height(0.0) <= height(tLow)) tLow = 0.0;
  if (height(1.0) <= height(tLow)) tLow = 1.0;
  return rising(tLow, 0.0) + rising(tLow, 1.0);
}

}  // namespace model
