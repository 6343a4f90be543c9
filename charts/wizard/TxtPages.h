#pragma once
// The parameter pages' bases that repeat, in bold read-only texts, what the satellite page
// before them chose, and whose Back returns there without applying.
#include "wizard/WizardChartPage.h"

class CPropertyPage;

class CTxtPageSatOrb : public CWizardChartPage {
public:
  explicit CTxtPageSatOrb(UINT nIDTemplate);
  CString SatelliteText;
  CString OrbitText;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  // The satellite page Back returns to.
  virtual CPropertyPage* BackPage();
  // The texts from the sheet's slots.
  virtual void ShowChoices();
  void SetBold(std::initializer_list<int> ids);
};

class CTxtPageSatOrb2 : public CTxtPageSatOrb {
public:
  explicit CTxtPageSatOrb2(UINT nIDTemplate);
  CString Satellite2Text;
  CString Orbit2Text;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CPropertyPage* BackPage() override;
  void ShowChoices() override;
};

class CTxtPageSatOrbAnt : public CTxtPageSatOrb {
public:
  explicit CTxtPageSatOrbAnt(UINT nIDTemplate);
  CString AntennaText;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CPropertyPage* BackPage() override;
  void ShowChoices() override;
};

class CTxtPageSatOrbSwath : public CTxtPageSatOrb {
public:
  explicit CTxtPageSatOrbSwath(UINT nIDTemplate);
  CString SensorText;
  CString ModeText;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CPropertyPage* BackPage() override;
  void ShowChoices() override;
};
