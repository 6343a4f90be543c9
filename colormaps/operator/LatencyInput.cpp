/*
 * Gathers the swaths of the visible satellites and searches for the contact passes that serve
 * them. CollectLatencySwaths takes one LatencySwathRecord per satellite through a fixed order of
 * stages: the walkers collect swaths, SplitLongSwaths shortens them, PrepareLatencyStations
 * computes contacts over the record's time range, and LinkSwathsToPasses searches these for
 * downlink and tasking. The pass maps in LatencyInput hold one satellite at a time and are
 * refilled for the next. When a search divides a swath, CutSwath adds the tail to the same record,
 * where the loop in LinkSwathsToPasses reaches it later.
 */
#include "operator/LatencyInput.h"

#include "celdralib/map/MapExtractors.h"
#include "celdralib/map/ScenarioQueries.h"
#include "halvex/Units.h"
#include "operator/CoverageSwaths.h"
#include "types/ColormapTypes.h"

namespace {

constexpr double kHoursPerDay = 24.0;

// Cuts swath at t: a copy from t on joins the record's list, and the swath ends at t.
void CutSwath(LatencySwathRecord& record, const Vormek::CXSwath& swath, DATE t) {
  // Cloned before the end moves, so the copy keeps the old end: 10:00 to 10:10 cut at 10:04 leaves
  // 10:00 to 10:04 and adds 10:04 to 10:10. Callers pass a t strictly inside the swath, so neither
  // part is empty.
  Vormek::CXSwath rest = swath.Clone();
  rest.SetStart(t);
  record.Swaths.Add(rest);
  swath.SetEnd(t);
}

}  // namespace

// Returns the joined list, which out then holds too. The first check returns an empty reference
// before input is touched; finding no swaths returns the same with out unchanged, so a caller must
// test the result before using it.
Vormek::CXSwaths CollectLatencySwaths(LatencyInput& input, Vormek::CXSwaths& out, const Vormek::CKelmor& map,
                                      DATE start, DATE end, int components, double maximumKm) {
  if (CountVisibleAntennas()(map) == 0 || !HasCompatibleAntennasAndSatellites()(map)) return {};
  input.Components = components;
  input.Records.clear();
  CollectSatelliteSwaths(input, map, map.Satellites(), start, end);
  CollectConstellationLatencySwaths(input, map, map.Constellations(), start, end);
  CollectGroupLatencySwaths(input, map, map.Groups(), start, end);
  SplitLongSwaths(input, maximumKm);
  if (input.Records.empty()) return {};
  PrepareLatencyStations(input, map);
  for (auto& record : input.Records) LinkSwathsToPasses(input, map, *record);
  // Joined only now, since linking still adds cut pieces to the records' lists.
  out = map.Factory().NewSwathList();
  for (auto& record : input.Records) out.AddList(record->Swaths);
  return out;
}

// Adds a record only for a visible satellite that yields swaths, so later stages find Start and
// End already set. A satellite reached through two collections gets a record from each.
void CollectSatelliteSwaths(LatencyInput& input, const Vormek::CKelmor& map, Vormek::CXSatellites satellites,
                            DATE start, DATE end) {
  for (long i = 1; i <= satellites.Count(); ++i) {
    Vormek::CXSatellite satellite = satellites.Item(COleVariant(i));
    if (!satellite.Visible()) continue;
    auto record = std::make_unique<LatencySwathRecord>();
    record->Satellite = satellite;
    record->Swaths = map.Factory().NewSwathList();
    record->Swaths.SetFlag3(FALSE);
    record->Swaths.SetFlag4(FALSE);
    CollectPlatformSensorSwaths(*record, start, end);
    if (record->Swaths.Count() > 0) input.Records.push_back(std::move(record));
  }
  satellites.ReleaseDispatch();
}

void CollectConstellationLatencySwaths(LatencyInput& input, const Vormek::CKelmor& map,
                                       Vormek::CXConstellations constellations, DATE start, DATE end) {
  for (long i = 1; i <= constellations.Count(); ++i) {
    Vormek::CXConstellation constellation = constellations.Item(COleVariant(i));
    if (constellation.Visible()) CollectSatelliteSwaths(input, map, constellation.Satellites(), start, end);
  }
  constellations.ReleaseDispatch();
}

