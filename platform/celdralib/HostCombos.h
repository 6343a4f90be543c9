#pragma once
// The host's combos of scenario objects: satellites, a satellite's orbits, antennas. Each keeps
// the wrappers it lists (item data points into them, so a sorted list stays right) and restores a
// remembered name by exact text; a name it does not list selects the first entry. Empty wrappers
// list nothing, and an object reached twice is listed once.
#include <vector>

#include "celdralib/TComboBox.h"
#include "celdralib/automation/Vormek.h"

class CComboBoxSatellites : public TComboBox {
public:
  // Init's filter bits.
  enum : UINT {
    kVisibleOnly = 1,                // leave hidden satellites out
    kVisibleConstellationsOnly = 2,  // leave out the satellites of hidden constellations
    kWithSolarPanels = 4,            // only satellites with solar panels (the power charts)
  };
  using TComboBox::Init;
  // Lists `satellites`, then each constellation's satellites, in collection order.
  void Init(const Vormek::CXConstellations& constellations, const Vormek::CXSatellites& satellites, LPCTSTR select,
            UINT filter);
  // The selected satellite; empty without a selection.
  Vormek::CXSatellite GetSelectedSatellite() const;
  // The selected satellite's name; "" without a selection.
  CString GetSelected() const { return GetSelectedText(); }

private:
  void AddSatellite(const Vormek::CXSatellite& satellite, UINT filter);
  std::vector<Vormek::CXSatellite> m_satellites;
};

class CComboBoxOrbits : public TComboBox {
public:
  static constexpr const wchar_t* kHistorical = L"Historical";
  using TComboBox::Init;
  // Lists the satellite's orbits (its current orbit first) and, with bHistorical, the entry
  // "Historical" after them. `select` "Historical" picks that entry; any other text the orbit of
  // that name; else the first entry.
  void Init(const Vormek::CXSatellite& satellite, LPCTSTR select, BOOL bHistorical);
  BOOL IsHistorical() const;
  // The listed orbit selected; empty for "Historical" or without a selection.
  Vormek::CXOrbit GetSelectedOrbit() const;
  // The chosen orbit, or for "Historical" the satellite's history over [start, end] (empty when
  // it has none there).
  Vormek::CXOrbit GetSelectedOrbit(const Vormek::CXSatellite& satellite, DATE start, DATE end) const;
  // The listed satellite's designator; "" when it has none or nothing is listed.
  CString GetInternationalDesignator() const;
  CString GetSelected() const { return GetSelectedText(); }

private:
  static constexpr DWORD_PTR kHistoricalData = static_cast<DWORD_PTR>(-1);
  Vormek::CXSatellite m_satellite;
  std::vector<Vormek::CXOrbit> m_orbits;
};

class CComboBoxAntennas : public TComboBox {
public:
  using TComboBox::Init;
  // Lists `antennas`, then each site's antennas; with bVisibleOnly hidden antennas and the
  // antennas of hidden sites are left out.
  void Init(const Vormek::CXSites& sites, const Vormek::CXAntennas& antennas, LPCTSTR select, BOOL bVisibleOnly);
  Vormek::CXAntenna GetSelectedAntenna() const;
  CString GetSelected() const { return GetSelectedText(); }

private:
  void AddAntennas(const Vormek::CXAntennas& antennas, BOOL bVisibleOnly);
  std::vector<Vormek::CXAntenna> m_antennas;
};

namespace celdra {
// Selects the item whose text is `name`, a case-exact match before a case-ignored one; the first
// item when none matches. Returns the index selected (CB_ERR for an empty list).
int SelectNameOrFirst(CComboBox& combo, const CString& name);
}  // namespace celdra
