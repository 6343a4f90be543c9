/*
 * Lists the main map's objects as checkable items and keeps each check in step with its object's
 * Visible flag in both directions. Refresh has the derived class's Fill walk the map, and
 * AddObject passes each object to AddEntry, which stores a getter and a setter and puts their
 * place in the item's data. A user's tick arrives in OnChildNotify, which follows that number to
 * the setter and then reads the flags again. m_filling marks changes the tree makes itself, so
 * mirroring a flag does not write it back. The context menu is a modal popup whose result goes to
 * CheckAll.
 */
#include "celdralib/ScenarioTrees.h"

#include <algorithm>

#include "celdralib/MainFrame.h"
#include "mfc/ControlMessages.h"
#include "mfc/UiDriver.h"
#include "mfc/Variant.h"

// ---- CTreeScenario --------------------------------------------------------------------------------

void CTreeScenario::InitTree() {
  if (m_hWnd) ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
}

void CTreeScenario::SetCheckBoxes(BOOL bCheckBoxes) {
  // AddEntry sets a check as it inserts the item, so this style has to be on before Refresh fills
  // the tree.
  if (m_hWnd) ModifyStyle(bCheckBoxes ? 0 : TVS_CHECKBOXES, bCheckBoxes ? TVS_CHECKBOXES : 0);
}

void CTreeScenario::Refresh() {
  if (!m_hWnd) return;
  // Raised before the first change to the items, because the SetCheck calls made during Fill
  // notify just as a user's tick does.
  m_filling = true;
  DeleteAllItems();
  // Item data are places in this list, so items and entries go together; an old number would
  // otherwise reach another object's flag.
  m_entries.clear();
  Vormek::CKelmor map = GetKelmor();
  try {
    if (map.m_lpDispatch) Fill(map);
  } catch (...) {
    // The flag must drop on failure too, or later ticks would be taken for the tree's own and
    // ignored. Items listed before the exception stay usable.
    m_filling = false;
    throw;
  }
  m_filling = false;
}

HTREEITEM CTreeScenario::AddEntry(const CString& text, HTREEITEM parent, std::function<bool()> visible,
                                  std::function<void(bool)> setVisible) {
  HTREEITEM item = InsertItem(text, parent);
  if (!item) return nullptr;
  m_entries.push_back({std::move(visible), std::move(setVisible)});
  // Read after push_back, so the first entry gets 1 and 0 stays free for an item without an entry.
  SetItemData(item, m_entries.size());
  SetCheck(item, m_entries.back().visible() ? TRUE : FALSE);
  // Repeated after each child, because a parent without children has nothing to expand. TVI_ROOT
  // is a marker, not an item.
  if (parent && parent != TVI_ROOT) Expand(parent, TVE_EXPAND);
  return item;
}

BOOL CTreeScenario::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (message != WM_NOTIFY || !header || header->code != TVN_ITEMCHANGEDW) return FALSE;
  auto* change = reinterpret_cast<NMTVITEMCHANGE*>(lParam);
  if (pResult) *pResult = 0;
  // The tree's own checks while it lists the objects only mirror them.
  if (m_filling) return TRUE;
  DWORD_PTR data = GetItemData(change->hItem);
  // Data 3 means m_entries[2]; data 0 or a number beyond the list is ignored.
  if (data >= 1 && data <= m_entries.size()) m_entries[data - 1].setVisible(GetCheck(change->hItem) != FALSE);
  // An object listed twice (a satellite of a constellation too) shows its flag in both places.
  m_filling = true;
  SyncChecks(GetRootItem());
  m_filling = false;
  return TRUE;
}

// Loops over siblings and recurses into children, ending where there are none. It reads the
// objects' flags, not the other checks, so an item shows what its object reports after the change.
// Callers hold m_filling up, or each SetCheck would come back as a tick.
void CTreeScenario::SyncChecks(HTREEITEM first) {
  for (HTREEITEM i = first; i; i = GetNextSiblingItem(i)) {
    DWORD_PTR data = GetItemData(i);
    if (data >= 1 && data <= m_entries.size()) SetCheck(i, m_entries[data - 1].visible() ? TRUE : FALSE);
    SyncChecks(GetChildItem(i));
  }
}