void CollectGroupLatencySwaths(LatencyInput& input, const Vormek::CKelmor& map, Vormek::CXGroups groups, DATE start,
                               DATE end) {
  for (long i = 1; i <= groups.Count(); ++i) {
    Vormek::CXGroup group = groups.Item(COleVariant(i));
    if (!group.Visible()) continue;
    CollectSatelliteSwaths(input, map, group.Satellites(), start, end);
    CollectConstellationLatencySwaths(input, map, group.Constellations(), start, end);
  }
  groups.ReleaseDispatch();
}

// The span travels through the orbit: start and end are set there and not passed on, so this has
// to happen before any mode generates swaths.
void CollectPlatformSensorSwaths(LatencySwathRecord& record, DATE start, DATE end) {
  Vormek::CXOrbit orbit = record.Satellite.Orbit();
  orbit.SetSpanStart(start);
  orbit.SetSpanEnd(end);
  Vormek::CXSensors sensors = record.Satellite.Sensors();
  for (long i = 1; i <= sensors.Count(); ++i) {
    Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
    if (sensor.Visible()) CollectSensorModeSwaths(record, sensor);
  }
}

void CollectSensorModeSwaths(LatencySwathRecord& record, const Vormek::CXSensor& sensor) {
  Vormek::CXSwathSettings settings = sensor.Instrument().SwathSettings();
  settings.SetSetting13(0);
  settings.SetResolution(100);
  Vormek::CXDownlinkDelay downlink = sensor.DownlinkDelay();
  // -1 marks a delay that is not enabled. Zero is a real delay and still bounds the swath by the
  // pass end in ClipSwathByDownlinkDelay.
  const double delay = downlink.Enabled() ? downlink.Value() : -1.0;
  const bool flaggedOnly = sensor.UseFlaggedModes() != FALSE;
  Vormek::CXSensorModes modes = sensor.Modes();
  for (long i = 1; i <= modes.Count(); ++i) {
    Vormek::CXSensorMode mode = modes.Item(COleVariant(i));
    if (!mode.Visible() || (flaggedOnly && !mode.Flag26())) continue;
    GenerateModeSwaths(record, settings, mode, delay);
  }
}

// Uses the mode's own list as a work area: emptied, filled by GenerateSwaths, completed swath by
// swath, added to the record and emptied again, so that swaths of an earlier run are not taken
// twice.
void GenerateModeSwaths(LatencySwathRecord& record, const Vormek::CXSwathSettings& settings,
                        const Vormek::CXSensorMode& mode, double downlinkDelaySeconds) {
  Vormek::CXSwaths swaths = mode.Swaths();
  swaths.Clear();
  mode.GenerateSwaths(record.Satellite, FALSE);
  if (swaths.Count() == 0) return;
  record.Satellite.Update();
  for (long i = 1; i <= swaths.Count(); ++i) {
    Vormek::CXSwath swath = swaths.Item(COleVariant(i));
    swath.SetOrbit(record.Satellite.Orbit());
    swath.SetAttitude(record.Satellite.Attitude());
    swath.SetGeometry(mode.Geometry());
    swath.SetInstrument(settings);
    swath.Attributes().Add(kDownlinkDelayAttribute, COleVariant(downlinkDelaySeconds));
    const DATE start = swath.Start(), end = swath.End();
    // Zero stands for not set: the first swath supplies both bounds and later ones can only widen
    // them.
    record.Start = record.Start == 0 || start < record.Start ? start : record.Start;
    record.End = record.End == 0 || end > record.End ? end : record.End;
  }
  record.Swaths.AddList(swaths);
  swaths.Clear();
}

void SplitLongSwaths(LatencyInput& input, double maximumKm) {
  for (auto& record : input.Records) {
    // Runs backwards because a swath may be removed, which leaves the lower indices still to be
    // visited valid.
    for (long i = record->Swaths.Count(); i >= 1; --i) {
      Vormek::CXSwath swath = record->Swaths.Item(COleVariant(i));
      swath.Links().Clear();
      swath.Footprints().Clear();
      const double length = swath.Length();
      // A swath of exactly the maximum length is split as well; only shorter ones stay whole.
      if (length < maximumKm) continue;
      Vormek::CXSwaths pieces = swath.Split(PiecesForLength(length, maximumKm));
      record->Swaths.Remove(ObjectArgument(swath));
      record->Swaths.AddList(pieces);
    }
  }
}

