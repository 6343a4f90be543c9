#pragma once
// The repeat-orbit planning charts' pages, reached straight from the Config page: the
// sun-synchronous grid's search ranges (heights or nodal periods, and repeat cycles), the same
// with the grid's inclination for the exact-repeat grid, and an inclination range for the
// height-against-inclination curve. Each is a satellite page for the markers and tracks the
// charts can add, with the x-axis, background and y-axis lists. No range is validated: the
// charts take what is stored.
#include <span>

#include "celdralib/EditMagnitude.h"
#include "mfc/Resources.h"
#include "wizard/WizardChartPages.h"

inline constexpr int IDC_WIZARD_HEIGHT_MIN = 940;
inline constexpr int IDC_WIZARD_HEIGHT_MAX = 941;
inline constexpr int IDC_WIZARD_INCLINATION_MIN = 944;
inline constexpr int IDC_WIZARD_INCLINATION_MAX = 945;
inline constexpr int IDC_WIZARD_REPEAT_CYCLE_MIN = 10644;
inline constexpr int IDC_WIZARD_REPEAT_CYCLE_MAX = 10645;
inline constexpr int IDC_WIZARD_GRID_INCLINATION = 10646;
inline constexpr int IDC_WIZARD_INCLUDE_SATELLITES = 10648;
inline constexpr int IDC_WIZARD_GRID_INCLINATION_LABEL = 10650;
inline constexpr int IDC_WIZARD_NODAL_PERIOD_MIN = 10653;
inline constexpr int IDC_WIZARD_NODAL_PERIOD_MAX = 10654;
inline constexpr int IDC_WIZARD_RANGE_CAPTION = 10655;

// The templates of dialogs 10629, 10630 and 10684.
void AddGridPageDialogs(ResourceTable& table);

class CWizardChartPageParamsSSO : public CPageYAxis<CWizardChartPageSatOrbM> {
public:
  explicit CWizardChartPageParamsSSO(UINT nIDTemplate = IDD_WIZARD_PARAMS_SSO);
  CEditDistance EditHeightMin{0.0};       // km
  CEditDistance EditHeightMax{0.0};       // km
  CEditTimespan EditNodalPeriodMin{0.0};  // s
  CEditTimespan EditNodalPeriodMax{0.0};  // s
  // The repeat cycle (days), as the edits hold it; the binding rows exchange plain ints.
  int RepeatCycleMin = 1;
  int RepeatCycleMax = 40;
  CStatic LabelRange;
  int IncludeSatCoordinates = 1;

  static std::span<const wizard::Binding<CWizardChartPageParamsSSO>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // Also on each visit: the x-axis list is refilled and a stored "Nodal period" preselected.
  BOOL OnSetActive() override;
  void UpdateControls() override;
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageParamsER : public CWizardChartPageParamsSSO {
public:
  CWizardChartPageParamsER();
  CEditAngle EditInclination{0.0};
  double Inclination = 97.5;  // deg

  static std::span<const wizard::Binding<CWizardChartPageParamsER>> InclinationBinding();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnSelChangeSatellite() override;
  // The selected satellite's current orbit gives the inclination while satellites are
  // included (none selected: it stays); else the stored one.
  void UpdateInclination();
  void OnControlChanged();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartPageParamsHI : public CPageYAxis<CWizardChartPageSatOrbM> {
public:
  CWizardChartPageParamsHI();
  CEditAngle EditInclinationMin{0.0};
  CEditAngle EditInclinationMax{0.0};
  // Bound so that the curve's tracks and markers can be asked for on this route too.
  int IncludeSatCoordinates = 1;

  static std::span<const wizard::Binding<CWizardChartPageParamsHI>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  DECLARE_MESSAGE_MAP()
};
