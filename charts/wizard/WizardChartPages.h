#pragma once
// The chart wizard's satellite, parameter, grid and atmosphere pages as far as the sheet's
// routing needs them: which buttons each shows and where its Next and Back lead. Each page's own
// controls and apply belong to the page's class and join it with its chart family.
#include "wizard/WizardChartPage.h"
#include "wizard/WizardIds.h"

// The satellite pages: Back and Next. Next applies and goes to the page NextPage names (none:
// the page stays); Back applies and returns to the Config page; a failed apply stays.
class CWizardChartPageSatOrb : public CWizardChartPage {
public:
  explicit CWizardChartPageSatOrb(UINT nIDTemplate);

protected:
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  virtual CPropertyPage* NextPage();
};

class CWizardChartPageSatOrbM : public CWizardChartPageSatOrb {
public:
  explicit CWizardChartPageSatOrbM(UINT nIDTemplate = IDD_WIZARD_SAT_ORB_M);

protected:
  CPropertyPage* NextPage() override;
};

class CWizardChartPageSatOrb2 : public CWizardChartPageSatOrbM {
public:
  CWizardChartPageSatOrb2();

protected:
  CPropertyPage* NextPage() override;
};

class CWizardChartPageSatOrbAnt : public CWizardChartPageSatOrbM {
public:
  CWizardChartPageSatOrbAnt();

protected:
  CPropertyPage* NextPage() override;
};

class CWizardChartPageSatOrbSwath : public CWizardChartPageSatOrb {
public:
  CWizardChartPageSatOrbSwath();

protected:
  CPropertyPage* NextPage() override;
};

class CWizardChartPageSatOrbDoppler : public CWizardChartPageSatOrb {
public:
  CWizardChartPageSatOrbDoppler();

protected:
  CPropertyPage* NextPage() override;
};

// The pages that end the wizard: Back and Finish. Finish applies first and stays on failure.
class CWizardChartPageFinal : public CWizardChartPage {
public:
  explicit CWizardChartPageFinal(UINT nIDTemplate);

protected:
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
};

// The chart parameter pages: Back reads the controls without applying and returns to the
// satellite page that led here.
class CWizardChartPageParams : public CWizardChartPageFinal {
public:
  explicit CWizardChartPageParams(UINT nIDTemplate);

protected:
  LRESULT OnWizardBack() override;
  virtual CPropertyPage* BackPage() = 0;
};

class CWizardChartPageParamsOrbit : public CWizardChartPageParams {
public:
  CWizardChartPageParamsOrbit();

protected:
  CPropertyPage* BackPage() override;
};

class CWizardChartPageParamsSZA : public CWizardChartPageParams {
public:
  CWizardChartPageParamsSZA();

protected:
  CPropertyPage* BackPage() override;
};

class CWizardChartPageParamsRange : public CWizardChartPageParams {
public:
  CWizardChartPageParamsRange();

protected:
  CPropertyPage* BackPage() override;
};

class CWizardChartPageParamsAnt : public CWizardChartPageParams {
public:
  CWizardChartPageParamsAnt();

protected:
  CPropertyPage* BackPage() override;
};

class CWizardChartPageParamsSwath : public CWizardChartPageParams {
public:
  CWizardChartPageParamsSwath();

protected:
  CPropertyPage* BackPage() override;
};

// The repeat-orbit grid pages: Back applies, stays on failure, and returns to the Config page.
class CWizardChartPageGrid : public CWizardChartPageFinal {
public:
  explicit CWizardChartPageGrid(UINT nIDTemplate);

protected:
  LRESULT OnWizardBack() override;
};

class CWizardChartPageParamsSSO : public CWizardChartPageGrid {
public:
  CWizardChartPageParamsSSO() : CWizardChartPageGrid(IDD_WIZARD_PARAMS_SSO) {}
};
class CWizardChartPageParamsER : public CWizardChartPageGrid {
public:
  CWizardChartPageParamsER() : CWizardChartPageGrid(IDD_WIZARD_PARAMS_ER) {}
};
class CWizardChartPageParamsHI : public CWizardChartPageGrid {
public:
  CWizardChartPageParamsHI() : CWizardChartPageGrid(IDD_WIZARD_PARAMS_HI) {}
};

// The atmosphere pages: Back applies, and returns to the Config page whatever the apply says.
class CWizardChartPageAtmosphere : public CWizardChartPageFinal {
public:
  explicit CWizardChartPageAtmosphere(UINT nIDTemplate);

protected:
  LRESULT OnWizardBack() override;
};

class CWizardChartPageAtmospherePerKm : public CWizardChartPageAtmosphere {
public:
  CWizardChartPageAtmospherePerKm() : CWizardChartPageAtmosphere(IDD_WIZARD_ATMOSPHERE_PER_KM) {}
};
class CWizardChartPageAtmosphereSlant : public CWizardChartPageAtmosphere {
public:
  CWizardChartPageAtmosphereSlant() : CWizardChartPageAtmosphere(IDD_WIZARD_ATMOSPHERE_SLANT) {}
};
