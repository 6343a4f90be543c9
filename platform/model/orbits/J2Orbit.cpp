/*
 * Converts between mean elements, osculating elements and states under J2, and serves the
 * predicted orbit built on those conversions. The J2Orbit constructor turns its mean elements into
 * an osculating state and gives that to a ZonalPath. Later queries read a state from the path and
 * derive elements from it, through StateToKepler for osculating ones and MeanFromOsculatingJ2 for
 * mean ones. That inverse repeatedly runs the forward conversion, so both directions use the same
 * short-period terms.
 */
#include "model/orbits/J2Orbit.h"

#include "model/bodies/Constants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace model {

// Needs a > 0 and e < 1 for the square roots and divisions. For a circular polar orbit the node
// rate is 0, the perigee rate -0.75 n k and the anomaly rate n (1 - 0.75 k).
J2SecularRates J2SecularRatesOf(double a, double e, double i) {
  const double n = std::sqrt(kEarthMuM3PerS2 / (a * a * a));
  const double p = a * (1.0 - e * e);
  const double eta = std::sqrt(1.0 - e * e);
  const double k = kEarthJ2 * (kEarthEquatorialRadiusM / p) * (kEarthEquatorialRadiusM / p);
  const double c = std::cos(i), s2 = 1.0 - c * c;
  J2SecularRates rates;
  // Negative below 90 degrees of inclination and positive above, which is why a node that follows
  // the sun eastward needs a retrograde orbit.
  rates.raanRadPerS = -1.5 * n * k * c;
  // Vanishes at s2 = 0.8, an inclination of about 63.4 degrees, where the perigee stands still.
  rates.argPerigeeRadPerS = 0.75 * n * k * (4.0 - 5.0 * s2);
  rates.meanAnomalyRadPerS = n * (1.0 + 0.75 * k * eta * (2.0 - 3.0 * s2));
  return rates;
}

double WrapTwoPiRad(double x) {
  double r = std::fmod(x, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  // A tiny negative remainder plus 2 pi can round to 2 pi itself; returning 0 keeps the upper end
  // of the range excluded.
  return r >= kTwoPi ? 0.0 : r;
}

double WrapPiRad(double x) {
  double r = WrapTwoPiRad(x);
  // 270 degrees becomes -90, while exactly half a turn stays positive.
  return r > kPi ? r - kTwoPi : r;
}

// Newton's iteration on Kepler's equation, run on the anomaly reduced to half a turn either side
// of zero. After at most 30 steps the latest value is used, converged or not.
double EccentricFromMeanAnomalyRad(double meanAnomalyRad, double e) {
  const double m = WrapPiRad(meanAnomalyRad);
  // Starting at pi for high e keeps Newton's iteration monotone (Danby's rule of thumb).
  double E = e < 0.8 ? m : (m >= 0.0 ? kPi : -kPi);
  for (int k = 0; k < 30; ++k) {
    const double step = (E - e * std::sin(E) - m) / (1.0 - e * std::cos(E));
    E -= step;
    if (std::fabs(step) < 1e-14) break;
  }
  // Puts back the whole turns removed at the start, so the result lies in the same revolution as
  // the given mean anomaly.
  return E + (meanAnomalyRad - m);
}

double TrueFromMeanAnomalyRad(double meanAnomalyRad, double e) {
  const double E = EccentricFromMeanAnomalyRad(meanAnomalyRad, e);
  // The half-angle form with atan2 stays defined at apogee, where the tangent of E / 2 is
  // infinite.
  const double f = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(E / 2.0), std::sqrt(1.0 - e) * std::cos(E / 2.0));
  return f + (E - WrapPiRad(E));
}

double MeanFromTrueAnomalyRad(double f, double e) {
  const double E = 2.0 * std::atan2(std::sqrt(1.0 - e) * std::sin(f / 2.0), std::sqrt(1.0 + e) * std::cos(f / 2.0));
  return E - e * std::sin(E);
}

