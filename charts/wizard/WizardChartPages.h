#pragma once
// The chart wizard's satellite pages (which host objects a chart shows), its chart parameter
// pages (axes, style, samples and each family's own settings) and, as far as the routing needs
// them, the atmosphere pages. The grid pages are in WizardChartPagesGrid.h.
#include <span>

#include "celdralib/EditMagnitude.h"
#include "celdralib/HostCombos.h"
#include "common/ComboBoxXObjects.h"
#include "wizard/PageIds.h"
#include "wizard/PageTemplates.h"
#include "wizard/TxtPages.h"
#include "wizard/WizardChartPage.h"
#include "wizard/WizardIds.h"

inline constexpr wchar_t kSelectValidSensorMessage[] = L"Please select a valid sensor";
inline constexpr wchar_t kSelectValidModeMessage[] = L"Please select a valid sensor mode";
inline constexpr wchar_t kFrequencyAboveZeroMessage[] = L"Please enter a frequency above 0 GHz.";
inline constexpr wchar_t kAllActiveSatellitesEntry[] = L"All active satellites";

// ---- satellite pages ---------------------------------------------------------------------------

// A satellite combo, its orbit combo and the suffix of their settings keys ("LastSatellite" and
// "LastOrbit" followed by it); suffix "2" stores into the sheet's second slots.
struct SatOrbPair {
  CComboBoxSatellites& satellites;
  CComboBoxOrbits& orbits;
  const wchar_t* suffix;
};

// Back and Next; both apply first and stay on failure. Back returns to the Config page, Next goes
// where NextPage says (none: the page stays). Each apply starts by emptying the slots and the
// satellite-page fields of the block, so what another route left in this run reaches no chart.
class CWizardChartPageSatOrb : public CWizardChartPage {
public:
  explicit CWizardChartPageSatOrb(UINT nIDTemplate);
  CComboBoxSatellites ComboSatellite;
  CComboBoxOrbits ComboOrbit;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  virtual CPropertyPage* NextPage();

  SatOrbPair FirstPair() { return {ComboSatellite, ComboOrbit, L""}; }
  void FillPair(const SatOrbPair& pair);
  void StoreSatellite(const SatOrbPair& pair);
  void StoreOrbit(const SatOrbPair& pair, const Vormek::CXOrbit& orbit);
  virtual void OnSelChangeSatellite();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageSatOrbM : public CWizardChartPageSatOrb {
public:
  explicit CWizardChartPageSatOrbM(UINT nIDTemplate = IDD_WIZARD_SAT_ORB_M);
  int MultipleSatellites = 0;  // "All active satellites"

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  CPropertyPage* NextPage() override;
  virtual void UpdateControls();
  virtual void FillSatelliteList();
  // Public: the two-satellite page maps its second orbit combo to it.
public:
  void OnSelChangeOrbit();

protected:
  void OnAllSatellitesClicked();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageSatOrb2 : public CWizardChartPageSatOrbM {
public:
  CWizardChartPageSatOrb2();
  CComboBoxSatellites ComboSatellite2;
  CComboBoxOrbits ComboOrbit2;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  CPropertyPage* NextPage() override;
  void UpdateControls() override;
  SatOrbPair SecondPair() { return {ComboSatellite2, ComboOrbit2, L"2"}; }
  void OnSelChangeSatellite2();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageSatOrbAnt : public CWizardChartPageSatOrbM {
public:
  CWizardChartPageSatOrbAnt();
  CComboBoxAntennas ComboAntenna;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  CPropertyPage* NextPage() override;
};

class CWizardChartPageSatOrbSwath : public CWizardChartPageSatOrb {
public:
  CWizardChartPageSatOrbSwath();
  CComboBoxXObjects<Vormek::CXSensors, Vormek::CXSensor> ComboSensor;
  CComboBoxXObjects<Vormek::CXSensorModes, Vormek::CXSensorMode> ComboMode;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  CPropertyPage* NextPage() override;
  void OnSelChangeSatellite() override;
  void OnSelChangeSensor();
  void FillSensors();
  void FillModes();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageSatOrbDoppler : public CWizardChartPageSatOrb {
public:
  CWizardChartPageSatOrbDoppler();
  CEditAngle EditLookAngleMin;   // deg
  CEditAngle EditLookAngleMax;   // deg
  CEditFrequency EditFrequency;  // GHz
  int LookAngleSteps = 1;

  static std::span<const wizard::Binding<CWizardChartPageSatOrbDoppler>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  CPropertyPage* NextPage() override;
};

// ---- chart parameter pages ---------------------------------------------------------------------

class CWizardChartPageParamsOrbit : public CPageSamples<CTxtPageSatOrb> {
public:
  CWizardChartPageParamsOrbit();
  int ShowAverage = 0;  // only in the settings: the orbit charts read it there

  static std::span<const wizard::Binding<CWizardChartPageParamsOrbit>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  CPropertyPage* BackPage() override;
  void OnSelChangeXAxis();
  virtual void UpdateControls();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageParamsSZA : public CPageStyle<CTxtPageSatOrb> {
public:
  CWizardChartPageParamsSZA();
  CEditAngle EditMaxSZA{0.0};  // deg
  int ShowSwathEntry = 1;
  int ShowSwathExit = 1;

  static std::span<const wizard::Binding<CWizardChartPageParamsSZA>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
};

class CWizardChartPageParamsRange : public CPageSamples<CTxtPageSatOrb2> {
public:
  CWizardChartPageParamsRange();
  CEditFrequency EditFrequency{0.0};  // GHz; only in the settings: the link charts read it there

  static std::span<const wizard::Binding<CWizardChartPageParamsRange>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  void OnSelChangeXAxis();
  virtual void UpdateControls();
  bool ShowsFrequency() const { return ChartType == 56 || ChartType == 57; }
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageParamsAnt : public CPageSamples<CTxtPageSatOrbAnt> {
public:
  CWizardChartPageParamsAnt();

protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};

class CWizardChartPageParamsSwath : public CPageSamples<CTxtPageSatOrbSwath> {
public:
  CWizardChartPageParamsSwath();
  TComboBox ComboSurfaceModel;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};

// ---- atmosphere pages (routing only) ----------------------------------------------------

// Back and Finish. Finish applies first and stays on failure.
class CWizardChartPageFinal : public CWizardChartPage {
public:
  explicit CWizardChartPageFinal(UINT nIDTemplate);

protected:
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
};
