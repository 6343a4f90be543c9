/*
 * Fills combos with automation objects and hands the selected one back. Init clears the list, adds
 * wrappers through AppendItem and restores a remembered name; the getters use KeptAt, which
 * follows the item data to the kept wrapper. The list and its vector therefore have to be emptied
 * and refilled together. The "Historical" entry of the orbits combo stands outside this scheme,
 * with item data of its own and no wrapper behind it.
 */
#include "celdralib/HostCombos.h"

#include "mfc/Variant.h"

namespace celdra {

int SelectNameOrFirst(CComboBox& combo, const CString& name) {
  int n = combo.GetCount();
  if (n <= 0) return CB_ERR;
  int found = -1;
  if (!name.IsEmpty()) {
    for (int i = 0; i < n && found < 0; ++i) {
      CString s;
      combo.GetLBText(i, s);
      if (s == name) found = i;
    }
    // FindStringExact ignores case and would stop at the first such match, so it runs only after
    // the exact pass: for "alpha" in a list of "Alpha" and "alpha", the loop finds the second.
    if (found < 0) found = combo.FindStringExact(-1, name);
  }
  return combo.SetCurSel(found < 0 ? 0 : found);
}

}  // namespace celdra

namespace {

// Item data is the 1-based place in the kept vector, so 0 (a foreign item) maps to none. An
// object met twice (a satellite of the scenario that a constellation shares, a site's antenna
// that the scenario's list holds too) is listed once.
template <class V>
int AppendItem(CComboBox& combo, std::vector<V>& kept, const V& item, const CString& name) {
  // Identity is the dispatch pointer, so two different objects of the same name are both listed.
  for (const V& k : kept)
    if (k.m_lpDispatch == item.m_lpDispatch) return CB_ERR;
  kept.push_back(item);
  int i = combo.AddString(name);
  // An item's index can shift as a sorted list grows, its place in the vector does not: a third
  // object sorted to the top has index 0 and data 3, which KeptAt reads as kept[2].
  if (i >= 0) combo.SetItemData(i, kept.size());
  return i;
}

template <class V>
V KeptAt(const CComboBox& combo, const std::vector<V>& kept) {
  int i = combo.m_hWnd ? combo.GetCurSel() : CB_ERR;
  if (i < 0) return V();
  DWORD_PTR d = combo.GetItemData(i);
  // The upper bound also turns away kHistoricalData, the largest DWORD_PTR.
  return d >= 1 && d <= kept.size() ? kept[d - 1] : V();
}

}  // namespace

// ---- satellites ---------------------------------------------------------------------------------

void CComboBoxSatellites::AddSatellite(const Vormek::CXSatellite& satellite, UINT filter) {
  if (!satellite.m_lpDispatch) return;
  if ((filter & kVisibleOnly) && !satellite.Visible()) return;
  if ((filter & kWithSolarPanels)) {
    Vormek::CXSolarPanels panels = satellite.SolarPanels();
    if (!panels.m_lpDispatch || panels.Count() < 1) return;
  }
  AppendItem(*this, m_satellites, satellite, satellite.Name());
}

void CComboBoxSatellites::Init(const Vormek::CXConstellations& constellations, const Vormek::CXSatellites& satellites,
                               LPCTSTR select, UINT filter) {
  if (!m_hWnd) return;
  ResetContent();
  // Wrappers left here would make AppendItem take the same satellites for duplicates and leave
  // them out of the new list.
  m_satellites.clear();
  if (satellites.m_lpDispatch)
    for (long i = 1; i <= satellites.Count(); ++i) AddSatellite(satellites.Item(COleVariant(i)), filter);
  if (constellations.m_lpDispatch)
    for (long c = 1; c <= constellations.Count(); ++c) {
      Vormek::CXConstellation constellation = constellations.Item(COleVariant(c));
      if (!constellation.m_lpDispatch) continue;
      // This closes only the way through the constellation: a member that `satellites` also
      // supplied is already in the combo and stays.
      if ((filter & kVisibleConstellationsOnly) && !constellation.Visible()) continue;
      Vormek::CXSatellites members = constellation.Satellites();
      if (!members.m_lpDispatch) continue;
      for (long i = 1; i <= members.Count(); ++i) AddSatellite(members.Item(COleVariant(i)), filter);
    }
  celdra::SelectNameOrFirst(*this, select ? CString(select) : CString());
}