namespace {

// Position and velocity from radius, radial rate, semi-latus rectum and the orientation angles.
StateVector StateFromPolar(double r, double rDot, double p, double u, double i, double raan) {
  const double cu = std::cos(u), su = std::sin(u), ci = std::cos(i), si = std::sin(i);
  const double co = std::cos(raan), so = std::sin(raan);
  const Vec3 radial{co * cu - so * su * ci, so * cu + co * su * ci, su * si};
  const Vec3 along{-co * su - so * cu * ci, -so * su + co * cu * ci, cu * si};
  // The angular momentum sqrt(mu p) divided by the radius. Taking r, rDot and p separately lets
  // the same function build both two-body states and those with J2 corrections added.
  const double transverse = std::sqrt(kEarthMuM3PerS2 * p) / r;
  return {r * radial, rDot * radial + transverse * along};
}

}  // namespace

StateVector KeplerToState(const KeplerElements& k) {
  const double e = k.eccentricity;
  const double f = TrueFromMeanAnomalyRad(k.meanAnomalyRad, e);
  const double p = k.semiMajorAxisM * (1.0 - e * e);
  const double r = p / (1.0 + e * std::cos(f));
  // Zero at perigee and apogee, positive on the way out.
  const double rDot = std::sqrt(kEarthMuM3PerS2 / p) * e * std::sin(f);
  return StateFromPolar(r, rDot, p, k.argPerigeeRad + f, k.inclinationRad, k.raanRad);
}

// The position must not be zero or parallel to the velocity: the orbit plane comes from their
// cross product.
KeplerElements StateToKepler(const StateVector& s) {
  const Vec3 r = s.positionM, v = s.velocityMPerS;
  const double rn = Norm(r);
  const Vec3 h = Cross(r, v);
  const double hn = Norm(h);
  const Vec3 eVec = (1.0 / kEarthMuM3PerS2) * Cross(v, h) - (1.0 / rn) * r;
  KeplerElements k;
  k.eccentricity = Norm(eVec);
  // From the energy equation; it comes out negative for a hyperbolic state, which callers can test
  // for.
  k.semiMajorAxisM = 1.0 / (2.0 / rn - Dot(v, v) / kEarthMuM3PerS2);
  // The atan2 form keeps its precision near 0 and 180 degrees, where an arccosine loses digits.
  k.inclinationRad = std::atan2(std::hypot(h.x, h.y), h.z);
  // Equatorial orbits: the node is taken on the x axis, so u counts from the equinox.
  const bool equatorial = std::hypot(h.x, h.y) < 1e-12 * hn;
  // The node direction is z x h = (-h.y, h.x, 0), hence the order and the sign of the arguments.
  k.raanRad = equatorial ? 0.0 : WrapTwoPiRad(std::atan2(h.x, -h.y));
  const Vec3 node{std::cos(k.raanRad), std::sin(k.raanRad), 0.0};
  // A quarter turn ahead of the node in the direction of motion, so u grows along the orbit for
  // retrograde orbits too.
  const Vec3 inPlane = Unit(Cross(h, node));
  const double u = std::atan2(Dot(r, inPlane), Dot(r, node));
  // With almost no eccentricity the perigee has no usable direction; the anomaly then counts from
  // the node and the perigee becomes 0.
  const double f = k.eccentricity > 1e-12 ? std::atan2(Dot(Cross(eVec, r), h) / hn, Dot(eVec, r)) : u;
  k.argPerigeeRad = WrapTwoPiRad(u - f);
  k.meanAnomalyRad = WrapTwoPiRad(MeanFromTrueAnomalyRad(f, k.eccentricity));
  return k;
}

