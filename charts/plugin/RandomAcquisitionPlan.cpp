/*
 * Fills the map's clock span with randomly timed acquisitions. RunRandomAcquisitionPlanOn seeds
 * the generator and passes one parameter record through satellites, constellations and groups;
 * these walks all end in GenerateRandomAcquisitionsForSatellite, which clears the old acquisitions
 * and steps through time, picking a sensor, a mode and a duration. The record's Created count is
 * shared by the walks, so a limit holds for the whole run. A satellite reached by two routes is
 * planned again, and the second pass clears what the first one made.
 */
#include "plugin/RandomAcquisitionPlan.h"

#include <climits>
#include <cmath>

#include "celdralib/FieldOfRegard.h"
#include "celdralib/map/BaseMaps.h"
#include "halvex/Units.h"

std::int32_t AcquisitionNameCounter = 0;

namespace {

constexpr const wchar_t* kPlanBaseMap = L"Natural Earth Hypsometric";

using Vormek::CXSensorMode;
using Vormek::CXSensorModes;

// Whether the redraw over the modes can end: some mode is not flagged.
bool HasUnflaggedMode(const CXSensorModes& modes) {
  for (long i = 1; i <= modes.Count(); ++i) {
    CXSensorMode mode = modes.Item(COleVariant(i));
    if (mode.m_lpDispatch && !mode.Flag26()) return true;
  }
  return false;
}

// The sensor's mode for one step (none: no acquisition in it), with the step's mode draws.
CXSensorMode PickMode(const Vormek::CXSatellite& satellite, const Vormek::CXSensor& sensor) {
  CXSensorMode fieldOfRegard;
  // A sensor without a field of regard involves no draw: it uses its first mode in every step.
  if (!FieldOfRegardForSensor(sensor, fieldOfRegard)) return sensor.Modes().Item(COleVariant(1L));
  if (sensor.HasSteering()) return CreateRandomSteeringMode(satellite, sensor);
  CXSensorModes modes = sensor.Modes();
  // With every mode flagged (or none) the redraw below would never end.
  if (!HasUnflaggedMode(modes)) return {};
  CXSensorMode mode;
  do {
    // Items are numbered from 1, hence the + 1: with 4 modes a draw of 10 gives 10 % 4 + 1 = 3.
    mode = modes.Item(COleVariant(static_cast<long>(rand() % modes.Count() + 1)));
  } while (!mode.m_lpDispatch || mode.Flag26());
  mode.SetVisible(TRUE);
  return mode;
}

// Clears every mode's acquisitions and points its display at the plan's base map.
void PrepareModes(const Vormek::CKelmor& map, const Vormek::CXSensors& sensors) {
  // Visibility is not tested here, so hidden sensors lose their earlier acquisitions as well.
  for (long i = 1; i <= sensors.Count(); ++i) {
    Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
    if (!sensor.m_lpDispatch) continue;
    CXSensorModes modes = sensor.Modes();
    for (long j = 1; j <= modes.Count(); ++j) {
      CXSensorMode mode = modes.Item(COleVariant(j));
      if (!mode.m_lpDispatch) continue;
      mode.Swaths().Clear();
      Vormek::CXModeDisplay display = mode.Display();
      display.SetVisible(TRUE);
      Vormek::CXLayerDescriptor baseMap = FindMap(map.LayerDescriptors(), kPlanBaseMap);
      // When the map has no layer of that name, the display keeps the base map it had.
      if (baseMap.m_lpDispatch) display.SetBaseMap(baseMap);
      display.SetFlag8(TRUE);
    }
  }
}

// Calls each with the visible items of the list, index 1 to Count (read again after every item),
// ending as soon as the stop rule holds; none is an empty list.
template <class List, class Each>
void WalkVisibleItems(const RandomAcquisitionParams& params, const List& list, Each each) {
  if (!list.m_lpDispatch) return;
  for (long i = 1; i <= list.Count(); ++i) {
    if (params.StopRuleHolds()) return;
    auto item = list.Item(COleVariant(i));
    if (item.m_lpDispatch && item.Visible()) each(item);
  }
}

}  // namespace

