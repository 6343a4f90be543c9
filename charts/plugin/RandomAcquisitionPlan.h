#pragma once
// Command 10674's plan: random acquisitions of every visible satellite's visible sensors over
// the main map's clock span. CPluginDLL::RunRandomAcquisitionPlan runs it; the steps are here
// so that tests can drive each on a fixture.
#include <cstdint>

#include "celdralib/automation/Vormek.h"
#include "mfc/Variant.h"
#include "win/System.h"

// One run's parameters and count. The plan stops as soon as 0 <= Limit <= Created.
struct RandomAcquisitionParams {
  std::int32_t Limit = -1;  // -1: no limit
  std::int32_t Created = 0;
  double MinDurationSeconds = 5.0;
  double MaxDurationSeconds = 30.0;

  bool StopRuleHolds() const { return 0 <= Limit && Limit <= Created; }
};

// The last acquisition's number, kept for the whole library: 0 when it loads, never reset, so
// names go on across runs.
extern std::int32_t AcquisitionNameCounter;

// A fresh draw r of rand() as r x (max - min) / 32767 + min seconds.
double RandomDurationSeconds(const RandomAcquisitionParams& params);

// The number of items whose Visible is true; 0 for none.
template <class List>
long CountEnabledItems(const List& list) {
  if (!list.m_lpDispatch) return 0;
  long count = 0;
  for (long i = 1; i <= list.Count(); ++i) {
    auto item = list.Item(COleVariant(i));
    if (item.m_lpDispatch && item.Visible()) ++count;
  }
  return count;
}

// A random visible item: index rand() % Count + 1 drawn until the item there is visible. None
// when no item is visible (the draws would never end).
template <class List>
auto PickRandomEnabledItem(const List& list) -> decltype(list.Item(COleVariant(1L))) {
  if (CountEnabledItems(list) == 0) return {};
  for (;;) {
    auto item = list.Item(COleVariant(static_cast<long>(rand() % list.Count() + 1)));
    if (item.m_lpDispatch && item.Visible()) return item;
  }
}

// The whole run on the map control: seeds the generator from the platform's clock, then walks
// the map's satellites, constellations and groups.
void RunRandomAcquisitionPlanOn(Vormek::CKelmor& map);

void GenerateRandomAcquisitionsForSatellites(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                             const Vormek::CXSatellites& satellites);
void GenerateRandomAcquisitionsInCollection(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                            const Vormek::CXConstellations& constellations);
void GenerateRandomAcquisitionsInGroups(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                        const Vormek::CXGroups& groups);
void GenerateRandomAcquisitionsForSatellite(RandomAcquisitionParams& params, const Vormek::CKelmor& map,
                                            const Vormek::CXSatellite& satellite, const Vormek::CXSensors& sensors);

// One acquisition of the mode from t; t becomes its end.
void CreateRandomAcquisition(RandomAcquisitionParams& params, const Vormek::CXSatellite& satellite,
                             const Vormek::CXInstrument& instrument, const Vormek::CXSensorMode& mode, DATE& t);

// A steering mode of the sensor at a random position of its field of regard, made or reused by
// name; none without a field of regard, a beam, an unflagged model mode or a steering position.
Vormek::CXSensorMode CreateRandomSteeringMode(const Vormek::CXSatellite& satellite, const Vormek::CXSensor& sensor);