// Works out the mean ellipse's radius, radial rate and angles, adds a periodic correction to each,
// and builds both the state and the elements from the sums. Nothing is divided by e or by sin i,
// so circular and equatorial orbits need no separate case.
OsculatingState OsculatingFromMeanJ2(const KeplerElements& m) {
  const double e = m.eccentricity, w = m.argPerigeeRad, M = m.meanAnomalyRad;
  const double f = WrapTwoPiRad(TrueFromMeanAnomalyRad(M, e));
  const double p = m.semiMajorAxisM * (1.0 - e * e);
  const double eta = std::sqrt(1.0 - e * e);
  const double ecf = e * std::cos(f), esf = e * std::sin(f);
  const double onePlusEcf = 1.0 + ecf;
  const double r = p / onePlusEcf;
  const double rDot = std::sqrt(kEarthMuM3PerS2 / p) * esf;
  const double u = w + f;
  const double ci = std::cos(m.inclinationRad), si = std::sin(m.inclinationRad);
  const double ci2 = ci * ci, si2 = si * si;
  const double q = kEarthJ2 * (kEarthEquatorialRadiusM / p) * (kEarthEquatorialRadiusM / p);
  const double s2u = std::sin(2.0 * u), c2u = std::cos(2.0 * u);
  const double sf2w = std::sin(f + 2.0 * w), cf2w = std::cos(f + 2.0 * w);
  const double s3f2w = std::sin(3.0 * f + 2.0 * w), c3f2w = std::cos(3.0 * f + 2.0 * w);
  // Equation of the centre, f - M, wrapped: both anomalies are in [0, 2 pi).
  const double centre = WrapPiRad(f - M);
  const double d6 = (3.0 * ci2 - 1.0) / (1.0 + eta);

  // First-order short-period terms (Kozai 1959; radius/argument-of-latitude form as used by
  // Lane & Hoots for SGP): inclination, node, semi-latus rectum (from H = sqrt(mu p) cos i being
  // free of short-period terms), radius, radial rate, argument of latitude.
  const double bracketI = c2u + e * cf2w + e / 3.0 * c3f2w;
  // At e = 0 the bracket is cos 2u: the inclination swings twice per revolution, and not at all
  // for equatorial or polar orbits.
  const double di = 0.75 * q * si * ci * bracketI;
  // This is 2 p tan(i) di with the cosine cancelled, which keeps it finite at 90 degrees.
  const double dp = 1.5 * q * p * si2 * bracketI;
  const double dRaan = -1.5 * q * ci * (centre + esf - 0.5 * s2u - 0.5 * e * sf2w - e * s3f2w / 6.0);
  // The correction has a constant part as well: for a circular polar orbit it is 0.25 p q (3 + cos
  // 2u), which averages 0.75 p q.
  const double dr =
      -0.25 * p * q * ((3.0 * ci2 - 1.0) * (2.0 * eta / onePlusEcf + ecf / (1.0 + eta) + 1.0) - si2 * c2u);
  const double dRDot =
      0.25 * std::sqrt(kEarthMuM3PerS2 / p) * q *
      (d6 * esf * (eta * (1.0 + eta) + onePlusEcf * onePlusEcf) - 2.0 * si2 * onePlusEcf * onePlusEcf * s2u);
  const double du =
      -0.125 * q *
      (6.0 * (1.0 - 5.0 * ci2) * centre + 4.0 * esf * ((1.0 - 6.0 * ci2) - d6) - d6 * e * e * std::sin(2.0 * f) +
       2.0 * (5.0 * ci2 - 2.0) * e * sf2w + (7.0 * ci2 - 1.0) * s2u + 2.0 * ci2 * e * s3f2w);

  // The corrections were all evaluated from the mean values and are added together here; feeding
  // one into another would change the second-order terms.
  const double pOsc = p + dp, rOsc = r + dr, rDotOsc = rDot + dRDot, uOsc = u + du;
  const double iOsc = m.inclinationRad + di, raanOsc = m.raanRad + dRaan;

  OsculatingState out;
  out.tod = StateFromPolar(rOsc, rDotOsc, pOsc, uOsc, iOsc, raanOsc);
  out.argumentOfLatitudeRad = WrapTwoPiRad(uOsc);
  // Inverts r = p / (1 + e cos f) and the radial-rate formula, so eccentricity and anomaly agree
  // with the state built above.
  const double ecosF = pOsc / rOsc - 1.0;
  const double esinF = std::sqrt(pOsc / kEarthMuM3PerS2) * rDotOsc;
  const double eOsc = std::hypot(ecosF, esinF);
  const double fOsc = std::atan2(esinF, ecosF);
  out.elements.eccentricity = eOsc;
  out.elements.semiMajorAxisM = pOsc / (1.0 - eOsc * eOsc);
  out.elements.inclinationRad = iOsc;
  out.elements.raanRad = WrapTwoPiRad(raanOsc);
  out.elements.argPerigeeRad = WrapTwoPiRad(uOsc - fOsc);
  out.elements.meanAnomalyRad = WrapTwoPiRad(MeanFromTrueAnomalyRad(fOsc, eOsc));
  return out;
}

