#pragma once
// The latency colour map's input: for every visible satellite its visible modes' swaths over the
// span, cut to at most the maximum length, and its contact passes with the visible antennas;
// each swath gets the latest uplink (tasking) pass before sensing and the earliest downlink
// pass after it with its delivery time, cut at pass boundaries on the way so that each piece
// gets results of its own.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "celdralib/automation/Vormek.h"

struct LatencySwathRecord {
  Vormek::CXSatellite Satellite;
  Vormek::CXSwaths Swaths;  // a new list of the main map, Flag3 and Flag4 false
  DATE Start = 0;           // earliest start of its swaths; 0 until the first
  DATE End = 0;             // latest end of its swaths; 0 until the first
  Vormek::CXTasks Tasks;    // the satellite's contact passes; empty until computed
};

// Antenna name -> {the antenna, its passes}; ordered by plain character comparison.
using AntennaPassMap = std::map<CString, std::pair<Vormek::CXAntenna, Vormek::CXTasks>>;

struct LatencyInput {
  std::vector<std::unique_ptr<LatencySwathRecord>> Records;
  AntennaPassMap DownlinkPasses;
  AntennaPassMap UplinkPasses;
  int Components = 0;  // LatencyComponent flags
};

// The swath attribute holding the sensor's downlink delay (s), -1 for none.
inline constexpr const wchar_t* kDownlinkDelayAttribute = L"DOWNLINK_DELAY";

Vormek::CXSwaths CollectLatencySwaths(LatencyInput& input, Vormek::CXSwaths& out, const Vormek::CKelmor& map,
                                      DATE start, DATE end, int components, double maximumKm);

// The walkers; each releases the collection it was given.
void CollectSatelliteSwaths(LatencyInput& input, const Vormek::CKelmor& map, Vormek::CXSatellites satellites,
                            DATE start, DATE end);
void CollectConstellationLatencySwaths(LatencyInput& input, const Vormek::CKelmor& map,
                                       Vormek::CXConstellations constellations, DATE start, DATE end);
void CollectGroupLatencySwaths(LatencyInput& input, const Vormek::CKelmor& map, Vormek::CXGroups groups, DATE start,
                               DATE end);

void CollectPlatformSensorSwaths(LatencySwathRecord& record, DATE start, DATE end);
void CollectSensorModeSwaths(LatencySwathRecord& record, const Vormek::CXSensor& sensor);
void GenerateModeSwaths(LatencySwathRecord& record, const Vormek::CXSwathSettings& settings,
                        const Vormek::CXSensorMode& mode, double downlinkDelaySeconds);

void SplitLongSwaths(LatencyInput& input, double maximumKm);
void PrepareLatencyStations(LatencyInput& input, const Vormek::CKelmor& map);
void LinkSwathsToPasses(LatencyInput& input, const Vormek::CKelmor& map, LatencySwathRecord& record);
void AddPassToMap(const Vormek::CKelmor& map, AntennaPassMap& passes, const Vormek::CXAntenna& antenna,
                  const Vormek::CXTask& task);

void ComputeDownlinkOpportunity(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                                const Vormek::CXSwath& swath);
void ApplyDeliveryDelays(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                         const Vormek::CXSwath& swath, const Vormek::CXSensor& sensor,
                         const AntennaPassMap::value_type& entry);
void SearchDownlinkPass(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                        const Vormek::CXSwath& swath, const Vormek::CXTask& pass, double delayDays);
bool IsEarlierDownlink(const LatencyInput& input, DATE t, const Vormek::CXLatencyResult& result, double delayDays);
bool ClipSwathByDownlinkDelay(LatencySwathRecord& record, const Vormek::CXSwath& swath, const Vormek::CXTask& pass);

void ComputeTaskingOpportunity(LatencyInput& input, LatencySwathRecord& record, const Vormek::CXLatencyResult& result,
                               const Vormek::CXSwath& swath);
void SearchTaskingPass(LatencySwathRecord& record, const Vormek::CXLatencyResult& result, const Vormek::CXSwath& swath,
                       const Vormek::CXTask& pass);
