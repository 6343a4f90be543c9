#include "plugin/ControlChartColor.h"

#include "mfc/App.h"
#include "plugin/ChartView.h"
#include "resources/Resource.h"
#include "xtp/CommandBars.h"

IMPLEMENT_DYNCREATE(CControlChartColor, CXTPControlButton)

bool GetChartSeriesNamesOfFrame(CFrameWnd* frame, std::vector<CString>& names) {
  names.clear();
  auto* view = frame ? DYNAMIC_DOWNCAST(CChartView, frame->GetActiveView()) : nullptr;
  return view && view->GetSeriesNames(names);
}

bool GetActiveChartSeriesNames(std::vector<CString>& names) {
  names.clear();
  auto* main = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
  return main && GetChartSeriesNamesOfFrame(main->GetActiveFrame(), names);
}

void CControlChartColor::OnCalcDynamicSize(DWORD) {
  CXTPCommandBar* parent = GetParent();
  if (!parent || parent->GetType() != xtpBarTypePopup) return;
  CXTPControls* controls = GetControls();
  int index = GetIndex();
  while (controls->GetCount() > index + 1) controls->Remove(index + 1);
  if (parent->IsCustomizeMode()) {
    SetHideFlags(xtpNoHide);
    return;
  }
  SetHideFlag(xtpHideGeneric, TRUE);
  // The series of the chart in the popup's own frame, which is not always the active child
  // frame (docked views); a popup with no frame asks the active one.
  std::vector<CString> names;
  CXTPCommandBars* bars = parent->GetCommandBars();
  auto* frame = bars ? DYNAMIC_DOWNCAST(CFrameWnd, bars->GetSite()) : nullptr;
  bool found = frame ? GetChartSeriesNamesOfFrame(frame, names) : GetActiveChartSeriesNames(names);
  if (!found) return;
  // One command id per entry, and the view routes a bounded range of them.
  int n = std::min(static_cast<int>(names.size()), ID_CHART_COLOR_LAST - ID_CHART_COLOR_FIRST + 1);
  int rows = n / (n / kRowsPerColumn + 1);
  for (int i = 0; i < n; ++i) {
    CXTPControl* c = controls->Add(xtpControlButton, ID_CHART_COLOR_FIRST + i, L"", index + 1 + i, TRUE);
    if (!c) continue;
    c->SetCaption(names[static_cast<size_t>(i)]);
    c->SetStyle(xtpButtonIconAndCaption);
    if (i % rows == 0) c->SetFlags(xtpFlagWrapRow);
  }
}

BOOL CControlChartColor::IsCustomizeDragOverAvail(CXTPCommandBar* pCommandBar, CPoint, DROPEFFECT& dropEffect) {
  if (pCommandBar && pCommandBar->GetType() == xtpBarTypePopup) return TRUE;
  dropEffect = DROPEFFECT_NONE;
  return FALSE;
}

CXTPControl* CControlChartColor::Clone(BOOL bRecursive) {
  auto* copy = new CControlChartColor;
  copy->Copy(this, bRecursive);
  return copy;
}