Vormek::CXSatellite CComboBoxSatellites::GetSelectedSatellite() const { return KeptAt(*this, m_satellites); }

// ---- orbits -------------------------------------------------------------------------------------

void CComboBoxOrbits::Init(const Vormek::CXSatellite& satellite, LPCTSTR select, BOOL bHistorical) {
  if (!m_hWnd) return;
  ResetContent();
  m_orbits.clear();
  // Kept for GetInternationalDesignator; an empty wrapper replaces the former satellite too, so
  // its designator does not linger.
  m_satellite = satellite;
  if (!satellite.m_lpDispatch) return;
  Vormek::CXOrbits orbits = satellite.Orbits();
  if (orbits.m_lpDispatch)
    for (long i = 1; i <= orbits.Count(); ++i) {
      Vormek::CXOrbit orbit = orbits.Item(COleVariant(i));
      if (orbit.m_lpDispatch) AppendItem(*this, m_orbits, orbit, orbit.Name());
    }
  int historical = -1;
  if (bHistorical) {
    // Added last, so the index returned still holds when it is selected below.
    historical = AddString(kHistorical);
    if (historical >= 0) SetItemData(historical, kHistoricalData);
  }
  CString wanted = select ? CString(select) : CString();
  // The stored "Historical" means the entry, even should an orbit bear that name.
  if (historical >= 0 && wanted == kHistorical) SetCurSel(historical);
  else celdra::SelectNameOrFirst(*this, wanted);
}

BOOL CComboBoxOrbits::IsHistorical() const {
  int i = m_hWnd ? GetCurSel() : CB_ERR;
  // Tested by data, not text, so an orbit named "Historical" is not mistaken for the entry.
  return i >= 0 && GetItemData(i) == kHistoricalData;
}

Vormek::CXOrbit CComboBoxOrbits::GetSelectedOrbit() const {
  if (IsHistorical()) return {};
  return KeptAt(*this, m_orbits);
}

Vormek::CXOrbit CComboBoxOrbits::GetSelectedOrbit(const Vormek::CXSatellite& satellite, DATE start, DATE end) const {
  if (!IsHistorical()) return GetSelectedOrbit();
  if (!satellite.m_lpDispatch) return {};
  // The history comes from the satellite passed in, not from the one Init listed.
  return satellite.HistoricalOrbit(start, end);
}

CString CComboBoxOrbits::GetInternationalDesignator() const {
  return m_satellite.m_lpDispatch ? m_satellite.InternationalDesignator() : CString();
}

// ---- antennas -----------------------------------------------------------------------------------

void CComboBoxAntennas::AddAntennas(const Vormek::CXAntennas& antennas, BOOL bVisibleOnly) {
  if (!antennas.m_lpDispatch) return;
  for (long i = 1; i <= antennas.Count(); ++i) {
    Vormek::CXAntenna antenna = antennas.Item(COleVariant(i));
    if (!antenna.m_lpDispatch || (bVisibleOnly && !antenna.Visible())) continue;
    AppendItem(*this, m_antennas, antenna, antenna.Name());
  }
}

void CComboBoxAntennas::Init(const Vormek::CXSites& sites, const Vormek::CXAntennas& antennas, LPCTSTR select,
                             BOOL bVisibleOnly) {
  if (!m_hWnd) return;
  ResetContent();
  m_antennas.clear();
  // These go in first, so an antenna that a site shares is listed here even when that site is
  // hidden.
  AddAntennas(antennas, bVisibleOnly);
  if (sites.m_lpDispatch)
    for (long s = 1; s <= sites.Count(); ++s) {
      Vormek::CXSite site = sites.Item(COleVariant(s));
      if (!site.m_lpDispatch || (bVisibleOnly && !site.Visible())) continue;
      AddAntennas(site.Antennas(), bVisibleOnly);
    }
  celdra::SelectNameOrFirst(*this, select ? CString(select) : CString());
}

Vormek::CXAntenna CComboBoxAntennas::GetSelectedAntenna() const { return KeptAt(*this, m_antennas); }
