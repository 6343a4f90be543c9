/*
 * Stacks wizard controls as mixins, where the parameter T is the page underneath and each layer
 * adds its combo or fields to the same four steps. DoDataExchange attaches the controls,
 * OnSetActive refills them for the current chart type, OnApply saves the choices and copies them
 * into the sheet's ChartParams, and OnWizardFinish starts that same apply. Layers share state
 * through inherited members, above all ChartType, which the page base refreshes on activation. A
 * layer that needs another's choice, as the style needs the x-axis, must therefore sit further
 * out.
 */
#pragma once
// The controls that end every route through the chart wizard, stacked onto a page base: the
// x-axis and background (CPageXAxis), the series style (CPageStyle), the samples and boundary
// lines (CPageSamples), the value axis (CPageYAxis). Every override runs its base's first, so
// one page's chain runs from the page base outwards. The templates validate nothing.
#include <span>

#include "controls/ChartParams.h"
#include "mfc/PropertySheet.h"
#include "wizard/ChartVocabulary.h"
#include "wizard/PageIds.h"
#include "wizard/WizardChartPage.h"
#include "wizard/WizardSettings.h"

inline constexpr int kMaxSamples = kMaxChartSamples;
// The limit is spelled out in the text, so a change to kMaxChartSamples needs a new message too.
inline constexpr wchar_t kTooManySamplesMessage[] = L"Please enter at most 10000000 samples.";

// The block of the sheet the page sits in; null outside a chart wizard.
ChartParams* WizardParams(const CWizardChartPage& page);

// T must derive from CWizardChartPage, whose ChartType, ShowBackButton and sheet access are used
// here, and must be constructible from a template id.
template <class T>
class CPageXAxis : public T {
public:
  explicit CPageXAxis(UINT nIDTemplate) : T(nIDTemplate) {}
  TComboXAxis ComboXAxis;
  TComboBackground ComboBackground;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    T::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_XAXIS, ComboXAxis);
    DDX_Control(pDX, IDC_WIZARD_BACKGROUND, ComboBackground);
  }
  BOOL OnInitDialog() override {
    T::OnInitDialog();
    ComboBackground.Init();
    this->UpdateData(FALSE);
    return TRUE;
  }
  BOOL OnSetActive() override {
    // Has to run before ComboXAxis.Init, since CWizardChartPage::OnSetActive is what reads the
    // current ChartType from the settings.
    BOOL result = T::OnSetActive();
    if (CPropertySheet* sheet = this->GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // The wizard's first page hides the Back button's window, and setting the wizard buttons
    // merely enables it, so it is shown again here.
    this->ShowBackButton(true);
    ComboXAxis.Init(this->ChartType);
    this->UpdateData(FALSE);
    return result;
  }
  BOOL OnApply() override {
    BOOL result = T::OnApply();
    int xAxis = ComboXAxis.Save();
    CString appearance = ComboBackground.Save();
    // Outside a chart wizard there is no block to fill; the combos have still saved their choices.
    if (ChartParams* params = WizardParams(*this)) {
      params->XAxisType = xAxis;
      params->Appearance = appearance;
    }
    return result;
  }
  BOOL OnWizardFinish() override {
    // OnApply is virtual, so the outermost page's version runs and with it the whole chain; a
    // refusal keeps the wizard open.
    if (!this->OnApply()) return FALSE;
    return T::OnWizardFinish();
  }
  // Goes by the selected text, not the index, because the list depends on the chart type. Without
  // a window or a selection the name lookup gets an empty text.
  int SelectedXAxis() const {
    CString text;
    if (ComboXAxis.m_hWnd && ComboXAxis.GetCurSel() >= 0) ComboXAxis.GetLBText(ComboXAxis.GetCurSel(), text);
    return GetXAxisFromName(text);
  }
};