namespace {
void CheckSubtree(CTreeCtrl& tree, HTREEITEM first, BOOL check) {
  for (HTREEITEM i = first; i; i = tree.GetNextSiblingItem(i)) {
    // m_filling is down here, so a changed check passes through OnChildNotify and sets the
    // object's Visible.
    tree.SetCheck(i, check);
    CheckSubtree(tree, tree.GetChildItem(i), check);
  }
}
}  // namespace

void CTreeScenario::CheckAll(BOOL bCheck) {
  if (m_hWnd) CheckSubtree(*this, GetRootItem(), bCheck);
}

void CTreeScenario::OnContextMenu(CWnd*, CPoint point) {
  if (!m_hWnd) return;
  CTreeScenarioMenu menu;
  UINT picked = menu.Track(this, point);
  if (picked == kCheckAll) CheckAll(TRUE);
  else if (picked == kUncheckAll) CheckAll(FALSE);
}

// ---- the three trees ------------------------------------------------------------------------------

void CTreeScenarioSatellites::AddSatellite(const Vormek::CXSatellite& satellite, HTREEITEM parent) {
  HTREEITEM item = AddObject(satellite, parent);
  if (!item) return;
  Vormek::CXSensors sensors = satellite.Sensors();
  // The collections count from 1. The null test comes first in the condition so that Count is not
  // asked of an absent list.
  for (long i = 1; sensors.m_lpDispatch && i <= sensors.Count(); ++i) AddObject(sensors.Item(COleVariant(i)), item);
}

// One satellite may get several items: on its own, under its constellation, under a group, and
// under a constellation inside that group. Each has its own entry, but all of them act on the same
// Visible flag.
void CTreeScenarioSatellites::Fill(const Vormek::CKelmor& map) {
  Vormek::CXSatellites satellites = map.Satellites();
  for (long i = 1; satellites.m_lpDispatch && i <= satellites.Count(); ++i)
    AddSatellite(satellites.Item(COleVariant(i)), TVI_ROOT);
  Vormek::CXConstellations constellations = map.Constellations();
  for (long c = 1; constellations.m_lpDispatch && c <= constellations.Count(); ++c) {
    Vormek::CXConstellation constellation = constellations.Item(COleVariant(c));
    HTREEITEM item = AddObject(constellation);
    if (!item) continue;
    Vormek::CXSatellites members = constellation.Satellites();
    for (long i = 1; members.m_lpDispatch && i <= members.Count(); ++i)
      AddSatellite(members.Item(COleVariant(i)), item);
  }
  // Groups: their satellites, then their constellations with theirs.
  Vormek::CXGroups groups = map.Groups();
  for (long g = 1; groups.m_lpDispatch && g <= groups.Count(); ++g) {
    Vormek::CXGroup group = groups.Item(COleVariant(g));
    HTREEITEM item = AddObject(group);
    // Without an item there is no parent to hang the members on, so the whole branch is skipped.
    if (!item) continue;
    Vormek::CXSatellites members = group.Satellites();
    for (long i = 1; members.m_lpDispatch && i <= members.Count(); ++i)
      AddSatellite(members.Item(COleVariant(i)), item);
    Vormek::CXConstellations held = group.Constellations();
    for (long c = 1; held.m_lpDispatch && c <= held.Count(); ++c) {
      Vormek::CXConstellation constellation = held.Item(COleVariant(c));
      HTREEITEM inner = AddObject(constellation, item);
      if (!inner) continue;
      Vormek::CXSatellites its = constellation.Satellites();
      for (long i = 1; its.m_lpDispatch && i <= its.Count(); ++i) AddSatellite(its.Item(COleVariant(i)), inner);
    }
  }
}

