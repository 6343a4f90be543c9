#pragma once
// The swaths a sensor mode generates over its satellite's orbit span (CXSensorMode::
// GenerateSwaths): one per revolution, ascending node to ascending node, cut to the span, and
// within it only where the mode's options allow, as CXSwaths::Compute keeps footprints
// (ascending only: the stretches where the satellite heads north; daylight only: those where the
// footprint's centre point has the Sun above the horizon), each stretch a swath of its own.
#include <vector>

#include "model/sensors/SensorObjects.h"

namespace model {

// The swaths, in time order, each with the satellite's current orbit, its attitude for that
// orbit, the mode's geometry and options, its sensor's instrument, kind and the mode's
// resolutions, named by revolution number; none for a mode without a beam. Fails (invalid
// argument) without an orbit, without a span on it, or for a span that ends before it starts.
std::vector<Ref<Swath>> GenerateSwaths(const Satellite& satellite, const SensorMode& mode);

}  // namespace model
