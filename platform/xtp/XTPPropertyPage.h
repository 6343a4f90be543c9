#pragma once
// The kit's property page: the framework's page with the kit's look. Its template belongs to
// whoever derives from it.
#include "mfc/Module.h"
#include "mfc/PropertySheet.h"

class CXTPPropertyPage : public CPropertyPage {
public:
  CXTPPropertyPage() = default;
  __attribute__((noinline)) explicit CXTPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0)
      : CPropertyPage(nIDTemplate, nIDCaption) {
    m_hTemplateModule = AFX_CALLER_MODULE();
  }
};
