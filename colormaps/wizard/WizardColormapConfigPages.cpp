/*
 * Runs the last wizard step for counts, plain values, times and angles. A static table on each
 * page ties settings keys to members or edits and to controls, and the same rows serve exchange,
 * load, validation and save. Activation loads the rows, pushes them to the controls and then lets
 * the template finish. Finish validates the page's own rows and the shared ones, saves its own,
 * and hands over to the template for the mask, statistic, projection, percentile and legend. Back
 * never saves and picks the earlier page by kind.
 */
#include "wizard/WizardColormapConfigPages.h"

#include "wizard/WizardColormapSheet.h"

namespace {

using bindings::Exchange;
constexpr const wchar_t* kSection = kColormapsSection;

CConfigurationManager& Conf() { return *TApp::GetConf(); }

template <class P>
void ShowTimeSpan(P& page, bool show) {
  // A control absent from the dialog is skipped by ShowColormapDlgItem, so the list may name more
  // than a template holds.
  for (int id : kColormapTimeSpanControls) ShowColormapDlgItem(&page, id, show);
}

// Back from a configuration page: the Regions page for the areas-of-interest kind, else the
// clip page.
LRESULT BackFrom(CWizardColormapBasePage& page, int type) {
  CWizardColormapSheet* sheet = page.GetWizardSheet();
  if (!sheet) return -1;
  // The areas-of-interest route goes from the Regions page straight to the configuration, without
  // the clip page, so Back has to leave it out too.
  if (type == DEPTH_OF_COVERAGE_AOIS) {
    sheet->SetActivePage(&sheet->m_pageRegions);
    return -1;
  }
  sheet->SetActivePage(&sheet->m_pageStencilRegions);
  // SetActivePage has already moved the wizard; -1 stops the framework from making a move of its
  // own.
  return -1;
}

}  // namespace

// ---- Count -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapConfigPageCount, CWizardColormapBasePage)
COLORMAP_CONFIG_PAGE_ENTRIES(CWizardColormapConfigPageCount)
END_MESSAGE_MAP()

std::span<const ColormapBinding<CWizardColormapConfigPageCount>> CWizardColormapConfigPageCount::Bindings() {
  using P = CWizardColormapConfigPageCount;
  // Static because the returned span only points at the rows: a local array would be gone before
  // the caller read it.
  static const ColormapBinding<P> rows[] = {
      {.key = L"Autoscale", .value = &P::Autoscale, .controlId = IDC_COLORMAP_AUTOSCALE, .defaultValue = 1.0},
      {.key = L"Minimum",
       .value = &P::Minimum,
       .controlId = IDC_COLORMAP_MINIMUM,
       .exchange = Exchange::Integer,
       .defaultValue = 0.0},
      {.key = L"Maximum",
       .value = &P::Maximum,
       .controlId = IDC_COLORMAP_MAXIMUM,
       .exchange = Exchange::Integer,
       .defaultValue = 0.0},
  };
  return rows;
}

