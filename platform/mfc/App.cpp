/*
 * Publishes the running application object and hands out its document templates. The constructor
 * stores the object in g_app, which AfxGetApp, AfxGetThread and AfxGetMainWnd read, and the
 * destructor withdraws it. A template walk starts with GetFirstDocTemplatePosition and passes the
 * same POSITION to GetNextDocTemplate until it turns null.
 */
#include "mfc/App.h"

#include <iterator>

#include "mfc/Module.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app = nullptr;

// Positions are 1-based indexes, so that null stays "no more".
POSITION ToPosition(size_t index) { return reinterpret_cast<POSITION>(index + 1); }
size_t FromPosition(POSITION pos) { return reinterpret_cast<size_t>(pos) - 1; }
}  // namespace

BOOL CWinThread::OnIdle(LONG) { return FALSE; }

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_hInstance(GetModuleHandleW(nullptr)), m_strAppName(lpszAppName) {
  // Points into m_strAppName's own buffer, so it holds only while that string is left unchanged.
  m_pszAppName = m_strAppName.GetString();
  g_app = this;
  afx::SetApplicationModule(m_hInstance);
}

CWinApp::~CWinApp() {
  for (CDocTemplate* t : m_templates) delete t;
  m_templates.clear();
  // If a later CWinApp has replaced g_app, the registration belongs to that one and stays.
  if (g_app == this) {
    g_app = nullptr;
    afx::SetApplicationModule(nullptr);
  }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate) m_templates.push_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templates.empty() ? nullptr : ToPosition(0); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  if (!pos) return nullptr;
  size_t i = FromPosition(pos);
  if (i >= m_templates.size()) {
    pos = nullptr;
    return nullptr;
  }
  auto it = std::next(m_templates.begin(), static_cast<std::ptrdiff_t>(i));
  // With two templates, position 1 returns the first and becomes 2; position 2 returns the second
  // and becomes null.
  pos = i + 1 < m_templates.size() ? ToPosition(i + 1) : nullptr;
  return *it;
}

CWinApp* AfxGetApp() { return g_app; }
CWinThread* AfxGetThread() { return g_app; }

CWnd* AfxGetMainWnd() {
  CWinThread* t = AfxGetThread();
  return t ? t->GetMainWnd() : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
  for (CWnd* w = GetParent(); w; w = w->GetParent()) {
    if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
  }
  return nullptr;
}