double RandomDurationSeconds(const RandomAcquisitionParams& params) {
  const int r = rand();
  // With the default 5 to 30 seconds, a draw of 0 gives 5, 16384 gives about 17.5 and 32767 gives
  // 30.
  return r * (params.MaxDurationSeconds - params.MinDurationSeconds) / 32767.0 + params.MinDurationSeconds;
}

void RunRandomAcquisitionPlanOn(Vormek::CKelmor& map) {
  RandomAcquisitionParams params;
  // The seed counts whole seconds, so two runs started within the same second draw the same
  // sequence.
  srand(static_cast<unsigned int>(_time64(nullptr)));
  GenerateRandomAcquisitionsForSatellites(params, map, map.Satellites());
  GenerateRandomAcquisitionsInCollection(params, map, map.Constellations());
  GenerateRandomAcquisitionsInGroups(params, map, map.Groups());
}

void GenerateRandomAcquisitionsForSatellites(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                             const Vormek::CXSatellites& satellites) {
  WalkVisibleItems(params, satellites, [&](const Vormek::CXSatellite& satellite) {
    GenerateRandomAcquisitionsForSatellite(params, map, satellite, satellite.Sensors());
  });
}

void GenerateRandomAcquisitionsInCollection(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                            const Vormek::CXConstellations& constellations) {
  WalkVisibleItems(params, constellations, [&](const Vormek::CXConstellation& constellation) {
    // Both levels are filtered: a visible satellite in a hidden constellation is not reached this
    // way, nor is a hidden satellite in a visible one.
    GenerateRandomAcquisitionsForSatellites(params, map, constellation.Satellites());
  });
}

void GenerateRandomAcquisitionsInGroups(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                        const Vormek::CXGroups& groups) {
  WalkVisibleItems(params, groups, [&](const Vormek::CXGroup& group) {
    GenerateRandomAcquisitionsForSatellites(params, map, group.Satellites());
    GenerateRandomAcquisitionsInCollection(params, map, group.Constellations());
  });
}

void GenerateRandomAcquisitionsForSatellite(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                            const Vormek::CXSatellite& satellite, const Vormek::CXSensors& sensors) {
  // Leaving before PrepareModes means that a satellite with no visible sensor keeps the
  // acquisitions it has.
  if (CountEnabledItems(sensors) == 0) return;
  PrepareModes(map, sensors);

  Vormek::CXClock clock = map.Clock();
  DATE t = clock.Start();
  while (t < clock.End()) {
    if (params.StopRuleHolds()) break;
    Vormek::CXSensor sensor = PickRandomEnabledItem(sensors);
    // A sensor without modes, or without a mode to draw or steer, makes nothing in this step.
    CXSensorMode mode = sensor.m_lpDispatch ? PickMode(satellite, sensor) : CXSensorMode();
    if (mode.m_lpDispatch) CreateRandomAcquisition(params, satellite, sensor.Instrument(), mode, t);
    const double gap = RandomDurationSeconds(params);
    // CreateRandomAcquisition has already moved t to the end of its swath. If that ended at second
    // 12 and the gap draw is 10, the next step starts at second 32. The gap also advances t when
    // no mode was found, which is what lets the loop finish.
    t = t + 2 * Days(gap);
  }

  // This also runs after the stop rule has ended the loop. It covers all sensors, since
  // PrepareModes changed the modes of all of them.
  for (long i = 1; i <= sensors.Count(); ++i) {
    Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
    if (sensor.m_lpDispatch) sensor.Update();
  }
  satellite.Method63();
  satellite.Update();
}

