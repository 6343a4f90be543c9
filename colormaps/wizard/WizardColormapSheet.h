#pragma once
// The colour-map wizard: a modal property sheet in wizard mode with eleven pages. The pages
// route by the first page's type; after Finish the colour-map command reads the type, the clip
// option and the configuration page of the type's family from here.
#include "mfc/PropertySheet.h"
#include "wizard/WizardColormapConfigPages.h"
#include "wizard/WizardColormapPages.h"

class CWizardColormapSheet : public CPropertySheet {
public:
  CWizardColormapSheet();
  ~CWizardColormapSheet() override;

  // ID_WIZFINISH on Finish, else IDCANCEL; a failing page counts as Cancel.
  INT_PTR DoModal() override;

  int GetType() const { return m_pageNew.Type; }
  bool GetClipToRegion() const { return m_pageStencilRegions.ClipToRegion != 0; }

  // Pages in index order.
  CWizardColormapNewPage m_pageNew;
  CWizardColormapSensorsPage m_pageSensors;
  CWizardColormapAntennasPage m_pageAntennas;
  CWizardColormapRegionsPage m_pageRegions;
  CWizardColormapLatencyPage m_pageLatency;
  CWizardColormapDeliveryPage m_pageDelivery;
  CWizardColormapStencilRegionsPage m_pageStencilRegions;
  CWizardColormapConfigPageAngle m_pageConfigAngle;
  CWizardColormapConfigPageCount m_pageConfigCount;
  CWizardColormapConfigPageDouble m_pageConfigDouble;
  CWizardColormapConfigPageTime m_pageConfigTime;
};
