#pragma once
// The atmosphere pages: the last page of the four atmosphere charts. The base page holds the
// frequency range, the points per series and the log-scale choice; the per-km page adds the
// series' heights, the slant page the series' elevations and the path's height limits. Each page
// loads its values when its window is made (its first visit in a run) and reads them all when it
// applies; Back applies and returns to the Config page whatever the apply says.
#include <span>

#include "celdralib/EditMagnitude.h"
#include "wizard/PageTemplates.h"
#include "wizard/WizardIds.h"

inline constexpr int IDC_WIZARD_ATMOSPHERE_FREQ_MIN = 10661;
inline constexpr int IDC_WIZARD_ATMOSPHERE_FREQ_MAX = 10662;
inline constexpr int IDC_WIZARD_ATMOSPHERE_FREQ_LABEL = 10655;
inline constexpr int IDC_WIZARD_ATMOSPHERE_LOG_SCALE = 10663;
inline constexpr int IDC_WIZARD_ATMOSPHERE_HEIGHT_MIN = 940;
inline constexpr int IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX = 941;
inline constexpr int IDC_WIZARD_ATMOSPHERE_HEIGHT_STEPS = 10664;
inline constexpr int IDC_WIZARD_ATMOSPHERE_ELEVATION_MIN = 10666;
inline constexpr int IDC_WIZARD_ATMOSPHERE_ELEVATION_MAX = 10667;
inline constexpr int IDC_WIZARD_ATMOSPHERE_ELEVATION_STEPS = 10668;

inline constexpr wchar_t kEqualFrequenciesMessage[] =
    L"Both minimum and maximum frequencies should be different. Select a range of frequencies";

class CWizardChartPageAtmosphere : public CPageYAxis<CWizardChartPage> {
public:
  explicit CWizardChartPageAtmosphere(UINT nIDTemplate);
  ~CWizardChartPageAtmosphere() override;

  CEditFrequency EditFrequencyMin{0.0};
  CEditFrequency EditFrequencyMax{0.0};
  CStatic LabelFrequency;
  CEdit EditSamples;
  int Samples = 100;
  int LogScale = 1;

  static std::span<const wizard::Binding<CWizardChartPageAtmosphere>> Bindings();
  static void SetupFrequencyEdit(CEditMagnitude& edit, double value);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  // A derived page's apply: its own values read first, so that a refused one stores nothing of
  // either page; then this page's apply; when that succeeded, its rows and fill (the block's
  // ranges).
  template <class P>
  BOOL ApplyWithOwnRows(P& page, void (*fill)(P& page, ChartParams& params));
};

class CWizardChartPageAtmospherePerKm : public CWizardChartPageAtmosphere {
public:
  CWizardChartPageAtmospherePerKm();
  ~CWizardChartPageAtmospherePerKm() override;

  CEditDistance EditHeightMin{0.0};
  CEditDistance EditHeightMax{0.0};
  CEdit EditSteps;
  int Steps = 5;

  static std::span<const wizard::Binding<CWizardChartPageAtmospherePerKm>> Bindings();
  // Also the slant page's: kilometres, limited to 0-100 km.
  static void SetupHeightEdit(CEditMagnitude& edit, double value);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};

class CWizardChartPageAtmosphereSlant : public CWizardChartPageAtmosphere {
public:
  CWizardChartPageAtmosphereSlant();
  ~CWizardChartPageAtmosphereSlant() override;

  CEditDistance EditHeightMin{0.0};
  CEditDistance EditHeightMax{0.0};
  CEditAngle EditElevationMin{0.0};
  CEditAngle EditElevationMax{0.0};
  CEdit EditSteps;
  int Steps = 5;

  static std::span<const wizard::Binding<CWizardChartPageAtmosphereSlant>> Bindings();
  // Degrees, limited to 0-90.
  static void SetupElevationEdit(CEditMagnitude& edit, double value);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};