void PrepareLatencyStations(LatencyInput& input, const Vormek::CKelmor& map) {
  Vormek::CXAccessAnalysis access = map.Access();
  access.SetSites(SitesExtractor().List(kLatencyAnalysisSelection));
  access.SetAntennas(AntennasExtractor()(map, map.Antennas(), kLatencyAnalysisSelection));
  // The search for the latest uplink pass before sensing needs passes before the first swath
  // too: with tasking the window opens a day early, as it closes a day late for the downlink.
  const double before = (input.Components & LATENCY_TASKING) ? 1.0 : 0.0;
  // DATE counts in days, so 1.0 is one day: swaths from 10.25 to 12.5 are searched for contacts
  // from 10.25 to 13.5, or from 9.25 with tasking.
  for (auto& record : input.Records) {
    Vormek::CXTasks tasks = access.ComputeContacts(Rewrap<Vormek::CXSatelliteSelection>(record->Satellite),
                                                   record->Start - before, record->End + 1.0);
    if (tasks.m_lpDispatch && tasks.Count() > 0) {
      tasks = tasks.Method33();
      tasks.Method15(0L, 3L, FALSE);
    }
    record->Tasks = tasks;
  }
}

void LinkSwathsToPasses(LatencyInput& input, const Vormek::CKelmor& map, LatencySwathRecord& record) {
  if (!record.Tasks.m_lpDispatch) return;
  // The maps are shared through input, so the passes of the satellite before must go first.
  input.DownlinkPasses.clear();
  input.UplinkPasses.clear();
  for (long i = 1; i <= record.Tasks.Count(); ++i) {
    Vormek::CXTask task = record.Tasks.Item(COleVariant(i));
    Vormek::CXAntenna antenna = FindAntenna()(task);
    if (!antenna.m_lpDispatch) continue;  // an interval of no antenna serves neither way
    if (antenna.Downlink()) AddPassToMap(map, input.DownlinkPasses, antenna, task);
    if (antenna.Uplink()) AddPassToMap(map, input.UplinkPasses, antenna, task);
  }
  // Count read again each time: pieces cut off during the search are processed in turn.
  for (long i = 1; i <= record.Swaths.Count(); ++i) {
    Vormek::CXSwath swath = record.Swaths.Item(COleVariant(i));
    Vormek::CXSwathLatency latency = swath.Latency();
    // The downlink search comes first and may shorten the swath; the tasking search then works
    // with the new end. The start stays put, as CutSwath moves only the end.
    ComputeDownlinkOpportunity(input, record, latency.Downlink(), swath);
    ComputeTaskingOpportunity(input, record, latency.Tasking(), swath);
  }
}

void AddPassToMap(const Vormek::CKelmor& map, AntennaPassMap& passes, const Vormek::CXAntenna& antenna,
                  const Vormek::CXTask& task) {
  // A new name gets an empty entry, whose list is made on first use. Antennas of equal name share
  // one list, and the last one added supplies the delivery delay.
  auto& entry = passes[antenna.Name()];
  if (!entry.second.m_lpDispatch) entry.second = map.Factory().NewTaskList();
  entry.first = antenna;
  entry.second.Add(task);
}

void ComputeDownlinkOpportunity(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                                const Vormek::CXSwath& swath) {
  // Zero means no pass found yet. It is set before the early exit, so a swath without downlink
  // passes shows no older times.
  result.SetTime(0);
  result.SetReferenceTime(0);
  if (input.DownlinkPasses.empty()) return;
  Vormek::CXSensor sensor = CTaskDigger(swath).GetSensorForTask(record.Satellite, false);
  for (const auto& entry : input.DownlinkPasses) ApplyDeliveryDelays(input, record, result, swath, sensor, entry);
}

void ApplyDeliveryDelays(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                         const Vormek::CXSwath& swath, const Vormek::CXSensor& sensor,
                         const AntennaPassMap::value_type& entry) {
  const auto& [antenna, passes] = entry.second;
  // The delays are in hours and add up: 6 for the antenna, 3 for the satellite and 3 for the
  // sensor give 0.5 day.
  double delayDays = (antenna.DeliveryDelay() + record.Satellite.DeliveryDelay()) / kHoursPerDay;
  if (sensor.m_lpDispatch) delayDays += sensor.DeliveryDelay() / kHoursPerDay;
  for (long i = 1; i <= passes.Count(); ++i)
    SearchDownlinkPass(input, record, result, swath, passes.Item(COleVariant(i)), delayDays);
}