namespace {
// Equinoctial elements, non-singular at e = 0 and i = 0: the inverse iterates on them.
struct Equinoctial {
  // h and k hold the eccentricity vector, p and q the node direction scaled by tan(i / 2), and
  // lambda the mean longitude.
  double a, h, k, p, q, lambda;
};
Equinoctial EquinoctialOf(const KeplerElements& e) {
  const double lonPerigee = e.raanRad + e.argPerigeeRad, t = std::tan(0.5 * e.inclinationRad);
  return {e.semiMajorAxisM,
          e.eccentricity * std::sin(lonPerigee),
          e.eccentricity * std::cos(lonPerigee),
          t * std::sin(e.raanRad),
          t * std::cos(e.raanRad),
          lonPerigee + e.meanAnomalyRad};
}
KeplerElements KeplerOf(const Equinoctial& q) {
  KeplerElements e;
  // At zero eccentricity atan2 gives 0, so the perigee angle cancels the node and the mean anomaly
  // takes the whole longitude; their sum is preserved.
  const double lonPerigee = std::atan2(q.h, q.k);
  e.semiMajorAxisM = q.a;
  e.eccentricity = std::hypot(q.h, q.k);
  e.inclinationRad = 2.0 * std::atan(std::hypot(q.p, q.q));
  e.raanRad = WrapTwoPiRad(std::atan2(q.p, q.q));
  e.argPerigeeRad = WrapTwoPiRad(lonPerigee - e.raanRad);
  e.meanAnomalyRad = WrapTwoPiRad(q.lambda - lonPerigee);
  return e;
}
}  // namespace

// Starts from the osculating elements, applies the forward conversion and shifts the guess by the
// miss. If a guess of 7000 km gives 7009 km against a target of 7000 km, the next guess is 6991
// km. It stops after 30 rounds at the latest and returns the last guess.
KeplerElements MeanFromOsculatingJ2(const StateVector& tod) {
  const Equinoctial target = EquinoctialOf(StateToKepler(tod));
  Equinoctial mean = target;
  for (int k = 0; k < 30; ++k) {
    const StateVector s = OsculatingFromMeanJ2(KeplerOf(mean)).tod;
    // Tested before the update, so on convergence the elements returned are the very ones that
    // were checked.
    if (Norm(s.positionM - tod.positionM) < 1e-3 && Norm(s.velocityMPerS - tod.velocityMPerS) < 1e-6) break;
    const Equinoctial now = EquinoctialOf(StateToKepler(s));
    mean.a += target.a - now.a;
    mean.h += target.h - now.h;
    mean.k += target.k - now.k;
    mean.p += target.p - now.p;
    mean.q += target.q - now.q;
    // Without the wrap, a target of 0.01 and a value of 6.28 would step by -6.27 rad instead of
    // 0.013.
    mean.lambda += WrapPiRad(target.lambda - now.lambda);
    // Eccentricities this near 1 have no mean form; keep the iteration defined.
    const double e = std::hypot(mean.h, mean.k);
    // Scaling h and k alike shortens the eccentricity to 0.999 and leaves the perigee direction
    // unchanged.
    if (e >= 0.999) mean.h *= 0.999 / e, mean.k *= 0.999 / e;
  }
  return KeplerOf(mean);
}

