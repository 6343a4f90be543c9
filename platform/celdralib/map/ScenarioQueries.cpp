/*
 * Answers questions about the scenario by walking the map control's automation collections, whose
 * items are numbered from 1 and fetched through a COleVariant. The extractors supply the antennas
 * and satellites, so the counts and the yes-or-no checks rest on the same lists. The antenna calls
 * that take no map pass on the one from GetKelmor(). A null map, satellite list, task or swath
 * gives 0, false or an empty object instead of an automation call on nothing.
 */
#include "celdralib/map/ScenarioQueries.h"

#include "celdralib/MainFrame.h"
#include "celdralib/map/MapExtractors.h"

namespace {

// Kinds 3 and 7 are not counted themselves: the recursion adds what their children come to. A
// hidden one is skipped before its children are read, so visible regions inside it do not count. A
// visible folder with two visible regions and a hidden one gives 2.
long CountRegions(const Vormek::CXMapRegions& list) {
  long n = 0;
  for (long i = 1; i <= list.Count(); ++i) {
    Vormek::CXMapRegion region = list.Item(COleVariant(i));
    if (!region.m_lpDispatch || !region.Visible()) continue;
    const long kind = region.Kind();
    if (kind == 3 || kind == 7) {
      Vormek::CXMapRegions children = region.Children();
      if (children.m_lpDispatch) n += CountRegions(children);
    } else {
      ++n;
    }
  }
  return n;
}

}  // namespace

long CountVisibleSatellites::operator()() const {
  Vormek::CXSatellites satellites = SatellitesExtractor().List(false);
  return satellites.m_lpDispatch ? satellites.Count() : 0;
}

long CountVisibleSensors::operator()() const {
  Vormek::CXSatellites satellites = SatellitesExtractor().List(false);
  if (!satellites.m_lpDispatch) return 0;
  long n = 0;
  for (long i = 1; i <= satellites.Count(); ++i) {
    Vormek::CXSensors sensors = satellites.Item(COleVariant(i)).Sensors();
    for (long k = 1; k <= sensors.Count(); ++k) {
      Vormek::CXSensor sensor = sensors.Item(COleVariant(k));
      if (sensor.m_lpDispatch && sensor.Visible()) ++n;
    }
  }
  return n;
}

long CountVisibleAntennas::operator()() const { return (*this)(GetKelmor()); }

long CountVisibleAntennas::operator()(const Vormek::CKelmor& map) const {
  if (!map.m_lpDispatch) return 0;
  return AntennasExtractor()(map, map.Antennas(), 0).Count();
}

long CountVisibleRegions::operator()(const Vormek::CKelmor& map) const {
  if (!map.m_lpDispatch) return 0;
  Vormek::CXMapRegions regions = map.Regions();
  return regions.m_lpDispatch ? CountRegions(regions) : 0;
}

bool HasCompatibleAntennasAndSatellites::operator()() const { return (*this)(GetKelmor()); }

bool HasCompatibleAntennasAndSatellites::operator()(const Vormek::CKelmor& map) const {
  if (!map.m_lpDispatch) return false;
  Vormek::CXAntennas antennas = AntennasExtractor()(map, map.Antennas(), 0);
  Vormek::CXSatellites satellites = SatellitesExtractor().List(false);
  if (!satellites.m_lpDispatch) return false;
  // Tries each antenna against each satellite and stops at the first pair that fits, so only a
  // false answer costs the full product of the two counts.
  for (long a = 1; a <= antennas.Count(); ++a) {
    Vormek::CXAntenna antenna = antennas.Item(COleVariant(a));
    for (long s = 1; s <= satellites.Count(); ++s)
      if (antenna.Serves(satellites.Item(COleVariant(s)))) return true;
  }
  return false;
}

bool HasAntennas::operator()(const Vormek::CKelmor& map, int antennaType) const {
  if (!map.m_lpDispatch) return false;
  Vormek::CXAntennas antennas = AntennasExtractor()(map, map.Antennas(), 0);
  for (long a = 1; a <= antennas.Count(); ++a) {
    Vormek::CXAntenna antenna = antennas.Item(COleVariant(a));
    // The conditional binds as uplink ? Uplink() : (downlink && Downlink()), so a type that is
    // neither of the two enum values matches no antenna and ends in false.
    if (antennaType == ANTENNA_UPLINK ? antenna.Uplink() : antennaType == ANTENNA_DOWNLINK && antenna.Downlink())
      return true;
  }
  return false;
}

Vormek::CXAntenna FindAntenna::operator()(const Vormek::CXTask& task) const {
  if (!task.m_lpDispatch) return {};
  return task.Antenna();
}

Vormek::CXSensor CTaskDigger::GetSensorForTask(const Vormek::CXSatellite& satellite, bool visibleOnly) const {
  if (!m_swath.m_lpDispatch || !satellite.m_lpDispatch) return {};
  Vormek::CXSensors sensors = satellite.Sensors();
  for (long i = 1; i <= sensors.Count(); ++i) {
    Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
    if (!sensor.m_lpDispatch || (visibleOnly && !sensor.Visible())) continue;
    // The first match in the satellite's own sensor order wins.
    if (m_swath.MadeBy(sensor)) return sensor;
  }
  return {};
}
