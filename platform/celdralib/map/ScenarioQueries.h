#pragma once
// The host's counters and checks over the main map that the colour-map wizard and builders ask:
// what is visible (one meaning throughout: satellites as SatellitesExtractor lists them, the
// visible sensors of those, the visible antennas of the map, the visible regions), whether
// satellites and antennas can work together, and the antenna of a pass and the sensor of a swath.
#include "celdralib/automation/Vormek.h"

struct CountVisibleSatellites {
  long operator()() const;  // on the main map
};

struct CountVisibleSensors {
  // The visible sensors of the visible satellites, each satellite counted once.
  long operator()() const;
};

struct CountVisibleAntennas {
  long operator()() const;  // on the main map
  long operator()(const Vormek::CKelmor& map) const;
};

struct CountVisibleRegions {
  // The visible regions that are not groups or folders, inside visible groups and folders.
  long operator()(const Vormek::CKelmor& map) const;
};

struct HasCompatibleAntennasAndSatellites {
  // True when some visible antenna may serve some visible satellite; false ("mutually
  // restricted") otherwise, also when either kind is missing.
  bool operator()() const;  // on the main map
  bool operator()(const Vormek::CKelmor& map) const;
};

// AntennaType of HasAntennas.
enum AntennaType { ANTENNA_UPLINK = 0, ANTENNA_DOWNLINK = 1 };

struct HasAntennas {
  // Whether a visible antenna of map has that role.
  bool operator()(const Vormek::CKelmor& map, int antennaType) const;
};

struct FindAntenna {
  // The antenna of a pass; empty for an interval of no antenna.
  Vormek::CXAntenna operator()(const Vormek::CXTask& task) const;
};

class CTaskDigger {
public:
  explicit CTaskDigger(Vormek::CXSwath swath) : m_swath(std::move(swath)) {}
  // The sensor of satellite whose mode made the swath (with visibleOnly, only a visible one);
  // empty when none of its sensors did.
  Vormek::CXSensor GetSensorForTask(const Vormek::CXSatellite& satellite, bool visibleOnly) const;

private:
  Vormek::CXSwath m_swath;
};
