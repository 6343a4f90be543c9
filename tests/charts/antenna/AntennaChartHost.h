#pragma once
// What the antenna charts' tests share: the orbit charts' host with KIR-1 and the contacts of a
// satellite with it, asked of the host's access engine as the charts ask.
#include "../orbit/OrbitChartHost.h"

namespace antennatest {

struct AntennaHost : orbittest::OrbitChartHost {
  using OrbitChartHost::OrbitChartHost;
  Vormek::CXAntenna Antenna(const wchar_t* name = L"KIR-1") const { return Map().Antennas().Item(COleVariant(name)); }
  model::Antenna& ModelAntenna(const wchar_t* name = L"KIR-1") const { return *scenario->antennas->Find(name); }
  Vormek::CXTasks Contacts(const wchar_t* satellite, DATE start, DATE end) const {
    Vormek::CXAccessAnalysis access = Map().Access().NewAnalysis();
    access.SetAntennas(Map().Factory().NewAntennaList());
    access.Antennas().Add(Antenna());
    Vormek::CXSatelliteSelection selection = Map().Satellites().NewSelection();
    selection.List().Add(Satellite(satellite).Orbit());
    return access.ComputeContacts(selection, start, end);
  }
};

}  // namespace antennatest
