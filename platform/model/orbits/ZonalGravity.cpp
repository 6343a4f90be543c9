#include "model/orbits/ZonalGravity.h"

#include "model/bodies/Constants.h"

#include <cmath>

namespace model {

Vec3 ZonalAccelerationMPerS2(Vec3 r) {
  constexpr double kJ[7] = {0.0, 0.0, kEarthJ2, kEarthJ3, kEarthJ4, kEarthJ5, kEarthJ6};
  const double r2 = Dot(r, r), rn = std::sqrt(r2), inv = 1.0 / rn;
  const double s = r.z * inv, rho = kEarthEquatorialRadiusM * inv;
  // Legendre P_n(s) and P_n'(s) by Bonnet's recursion; per degree the gradient of
  // -J_n rho^n P_n(s) / r is J_n rho^n / r^2 ((n + 1) P_n + s P_n') r_hat - J_n rho^n P_n' / r^2 z_hat.
  double pPrev = 1.0, p = s, dPrev = 0.0, d = 1.0, rhoN = rho;
  double radial = 0.0, polar = 0.0;
  for (int n = 2; n <= 6; ++n) {
    const double pNext = ((2 * n - 1) * s * p - (n - 1) * pPrev) / n;
    const double dNext = dPrev + (2 * n - 1) * p;
    pPrev = p, p = pNext, dPrev = d, d = dNext;
    rhoN *= rho;
    radial += kJ[n] * rhoN * ((n + 1) * p + s * d);
    polar += kJ[n] * rhoN * d;
  }
  const double scale = kEarthMuM3PerS2 / r2;
  const double alongR = scale * (radial - 1.0) * inv;
  return {alongR * r.x, alongR * r.y, alongR * r.z - scale * polar};
}

}  // namespace model
