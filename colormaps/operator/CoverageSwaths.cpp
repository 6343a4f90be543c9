/*
 * Gathers the swaths of the visible satellites, sensors and modes over a time span into one new
 * list. The walkers descend from groups through constellations to satellites and sensors and end
 * in CopyModeSwathsIntoCollection, where a mode generates its swaths and hands them over named and
 * tagged. The splitting runs last and relies on those tags to find the satellite of each swath.
 * The running number is the one state shared between calls.
 */
#include "operator/CoverageSwaths.h"

#include <cmath>

namespace {

// Grows by one for every swath copied, across every colour map built while the library stays
// loaded, so that swath names stay unique.
long g_swathNumber = 0;

}  // namespace

// Does not advance the counter; only copying a swath does, so two calls in a row return the same
// number.
long NextCoverageSwathNumber() { return g_swathNumber; }

COleVariant ObjectArgument(const COleDispatchDriver& object) {
  COleVariant v;
  v.vt = VT_DISPATCH;
  v.pdispVal = object.m_lpDispatch;
  // The variant releases its object when it is destroyed. This extra reference balances that, so
  // the wrapper's own stays intact.
  if (v.pdispVal) v.pdispVal->AddRef();
  return v;
}

// 3200 km with a maximum of 1500 km is 2.13 and gives 3 pieces; 3000 km gives exactly 2.
long PiecesForLength(double lengthKm, double maximumKm) { return static_cast<long>(std::ceil(lengthKm / maximumKm)); }

Vormek::CXSwaths& CollectCoverageSwaths(Vormek::CXSwaths& work, Vormek::CXSwaths& out, const Vormek::CKelmor& map,
                                        DATE start, DATE end, double maximumKm) {
  work = map.Factory().NewSwathList();
  work.SetFlag4(FALSE);
  AddCoverageSatellites(work, map.Satellites(), start, end);
  AddCoverageConstellations(work, map.Constellations(), start, end);
  AddCoverageGroups(work, map.Groups(), start, end);
  // Runs after all three walkers, so that it sees the swaths of each of them.
  SplitLongCoverageSwaths(work, map, maximumKm);
  // Both wrappers now refer to the same list object; no swaths are duplicated.
  out = work;
  return out;
}

void AddCoverageSatellites(const Vormek::CXSwaths& list, Vormek::CXSatellites satellites, DATE start, DATE end) {
  for (long i = 1; i <= satellites.Count(); ++i) {
    Vormek::CXSatellite satellite = satellites.Item(COleVariant(i));
    if (satellite.Visible()) AddCoverageSatellite(list, satellite, start, end);
  }
  // The collection came by value, so this drops the walker's own reference and the caller's
  // wrapper stays usable.
  satellites.ReleaseDispatch();
}

void AddCoverageConstellations(const Vormek::CXSwaths& list, Vormek::CXConstellations constellations, DATE start,
                               DATE end) {
  for (long i = 1; i <= constellations.Count(); ++i) {
    Vormek::CXConstellation constellation = constellations.Item(COleVariant(i));
    // Visibility is tested at each level: a visible constellation still contributes only its
    // visible satellites.
    if (constellation.Visible()) AddCoverageSatellites(list, constellation.Satellites(), start, end);
  }
  constellations.ReleaseDispatch();
}

void AddCoverageGroups(const Vormek::CXSwaths& list, Vormek::CXGroups groups, DATE start, DATE end) {
  for (long i = 1; i <= groups.Count(); ++i) {
    Vormek::CXGroup group = groups.Item(COleVariant(i));
    // A hidden group keeps back its satellites and its constellations, whatever their own
    // visibility.
    if (!group.Visible()) continue;
    AddCoverageSatellites(list, group.Satellites(), start, end);
    AddCoverageConstellations(list, group.Constellations(), start, end);
  }
  groups.ReleaseDispatch();
}

