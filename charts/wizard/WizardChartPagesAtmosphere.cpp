/*
 * Takes the last inputs of the atmosphere charts and hands them to the stored settings and to the
 * wizard's parameter block. Tables of binding rows tie a settings key to a control and, for plain
 * values, to a field of the block; one table drives the loading, exchange, validation, saving and
 * applying of a page. The unit edits are filled by key when the window is made, and their min/max
 * pairs go into the block by hand, since their rows name no field. The derived pages keep tables
 * of their own and apply through a shared template that runs the base page's apply between reading
 * and storing.
 */
#include "wizard/WizardChartPagesAtmosphere.h"

#include "brindel/App.h"
#include "common/Message.h"
#include "wizard/WizardChartSheet.h"
#include "wizard/WizardSettings.h"

namespace {

using wizard::Binding;
using wizard::Exchange;

// Both the upper limit of the height edits and the default of the maximum height rows, so an
// untouched page opens at the full range.
constexpr double kMaxHeightKm = 100.0;
constexpr double kMaxElevationDeg = 90.0;

// The stored value of the row with that key, or the row's default: what a unit edit is set up with.
template <class P>
double Stored(std::span<const Binding<P>> rows, const wchar_t* key) {
  // Keys are compared by content through CString; comparing the two pointers would only tell
  // whether they are the same literal.
  for (const Binding<P>& r : rows)
    if (CString(r.key) == key)
      return TApp::GetConf()->GetProfileDouble(wizard::kSection, r.key, bindings::DefaultOf(r));
  // A key that matches no row gives 0.0 without any message, so the keys used in the OnInitDialog
  // methods must be spelled as in the tables.
  return 0.0;
}

}  // namespace

// ---- CWizardChartPageAtmosphere ---------------------------------------------------------------------

CWizardChartPageAtmosphere::CWizardChartPageAtmosphere(UINT nIDTemplate) : CPageYAxis<CWizardChartPage>(nIDTemplate) {}
CWizardChartPageAtmosphere::~CWizardChartPageAtmosphere() = default;