template <class T>
class CPageStyle : public CPageXAxis<T> {
public:
  explicit CPageStyle(UINT nIDTemplate) : CPageXAxis<T>(nIDTemplate) {}
  TComboStyle ComboStyle;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CPageXAxis<T>::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_STYLE, ComboStyle);
  }
  BOOL OnSetActive() override {
    BOOL result = CPageXAxis<T>::OnSetActive();
    // The styles on offer depend on the x-axis, so this follows the base call that has just filled
    // ComboXAxis.
    ComboStyle.Init(this->ChartType, this->SelectedXAxis());
    this->UpdateData(FALSE);
    return result;
  }
  BOOL OnApply() override {
    BOOL result = CPageXAxis<T>::OnApply();
    if (!result) return result;
    int style = ComboStyle.Save();
    if (ChartParams* params = WizardParams(*this)) params->ChartStyle = style;
    return result;
  }
  int SelectedStyle() const {
    CString text;
    if (ComboStyle.m_hWnd && ComboStyle.GetCurSel() >= 0) ComboStyle.GetLBText(ComboStyle.GetCurSel(), text);
    return GetChartStyleFromName(text);
  }
};

template <class T>
class CPageSamples : public CPageStyle<T> {
public:
  explicit CPageSamples(UINT nIDTemplate) : CPageStyle<T>(nIDTemplate) {}
  CEdit EditSamples;
  int Samples = 0;
  int ShowAnxLines = 0;
  int ShowEpochLines = 0;

  // One table drives loading, exchange, saving and applying, so a new field needs just a member
  // and a row. The rows are static, which keeps the returned span valid. The name differs from the
  // pages' own Bindings(), so that a derived page's table does not hide this one.
  static std::span<const wizard::Binding<CPageSamples>> SamplesBindings() {
    using P = CPageSamples;
    using wizard::Exchange;
    static const wizard::Binding<P> rows[] = {
        {.key = L"ShowAnxLines",
         .value = &P::ShowAnxLines,
         .controlId = IDC_WIZARD_ANX_LINES,
         .exchange = Exchange::Check,
         .field = &ChartParams::ShowAnxLines},
        {.key = L"ShowEpochLines",
         .value = &P::ShowEpochLines,
         .controlId = IDC_WIZARD_EPOCH_LINES,
         .exchange = Exchange::Check,
         .field = &ChartParams::ShowEpochLines},
        {.key = L"LastSamples",
         .value = &P::Samples,
         .controlId = IDC_WIZARD_SAMPLES,
         .exchange = Exchange::Integer,
         .field = &ChartParams::Samples,
         .maximum = kMaxSamples,
         .rangeMessage = kTooManySamplesMessage},
    };
    return rows;
  }

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CPageStyle<T>::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_SAMPLES, EditSamples);
    bindings::ExchangeBindings(pDX, *this, SamplesBindings());
  }
  BOOL OnSetActive() override {
    BOOL result = CPageStyle<T>::OnSetActive();
    // Replaces the members with the stored values on each activation; the UpdateData after it puts
    // them on screen.
    bindings::LoadBindings(wizard::kSection, *this, SamplesBindings());
    this->UpdateData(FALSE);
    return result;
  }
  BOOL OnApply() override {
    // A refusal further in ends the apply before the samples and line choices are saved.
    if (!CPageStyle<T>::OnApply()) return FALSE;
    bindings::SaveBindings(wizard::kSection, *this, SamplesBindings());
    if (ChartParams* params = WizardParams(*this)) bindings::ApplyBindings(*this, SamplesBindings(), *params);
    return TRUE;
  }
};

// Built on the x-axis layer directly, so pages with a value axis get no style combo or samples
// from here.
template <class T>
class CPageYAxis : public CPageXAxis<T> {
public:
  explicit CPageYAxis(UINT nIDTemplate) : CPageXAxis<T>(nIDTemplate) {}
  TComboYAxis ComboYAxis;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CPageXAxis<T>::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_YAXIS, ComboYAxis);
  }
  BOOL OnSetActive() override {
    BOOL result = CPageXAxis<T>::OnSetActive();
    ComboYAxis.Init(this->ChartType);
    return result;
  }
  BOOL OnApply() override {
    BOOL result = CPageXAxis<T>::OnApply();
    // The value axis is saved after the inner layers have accepted.
    if (!result) return result;
    int yAxis = ComboYAxis.Save();
    if (ChartParams* params = WizardParams(*this)) params->YAxisType = yAxis;
    return result;
  }
};
