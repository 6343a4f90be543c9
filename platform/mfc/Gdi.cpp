/*
 * Ties the wrapper objects to GDI handles and decides who deletes what. A CDC enters the Live map
 * when it is attached and leaves it when detached, which lets FromHandle lead from a bare handle
 * back to its object; unclaimed handles get a cached temporary wrapper instead. While attached, a
 * CDC remembers the last wrapper selected in each of four slots (pen, brush, font, bitmap), so
 * that a selection can return the earlier object. Detaching forgets those selections, as they
 * belong to the handle.
 */
#include "mfc/Gdi.h"

#include <map>
#include <utility>
#include <memory>

#include "mfc/Wnd.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

BOOL CGdiObject::Attach(HGDIOBJ h) {
  // A null handle leaves the current object in place, so a failed Create call through Attach
  // doesn't lose the old one.
  if (!h) return FALSE;
  DeleteObject();
  m_hObject = h;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  BOOL ok = ::DeleteObject(m_hObject);
  // Cleared even when the deletion fails, so the wrapper never tries the same handle twice.
  m_hObject = nullptr;
  return ok;
}

BOOL CGdiObject::CreateStockObject(int index) {
  HGDIOBJ h = ::GetStockObject(index);
  // Looked up before the old object is deleted, so an unknown index changes nothing.
  if (!h) return FALSE;
  DeleteObject();
  m_hObject = h;  // stock objects refuse deletion, so owning one is harmless
  return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf;
  // The height still holds tenths of a point here; CreatePointFontIndirect converts it.
  lf.lfHeight = nPointSize;
  if (lpszFaceName) {
    std::wcsncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    // wcsncpy writes no terminator when the name fills the buffer, so the last element is set by
    // hand and longer names are cut.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
  }
  return CreatePointFontIndirect(&lf, pDC);
}

// An inch has 72 points, thus 720 tenths. A size of 90 (9 points) at 96 dpi gives 90 * 96 / 720 =
// 12, stored as -12: a negative height means character height, a positive one cell height. The
// conversion works on a copy, so the caller's LOGFONT keeps its value.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* pDC) {
  if (!font) return FALSE;
  LOGFONT lf = *font;
  int dpi = pDC && pDC->m_hDC ? pDC->GetDeviceCaps(LOGPIXELSY) : GetSystemDpi();
  // lfHeight holds tenths of a point here; the font wants the character height in pixels.
  lf.lfHeight = -std::abs(MulDiv(lf.lfHeight, dpi, 720));
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height) {
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, width, height));
}

CSize CBitmap::GetBitmapDimension() const {
  BITMAP bm;
  if (!GetBitmap(&bm)) return CSize();
  return CSize(bm.bmWidth, bm.bmHeight);
}

namespace {
// The pointers are not owned. Being local to the function, the map is built on first use, even by
// a CDC constructed during static initialization.
std::map<HDC, CDC*>& Live() {
  static std::map<HDC, CDC*> live;
  return live;
}
// Wrappers made for handles no CDC owns (a DC the window system created for a message).
std::map<HDC, std::unique_ptr<CDC>>& Temporaries() {
  static std::map<HDC, std::unique_ptr<CDC>> temporaries;
  return temporaries;
}
}  // namespace

// Attached objects win over temporaries. A temporary is shared by all calls for the same handle
// and lives until a later lookup finds that its handle is no longer a DC, so the result shouldn't
// be kept beyond the message at hand.
CDC* CDC::FromHandle(HDC hdc) {
  if (!hdc || !IsDC(hdc)) return nullptr;
  auto it = Live().find(hdc);
  if (it != Live().end()) return it->second;
  std::erase_if(Temporaries(), [](const auto& t) { return !IsDC(t.first); });
  auto& temp = Temporaries()[hdc];
  if (!temp) {
    temp = std::make_unique<CDC>();
    // The fields are set directly instead of through Attach, which keeps the temporary out of
    // Live. m_bOwned stays false, so destroying the wrapper leaves the DC alone.
    temp->m_hDC = hdc;
    temp->m_hAttribDC = hdc;
  }
  return temp.get();
}

CDC* AfxDcFromHandle(HDC hdc) { return CDC::FromHandle(hdc); }

CDC::~CDC() {
  if (m_bOwned) DeleteDC();
  else Detach();
  for (CGdiObject*& d : m_defaults) {
    // The handle is cleared first because the wrapper's destructor would otherwise delete an
    // object it merely borrowed.
    if (d) d->m_hObject = nullptr;  // borrowed handles
    delete d;
    d = nullptr;
  }
}