void CreateRandomAcquisition(RandomAcquisitionParams& params, const Vormek::CXSatellite& satellite,
                             const Vormek::CXInstrument& instrument, const Vormek::CXSensorMode& mode, DATE& t) {
  ++AcquisitionNameCounter;
  CString name;
  name.Format(L"%i", AcquisitionNameCounter);
  const double duration = RandomDurationSeconds(params);
  Vormek::CXSwath swath = mode.Swaths().Create(name.GetString(), t, t + Days(duration));
  // Counted only once Create has returned, so a call that throws does not use up the limit.
  ++params.Created;
  swath.SetGeometry(mode.Geometry());
  swath.SetFlag34(mode.Flag26());
  // The put takes swath settings or an instrument; the instrument is lent, not owned.
  swath.SetInstrument(Vormek::CXSwathSettings(instrument.m_lpDispatch, FALSE));
  swath.SetAttitude(satellite.Attitude());
  swath.SetOrbit(satellite.Orbit());
  swath.Compute();
  swath.Display().SetVisible(FALSE);
  // The end is read back from the swath, so the caller goes on from the end it actually holds and
  // not from the requested one.
  t = swath.End();
}

Vormek::CXSensorMode CreateRandomSteeringMode(const Vormek::CXSatellite& satellite, const Vormek::CXSensor& sensor) {
  CXSensorMode fieldOfRegard;
  if (!FieldOfRegardForSensor(sensor, fieldOfRegard)) return {};
  Vormek::CXBeam regard = fieldOfRegard.Geometry().Beams().Item(COleVariant(1L));
  if (!regard.m_lpDispatch) return {};
  const double a0 = regard.MinAngle();
  const double fieldWidth = regard.MaxAngle() - a0;

  CXSensorModes modes = sensor.Modes();
  CXSensorMode model;
  for (long i = 1; i <= modes.Count() && !model.m_lpDispatch; ++i) {
    CXSensorMode mode = modes.Item(COleVariant(i));
    if (mode.m_lpDispatch && !mode.Flag26()) model = mode;
  }
  if (!model.m_lpDispatch) return {};
  Vormek::CXBeam beam = model.Geometry().Beams().Item(COleVariant(1L));
  if (!beam.m_lpDispatch) return {};
  const double width = std::fabs(beam.MaxAngle() - beam.MinAngle());

  // Fewer than one position (or a beam of no width) leaves nothing to draw: rand() % 0 divides
  // by zero. Above INT_MAX positions the draw, below 32768, is the same.
  const double positions = std::fabs(fieldWidth) / width;
  // The negated comparisons also refuse NaN, which 0 / 0 yields when field and beam both have no
  // width; width <= 0.0 would let it pass.
  if (!(width > 0.0) || !(positions >= 1.0)) return {};
  const int n = positions >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(positions);
  // Positions lie one beam width apart from the field's minimum. For a field of -30 to 30 and a
  // beam 5 wide, n is 12; a draw of 40 gives 4 * 5 - 30 = -10, and the highest position is 25.
  const double angle = (rand() % n) * width + a0;

  CString key;
  // The angle to three decimals is both the mode's name and its lookup key, so angles that round
  // alike share one mode.
  key.Format(L"%0.3f", angle);
  CXSensorMode existing = modes.Item(COleVariant(key));
  if (existing.m_lpDispatch) {
    existing.SetVisible(TRUE);
    return existing;
  }
  CXSensorMode clone = model.Clone();
  Vormek::CXSensorGeometry geometry = clone.Geometry();
  const double radiusM = satellite.Orbit().PerigeeRadius();
  // Only the steering changes sign with the side: at -10 on side 1 it is set to 10, while the name
  // remains "-10.000".
  geometry.SetSteering(radiusM, geometry.Side() == 1 ? -angle : angle);
  clone.SetName(key.GetString());
  clone.SetVisible(TRUE);
  // Added after naming, so that a later draw of this position finds the mode by its key and does
  // not clone again.
  modes.Add(clone);
  return clone;
}
