#pragma once
// Command bars: toolbars (docked in the site's rows) and popup bars (drop-downs). A bar owns its
// controls; bars are reference counted like controls: CXTPCommandBars holds one reference to
// each toolbar it added, a popup control one to its drop-down.
#include <memory>

#include "xtp/Controls.h"

class CXTPCommandBars;

class CXTPCommandBar : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPCommandBar)
public:
  CXTPCommandBar();
  ~CXTPCommandBar() override;
  CXTPCommandBar(const CXTPCommandBar&) = delete;
  CXTPCommandBar& operator=(const CXTPCommandBar&) = delete;

  void InternalAddRef() { ++m_nRefs; }
  long InternalRelease();
  // Command bars (toolbars and popup bars) alive in the process, for leak checks.
  static long GetLiveCount();

  XTPBarType GetType() const { return m_barType; }
  XTPBarPosition GetPosition() const { return m_barPosition; }
  const CString& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR title) { m_strTitle = title ? title : L""; }
  UINT GetBarID() const { return m_nBarID; }
  void SetBarID(UINT nId) { m_nBarID = nId; }
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL visible) { m_bVisible = visible; }

  CXTPControls* GetControls() const { return m_pControls.get(); }
  int GetControlCount() const { return m_pControls->GetCount(); }
  CXTPControl* GetControl(int nIndex) const { return m_pControls->GetAt(nIndex); }

  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
  void SetCommandBars(CXTPCommandBars* bars) { m_pCommandBars = bars; }
  // The customise mode is the command bars' (false for a bar that belongs to none).
  BOOL IsCustomizeMode() const;

  // Replaces the bar's controls by the buttons of toolbar resource nIDResource, searched along the
  // module chain from the caller's module, and takes its id as the bar id. Each control is made
  // through the site's create-control hook (WM_XTP_CREATECONTROL). False, with the bar unchanged,
  // when no module has the resource. bLoadIcons is accepted for the kit's signature; icons come
  // from the image manager by command id.
  BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
  BOOL LoadToolBar(HINSTANCE first, UINT nIDResource, BOOL bLoadIcons);
  // Replaces the bar's controls by the items of a menu (popups become popup controls).
  BOOL LoadMenu(CMenu* pMenu, BOOL bRemoveControls = TRUE);

  // The button size of the toolbar resource last loaded (pixels at 96 dots per inch).
  SIZE GetButtonSize() const { return m_szButton; }

  // Runs each control's OnCalcDynamicSize, as the kit does before it lays the bar out.
  void CalcDynamicSize(DWORD dwMode = 0);

protected:
  XTPBarType m_barType = xtpBarTypeNormal;
  XTPBarPosition m_barPosition = xtpBarTop;
  friend class CXTPCommandBars;

private:
  long m_nRefs = 1;
  CString m_strTitle;
  UINT m_nBarID = 0;
  BOOL m_bVisible = TRUE;
  SIZE m_szButton{16, 16};
  std::unique_ptr<CXTPControls> m_pControls;
  CXTPCommandBars* m_pCommandBars = nullptr;
};

class CXTPToolBar : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPToolBar)
public:
  CXTPToolBar() { m_barType = xtpBarTypeNormal; }
  // The bar's own area when docked in a row: as wide as its site's client area, as high as a
  // button (at the screen's scale) and its border; empty while hidden or without a site.
  void GetClientRect(LPRECT rect) const;
  int GetRowHeight() const;
};

class CXTPPopupBar : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPPopupBar)
public:
  CXTPPopupBar() {
    m_barType = xtpBarTypePopup;
    m_barPosition = xtpBarPopup;
  }
  // A new popup bar of these command bars (one reference, held by the caller).
  static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);
};

// A control whose drop-down is a popup bar; it holds one reference to that bar.
class CXTPControlPopup : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlPopup)
public:
  CXTPControlPopup() { m_controlType = xtpControlPopup; }
  ~CXTPControlPopup() override;
  static CXTPControlPopup* CreateControlPopup(XTPControlType type);

  CXTPCommandBar* GetCommandBar() const { return m_pCommandBar; }
  // Adds a reference to the bar and drops the one to the previous bar.
  void SetCommandBar(CXTPCommandBar* pBar);
  // The bar of menu pMenu, built as a new popup bar.
  void SetCommandBar(CMenu* pMenu);
  void Copy(CXTPControl* source, BOOL bRecursive) override;

private:
  CXTPCommandBar* m_pCommandBar = nullptr;
};

// The kit's combo-box control: an edit field and a drop-down popup bar.
class CXTPControlComboBox : public CXTPControlPopup {
  DECLARE_DYNCREATE(CXTPControlComboBox)
public:
  CXTPControlComboBox() { m_controlType = xtpControlComboBox; }
  // The text the edit field shows; the kit's own is the stored edit text.
  virtual CString GetDisplayText() { return m_strEditText; }
  void SetEditText(LPCTSTR text) { m_strEditText = text ? text : L""; }
  const CString& GetEditText() const { return m_strEditText; }
  void Copy(CXTPControl* source, BOOL bRecursive) override;

private:
  CString m_strEditText;
};