// Keeps the part of the swath sensed at least the downlink delay before the pass ends; false means
// that no part is. With a pass ending at 12:00 and 600 s of delay, a swath from 11:45 to 11:55 is
// cut at 11:50.
bool ClipSwathByDownlinkDelay(LatencySwathRecord& record, const Vormek::CXSwath& swath, const Vormek::CXTask& pass) {
  const double delaySeconds = swath.Attributes().Number(kDownlinkDelayAttribute);
  if (delaySeconds < 0) return true;
  const DATE limit = pass.End() - Days(delaySeconds);
  if (limit <= swath.Start()) return false;  // the pass comes too early for any of the swath
  // Only a limit before the end cuts: at the end it would leave a piece of no length.
  if (limit < swath.End()) CutSwath(record, swath, limit);
  return true;
}

void SearchDownlinkPass(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                        const Vormek::CXSwath& swath, const Vormek::CXTask& pass, double delayDays) {
  if (!ClipSwathByDownlinkDelay(record, swath, pass)) return;
  // Read after the clip, which may have moved the swath's end.
  const DATE ss = swath.Start(), se = swath.End(), ps = pass.Start(), pe = pass.End();
  DATE t = 0;
  if (ps >= se) {
    t = ps;
  } else if (ss < ps) {
    t = ps;
    // Cut only when the pass wins. The result does not change between this test and the one below,
    // so both give the same answer. The part from ps on is searched later by itself.
    if (IsEarlierDownlink(input, t, result, delayDays)) CutSwath(record, swath, ps);
  } else if (pe >= se) {
    t = ss;
  } else if (pe <= ss) {
    return;
  } else {
    t = ps;
    if (IsEarlierDownlink(input, t, result, delayDays)) CutSwath(record, swath, pe);
  }
  if (t > 0 && IsEarlierDownlink(input, t, result, delayDays)) {
    result.SetTime(t);
    // The reference time is the delivery: for t 10.2, a pass end of 10.21 and delays of 0.25 it is
    // 10.46, which makes the latency 0.26 day or 22464 s.
    result.SetReferenceTime(pe + delayDays);
    result.SetSeconds(Seconds(pe + delayDays - t));
  }
}

// A stored zero loses to any candidate. With the delivery flag the delays count: against a stored
// 10.5, a t of 10.2 with 0.25 day gives 10.45 and wins, while 10.3 gives 10.55 and loses. Without
// the flag only the times t are compared.
bool IsEarlierDownlink(const LatencyInput& input, DATE t, const Vormek::CXLatencyResult& result, double delayDays) {
  if (!(input.Components & LATENCY_DELIVERY)) {
    const DATE current = result.Time();
    return current == 0 || current > t;
  }
  // Compared with t + d, as the candidate's delivery is stored as its pass end + d.
  const DATE reference = result.ReferenceTime();
  return reference == 0 || reference > t + delayDays;
}

void ComputeTaskingOpportunity(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                               const Vormek::CXSwath& swath) {
  result.SetTime(0);
  for (const auto& entry : input.UplinkPasses) {
    const Vormek::CXTasks& passes = entry.second.second;
    for (long i = 1; i <= passes.Count(); ++i) SearchTaskingPass(record, result, swath, passes.Item(COleVariant(i)));
  }
}

void SearchTaskingPass(LatencySwathRecord& record, const Vormek::CXLatencyResult& result, const Vormek::CXSwath& swath,
                       const Vormek::CXTask& pass) {
  const DATE ss = swath.Start(), se = swath.End(), ps = pass.Start(), pe = pass.End();
  DATE t = 0;
  if (pe <= ss) {
    t = ps;
  } else if (ps > ss) {
    // A pass that starts after sensing has begun cannot task this part. The piece from ps on can
    // use it and is searched in its turn.
    if (ps < se) CutSwath(record, swath, ps);
  } else if (pe >= se) {
    t = ps;
  } else {
    // The piece after pe has the whole pass before it, so its own search takes the first branch
    // for this pass.
    CutSwath(record, swath, pe);
    t = ps;
  }
  // The latest uplink pass start before sensing wins.
  if (t > 0) {
    const DATE current = result.Time();
    if (current == 0 || t > current) result.SetTime(t);
  }
}
