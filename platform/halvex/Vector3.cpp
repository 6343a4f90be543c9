#include "halvex/Vector3.h"

CVector3 CVector3::Normalized() const {
  const double n = Length();
  return n > 0.0 ? *this / n : CVector3{};
}

double CVector3::AngleRad(const CVector3& o) const {
  // atan2 of |a x b| and a.b keeps full precision near 0 and pi, where acos of the cosine does not.
  return std::atan2(Cross(o).Length(), Dot(o));
}

double CVector3::AngleRadSigned(const CVector3& o, const CVector3& normal) const {
  const CVector3 c = Cross(o);
  const double angle = std::atan2(c.Length(), Dot(o));
  return c.Dot(normal) < 0.0 ? -angle : angle;
}
