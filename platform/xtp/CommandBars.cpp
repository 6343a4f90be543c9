/*
 * Keeps a site's toolbars in two structures that must agree: a flat list that owns one reference
 * to each bar, and per-position rows that only point at bars in that list. Adding puts a bar in
 * the list and then docks it; docking, moving and removing first take the bar out of its current
 * row, so it sits in one row at most. A process-wide list of live objects lets a window be mapped
 * back to its command bars.
 */
#include "xtp/CommandBars.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

namespace {
// Relies on top to right being 0 to 3, the same numbers that index m_rows; floating (4) and later
// values have no rows.
bool IsDockPosition(XTPBarPosition p) { return p >= xtpBarTop && p <= xtpBarRight; }
}  // namespace

namespace {
// Never destroyed: command bars owned by other libraries' statics may outlive this one's.
std::vector<CXTPCommandBars*>& LiveCommandBars() {
  static auto* live = new std::vector<CXTPCommandBars*>;
  return *live;
}
}  // namespace

void CXTPCommandBars::SetSite(CWnd* pSite) {
  auto& live = LiveCommandBars();
  // Registered once, on the first non-null site. Clearing the site keeps the entry, which is
  // harmless because FromSite rejects a null window before it searches.
  if (pSite && std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
  m_pSite = pSite;
}

CXTPCommandBars* CXTPCommandBars::FromSite(const CWnd* pSite) {
  if (!pSite) return nullptr;
  for (CXTPCommandBars* bars : LiveCommandBars())
    if (bars->m_pSite == pSite) return bars;
  return nullptr;
}

CXTPCommandBars::~CXTPCommandBars() {
  auto& live = LiveCommandBars();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  std::vector<CXTPToolBar*> bars;
  // The list and rows are emptied before the releases, so nothing here still points at a bar that
  // gets deleted. A bar someone else holds lives on with no command bars.
  bars.swap(m_toolbars);
  for (auto& rows : m_rows) rows.clear();
  for (CXTPToolBar* b : bars) {
    b->SetCommandBars(nullptr);
    b->InternalRelease();
  }
  delete m_pImageManager;
}

std::vector<CXTPCommandBars::Row>* CXTPCommandBars::Rows(XTPBarPosition p) {
  return IsDockPosition(p) ? &m_rows[p] : nullptr;
}
const std::vector<CXTPCommandBars::Row>* CXTPCommandBars::Rows(XTPBarPosition p) const {
  return IsDockPosition(p) ? &m_rows[p] : nullptr;
}

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolbarClass) {
  if (!IsDockPosition(barPosition) && barPosition != xtpBarFloating) return nullptr;
  CRuntimeClass* cls = pToolbarClass ? pToolbarClass : RUNTIME_CLASS(CXTPToolBar);
  if (!cls->IsDerivedFrom(RUNTIME_CLASS(CXTPToolBar))) return nullptr;
  CObject* made = cls->CreateObject();
  if (!made) return nullptr;
  auto* bar = static_cast<CXTPToolBar*>(made);
  bar->SetTitle(lpszName);
  bar->SetCommandBars(this);
  // The reference from construction passes to the list, so the returned pointer is borrowed. This
  // must come before docking, which refuses a bar that is not in the list.
  m_toolbars.push_back(bar);
  DockCommandBar(bar, barPosition);
  return bar;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nID) const {
  for (CXTPToolBar* b : m_toolbars)
    if (b->GetBarID() == nID) return b;
  return nullptr;
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_toolbars[static_cast<size_t>(nIndex)];
}

void CXTPCommandBars::Remove(CXTPToolBar* pToolBar) {
  auto it = std::find(m_toolbars.begin(), m_toolbars.end(), pToolBar);
  if (it == m_toolbars.end()) return;
  Undock(pToolBar);
  m_toolbars.erase(it);
  pToolBar->SetCommandBars(nullptr);
  // Last, because this may delete the bar.
  pToolBar->InternalRelease();
}

void CXTPCommandBars::Undock(CXTPToolBar* bar) {
  for (auto& rows : m_rows) {
    for (auto r = rows.begin(); r != rows.end(); ++r) {
      auto it = std::find(r->begin(), r->end(), bar);
      if (it == r->end()) continue;
      r->erase(it);
      // Later rows move down by one, so row numbers held across this call go stale. The erase also
      // invalidates the iterators, hence the immediate return.
      if (r->empty()) rows.erase(r);
      return;
    }
  }
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, XTPBarPosition barPosition) {
  if (!pBar || std::find(m_toolbars.begin(), m_toolbars.end(), pBar) == m_toolbars.end()) return FALSE;
  if (!IsDockPosition(barPosition) && barPosition != xtpBarFloating) return FALSE;
  // Docking again at the same position still moves the bar: with rows {A} and {B}, docking A there
  // gives {B} and {A}.
  Undock(pBar);
  pBar->m_barPosition = barPosition;
  if (auto* rows = Rows(barPosition)) rows->push_back({pBar});
  return TRUE;
}

BOOL CXTPCommandBars::DockRightOf(CXTPToolBar* pBar, CXTPToolBar* pBarOnLeft) {
  if (!pBar || !pBarOnLeft || pBar == pBarOnLeft) return FALSE;
  if (std::find(m_toolbars.begin(), m_toolbars.end(), pBar) == m_toolbars.end()) return FALSE;
  // Checked before anything moves, so a failure leaves the layout as it was. Only the left bar
  // must be docked; pBar may be floating.
  if (GetDockPlace(pBarOnLeft).row < 0) return FALSE;
  Undock(pBar);
  // Looked up again: undocking may have removed a row before the left bar's.
  XTP_DOCK_PLACE left = GetDockPlace(pBarOnLeft);
  Row& row = (*Rows(left.position))[static_cast<size_t>(left.row)];
  // With rows {A} and {B, C}, putting A right of B first drops A's row, so B is now at row 0,
  // index 0, and A goes in at index 1: {B, A, C}.
  row.insert(row.begin() + left.index + 1, pBar);
  pBar->m_barPosition = left.position;
  return TRUE;
}

XTP_DOCK_PLACE CXTPCommandBars::GetDockPlace(const CXTPCommandBar* pBar) const {
  for (int p = xtpBarTop; p <= xtpBarRight; ++p) {
    const auto& rows = m_rows[p];
    for (size_t r = 0; r < rows.size(); ++r) {
      auto it = std::find(rows[r].begin(), rows[r].end(), pBar);
      if (it != rows[r].end())
        return {static_cast<XTPBarPosition>(p), static_cast<int>(r), static_cast<int>(it - rows[r].begin())};
    }
  }
  return {};
}

std::vector<CXTPToolBar*> CXTPCommandBars::GetDockRow(XTPBarPosition barPosition, int row) const {
  const auto* rows = Rows(barPosition);
  if (!rows || row < 0 || row >= static_cast<int>(rows->size())) return {};
  return (*rows)[static_cast<size_t>(row)];
}

int CXTPCommandBars::GetDockRowCount(XTPBarPosition barPosition) const {
  const auto* rows = Rows(barPosition);
  return rows ? static_cast<int>(rows->size()) : 0;
}

CXTPImageManager* CXTPCommandBars::GetImageManager() const {
  return m_pImageManager ? m_pImageManager : XTPImageManager();
}

void CXTPCommandBars::SetImageManager(CXTPImageManager* pImageManager) {
  // Setting the current manager again must not delete it, as the member would then dangle.
  if (pImageManager == m_pImageManager) return;
  delete m_pImageManager;
  m_pImageManager = pImageManager;
}
