#pragma once
// A plane through three points. Its normal is (p2 - p1) x (p3 - p1), normalised: the points run
// counter-clockwise seen from the normal's tip. Three points on one line give no plane; their
// normal is the zero vector and IsValid is false.
#include "halvex/Vector3.h"

class CPlane {
public:
  CPlane(const CVector3& p1, const CVector3& p2, const CVector3& p3)
      : m_point(p1), m_normal((p2 - p1).Cross(p3 - p1).Normalized()) {}

  const CVector3& GetNormal() const { return m_normal; }
  const CVector3& GetPoint() const { return m_point; }
  bool IsValid() const { return m_normal.Length() > 0.0; }
  // Signed distance of p from the plane along the normal (the points' unit).
  double DistanceTo(const CVector3& p) const { return (p - m_point).Dot(m_normal); }

private:
  CVector3 m_point;
  CVector3 m_normal;
};
