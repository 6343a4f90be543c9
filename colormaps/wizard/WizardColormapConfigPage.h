#pragma once
// The last page of the colour-map wizard, one per family of kinds, all on dialog 10801: the
// time span, projection, mask, statistic and percentile, legend text and scale, stored in
// "Colormaps" on Finish. T is the type of the minimum and maximum edits.
#include <span>

#include "WizardTimePage.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "celdralib/ComboBoxProjection.h"
#include "celdralib/EditMagnitude.h"
#include "celdralib/MainFrame.h"
#include "common/PageBindings.h"
#include "types/ColormapTypes.h"
#include "wizard/WizardColormapBasePage.h"
#include "wizard/WizardColormapIds.h"

// The settings the configuration pages' binding rows fill: none besides the settings store.
struct ColormapConfigBlock {};
template <class P>
using ColormapBinding = bindings::Binding<P, ColormapConfigBlock>;

// The controls of the time span, hidden where a kind has no span.
inline constexpr int kColormapTimeSpanControls[] = {IDC_TIME_START,           IDC_TIME_END,
                                                    IDC_COLORMAP_START_LABEL, IDC_COLORMAP_END_LABEL,
                                                    IDC_TIME_DURATION,        IDC_COLORMAP_DURATION_LABEL,
                                                    IDC_TIME_SELECT,          IDC_TIME_REVERT};

