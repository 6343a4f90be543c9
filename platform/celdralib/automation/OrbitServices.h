#pragma once
// The host library's orbit functors that the plug-ins call by name: the historical orbit of a
// satellite over a span, and an orbit's nominal nodal period. Both are thin calls of members.
#include "celdralib/automation/Vormek.h"

namespace Vormek {

// The satellite's historical orbit over [start, end] (a list orbit of its element sets), or an
// empty wrapper when the satellite is empty or has no history in the span.
struct HistoricalOrbit {
  CXOrbit operator()(const CXSatellite& satellite, DATE start, DATE end) const {
    if (!satellite.m_lpDispatch) return {};
    return satellite.HistoricalOrbit(start, end);
  }
};

// The nominal nodal period (s): time between ascending nodes of the orbit's mean motion.
struct NodalPeriodNominal {
  double operator()(const CXOrbit& orbit) const { return orbit.NodalPeriodNominal(); }
};

}  // namespace Vormek
