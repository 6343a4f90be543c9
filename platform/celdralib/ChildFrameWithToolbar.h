#pragma once
// The host's frame with a toolbar of its own: a kit frame whose command bars hold one toolbar
// (id and name set by the derived frame) above the view. The host's toolbar object answers the
// kit's create-control records and the screen-metrics refresh for that toolbar.
#include "celdralib/DPIManager.h"
#include "mfc/App.h"
#include "xtp/FrameWndBase.h"

class CChildFrameWithToolbarImpl {
public:
  explicit CChildFrameWithToolbarImpl(CFrameWnd* frame) : m_frame(frame) {}
  CFrameWnd* GetFrame() const { return m_frame; }
  // The host gives no control of a plug-in frame's toolbar a class or style of its own: false,
  // record unchanged.
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl);
  // After a change of screen scale: the toolbar's vector icons again at the new scale in the
  // command bars' image manager; 1 when every button has its icon, else 0.
  LRESULT OnRefreshMetrics(CXTPCommandBars* pCommandBars, UINT nToolbarID);

private:
  CFrameWnd* m_frame;
};

template <class TBase>
class CChildFrameWithToolbar : public CXTPFrameWndBase<TBase> {
public:
  CChildFrameWithToolbar() : m_toolbarImpl(this) {}
  ~CChildFrameWithToolbar() override = default;

  UINT GetToolbarID() const { return m_nToolbarID; }
  const CString& GetToolbarName() const { return m_strToolbarName; }
  CChildFrameWithToolbarImpl& GetToolbarImpl() { return m_toolbarImpl; }
  // The frame's toolbar (the id the bars know it by may be its hi-DPI variant's); null while it
  // has none.
  CXTPToolBar* GetFrameToolBar(UINT nBarID) const {
    CXTPCommandBars* bars = this->GetCommandBars();
    return bars ? bars->GetToolBar(nBarID) : nullptr;
  }

  // The frame's command bars (the frame their site, DPI bitmap and gallery scaling on) with one
  // toolbar at the top, named and loaded from the frame's toolbar resource, the expand button
  // shown only when needed and the host's tooltips. False at the first step that fails.
  BOOL CreateFrameToolbar() {
    if (!this->InitCommandBars(RUNTIME_CLASS(CXTPCommandBars))) return FALSE;
    CXTPCommandBars* bars = this->GetCommandBars();
    bars->SetSite(this);
    bars->GetCommandBarsOptions()->EnableDpiBitmapScaling(TRUE);
    bars->GetCommandBarsOptions()->EnableDpiGalleryItemScaling(TRUE);
    CXTPToolBar* bar = bars->Add(m_strToolbarName, xtpBarTop);
    if (!bar) return FALSE;
    if (!CDPIManager::instance().LoadToolbar(bar, m_nToolbarID, FALSE, TRUE)) return FALSE;
    bars->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    CDPIManager::instance().InitializeTooltipContext(bars);
    return TRUE;
  }
  // The first control with that id on the frame's toolbar (found by its hi-DPI id), or null.
  CXTPControl* FindToolbarControl(UINT nID) const {
    CXTPToolBar* toolbar = GetFrameToolBar(CDPIManager::instance().GetHiDPI(m_nToolbarID));
    if (!toolbar) return nullptr;
    for (int i = 0; i < toolbar->GetControlCount(); ++i)
      if (CXTPControl* c = toolbar->GetControl(i); c && c->GetID() == static_cast<int>(nID)) return c;
    return nullptr;
  }

  // The view's area: the client area under the toolbar rows docked at the top.
  CRect GetPaneRect() override {
    CRect r = TBase::GetPaneRect();
    if (CXTPCommandBars* bars = this->GetCommandBars()) {
      for (int row = 0; row < bars->GetDockRowCount(xtpBarTop); ++row) {
        int height = 0;
        for (CXTPToolBar* bar : bars->GetDockRow(xtpBarTop, row))
          if (bar->IsVisible()) height = std::max(height, bar->GetRowHeight());
        r.top += height;
      }
    }
    if (r.top > r.bottom) r.top = r.bottom;
    return r;
  }

protected:
  UINT m_nToolbarID = 0;
  CString m_strToolbarName;
  CChildFrameWithToolbarImpl m_toolbarImpl;
};

// The host's base of the chart windows' frames.
template <class TBase>
class CChildFrameChartBase : public CChildFrameWithToolbar<TBase> {
public:
  CChildFrameChartBase() = default;
  ~CChildFrameChartBase() override = default;
};