BOOL CDC::Attach(HDC hdc) {
  if (!hdc) return FALSE;
  // Drops an earlier handle without deleting it and resets m_bOwned, so an attached DC counts as
  // borrowed.
  Detach();
  m_hDC = m_hAttribDC = hdc;
  Live()[hdc] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) {
    auto it = Live().find(h);
    // Another CDC may have attached the same handle since; its entry must stay.
    if (it != Live().end() && it->second == this) Live().erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  m_bOwned = false;
  ForgetSelections();
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  HDC h = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
  if (!h) return FALSE;
  Attach(h);
  // Must follow Attach, which clears the flag through Detach.
  m_bOwned = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detached first, so Live never holds a handle that is already deleted. The handle is deleted
  // even if it was only attached.
  HDC h = Detach();
  return ::DeleteDC(h);
}

void CDC::ForgetSelections() {
  for (int i = 0; i < 4; ++i) {
    m_selected[i] = nullptr;
    m_selectedHandle[i] = nullptr;
  }
}

// Selecting pen A on a new DC returns a wrapper around the default pen; selecting B then returns
// A, and selecting the default wrapper returns B. Each slot holds wrappers of one class, which the
// static_cast relies on. If GDI refuses the selection, the result is null and the records stay
// unchanged.
template <class T>
T* CDC::SelectWrapper(T* object, int slot) {
  if (!object) return nullptr;
  HGDIOBJ previous = ::SelectObject(m_hDC, object->m_hObject);
  if (!previous) return nullptr;
  T* result = nullptr;
  // The handle is compared too, since a selection by raw handle bypasses these records and leaves
  // m_selected out of date.
  if (m_selected[slot] && m_selectedHandle[slot] == previous) {
    result = static_cast<T*>(m_selected[slot]);
  } else {
    if (!m_defaults[slot]) m_defaults[slot] = new T;
    // The one default wrapper of a slot is reused, so a pointer to it returned earlier now stands
    // for this newer handle.
    m_defaults[slot]->m_hObject = previous;
    result = static_cast<T*>(m_defaults[slot]);
  }
  m_selected[slot] = object;
  m_selectedHandle[slot] = object->m_hObject;
  return result;
}

CPen* CDC::SelectObject(CPen* pen) { return SelectWrapper(pen, 0); }
CBrush* CDC::SelectObject(CBrush* brush) { return SelectWrapper(brush, 1); }
CFont* CDC::SelectObject(CFont* font) { return SelectWrapper(font, 2); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return SelectWrapper(bitmap, 3); }

CGdiObject* CDC::SelectStockObject(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  if (!stock) return nullptr;
  int slot = (index == DEFAULT_GUI_FONT) ? 2 : (index >= WHITE_PEN && index <= NULL_PEN) ? 0 : 1;
  HGDIOBJ previous = ::SelectObject(m_hDC, stock);
  if (!previous) return nullptr;
  CGdiObject* result = nullptr;
  if (m_selected[slot] && m_selectedHandle[slot] == previous) {
    result = m_selected[slot];
  } else {
    // The wrapper gets the slot's concrete class because SelectWrapper may later reuse it and cast
    // it to that class.
    if (!m_defaults[slot]) {
      if (slot == 0) m_defaults[slot] = new CPen;
      else if (slot == 1) m_defaults[slot] = new CBrush;
      else m_defaults[slot] = new CFont;
    }
    m_defaults[slot]->m_hObject = previous;
    result = m_defaults[slot];
  }
  // No wrapper stands for the stock object, so the slot is emptied; the next selection returns the
  // stock handle in the default wrapper.
  m_selected[slot] = nullptr;
  m_selectedHandle[slot] = nullptr;
  return result;
}

// Null when the current font was not selected through a wrapper, for instance the DC's default or
// a stock font.
CFont* CDC::GetCurrentFont() const {
  HGDIOBJ h = ::GetCurrentObject(m_hDC, OBJ_FONT);
  return m_selectedHandle[2] == h ? static_cast<CFont*>(m_selected[2]) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const {
  HGDIOBJ h = ::GetCurrentObject(m_hDC, OBJ_BITMAP);
  return m_selectedHandle[3] == h ? static_cast<CBitmap*>(m_selected[3]) : nullptr;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous;
  ::MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

// For a 10 by 10 rectangle at 0,0 the top and left lines cover pixels 0 to 8, while the right
// column and bottom row at 9 run the full length. The top right and bottom left corners therefore
// get the bottomRight color.
void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
  if (!r) return;
  int x = r->left, y = r->top, cx = r->right - r->left, cy = r->bottom - r->top;
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
  SIZE s;
  if (!::GetTextExtentPoint32W(m_hDC, text, length, &s)) return CSize();
  return CSize(s);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {
  if (HDC h = ::BeginPaint(m_hWnd, &m_ps)) Attach(h);
}

CPaintDC::~CPaintDC() {
  // Detached before EndPaint, so the handle leaves Live while it is still valid and the base
  // destructor finds nothing to release.
  Detach();
  if (m_ps.hdc) ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {
  if (HDC h = ::GetDC(m_hWnd)) Attach(h);
}

CClientDC::~CClientDC() {
  // Detach returns null if no DC was obtained, and then there is nothing to release.
  HDC h = Detach();
  if (h) ::ReleaseDC(m_hWnd, h);
}
