#pragma once
// The host's application and document classes. Plug-ins test the application object against
// CCeldraAppBase before they register document templates with it.
#include "mfc/App.h"

class CCeldraAppBase : public CWinApp {
  DECLARE_DYNAMIC(CCeldraAppBase)
public:
  explicit CCeldraAppBase(LPCTSTR lpszAppName = L"Celdra") : CWinApp(lpszAppName) {}
};

class CCeldraDocBase : public CDocument {
  DECLARE_DYNCREATE(CCeldraDocBase)
};

// The host's document class of its map windows.
class CCeldraDoc : public CCeldraDocBase {
  DECLARE_DYNCREATE(CCeldraDoc)
};