// The two frequency rows have no field: they are checked and saved with the others, but OnApply
// has to put their values into the block itself. Samples and LogScale name a field and reach the
// block through ApplyBindings.
std::span<const Binding<CWizardChartPageAtmosphere>> CWizardChartPageAtmosphere::Bindings() {
  using P = CWizardChartPageAtmosphere;
  // In the order the apply writes them.
  static const Binding<P> rows[] = {
      {.key = L"AtmosphereSamples",
       .value = &P::Samples,
       .controlId = IDC_WIZARD_SAMPLES,
       .exchange = Exchange::Integer,
       .field = &ChartParams::Samples,
       .defaultValue = 1000},
      {.key = L"AtmosphereLogScale",
       .value = &P::LogScale,
       .controlId = IDC_WIZARD_ATMOSPHERE_LOG_SCALE,
       .exchange = Exchange::Check,
       .field = &ChartParams::AtmosphereLogScale},
      {.key = L"AtmosphereFreqMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditFrequencyMin; },
       .controlId = IDC_WIZARD_ATMOSPHERE_FREQ_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
      {.key = L"AtmosphereFreqMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditFrequencyMax; },
       .controlId = IDC_WIZARD_ATMOSPHERE_FREQ_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = 1000.0},
  };
  return rows;
}

// Works on GHz numbers in both directions: the value comes from the GHz settings, and OnApply puts
// what GetValue returns into AtmosphereFreqGHz without converting it.
void CWizardChartPageAtmosphere::SetupFrequencyEdit(CEditMagnitude& edit, double value) {
  edit.InitUnits();
  edit.SelectUnit(L"GHz");
  edit.SetValue(value);
}

// Runs for both directions of UpdateData. DDX_Control attaches a control at the first exchange and
// leaves it alone later. Being virtual, this is also the first half of a derived page's exchange,
// so one UpdateData call covers the controls of both classes.
void CWizardChartPageAtmosphere::DoDataExchange(CDataExchange* pDX) {
  CPageYAxis<CWizardChartPage>::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_ATMOSPHERE_FREQ_LABEL, LabelFrequency);
  DDX_Control(pDX, IDC_WIZARD_SAMPLES, EditSamples);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

// The base call comes first because its initial exchange attaches the controls that the edit setup
// then works on. On a derived page the closing UpdateData(FALSE) also exchanges that page's rows,
// before they are loaded, which is why each derived OnInitDialog loads its own rows and calls
// UpdateData(FALSE) again.
BOOL CWizardChartPageAtmosphere::OnInitDialog() {
  CPageYAxis<CWizardChartPage>::OnInitDialog();
  SetupFrequencyEdit(EditFrequencyMin, Stored(Bindings(), L"AtmosphereFreqMin"));
  SetupFrequencyEdit(EditFrequencyMax, Stored(Bindings(), L"AtmosphereFreqMax"));
  bindings::LoadMemberBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageAtmosphere::OnSetActive() {
  // The axis lists only; the values stay as the page's first visit loaded them.
  BOOL result = CPageYAxis<CWizardChartPage>::OnSetActive();
  UpdateData(FALSE);
  return result;
}

// Reads and checks everything before storing anything. A failed exchange, a refused row or two
// equal frequencies return FALSE with settings and block untouched. Only equality is tested here:
// 300 to 300 is refused, 20 to 300 goes on.
BOOL CWizardChartPageAtmosphere::OnApply() {
  if (!UpdateData(TRUE) || !bindings::ValidateBindings(*this, Bindings())) return FALSE;
  const double fmin = EditFrequencyMin.GetValue(), fmax = EditFrequencyMax.GetValue();
  if (fmin == fmax) {
    ShowMessage(kEqualFrequenciesMessage);
    return FALSE;
  }
  // The wait cursor lasts until the method returns. It is set up after the message box, which
  // therefore shows with the normal cursor.
  CWaitCursor wait;
  BOOL result = CPageYAxis<CWizardChartPage>::OnApply();
  bindings::SaveBindings(wizard::kSection, *this, Bindings());
  // Without a parameter block the settings are still saved, and only the filling of the block is
  // skipped.
  if (ChartParams* params = WizardParams(*this)) {
    bindings::ApplyBindings(*this, Bindings(), *params);
    params->AtmosphereFreqGHz = {fmin, fmax, false};
  }
  return result;
}

// OnApply is virtual, so Finish on a derived page stores that page's values too. A FALSE answer
// keeps the wizard open for a correction.
BOOL CWizardChartPageAtmosphere::OnWizardFinish() {
  if (!OnApply()) return FALSE;
  return CWizardChartPage::OnWizardFinish();
}

// Moves to the Config page itself and then returns -1, which tells the property sheet not to make
// its own step to the preceding page. Returning 0 would let that default step follow the explicit
// one. The apply can still show its message, for example on equal frequencies, before the page
// changes.
LRESULT CWizardChartPageAtmosphere::OnWizardBack() {
  OnApply();  // its answer does not stop the move
  CWizardChartSheet* s = GetWizardSheet();
  if (s && GetSheet()) GetSheet()->SetActivePage(&s->m_pageConfig);
  return -1;
}

// P is the derived class and page is this same object, passed under its own type so that
// P::Bindings() and the edits of P can be reached. The fill is a plain function pointer, so the
// lambdas given here cannot capture and receive the page as an argument instead.
template <class P>
BOOL CWizardChartPageAtmosphere::ApplyWithOwnRows(P& page, void (*fill)(P& page, ChartParams& params)) {
  if (!UpdateData(TRUE) || !bindings::ValidateBindings(page, P::Bindings())) return FALSE;
  CWaitCursor wait;
  // The qualified name is essential: a bare OnApply() would dispatch to the derived override,
  // which calls this template again, without end. This call reads the dialog a second time and
  // adds the frequency check, so equal frequencies also keep the derived rows from being stored.
  BOOL result = CWizardChartPageAtmosphere::OnApply();
  if (!result) return result;
  bindings::SaveBindings(wizard::kSection, page, P::Bindings());
  if (ChartParams* params = WizardParams(*this)) {
    bindings::ApplyBindings(page, P::Bindings(), *params);
    fill(page, *params);
  }
  return result;
}

// ---- CWizardChartPageAtmospherePerKm ------------------------------------------------------------------

CWizardChartPageAtmospherePerKm::CWizardChartPageAtmospherePerKm()
    : CWizardChartPageAtmosphere(IDD_WIZARD_ATMOSPHERE_PER_KM) {}
CWizardChartPageAtmospherePerKm::~CWizardChartPageAtmospherePerKm() = default;

// Steps goes to ChartParams::AtmosphereSteps, the same field the slant page fills, but under a key
// of its own, so each page remembers its own number.
std::span<const Binding<CWizardChartPageAtmospherePerKm>> CWizardChartPageAtmospherePerKm::Bindings() {
  using P = CWizardChartPageAtmospherePerKm;
  static const Binding<P> rows[] = {
      {.key = L"AtmosphereHeightSteps",
       .value = &P::Steps,
       .controlId = IDC_WIZARD_ATMOSPHERE_HEIGHT_STEPS,
       .exchange = Exchange::Integer,
       .field = &ChartParams::AtmosphereSteps},
      {.key = L"AtmosphereHeightKmMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditHeightMin; },
       .controlId = IDC_WIZARD_ATMOSPHERE_HEIGHT_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
      {.key = L"AtmosphereHeightKmMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditHeightMax; },
       .controlId = IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = kMaxHeightKm},
  };
  return rows;
}

// Static because the slant page, which is no subclass of this one, sets up its height edits with
// it as well.
void CWizardChartPageAtmospherePerKm::SetupHeightEdit(CEditMagnitude& edit, double value) {
  edit.InitUnits();
  edit.SelectUnit(L"kilometers");
  edit.SetValue(value);
  edit.SetMin(0.0);
  edit.SetMax(kMaxHeightKm);
}

void CWizardChartPageAtmospherePerKm::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageAtmosphere::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_ATMOSPHERE_HEIGHT_STEPS, EditSteps);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardChartPageAtmospherePerKm::OnInitDialog() {
  CWizardChartPageAtmosphere::OnInitDialog();
  SetupHeightEdit(EditHeightMin, Stored(Bindings(), L"AtmosphereHeightKmMin"));
  SetupHeightEdit(EditHeightMax, Stored(Bindings(), L"AtmosphereHeightKmMax"));
  bindings::LoadMemberBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  return TRUE;
}

// The template argument is written out because it cannot be deduced from a lambda that still has
// to be converted to a function pointer.
BOOL CWizardChartPageAtmospherePerKm::OnApply() {
  return ApplyWithOwnRows<CWizardChartPageAtmospherePerKm>(*this, [](auto& page, ChartParams& params) {
    params.AtmosphereHeightKm = {page.EditHeightMin.GetValue(), page.EditHeightMax.GetValue(), false};
  });
}

// ---- CWizardChartPageAtmosphereSlant ------------------------------------------------------------------

CWizardChartPageAtmosphereSlant::CWizardChartPageAtmosphereSlant()
    : CWizardChartPageAtmosphere(IDD_WIZARD_ATMOSPHERE_SLANT) {}
CWizardChartPageAtmosphereSlant::~CWizardChartPageAtmosphereSlant() = default;

// The heights have their own AtmosphereSlantKm keys although control ids and block range are those
// of the per-km page. Limits of 10 to 50 km saved here leave the per-km page's stored heights as
// they were.
std::span<const Binding<CWizardChartPageAtmosphereSlant>> CWizardChartPageAtmosphereSlant::Bindings() {
  using P = CWizardChartPageAtmosphereSlant;
  static const Binding<P> rows[] = {
      {.key = L"AtmosphereElevationSteps",
       .value = &P::Steps,
       .controlId = IDC_WIZARD_ATMOSPHERE_ELEVATION_STEPS,
       .exchange = Exchange::Integer,
       .field = &ChartParams::AtmosphereSteps},
      {.key = L"AtmosphereElevationMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditElevationMin; },
       .controlId = IDC_WIZARD_ATMOSPHERE_ELEVATION_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 5.0},
      {.key = L"AtmosphereElevationMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditElevationMax; },
       .controlId = IDC_WIZARD_ATMOSPHERE_ELEVATION_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = kMaxElevationDeg},
      {.key = L"AtmosphereSlantKmMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditHeightMin; },
       .controlId = IDC_WIZARD_ATMOSPHERE_HEIGHT_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 0.0},
      {.key = L"AtmosphereSlantKmMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditHeightMax; },
       .controlId = IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = kMaxHeightKm},
  };
  return rows;
}

// The upper limit is the same 90 degrees that the maximum row has as its default, while the
// minimum row starts at 5, above the lower limit of 0.
void CWizardChartPageAtmosphereSlant::SetupElevationEdit(CEditMagnitude& edit, double value) {
  edit.InitUnits();
  edit.SelectUnit(L"degrees");
  edit.SetValue(value);
  edit.SetMin(0.0);
  edit.SetMax(kMaxElevationDeg);
}

void CWizardChartPageAtmosphereSlant::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageAtmosphere::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_ATMOSPHERE_ELEVATION_STEPS, EditSteps);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

// The four edits are set up one by one from their stored values, since each kind needs its own
// unit and limits; Steps comes from the row load after them.
BOOL CWizardChartPageAtmosphereSlant::OnInitDialog() {
  CWizardChartPageAtmosphere::OnInitDialog();
  CWizardChartPageAtmospherePerKm::SetupHeightEdit(EditHeightMin, Stored(Bindings(), L"AtmosphereSlantKmMin"));
  CWizardChartPageAtmospherePerKm::SetupHeightEdit(EditHeightMax, Stored(Bindings(), L"AtmosphereSlantKmMax"));
  SetupElevationEdit(EditElevationMin, Stored(Bindings(), L"AtmosphereElevationMin"));
  SetupElevationEdit(EditElevationMax, Stored(Bindings(), L"AtmosphereElevationMax"));
  bindings::LoadMemberBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  return TRUE;
}

// Fills two ranges of the block, elevation and height, where the per-km page fills only the
// height.
BOOL CWizardChartPageAtmosphereSlant::OnApply() {
  return ApplyWithOwnRows<CWizardChartPageAtmosphereSlant>(*this, [](auto& page, ChartParams& params) {
    params.AtmosphereElevation = {page.EditElevationMin.GetValue(), page.EditElevationMax.GetValue(), false};
    params.AtmosphereHeightKm = {page.EditHeightMin.GetValue(), page.EditHeightMax.GetValue(), false};
  });
}