// The member order in the class matters: NodalPeriodNominalSeconds reads rates_, which must be
// initialised before path_.
J2Orbit::J2Orbit(AutomationDate epoch, const KeplerElements& meanAtEpoch, double rtol)
    : epoch_(epoch),
      epochDays_(AutomationDateToContinuousDays(epoch)),
      mean0_(meanAtEpoch),
      rates_(J2SecularRatesOf(meanAtEpoch.semiMajorAxisM, meanAtEpoch.eccentricity, meanAtEpoch.inclinationRad)),
      path_(std::make_shared<const ZonalPath>(OsculatingFromMeanJ2(meanAtEpoch).tod, NodalPeriodNominalSeconds(),
                                              rtol)) {}

StateVector J2Orbit::StateTodAt(AutomationDate date) const { return path_->StateAt(SecondsFromEpoch(date)); }

// Each call runs the iterative inverse, so it costs far more than reading the state.
KeplerElements J2Orbit::MeanElementsAt(AutomationDate date) const { return MeanFromOsculatingJ2(StateTodAt(date)); }

namespace {
// The argument of latitude of a state: the angle from the ascending node to the position in the
// orbit plane, atan2(z |h|, (z x h) . r). J3 and J5 lift a mean-equatorial orbit some tens of
// metres off the equator, so that it never crosses it: below 1e-5 rad of inclination it counts
// from the x axis, as for i = 0.
double ArgumentOfLatitudeOfStateRad(const StateVector& s) {
  constexpr double kEquatorialRad = 1e-5;
  const Vec3& r = s.positionM;
  const Vec3 h = Cross(r, s.velocityMPerS);
  // Rounding can push the ratio just past 1, where the arccosine would be NaN; hence the clamp.
  const double hn = Norm(h), i = std::acos(std::clamp(h.z / hn, -1.0, 1.0));
  if (i < kEquatorialRad) return WrapTwoPiRad(std::atan2(r.y, r.x));
  // Motion is clockwise seen from the north here, so the angle is negated to keep growing with
  // time: longitude 350 degrees gives 10.
  if (kPi - i < kEquatorialRad) return WrapTwoPiRad(-std::atan2(r.y, r.x));
  // Both arguments carry the same positive scale, the length of z x h, which atan2 cancels.
  return WrapTwoPiRad(std::atan2(r.z * hn, h.x * r.y - h.y * r.x));
}
}  // namespace

OsculatingState J2Orbit::OsculatingAt(AutomationDate date) const {
  OsculatingState out;
  out.tod = StateTodAt(date);
  out.elements = StateToKepler(out.tod);
  out.argumentOfLatitudeRad = ArgumentOfLatitudeOfStateRad(out.tod);
  return out;
}

double J2Orbit::ArgumentOfLatitudeCoveredRad(AutomationDate date) const {
  return ArgumentOfLatitudeOfStateRad(StateTodAt(date));
}

double J2Orbit::MeanArgumentOfLatitudeUnwrappedRad(AutomationDate date) const {
  const double dt = SecondsFromEpoch(date);
  const double secular =
      mean0_.argPerigeeRad + mean0_.meanAnomalyRad + (rates_.argPerigeeRadPerS + rates_.meanAnomalyRadPerS) * dt;
  const KeplerElements m = MeanElementsAt(date);
  // The secular value supplies the count of turns and the mean elements the place within the turn.
  // With a secular 100.0 and a wrapped sum of 5.8 the difference wraps to 0.048, giving 100.048.
  return secular + WrapPiRad(m.argPerigeeRad + m.meanAnomalyRad - secular);
}

TimeSpan J2Orbit::Coverage() const {
  // Dates before the epoch count too: the path is read in either direction from it.
  return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
}

double J2Orbit::NodalPeriodNominalSeconds() const {
  // A combined rate of 0.00109 rad/s gives about 5764 s. The constructor calls this before path_
  // exists, so it may depend on rates_ alone.
  return kTwoPi / (rates_.meanAnomalyRadPerS + rates_.argPerigeeRadPerS);
}

}  // namespace model
