#pragma once
// An orbit's state at an instant read through its wrapper, as vectors.
#include "celdralib/automation/Vormek.h"
#include "halvex/Vector3.h"

struct StateM {
  CVector3 position;  // m
  CVector3 velocity;  // m/s
};

// GetElements set 0 (true of date) or 1 (Earth-fixed).
inline StateM GetState(const Vormek::CXOrbit& orbit, long set, DATE t) {
  StateM s;
  orbit.GetElements(set, t, s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z);
  return s;
}

inline CVector3 EarthFixedPositionKm(const Vormek::CXOrbit& orbit, DATE t) {
  CVector3 p;
  orbit.EarthFixedPosition(t, p.x, p.y, p.z);
  return p;
}

inline CVector3 InertialPositionKm(const Vormek::CXOrbit& orbit, DATE t) {
  CVector3 p;
  orbit.InertialPosition(t, p.x, p.y, p.z);
  return p;
}