void AddCoverageSatellite(const Vormek::CXSwaths& list, const Vormek::CXSatellite& satellite, DATE start, DATE end) {
  Vormek::CXOrbit orbit = satellite.Orbit();
  // GenerateSwaths takes no dates, so the span has to be on the orbit before any mode runs. It
  // stays there after the collection is done.
  orbit.SetSpanStart(start);
  orbit.SetSpanEnd(end);
  Vormek::CXSensors sensors = satellite.Sensors();
  for (long i = 1; i <= sensors.Count(); ++i) {
    Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
    if (sensor.Visible()) AddCoverageSensor(list, satellite, sensor);
  }
}

void AddCoverageSensor(const Vormek::CXSwaths& list, const Vormek::CXSatellite& satellite,
                       const Vormek::CXSensor& sensor) {
  Vormek::CXInstrument instrument = sensor.Instrument();
  // The instrument serves as its own settings unless its resolution is not the one swaths are
  // laid at here; then its settings object takes that resolution.
  auto settings = Rewrap<Vormek::CXSwathSettings>(instrument);
  if (instrument.Resolution() != 100) {
    settings = instrument.SwathSettings();
    settings.SetResolution(100);
  }
  const bool flaggedOnly = sensor.UseFlaggedModes() != FALSE;
  Vormek::CXSensorModes modes = sensor.Modes();
  for (long i = 1; i <= modes.Count(); ++i) {
    Vormek::CXSensorMode mode = modes.Item(COleVariant(i));
    // A mode has to be visible in any case; if the sensor uses flagged modes only, it needs the
    // flag as well.
    if (!mode.Visible() || (flaggedOnly && !mode.Flag26())) continue;
    CopyModeSwathsIntoCollection(list, satellite, sensor, mode, settings);
  }
}

void CopyModeSwathsIntoCollection(const Vormek::CXSwaths& list, const Vormek::CXSatellite& satellite,
                                  const Vormek::CXSensor& sensor, const Vormek::CXSensorMode& mode,
                                  const Vormek::CXSwathSettings& settings) {
  Vormek::CXSwaths swaths = mode.Swaths();
  // Swaths left from an earlier run would otherwise be named and handed over with the new ones.
  swaths.Clear();
  mode.GenerateSwaths(satellite, FALSE);
  if (swaths.Count() == 0) return;
  satellite.Update();
  const CString name = satellite.Name();
  for (long i = 1; i <= swaths.Count(); ++i) {
    Vormek::CXSwath swath = swaths.Item(COleVariant(i));
    CString number;
    // The number is taken first and then raised, so the first swath is named 0.
    number.Format(L"%d", static_cast<int>(g_swathNumber++));
    swath.SetName(number);
    swath.Attributes().SetText(kSatelliteAttribute, name);
    swath.SetOrbit(satellite.Orbit());
    swath.SetAttitude(satellite.Attitude());
    swath.SetGeometry(mode.Geometry());
    swath.SetInstrument(settings);
    swath.SetNumber60(sensor.Number35());
    swath.SetValue40(mode.Value59());
    swath.SetValue41(mode.Value60());
  }
  list.AddList(swaths);
  // The list has taken the swaths by now, so the mode is left with an empty collection.
  swaths.Clear();
}

void SplitLongCoverageSwaths(const Vormek::CXSwaths& list, const Vormek::CKelmor& map, double maximumKm) {
  // Backwards: the pieces appended at the end are never visited again.
  for (long i = list.Count(); i >= 1; --i) {
    Vormek::CXSwath swath = list.Item(COleVariant(i));
    Vormek::CXSatellite satellite = map.SatelliteByName(swath.Attributes().Text(kSatelliteAttribute));
    const double length = swath.Length();
    if (length < maximumKm) continue;
    Vormek::CXSwaths pieces = swath.Split(PiecesForLength(length, maximumKm));
    // The pieces get the name of their satellite here, so that they can be traced to it as the
    // whole swath could. If the lookup found no satellite, this step is skipped and the pieces
    // still replace the swath.
    if (satellite.m_lpDispatch) {
      const CString name = satellite.Name();
      for (long k = 1; k <= pieces.Count(); ++k)
        Vormek::CXSwath(pieces.Item(COleVariant(k))).Attributes().SetText(kSatelliteAttribute, name);
    }
    // The swath is removed by object, not by index.
    list.Remove(ObjectArgument(swath));
    list.AddList(pieces);
  }
}