void CTreeScenarioAntennas::Fill(const Vormek::CKelmor& map) {
  // The map's list holds the sites' antennas too: those are listed under their sites only.
  Vormek::CXSites sites = map.Sites();
  // Collected in a first pass, because the top-level antennas are listed before the sites. With
  // antennas A, B and C and C on site S, the tree shows A, B, then S with C below it.
  std::vector<LPDISPATCH> ofSites;
  for (long s = 1; sites.m_lpDispatch && s <= sites.Count(); ++s) {
    Vormek::CXAntennas own = sites.Item(COleVariant(s)).Antennas();
    for (long i = 1; own.m_lpDispatch && i <= own.Count(); ++i)
      ofSites.push_back(own.Item(COleVariant(i)).m_lpDispatch);
  }
  Vormek::CXAntennas antennas = map.Antennas();
  for (long i = 1; antennas.m_lpDispatch && i <= antennas.Count(); ++i) {
    Vormek::CXAntenna antenna = antennas.Item(COleVariant(i));
    // Antennas are compared by dispatch pointer, not by name, so two antennas sharing a name stay
    // distinct.
    if (std::find(ofSites.begin(), ofSites.end(), antenna.m_lpDispatch) == ofSites.end()) AddObject(antenna);
  }
  for (long s = 1; sites.m_lpDispatch && s <= sites.Count(); ++s) {
    Vormek::CXSite site = sites.Item(COleVariant(s));
    HTREEITEM item = AddObject(site);
    if (!item) continue;
    Vormek::CXAntennas own = site.Antennas();
    for (long i = 1; own.m_lpDispatch && i <= own.Count(); ++i) AddObject(own.Item(COleVariant(i)), item);
  }
}

void CTreeScenarioRegions::AddRegions(const Vormek::CXMapRegions& regions, HTREEITEM parent) {
  for (long i = 1; regions.m_lpDispatch && i <= regions.Count(); ++i) {
    Vormek::CXMapRegion region = regions.Item(COleVariant(i));
    HTREEITEM item = AddObject(region, parent);
    if (!item) continue;
    long kind = region.Kind();
    // Only these two kinds are asked for children, and the recursion goes as deep as they nest.
    if (kind == 3 || kind == 7) AddRegions(region.Children(), item);
  }
}

void CTreeScenarioRegions::Fill(const Vormek::CKelmor& map) { AddRegions(map.Regions(), TVI_ROOT); }

// ---- the context menu ----------------------------------------------------------------------------

UINT CTreeScenarioMenu::Track(CWnd* owner, CPoint point) {
  // Cleared on each call, so an earlier pick does not end or answer this run.
  m_ended = FALSE;
  m_result = 0;
  (void)owner;
  // A menu is a window of its own, shown whatever its owner shows.
  if (!CreateEx(0, L"CeldraPopupMenu", L"", WS_POPUP | WS_VISIBLE, point.x, point.y, 140, 48, nullptr, nullptr))
    return 0;
  CButton check, uncheck;
  check.Create(L"Check all", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE, CRect(0, 0, 140, 24), this,
               CTreeScenario::kCheckAll);
  uncheck.Create(L"Uncheck all", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE, CRect(0, 24, 140, 48), this,
                 CTreeScenario::kUncheckAll);
  INT_PTR r = AfxRunModal(this);
  // The loop can return without EndModalLoop having been called; its result is then recorded here.
  if (!m_ended) EndModalLoop(r);
  check.DestroyWindow();
  uncheck.DestroyWindow();
  DestroyWindow();
  // Anything but the two commands becomes 0, so a popup closed with IDCANCEL picks nothing.
  return m_result == CTreeScenario::kCheckAll || m_result == CTreeScenario::kUncheckAll ? static_cast<UINT>(m_result)
                                                                                        : 0;
}

void CTreeScenarioMenu::EndModalLoop(INT_PTR result) {
  // Only records the outcome; Track destroys the windows once the modal loop has returned.
  m_ended = TRUE;
  m_result = result;
}

BOOL CTreeScenarioMenu::OnCommand(WPARAM wParam, LPARAM) {
  UINT id = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  EndModalLoop(id == CTreeScenario::kCheckAll || id == CTreeScenario::kUncheckAll ? static_cast<INT_PTR>(id) : 0);
  return TRUE;
}
