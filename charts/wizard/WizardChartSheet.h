#pragma once
// The chart wizard: a modal property sheet in wizard mode with sixteen pages. The pages write
// their choices into the sheet's state and the settings and choose their successors
// themselves; after Finish the chart command reads the chart type, the span, the chosen host
// objects and the parameter block from here.
#include <functional>

#include "celdralib/automation/Vormek.h"
#include "controls/ChartParams.h"
#include "mfc/PropertySheet.h"
#include "wizard/WizardChartPageConfig.h"
#include "wizard/WizardChartPages.h"
#include "wizard/WizardChartPagesAtmosphere.h"
#include "wizard/WizardChartPagesGrid.h"

class CWizardChartSheet : public CPropertySheet {
public:
  CWizardChartSheet();
  ~CWizardChartSheet() override;

  // ID_WIZFINISH when the user pressed Finish, else the framework's result (IDCANCEL). The host
  // theme is pushed over the run and popped on every exit; an exception from a page ends the
  // run as a cancel.
  INT_PTR DoModal() override;

  // The chart type and span chosen on the Config page (automation dates).
  int GetChartType() const { return m_pageConfig.ChartType; }
  DATE GetStartTime() const { return m_pageConfig.GetStartTime(); }
  DATE GetEndTime() const { return m_pageConfig.GetEndTime(); }

  // Whether the wizard can go on for a chart type: its pages and its chart class exist. The
  // default answers from the catalogue: the rows that name a chart class (IsChartTypeBuilt).
  bool IsChartTypeAvailable(int chartType) const { return m_isAvailable(chartType); }
  void SetChartTypeAvailability(std::function<bool(int)> isAvailable) { m_isAvailable = std::move(isAvailable); }

  // Pages in index order (the framework's page index).
  CWizardChartPageConfig m_pageConfig;
  CWizardChartPageSatOrbM m_pageSatOrbM;
  CWizardChartPageSatOrb2 m_pageSatOrb2;
  CWizardChartPageSatOrbAnt m_pageSatOrbAnt;
  CWizardChartPageSatOrbSwath m_pageSatOrbSwath;
  CWizardChartPageSatOrbDoppler m_pageSatOrbDoppler;
  CWizardChartPageAtmospherePerKm m_pageAtmospherePerKm;
  CWizardChartPageAtmosphereSlant m_pageAtmosphereSlant;
  CWizardChartPageParamsOrbit m_pageParamsOrbit;
  CWizardChartPageParamsSZA m_pageParamsSZA;
  CWizardChartPageParamsRange m_pageParamsRange;
  CWizardChartPageParamsAnt m_pageParamsAnt;
  CWizardChartPageParamsSwath m_pageParamsSwath;
  CWizardChartPageParamsSSO m_pageParamsSSO;
  CWizardChartPageParamsER m_pageParamsER;
  CWizardChartPageParamsHI m_pageParamsHI;

  // The host objects the satellite pages chose; empty until a page stores one.
  Vormek::CXSatellite Satellite;
  Vormek::CXOrbit Orbit;
  Vormek::CXSensor Sensor;
  Vormek::CXSensorMode Mode;
  Vormek::CXSatellite Satellite2;
  Vormek::CXOrbit Orbit2;
  Vormek::CXAntenna Antenna;
  ChartParams Params;

private:
  std::function<bool(int)> m_isAvailable;
};
