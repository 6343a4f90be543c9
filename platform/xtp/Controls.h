#pragma once
// Command-bar controls. A control is reference counted: whoever creates one holds one
// reference, a control collection that takes it holds it from then on, InternalRelease drops a
// reference and deletes the control with the last. Controls are created by runtime class, so a
// bar can recreate a custom control (a combo, a colour button) from its class alone.
#include <vector>

#include "mfc/Geometry.h"
#include "mfc/String.h"
#include "xtp/CommandBarsDefs.h"

class CXTPControls;
class CXTPCommandBar;
class CXTPCommandBars;

class CXTPControl : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPControl)
public:
  CXTPControl();
  ~CXTPControl() override;
  CXTPControl(const CXTPControl&) = delete;
  CXTPControl& operator=(const CXTPControl&) = delete;

  void InternalAddRef() { ++m_nRefs; }
  // Deletes the control when the last reference goes; returns the references left.
  long InternalRelease();
  // Controls alive in the process: a test compares it before and after to see a leak.
  static long GetLiveCount();

  int GetID() const { return m_nId; }
  void SetID(int nId) { m_nId = nId; }
  XTPControlType GetType() const { return m_controlType; }
  XTPButtonStyle GetStyle() const { return m_buttonStyle; }
  void SetStyle(XTPButtonStyle style) { m_buttonStyle = style; }
  const CString& GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption) { m_strCaption = caption ? caption : L""; }
  const CString& GetParameter() const { return m_strParameter; }
  void SetParameter(LPCTSTR parameter) { m_strParameter = parameter ? parameter : L""; }
  DWORD GetFlags() const { return m_dwFlags; }
  void SetFlags(DWORD flags) { m_dwFlags = flags; }
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int width) { m_nWidth = width; }
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL enabled) { m_bEnabled = enabled; }
  BOOL GetChecked() const { return m_bChecked; }
  void SetChecked(BOOL checked) { m_bChecked = checked; }
  BOOL GetBeginGroup() const { return m_bBeginGroup; }
  void SetBeginGroup(BOOL begin) { m_bBeginGroup = begin; }
  BOOL IsTemporary() const { return m_bTemporary; }
  void SetTemporary(BOOL temporary) { m_bTemporary = temporary; }
  DWORD GetHideFlags() const { return m_dwHideFlags; }
  void SetHideFlags(DWORD flags) { m_dwHideFlags = flags; }
  // Sets or clears one hide flag; true when the flags changed.
  BOOL SetHideFlag(DWORD flag, BOOL hide);
  BOOL IsVisible() const { return m_dwHideFlags == xtpNoHide; }

  // The bar and collection holding the control (null while it is in none), and its index there.
  CXTPCommandBar* GetParent() const { return m_pParent; }
  CXTPControls* GetControls() const { return m_pControls; }
  int GetIndex() const;

  // A new control of the same class with this one's settings (one reference, held by the caller).
  virtual CXTPControl* Clone(BOOL bRecursive);
  // Takes `source`'s settings (not its id in a bar, nor its parent).
  virtual void Copy(CXTPControl* source, BOOL bRecursive);
  // Called before the parent bar lays itself out.
  virtual void OnCalcDynamicSize(DWORD dwMode) {}
  // Whether a dragged control may be dropped here while customising.
  virtual BOOL IsCustomizeDragOverAvail(CXTPCommandBar* pCommandBar, CPoint point, DROPEFFECT& dropEffect);

protected:
  XTPControlType m_controlType = xtpControlButton;

private:
  friend class CXTPControls;
  long m_nRefs = 1;
  int m_nId = 0;
  XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
  CString m_strCaption;
  CString m_strParameter;
  DWORD m_dwFlags = 0;
  DWORD m_dwHideFlags = xtpNoHide;
  int m_nWidth = 0;
  BOOL m_bEnabled = TRUE;
  BOOL m_bChecked = FALSE;
  BOOL m_bBeginGroup = FALSE;
  BOOL m_bTemporary = FALSE;
  CXTPCommandBar* m_pParent = nullptr;
  CXTPControls* m_pControls = nullptr;
};

class CXTPControlButton : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlButton)
public:
  CXTPControlButton() { m_controlType = xtpControlButton; }
};

// The runtime class the kit creates for a control kind (buttons for the kinds it has no class of
// its own for).
CRuntimeClass* XTPControlClassOf(XTPControlType type);

// The ordered controls of one bar. The collection holds one reference to each control.
class CXTPControls : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPControls)
public:
  explicit CXTPControls(CXTPCommandBar* parent = nullptr) : m_pParent(parent) {}
  ~CXTPControls() override;
  CXTPControls(const CXTPControls&) = delete;
  CXTPControls& operator=(const CXTPControls&) = delete;

  int GetCount() const { return static_cast<int>(m_controls.size()); }
  // Null for an index out of range.
  CXTPControl* GetAt(int nIndex) const;
  // The first control with that id (nested popups are not searched); null when none.
  CXTPControl* FindControl(int nId) const;

  // A new control of the kind's class, inserted before nBefore (-1 or past the end: appended).
  CXTPControl* Add(XTPControlType type, int nId, LPCTSTR strParameter = L"", int nBefore = -1, BOOL bTemporary = FALSE);
  // Takes over the caller's reference to pControl. A control already in a collection is refused
  // (null), and the caller's reference is then left with the caller.
  CXTPControl* Add(CXTPControl* pControl, int nId, LPCTSTR strParameter = L"", int nBefore = -1,
                   BOOL bTemporary = FALSE);
  // A new control of a class derived from CXTPControl; null for any other class.
  CXTPControl* Add(CRuntimeClass* pClass, int nId, LPCTSTR strParameter = L"", int nBefore = -1,
                   BOOL bTemporary = FALSE);
  // Drops the collection's reference (deleting the control unless someone else holds one).
  void Remove(CXTPControl* pControl);
  void Remove(int nIndex);
  void RemoveAll();

  CXTPCommandBar* GetParent() const { return m_pParent; }

private:
  CXTPCommandBar* m_pParent;
  std::vector<CXTPControl*> m_controls;
};
