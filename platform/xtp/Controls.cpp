/*
 * Implements the controls of a bar and the ordered collection that holds them. A control is
 * reference counted and belongs to at most one collection, which it points back to along with the
 * parent bar. Every way of adding ends in the overload that takes a finished control, and that one
 * takes over the caller's reference; removal clears the back pointers and then releases.
 */
#include "xtp/Controls.h"

#include <algorithm>

#include "xtp/CommandBar.h"

IMPLEMENT_DYNCREATE(CXTPControl, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)
IMPLEMENT_DYNAMIC(CXTPControls, CCmdTarget)

namespace {
// Kept in the kit's library, not in a header: a plug-in's controls count here too.
long g_liveControls = 0;
}  // namespace

CXTPControl::CXTPControl() { ++g_liveControls; }
CXTPControl::~CXTPControl() { --g_liveControls; }
long CXTPControl::GetLiveCount() { return g_liveControls; }

long CXTPControl::InternalRelease() {
  long left = --m_nRefs;
  // Deletes the object itself, so controls must come from new and must not be touched after their
  // last release.
  if (left == 0) delete this;
  return left;
}

BOOL CXTPControl::SetHideFlag(DWORD flag, BOOL hide) {
  DWORD before = m_dwHideFlags;
  m_dwHideFlags = hide ? (m_dwHideFlags | flag) : (m_dwHideFlags & ~flag);
  // True only when a bit really changed: adding 0x04 to 0x01 gives 0x05 and true, and adding it
  // again gives false.
  return before != m_dwHideFlags;
}

int CXTPControl::GetIndex() const {
  if (!m_pControls) return -1;
  for (int i = 0; i < m_pControls->GetCount(); ++i)
    if (m_pControls->GetAt(i) == this) return i;
  return -1;
}

CXTPControl* CXTPControl::Clone(BOOL bRecursive) {
  // Created from the runtime class, so a derived control clones to its own type, and the virtual
  // Copy fills in what that type adds. The clone is in no collection and the caller owns its
  // reference.
  CObject* made = GetRuntimeClass()->CreateObject();
  auto* copy = DYNAMIC_DOWNCAST(CXTPControl, made);
  if (!copy) {
    delete made;
    return nullptr;
  }
  copy->Copy(this, bRecursive);
  return copy;
}

// The collection, parent and reference count are left alone, so the copy keeps its own place and
// lifetime.
void CXTPControl::Copy(CXTPControl* source, BOOL) {
  if (!source || source == this) return;
  m_nId = source->m_nId;
  m_controlType = source->m_controlType;
  m_buttonStyle = source->m_buttonStyle;
  m_strCaption = source->m_strCaption;
  m_strParameter = source->m_strParameter;
  m_dwFlags = source->m_dwFlags;
  m_dwHideFlags = source->m_dwHideFlags;
  m_nWidth = source->m_nWidth;
  m_bEnabled = source->m_bEnabled;
  m_bChecked = source->m_bChecked;
  m_bBeginGroup = source->m_bBeginGroup;
  m_bTemporary = source->m_bTemporary;
}

BOOL CXTPControl::IsCustomizeDragOverAvail(CXTPCommandBar*, CPoint, DROPEFFECT&) { return TRUE; }

CRuntimeClass* XTPControlClassOf(XTPControlType type) {
  switch (type) {
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup: return RUNTIME_CLASS(CXTPControlPopup);
    case xtpControlComboBox: return RUNTIME_CLASS(CXTPControlComboBox);
    // Kinds without a class of their own here, such as edit, label and custom, become plain
    // buttons.
    default: return RUNTIME_CLASS(CXTPControlButton);
  }
}

CXTPControls::~CXTPControls() { RemoveAll(); }

CXTPControl* CXTPControls::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_controls[static_cast<size_t>(nIndex)];
}

CXTPControl* CXTPControls::FindControl(int nId) const {
  for (CXTPControl* c : m_controls)
    if (c->GetID() == nId) return c;
  return nullptr;
}

CXTPControl* CXTPControls::Add(XTPControlType type, int nId, LPCTSTR strParameter, int nBefore, BOOL bTemporary) {
  CXTPControl* control = Add(XTPControlClassOf(type), nId, strParameter, nBefore, bTemporary);
  // The popup classes serve several kinds; the control keeps the kind it was asked for.
  if (control) control->m_controlType = type;
  return control;
}

CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nId, LPCTSTR strParameter, int nBefore, BOOL bTemporary) {
  // Refuses a control already in a collection, this one included, so it can't be listed twice. On
  // refusal the caller still owns its reference; on success the collection has it, with no extra
  // reference added.
  if (!pControl || pControl->m_pControls) return nullptr;
  pControl->m_nId = nId;
  pControl->SetParameter(strParameter);
  pControl->m_bTemporary = bTemporary;
  pControl->m_pControls = this;
  pControl->m_pParent = m_pParent;
  // A negative or too large nBefore appends: with three controls, 1 inserts before the second,
  // while -1 and 3 both add at the end.
  auto where = nBefore < 0 || nBefore >= GetCount() ? m_controls.end() : m_controls.begin() + nBefore;
  m_controls.insert(where, pControl);
  return pControl;
}

CXTPControl* CXTPControls::Add(CRuntimeClass* pClass, int nId, LPCTSTR strParameter, int nBefore, BOOL bTemporary) {
  // This check is what makes the static_cast below valid.
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CXTPControl))) return nullptr;
  CObject* made = pClass->CreateObject();
  if (!made) return nullptr;
  return Add(static_cast<CXTPControl*>(made), nId, strParameter, nBefore, bTemporary);
}

void CXTPControls::Remove(CXTPControl* pControl) {
  auto it = std::find(m_controls.begin(), m_controls.end(), pControl);
  if (it == m_controls.end()) return;
  m_controls.erase(it);
  // Cleared before the release because a control held elsewhere survives it, and Add accepts only
  // a control with no collection.
  pControl->m_pControls = nullptr;
  pControl->m_pParent = nullptr;
  pControl->InternalRelease();
}

// A bad index yields null, which Add never stores, so the search finds nothing and the call does
// nothing.
void CXTPControls::Remove(int nIndex) { Remove(GetAt(nIndex)); }

void CXTPControls::RemoveAll() {
  // Released from a copy: a control's destructor may look at the collection.
  std::vector<CXTPControl*> controls;
  controls.swap(m_controls);
  for (CXTPControl* c : controls) {
    c->m_pControls = nullptr;
    c->m_pParent = nullptr;
    c->InternalRelease();
  }
}
