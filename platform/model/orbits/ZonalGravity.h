#pragma once
// The Earth's gravity as the predicted orbits feel it: the central term and the zonal harmonics
// J2 to J6 (bodies/Constants.h), about the true-of-date pole. Tesseral terms, drag, third bodies
// and solar pressure are not modelled (docs/scenario.md gives their size).

#include "model/frames/Vector3.h"

namespace model {

// Acceleration (m/s^2) at a geocentric position (m), the gradient of
// mu/r (1 - sum J_n (Re/r)^n P_n(z/r)).
Vec3 ZonalAccelerationMPerS2(Vec3 positionM);

}  // namespace model