inline void ShowColormapDlgItem(CWnd* page, int id, bool show) {
  if (CWnd* item = page->GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

template <class T>
class CWizardColormapConfigPage : public CWizardTimePage<CWizardColormapBasePage> {
  using Base = CWizardTimePage<CWizardColormapBasePage>;

public:
  CWizardColormapConfigPage() : Base(kColormapsSection, IDD_COLORMAP_CONFIG) {}
  ~CWizardColormapConfigPage() override = default;

  CComboBoxProjection ComboProjection;
  TComboBox ComboMask;
  CString MaskText;
  TComboBox ComboStatistic;
  CString StatisticText;
  CString LegendText;
  int Autoscale = 1;
  int Cyclical = 0;
  int CloudCover = 0;
  T EditMaximum;
  T EditMinimum;
  CEditPercent EditPercentile{0.0};

  // The rows every family shares: the percentile, read when the dialog is made.
  static std::span<const ColormapBinding<CWizardColormapConfigPage>> TemplateBindings() {
    using P = CWizardColormapConfigPage;
    static const ColormapBinding<P> rows[] = {
        {.key = L"ColormapPercentile",
         .edit = [](P& p) -> CEditMagnitude& { return p.EditPercentile; },
         .controlId = IDC_COLORMAP_PERCENTILE,
         .exchange = bindings::Exchange::Magnitude,
         .defaultValue = 95.0,
         .minimum = 0.0,
         .maximum = 100.0},
    };
    return rows;
  }

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    Base::DoDataExchange(pDX);
    ExchangeTimeControls(pDX);
    DDX_Control(pDX, IDC_COLORMAP_PROJECTION, ComboProjection);
    DDX_Control(pDX, IDC_COLORMAP_MASK, ComboMask);
    DDX_CBString(pDX, IDC_COLORMAP_MASK, MaskText);
    DDX_Control(pDX, IDC_COLORMAP_STATISTIC, ComboStatistic);
    DDX_CBString(pDX, IDC_COLORMAP_STATISTIC, StatisticText);
    DDX_Text(pDX, IDC_COLORMAP_LEGEND, LegendText);
    DDX_Check(pDX, IDC_COLORMAP_AUTOSCALE, Autoscale);
    DDX_Check(pDX, IDC_COLORMAP_CYCLICAL, Cyclical);
    DDX_Check(pDX, IDC_COLORMAP_CLOUD_COVER, CloudCover);
    DDX_Control(pDX, IDC_COLORMAP_MAXIMUM, EditMaximum);
    DDX_Control(pDX, IDC_COLORMAP_MINIMUM, EditMinimum);
    bindings::ExchangeBindings(pDX, *this, TemplateBindings());
  }

  BOOL OnInitDialog() override {
    Base::OnInitDialog();
    this->InitTimeControls();
    EditPercentile.InitUnits();
    EditPercentile.SetMin(0.0);
    EditPercentile.SetMax(100.0);
    EditPercentile.SelectUnit(L"percent", TRUE);
    Vormek::CKelmor map = GetKelmor();
    if (!map.m_lpDispatch) return TRUE;
    LoadLegendText();
    FillMaskCombo(ComboMask);
    MaskText = ComboMask.GetSelectedText();
    long current = 0;
    if (Vormek::CXProjection projection = map.Projection(); projection.m_lpDispatch) current = projection.Id();
    long stored = TApp::GetConf()->GetProfileIntW(kColormapsSection, L"ColormapProjection", static_cast<int>(current));
    ComboProjection.Fill(map);
    ComboProjection.SetProjection(stored);
    bindings::LoadBindings(kColormapsSection, *this, TemplateBindings());
    UpdateData(FALSE);
    UpdateControlsVisibility();
    return TRUE;
  }

  BOOL OnSetActive() override {
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    Vormek::CKelmor map = GetKelmor();
    if (map.m_lpDispatch) {
      // The legend text belongs to the kind it was loaded for: Back and another kind brings
      // that kind's text, the same kind keeps what the user wrote.
      if (m_legendType != ChosenType()) LoadLegendText();
      long made = 0;
      {
        Vormek::CXColormap probe = map.Colormaps().Create(static_cast<long>(ChosenType()));
        made = probe.m_lpDispatch ? probe.Type() : 0;
      }
      bool more = (made >= 7 && made <= 16) || (made >= 18 && made <= 22);
      FillStatisticCombo(ComboStatistic, more);
      StatisticText = ComboStatistic.GetSelectedText();
    }
    UpdateControlsVisibility();
    return Base::OnSetActive();
  }

  LRESULT OnWizardBack() override {
    UpdateData(TRUE);
    return -1;
  }

  BOOL OnWizardFinish() override {
    if (!this->OnApply()) return FALSE;
    CConfigurationManager* conf = TApp::GetConf();
    conf->WriteProfileInt(kColormapsSection, L"ColormapMask", MaskFromName(MaskText));
    conf->WriteProfileInt(kColormapsSection, L"ColormapSubtype", StatisticFromName(StatisticText));
    conf->WriteProfileInt(kColormapsSection, L"ColormapProjection", static_cast<int>(ComboProjection.GetProjection()));
    bindings::SaveBindings(kColormapsSection, *this, TemplateBindings());
    SetColormapLegendTemplate(ChosenType(), LegendText);
    return Base::OnWizardFinish();
  }

  // The page's own read of the controls before a write: a value the exchange or a unit edit
  // refuses shows its message and keeps the page, with nothing written.
  template <class P>
  bool ReadPage(P& page, std::span<const ColormapBinding<P>> rows) {
    if (!this->UpdateData(TRUE)) return false;
    if (!bindings::ValidateBindings(page, rows)) return false;
    if (!bindings::ValidateBindings(*this, TemplateBindings())) return false;
    return true;
  }

public:
  void UpdateControlsVisibility() {
    if (!m_hWnd) return;
    // Only the two controls it depends on are read: a half-typed number elsewhere is no reason
    // for a message here.
    bool automatic = IsDlgButtonChecked(IDC_COLORMAP_AUTOSCALE) == BST_CHECKED;
    for (int id : {IDC_COLORMAP_MINIMUM, IDC_COLORMAP_MAXIMUM, IDC_COLORMAP_MINIMUM_LABEL, IDC_COLORMAP_MAXIMUM_LABEL})
      ShowColormapDlgItem(this, id, !automatic);
    ShowColormapDlgItem(this, IDC_COLORMAP_PERCENTILE,
                        StatisticFromName(ComboStatistic.GetSelectedText()) == STATISTIC_PERCENTILE);
  }

  void OnSelchangeStatistic() { UpdateControlsVisibility(); }

  void OnResetLegend() {
    LegendText = GetDefaultColormapLegendTemplate(ChosenType());
    SetColormapLegendTemplate(ChosenType(), LegendText);
    m_legendType = ChosenType();
    UpdateData(FALSE);
  }

  void OnSelchangeUnits(TComboBox& units) {
    CString unit = units.GetSelectedText();
    if (unit.IsEmpty()) return;
    if constexpr (std::is_base_of_v<CEditMagnitude, T>) {
      EditMaximum.SelectUnit(unit, FALSE);
      EditMinimum.SelectUnit(unit, FALSE);
    }
  }

protected:
  void LoadLegendText() {
    LegendText = GetColormapLegendTemplate(ChosenType());
    m_legendType = ChosenType();
  }

  int m_legendType = -1;  // the kind LegendText was loaded for
};

// The message-map rows every configuration page has.
#define COLORMAP_CONFIG_PAGE_ENTRIES(Page)                               \
  ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_START, &Page::OnKillFocusDate)      \
  ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_END, &Page::OnKillFocusDate)        \
  ON_CONTROL(CBN_CLOSEUP, IDC_TIME_START, &Page::OnCloseUpDate)          \
  ON_CONTROL(CBN_CLOSEUP, IDC_TIME_END, &Page::OnCloseUpDate)            \
  ON_EN_CHANGE(IDC_TIME_DURATION, &Page::OnChangeDuration)               \
  ON_BN_CLICKED(IDC_TIME_SELECT, &Page::OnSelectTimes)                   \
  ON_BN_CLICKED(IDC_TIME_REVERT, &Page::OnRevertTimes)                   \
  ON_BN_CLICKED(IDC_COLORMAP_AUTOSCALE, &Page::UpdateControlsVisibility) \
  ON_BN_CLICKED(IDC_COLORMAP_RESET_LEGEND, &Page::OnResetLegend)
