#pragma once
// The kit's frame bases: a site owns its command bars and docks them. Mixed in over a framework
// frame class: CXTPFrameWndBase<CMDIFrameWnd>, CXTPFrameWndBase<CMDIChildWnd>.
#include <memory>

#include "xtp/CommandBars.h"

template <class TBase>
class CXTPCommandBarsSiteBase : public TBase {
public:
  CXTPCommandBarsSiteBase() = default;
  ~CXTPCommandBarsSiteBase() override = default;

  // Creates the site's command bars of pCommandBarsClass (a class derived from CXTPCommandBars;
  // null: CXTPCommandBars) with this window as their site. False when the class does not make
  // command bars or the site already has them.
  BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = nullptr) {
    if (m_pCommandBars) return FALSE;
    CRuntimeClass* cls = pCommandBarsClass ? pCommandBarsClass : RUNTIME_CLASS(CXTPCommandBars);
    if (!cls->IsDerivedFrom(RUNTIME_CLASS(CXTPCommandBars))) return FALSE;
    CObject* made = cls->CreateObject();
    if (!made) return FALSE;
    m_pCommandBars.reset(static_cast<CXTPCommandBars*>(made));
    m_pCommandBars->SetSite(this);
    return TRUE;
  }
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }

  // Docks pBar just right of pBarOnLeft, in its row.
  BOOL DockRightOf(CXTPToolBar* pBar, CXTPToolBar* pBarOnLeft) {
    return m_pCommandBars ? m_pCommandBars->DockRightOf(pBar, pBarOnLeft) : FALSE;
  }

private:
  std::unique_ptr<CXTPCommandBars> m_pCommandBars;
};

template <class TBase>
class CXTPFrameWndBase : public CXTPCommandBarsSiteBase<TBase> {
public:
  CXTPFrameWndBase() = default;
  ~CXTPFrameWndBase() override = default;
};