void CWizardColormapConfigPageCount::DoDataExchange(CDataExchange* pDX) {
  // The template's exchange comes first, as it attaches the controls the page works with; the
  // page's own rows follow.
  CWizardColormapConfigPage::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardColormapConfigPageCount::OnInitDialog() {
  CWizardColormapConfigPage::OnInitDialog();
  // Counts take no statistic and no unit, so these controls are hidden once, on the dialog that
  // the four page classes have in common.
  for (int id : {IDC_COLORMAP_STATISTIC, IDC_COLORMAP_STATISTIC_LABEL, IDC_COLORMAP_CYCLICAL, IDC_COLORMAP_CLOUD_COVER,
                 IDC_COLORMAP_UNITS_LABEL, IDC_COLORMAP_UNITS, IDC_COLORMAP_PERCENTILE})
    ShowColormapDlgItem(this, id, false);
  return TRUE;
}

BOOL CWizardColormapConfigPageCount::OnSetActive() {
  // Loaded at each visit and not only in OnInitDialog, since another configuration page may have
  // stored the same keys in between.
  bindings::LoadBindings(kSection, *this, Bindings());
  // Areas of interest and antennas have no span; the other kinds show it again after them.
  int type = ChosenType();
  ShowTimeSpan(*this, type != DEPTH_OF_COVERAGE_AOIS && type != DEPTH_OF_COVERAGE_ANTENNAS);
  ShowColormapDlgItem(this, IDC_COLORMAP_CYCLICAL, false);
  ShowColormapDlgItem(this, IDC_COLORMAP_CLOUD_COVER, false);
  // The loaded Autoscale must reach its check box before the template's OnSetActive, which reads
  // the box itself to decide whether the minimum and maximum are shown.
  UpdateData(FALSE);
  return CWizardColormapConfigPage::OnSetActive();
}

LRESULT CWizardColormapConfigPageCount::OnWizardBack() {
  // The result is ignored on purpose of the flow: a value the exchange refuses does not hold the
  // user on the page when going back.
  UpdateData(TRUE);
  return BackFrom(*this, ChosenType());
}

BOOL CWizardColormapConfigPageCount::OnWizardFinish() {
  // Both the page's rows and the shared ones are checked before the first write, so a refusal here
  // leaves the settings as they were.
  if (!ReadPage(*this, Bindings())) return FALSE;
  bindings::SaveBindings(kSection, *this, Bindings());
  // The template stores the rest and ends the wizard, so the page's own rows have to be saved
  // before this call.
  return CWizardColormapConfigPage::OnWizardFinish();
}

// ---- Double --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapConfigPageDouble, CWizardColormapBasePage)
COLORMAP_CONFIG_PAGE_ENTRIES(CWizardColormapConfigPageDouble)
ON_CBN_SELCHANGE(IDC_COLORMAP_STATISTIC, &CWizardColormapConfigPageDouble::OnSelchangeStatistic)
END_MESSAGE_MAP()

namespace {
// False for the two kinds whose maximum does not come from the settings; OnSetActive then replaces
// what the load brought.
bool ReadsMaximum(const CWizardColormapConfigPageDouble& page) {
  int type = page.ChosenType();
  return type != CUMULATED_CLOUD_PROBABILITY && type != FREE_SPACE_LOSS;
}
}  // namespace

std::span<const ColormapBinding<CWizardColormapConfigPageDouble>> CWizardColormapConfigPageDouble::Bindings() {
  using P = CWizardColormapConfigPageDouble;
  // "Minimum" and "Maximum" are also the count page's keys in the same section, here bound to
  // doubles through .real. A change to either key touches both pages.
  static const ColormapBinding<P> rows[] = {
      {.key = L"Autoscale", .value = &P::Autoscale, .controlId = IDC_COLORMAP_AUTOSCALE, .defaultValue = 1.0},
      {.key = L"Minimum",
       .real = &P::Minimum,
       .controlId = IDC_COLORMAP_MINIMUM,
       .exchange = Exchange::Real,
       .defaultValue = 0.0},
      {.key = L"Maximum",
       .real = &P::Maximum,
       .controlId = IDC_COLORMAP_MAXIMUM,
       .exchange = Exchange::Real,
       .defaultValue = 0.0},
  };
  return rows;
}

void CWizardColormapConfigPageDouble::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapConfigPage::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardColormapConfigPageDouble::OnInitDialog() {
  CWizardColormapConfigPage::OnInitDialog();
  // The statistic stays visible here, unlike on the count page; OnSetActive hides it for the one
  // kind without it.
  for (int id : {IDC_COLORMAP_CYCLICAL, IDC_COLORMAP_CLOUD_COVER, IDC_COLORMAP_UNITS_LABEL, IDC_COLORMAP_UNITS})
    ShowColormapDlgItem(this, id, false);
  return TRUE;
}

BOOL CWizardColormapConfigPageDouble::OnSetActive() {
  // The maximum of the cloud probability is fixed, and the free-space loss keeps what it held.
  double held = Maximum;
  // The load overwrites Maximum, which is why the earlier value was set aside first. With 35 held
  // and 80 stored, the cloud probability ends at 100, the free-space loss at 35 and the other
  // kinds at 80.
  bindings::LoadBindings(kSection, *this, Bindings());
  int type = ChosenType();
  if (!ReadsMaximum(*this)) Maximum = type == CUMULATED_CLOUD_PROBABILITY ? 100.0 : held;
  // Set both ways at each visit, so that the statistic comes back when the user returns with
  // another kind.
  ShowColormapDlgItem(this, IDC_COLORMAP_STATISTIC, type != FREE_SPACE_LOSS);
  ShowColormapDlgItem(this, IDC_COLORMAP_STATISTIC_LABEL, type != FREE_SPACE_LOSS);
  UpdateData(FALSE);
  return CWizardColormapConfigPage::OnSetActive();
}

LRESULT CWizardColormapConfigPageDouble::OnWizardBack() {
  UpdateData(TRUE);
  return BackFrom(*this, ChosenType());
}

BOOL CWizardColormapConfigPageDouble::OnWizardFinish() {
  // Validation precedes the save here too: on FALSE the wizard stays open with nothing stored by
  // this page.
  if (!ReadPage(*this, Bindings())) return FALSE;
  bindings::SaveBindings(kSection, *this, Bindings());
  return CWizardColormapConfigPage::OnWizardFinish();
}

// ---- Time ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapConfigPageTime, CWizardColormapBasePage)
COLORMAP_CONFIG_PAGE_ENTRIES(CWizardColormapConfigPageTime)
ON_CBN_SELCHANGE(IDC_COLORMAP_UNITS, &CWizardColormapConfigPageTime::OnSelchangeUnitsCombo)
ON_CONTROL(CBN_SELENDOK, IDC_COLORMAP_STATISTIC, &CWizardColormapConfigPageTime::OnSelchangeStatistic)
END_MESSAGE_MAP()

namespace {
// One test serves as the condition on the two revisit rows and decides whether their check boxes
// are shown, which keeps the table and the dialog in step.
bool IsRevisit(const CWizardColormapConfigPageTime& page) { return page.ChosenType() == REVISIT_TIME; }
}  // namespace

std::span<const ColormapBinding<CWizardColormapConfigPageTime>> CWizardColormapConfigPageTime::Bindings() {
  using P = CWizardColormapConfigPageTime;
  // The minimum and maximum have no number member: each row reaches its edit through a function
  // that returns it as CEditMagnitude. The keys differ from those of the other pages, so a time
  // limit never replaces a count or an angle.
  static const ColormapBinding<P> rows[] = {
      {.key = L"Autoscale", .value = &P::Autoscale, .controlId = IDC_COLORMAP_AUTOSCALE, .defaultValue = 1.0},
      {.key = L"TimespanMinimum",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditMinimum; },
       .controlId = IDC_COLORMAP_MINIMUM,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
      {.key = L"TimespanMaximum",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditMaximum; },
       .controlId = IDC_COLORMAP_MAXIMUM,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
      {.key = L"Cyclical",
       .value = &P::Cyclical,
       .controlId = IDC_COLORMAP_CYCLICAL,
       .defaultValue = 0.0,
       .applies = &IsRevisit},
      {.key = L"CloudCoverCorrected",
       .value = &P::CloudCover,
       .controlId = IDC_COLORMAP_CLOUD_COVER,
       .defaultValue = 0.0,
       .applies = &IsRevisit},
  };
  return rows;
}

void CWizardColormapConfigPageTime::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapConfigPage::DoDataExchange(pDX);
  // Attached before any handler uses the combo: the first exchange runs inside the dialog's own
  // OnInitDialog.
  DDX_Control(pDX, IDC_COLORMAP_UNITS, ComboUnits);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardColormapConfigPageTime::OnInitDialog() {
  CWizardColormapConfigPage::OnInitDialog();
  // Hours are used until a unit has been stored.
  CString units = Conf().GetProfileStringW(kSection, L"TimeUnits", L"hours");
  for (CEditTimespan* edit : {&EditMaximum, &EditMinimum}) {
    edit->InitUnits();
    // Only a lower bound is given: a time span may not be negative, but no upper limit is set
    // here.
    edit->SetMin(0.0);
    edit->SelectUnit(L"hours", TRUE);
    edit->SelectUnit(units, FALSE);
  }
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardColormapConfigPageTime::OnSetActive() {
  // The edits had their units and lower bound set in OnInitDialog, which runs before the first
  // activation, so the stored values go into prepared edits.
  bindings::LoadBindings(kSection, *this, Bindings());
  // Decided at each visit: Back and the other time kind shows or hides them again.
  ShowColormapDlgItem(this, IDC_COLORMAP_CYCLICAL, IsRevisit(*this));
  ShowColormapDlgItem(this, IDC_COLORMAP_CLOUD_COVER, IsRevisit(*this));
  UpdateData(FALSE);
  return CWizardColormapConfigPage::OnSetActive();
}

LRESULT CWizardColormapConfigPageTime::OnWizardBack() {
  UpdateData(TRUE);
  return BackFrom(*this, ChosenType());
}

BOOL CWizardColormapConfigPageTime::OnWizardFinish() {
  if (!ReadPage(*this, Bindings())) return FALSE;
  bindings::SaveBindings(kSection, *this, Bindings());
  // Taken only after the page was accepted; a refused Finish leaves the previous Factor in place.
  Factor = GetTimeUnitsFactor(ComboUnits);
  return CWizardColormapConfigPage::OnWizardFinish();
}

// ---- Angle ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapConfigPageAngle, CWizardColormapBasePage)
COLORMAP_CONFIG_PAGE_ENTRIES(CWizardColormapConfigPageAngle)
ON_CBN_SELCHANGE(IDC_COLORMAP_UNITS, &CWizardColormapConfigPageAngle::OnSelchangeUnitsCombo)
ON_CBN_SELCHANGE(IDC_COLORMAP_STATISTIC, &CWizardColormapConfigPageAngle::OnSelchangeStatistic)
END_MESSAGE_MAP()

std::span<const ColormapBinding<CWizardColormapConfigPageAngle>> CWizardColormapConfigPageAngle::Bindings() {
  using P = CWizardColormapConfigPageAngle;
  // No row has a condition here, as the angle page treats its kinds alike.
  static const ColormapBinding<P> rows[] = {
      {.key = L"Autoscale", .value = &P::Autoscale, .controlId = IDC_COLORMAP_AUTOSCALE, .defaultValue = 1.0},
      {.key = L"AngleMinimum",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditMinimum; },
       .controlId = IDC_COLORMAP_MINIMUM,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
      {.key = L"AngleMaximum",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditMaximum; },
       .controlId = IDC_COLORMAP_MAXIMUM,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
  };
  return rows;
}

void CWizardColormapConfigPageAngle::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapConfigPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COLORMAP_UNITS, ComboUnits);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardColormapConfigPageAngle::OnInitDialog() {
  CWizardColormapConfigPage::OnInitDialog();
  CString units = Conf().GetProfileStringW(kSection, L"AngleUnits", L"degrees");
  // 0..180 for every angle kind, elevations and azimuths included.
  for (CEditAngle* edit : {&EditMaximum, &EditMinimum}) {
    // The units come first, then the bounds, then the chosen unit, for both edits alike, so
    // minimum and maximum are read in the same unit.
    edit->InitUnits();
    edit->SetMin(0.0);
    edit->SetMax(180.0);
    edit->SelectUnit(units, FALSE);
  }
  // Hiding these once is enough, because no angle kind shows them; the time page has to decide at
  // each visit.
  ShowColormapDlgItem(this, IDC_COLORMAP_CYCLICAL, false);
  ShowColormapDlgItem(this, IDC_COLORMAP_CLOUD_COVER, false);
  // Needs the combo's window, so it must come after the template's OnInitDialog, whose exchange
  // attaches it.
  ComboUnits.Init();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardColormapConfigPageAngle::OnSetActive() {
  // Only values change between visits; the controls this page hides stay hidden, so nothing is
  // shown or hidden here before the template takes over.
  bindings::LoadBindings(kSection, *this, Bindings());
  UpdateData(FALSE);
  return CWizardColormapConfigPage::OnSetActive();
}

LRESULT CWizardColormapConfigPageAngle::OnWizardBack() {
  UpdateData(TRUE);
  // ChosenType comes from the sheet, so Back follows the kind picked on the first page.
  return BackFrom(*this, ChosenType());
}

BOOL CWizardColormapConfigPageAngle::OnWizardFinish() {
  if (!ReadPage(*this, Bindings())) return FALSE;
  bindings::SaveBindings(kSection, *this, Bindings());
  // Computed from the unit selected at Finish, after validation, and so not kept up to date while
  // the user changes the combo.
  Factor = GetAngleUnitsFactor(ComboUnits);
  return CWizardColormapConfigPage::OnWizardFinish();
}
