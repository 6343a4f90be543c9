/*
 * Builds the dialog templates of the repeat-orbit chart pages in code and runs the pages on them.
 * The layout helpers put shared satellite and axis rows on top and each page's range edits below.
 * A page loads its binding rows once, when its window is made, and on apply reads and checks all
 * edits, lets its base apply, then saves the rows and fills the block's ranges. The exact-repeat
 * page builds on the sun-synchronous one and adds an inclination taken either from the selected
 * satellite or from the settings.
 */
#include "wizard/WizardChartPagesGrid.h"

#include "brindel/App.h"
#include "wizard/PageLayout.h"
#include "wizard/PageResources.h"
#include "wizard/WizardChartSheet.h"
#include "wizard/WizardSettings.h"

namespace {

using wizard::At;
using wizard::Binding;
using wizard::Exchange;
using Controls = std::vector<DialogControlResource>;

// CBS_DROPDOWNLIST allows a choice from the list but no typed text, so the combo's text is one of
// its entries.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
// An auto check box flips its own state before the click is reported, so a handler only has to
// read it.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// One row serves both pages that carry the check.
inline constexpr ChartSetting kIncludeSatellitesSetting{L"IncludeSatCoordinates", 1.0};

// The text sits 2 lower than the given y to centre it on an edit of the same row: at y 214 the
// label spans 216 to 232 and the 20-high edit 214 to 234. Callers pass the row's y for both.
DialogControlResource Label(UINT id, const wchar_t* text, int x, int y, int w = 90) {
  return At(DlgControl(WC_STATICW, id, text), x, y + 2, w, 16);
}
DialogControlResource Edit(UINT id, int x, int y, int w = 90) {
  return At(DlgControl(WC_EDITW, id, L"", kEdit), x, y, w, 20);
}
// A caption at x 8 and its combo at x 104, the column where the range edits start too. The height
// of 160 includes the dropped-down list, not just the closed box.
void Row(Controls& c, UINT labelId, const wchar_t* label, UINT comboId, int y) {
  c.push_back(Label(labelId, label, 8, y));
  c.push_back(At(DlgControl(WC_COMBOBOXW, comboId, L"", kList), 104, y, 240, 160));
}

// The satellite rows, the check and the axis lists every grid page has.
void SatelliteAndAxes(Controls& c) {
  // Rows are 26 apart, with a slightly wider gap before the axis lists. The last row is at 184, so
  // the pages start their own controls at 214; a row added here would have to push those down.
  c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_INCLUDE_SATELLITES, L"Include satellite coordinates", kCheck), 8, 54,
                 220, 18));
  c.push_back(
      At(DlgControl(WC_BUTTONW, IDC_WIZARD_ALL_SATELLITES, L"All active satellites", kCheck), 240, 54, 200, 18));
  // These two captions have ids of their own because UpdateControls hides them along with their
  // combos. The captions with 0xFFFF share that id and cannot be addressed one by one.
  Row(c, 10643, L"Satellite", IDC_WIZARD_SATELLITE, 76);
  Row(c, 10642, L"Orbit", IDC_WIZARD_ORBIT, 102);
  Row(c, 0xFFFF, L"X Axis", IDC_WIZARD_XAXIS, 132);
  Row(c, 0xFFFF, L"Y Axis", IDC_WIZARD_YAXIS, 158);
  Row(c, 0xFFFF, L"Background", IDC_WIZARD_BACKGROUND, 184);
}

// Makes the template of both grid pages; they differ only in the dialog id and in the inclination
// row at y 266, which the flag adds for the exact-repeat page.
DialogResource GridPage(UINT id, bool inclination) {
  Controls c;
  SatelliteAndAxes(c);
  // The height and nodal-period edits share one spot; the x-axis says which is shown.
  c.push_back(Label(IDC_WIZARD_RANGE_CAPTION, L"Orbit height", 8, 214));
  // Each height edit has a nodal-period edit at exactly the same place. UpdateControls must
  // therefore run before the page is used, or the two would lie on top of each other.
  c.push_back(Edit(IDC_WIZARD_HEIGHT_MIN, 104, 214));
  c.push_back(Edit(IDC_WIZARD_NODAL_PERIOD_MIN, 104, 214));
  c.push_back(Label(0xFFFF, L"to", 200, 214, 20));
  c.push_back(Edit(IDC_WIZARD_HEIGHT_MAX, 224, 214));
  c.push_back(Edit(IDC_WIZARD_NODAL_PERIOD_MAX, 224, 214));
  c.push_back(Label(0xFFFF, L"Repeat cycle", 8, 240));
  c.push_back(Edit(IDC_WIZARD_REPEAT_CYCLE_MIN, 104, 240));
  c.push_back(Label(0xFFFF, L"to", 200, 240, 20));
  c.push_back(Edit(IDC_WIZARD_REPEAT_CYCLE_MAX, 224, 240));
  c.push_back(Label(0xFFFF, L"days", 320, 240, 40));
  if (inclination) {
    c.push_back(Label(IDC_WIZARD_GRID_INCLINATION_LABEL, L"Orbit inclination:", 8, 266));
    c.push_back(Edit(IDC_WIZARD_GRID_INCLINATION, 104, 266));
  }
  return wizard::WizardPageTemplate(id, std::move(c));
}

// The inclination range takes the place at y 214 that the grid pages give to heights and periods.
// Nothing overlaps here, so this page needs no switching by x-axis.
DialogResource CurvePage() {
  Controls c;
  SatelliteAndAxes(c);
  c.push_back(Label(0xFFFF, L"Inclination", 8, 214));
  c.push_back(Edit(IDC_WIZARD_INCLINATION_MIN, 104, 214));
  c.push_back(Label(0xFFFF, L"to", 200, 214, 20));
  c.push_back(Edit(IDC_WIZARD_INCLINATION_MAX, 224, 214));
  return wizard::WizardPageTemplate(IDD_WIZARD_PARAMS_HI, std::move(c));
}

// Every edit read and checked before anything is stored; after the base's apply succeeded, the
// rows into the settings and the block, then the ranges the rows cannot name.
template <class P, class BaseApply, class FillRanges>
BOOL ApplyGridPage(P& page, BaseApply baseApply, FillRanges fillRanges) {
  // All of the page's input is read before the base applies, so a number that cannot be read
  // leaves both the base's and this page's values unstored.
  if (!page.UpdateData(TRUE) || !bindings::ValidateBindings(page, P::Bindings())) return FALSE;
  CWaitCursor wait;
  // The base's apply comes in as a callable because each page has to name its base explicitly;
  // calling the page's virtual OnApply from here would lead straight back into this function.
  BOOL result = baseApply();
  if (!result) return result;
  bindings::SaveBindings(wizard::kSection, page, P::Bindings());
  // With no parameter block the rows are still saved to the settings; only the block part is left
  // out.
  if (ChartParams* params = WizardParams(page)) {
    bindings::ApplyBindings(page, P::Bindings(), *params);
    fillRanges(*params);
  }
  return result;
}

}  // namespace

// Puts the three templates into the table under the ids that the page constructors pass on, so a
// control id changed in the builders must also match the binding rows and the UpdateControls
// calls.
void AddGridPageDialogs(ResourceTable& table) {
  ReplaceWizardDialogs(table,
                       {GridPage(IDD_WIZARD_PARAMS_SSO, false), GridPage(IDD_WIZARD_PARAMS_ER, true), CurvePage()});
}

// ---- CWizardChartPageParamsSSO ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageParamsSSO, CWizardChartPageSatOrbM)
ON_CBN_SELCHANGE(IDC_WIZARD_XAXIS, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
ON_CBN_SELCHANGE(IDC_WIZARD_YAXIS, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
ON_BN_CLICKED(IDC_WIZARD_INCLUDE_SATELLITES, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
END_MESSAGE_MAP()

CWizardChartPageParamsSSO::CWizardChartPageParamsSSO(UINT nIDTemplate)
    : CPageYAxis<CWizardChartPageSatOrbM>(nIDTemplate) {}

// Only the satellite check names a block field. The range rows are loaded, checked and saved
// through the table, and OnApply carries their values into the block.
std::span<const Binding<CWizardChartPageParamsSSO>> CWizardChartPageParamsSSO::Bindings() {
  using P = CWizardChartPageParamsSSO;
  // In the order Finish writes them. The ranges fill the block's range records by hand: a row
  // names only plain fields.
  static const Binding<P> rows[] = {
      {.key = L"RepeatCycleMin",
       .value = &P::RepeatCycleMin,
       .controlId = IDC_WIZARD_REPEAT_CYCLE_MIN,
       .exchange = Exchange::Integer,
       .defaultValue = 1},
      {.key = L"RepeatCycleMax",
       .value = &P::RepeatCycleMax,
       .controlId = IDC_WIZARD_REPEAT_CYCLE_MAX,
       .exchange = Exchange::Integer,
       .defaultValue = 40},
      {.key = L"HeightKmMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditHeightMin; },
       .controlId = IDC_WIZARD_HEIGHT_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 400.0},
      {.key = L"HeightKmMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditHeightMax; },
       .controlId = IDC_WIZARD_HEIGHT_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = 900.0},
      {.key = L"NodalPeriodMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditNodalPeriodMin; },
       .controlId = IDC_WIZARD_NODAL_PERIOD_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 5540.0,
       .minimum = 0.0},
      {.key = L"NodalPeriodMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditNodalPeriodMax; },
       .controlId = IDC_WIZARD_NODAL_PERIOD_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = 6160.0,
       .minimum = 0.0},
      {.key = kIncludeSatellitesSetting.key,
       .value = &P::IncludeSatCoordinates,
       .controlId = IDC_WIZARD_INCLUDE_SATELLITES,
       .exchange = Exchange::Check,
       .field = &ChartParams::IncludeSatCoordinates,
       .defaultValue = kIncludeSatellitesSetting.defaultValue},
  };
  return rows;
}

// The caption is attached here at the first exchange. UpdateControls tests its window handle, so a
// call made before that skips the caption text.
void CWizardChartPageParamsSSO::DoDataExchange(CDataExchange* pDX) {
  CPageYAxis<CWizardChartPageSatOrbM>::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
  DDX_Control(pDX, IDC_WIZARD_RANGE_CAPTION, LabelRange);
}

// The order matters: the base attaches the controls, the edits get their units, then limits and
// stored values follow. UpdateControls comes last because it depends on the loaded
// IncludeSatCoordinates and on the x-axis selection.
BOOL CWizardChartPageParamsSSO::OnInitDialog() {
  CPageYAxis<CWizardChartPageSatOrbM>::OnInitDialog();
  for (CEditMagnitude* edit :
       {static_cast<CEditMagnitude*>(&EditHeightMin), static_cast<CEditMagnitude*>(&EditHeightMax)}) {
    edit->InitUnits();
    edit->SelectUnit(L"kilometers");
  }
  for (CEditMagnitude* edit :
       {static_cast<CEditMagnitude*>(&EditNodalPeriodMin), static_cast<CEditMagnitude*>(&EditNodalPeriodMax)}) {
    edit->InitUnits();
    edit->SelectUnit(L"seconds");
  }
  // Among the rows only the two nodal-period ones give a minimum, 0.
  bindings::LimitBindings(*this, Bindings());
  // Loaded once, with the window: each visit keeps what was typed.
  bindings::LoadBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  UpdateControls();
  return TRUE;
}

// The controls are updated after the base call because the choice between heights and periods
// reads the x-axis list that the base has just refilled.
BOOL CWizardChartPageParamsSSO::OnSetActive() {
  BOOL result = CPageYAxis<CWizardChartPageSatOrbM>::OnSetActive();
  UpdateControls();
  return result;
}

// Both pairs go into the block whichever is visible. With the defaults and a height axis the block
// gets 400 to 900 km and also the hidden 5540 to 6160 s. The rows are applied before this runs,
// and the edits already hold the values that were checked.
BOOL CWizardChartPageParamsSSO::OnApply() {
  return ApplyGridPage(
      *this, [this] { return CPageYAxis<CWizardChartPageSatOrbM>::OnApply(); },
      [this](ChartParams& p) {
        // The records' flags stay as the block was built.
        p.HeightKm.minimum = EditHeightMin.GetValue();
        p.HeightKm.maximum = EditHeightMax.GetValue();
        p.NodalPeriod.minimum = EditNodalPeriodMin.GetValue();
        p.NodalPeriod.maximum = EditNodalPeriodMax.GetValue();
        p.RepeatCycle.minimum = RepeatCycleMin;
        p.RepeatCycle.maximum = RepeatCycleMax;
      });
}

// Shows exactly one of the two overlapping pairs and gives the caption the matching text. It
// relies on members, not on the check boxes themselves, so a handler has to call UpdateData(TRUE)
// first for a fresh click to count.
void CWizardChartPageParamsSSO::UpdateControls() {
  const bool period = SelectedXAxis() == XAxisType::NodalPeriod;
  for (int id : {IDC_WIZARD_HEIGHT_MIN, IDC_WIZARD_HEIGHT_MAX}) ShowDlgItem(this, id, !period);
  for (int id : {IDC_WIZARD_NODAL_PERIOD_MIN, IDC_WIZARD_NODAL_PERIOD_MAX}) ShowDlgItem(this, id, period);
  if (LabelRange.m_hWnd) LabelRange.SetWindowText(period ? L"Nodal period" : L"Orbit height");
  // Two separate states: without satellites the rows disappear with their captions, while with
  // several satellites the combos stay visible but disabled. The all-satellites check is hidden
  // too, but is not disabled with the combos, so it can be switched off again.
  for (int id : {IDC_WIZARD_SATELLITE, 10643, IDC_WIZARD_ORBIT, 10642, IDC_WIZARD_ALL_SATELLITES})
    ShowDlgItem(this, id, IncludeSatCoordinates != 0);
  EnableDlgItem(this, IDC_WIZARD_SATELLITE, !MultipleSatellites);
  EnableDlgItem(this, IDC_WIZARD_ORBIT, !MultipleSatellites);
}

// ---- CWizardChartPageParamsER ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageParamsER, CWizardChartPageParamsSSO)
ON_BN_CLICKED(IDC_WIZARD_INCLUDE_SATELLITES, &CWizardChartPageParamsER::OnControlChanged)
ON_CBN_SELCHANGE(IDC_WIZARD_ORBIT, &CWizardChartPageParamsER::OnControlChanged)
ON_CBN_SELCHANGE(IDC_WIZARD_SATELLITE, &CWizardChartPageParamsER::OnSelChangeSatellite)
END_MESSAGE_MAP()

CWizardChartPageParamsER::CWizardChartPageParamsER() : CWizardChartPageParamsSSO(IDD_WIZARD_PARAMS_ER) {}

// Named differently from Bindings() because the inherited apply works with the rows of
// CWizardChartPageParamsSSO and must not save this one. Its users take front(), so the table has
// to keep the inclination as its first row.
std::span<const Binding<CWizardChartPageParamsER>> CWizardChartPageParamsER::InclinationBinding() {
  using P = CWizardChartPageParamsER;
  // Stored only when the inclination was not taken from a satellite: read and written by hand.
  static const Binding<P> rows[] = {
      {.key = L"Inclination",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditInclination; },
       .controlId = IDC_WIZARD_GRID_INCLINATION,
       .exchange = Exchange::Magnitude,
       .defaultValue = 97.5},
  };
  return rows;
}

// The same edit is attached as a control and exchanged as a number. Text that is no number makes
// UpdateData(TRUE) fail, which stops the apply before anything is stored.
void CWizardChartPageParamsER::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageParamsSSO::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_GRID_INCLINATION, EditInclination);
  DDX_Text(pDX, IDC_WIZARD_GRID_INCLINATION, Inclination);
}

namespace {
// Gives 97.5, the row's default, as long as no inclination has been stored.
double StoredInclination() {
  const auto& row = CWizardChartPageParamsER::InclinationBinding().front();
  return TApp::GetConf()->GetProfileDouble(wizard::kSection, row.key, bindings::DefaultOf(row));
}
// The satellite's current orbit's inclination, not the orbit combo's choice.
bool SatelliteInclination(const CComboBoxSatellites& combo, double& inclination) {
  // Either wrapper can be empty, with no satellite selected or no orbit behind it, and is tested
  // before it is used. On false the caller's value is untouched; the callers ignore the result and
  // count on that.
  Vormek::CXSatellite satellite = combo.GetSelectedSatellite();
  if (!satellite.m_lpDispatch) return false;
  Vormek::CXOrbit orbit = satellite.Orbit();
  if (!orbit.m_lpDispatch) return false;
  inclination = orbit.Inclination();
  return true;
}
}  // namespace

// The base must have loaded the satellite check and filled the combo first. The stored value is
// then the fallback that a satellite overwrites: with 97.5 stored and a satellite at 51.6 the edit
// shows 51.6, and with none selected it stays at 97.5.
BOOL CWizardChartPageParamsER::OnInitDialog() {
  BOOL result = CWizardChartPageParamsSSO::OnInitDialog();
  EditInclination.InitUnits();
  EditInclination.SelectUnit(L"degrees");
  Inclination = StoredInclination();
  if (IncludeSatCoordinates) SatelliteInclination(ComboSatellite, Inclination);
  EditInclination.SetValue(Inclination);
  UpdateData(FALSE);
  return result;
}

// Unlike OnInitDialog this does not start from the stored value when satellites are included, so
// without a selection the present number remains. Switching the check off brings the stored one
// back.
void CWizardChartPageParamsER::UpdateInclination() {
  if (IncludeSatCoordinates) SatelliteInclination(ComboSatellite, Inclination);
  else Inclination = StoredInclination();
  UpdateData(FALSE);
}

// The dialog is read first so that the new check state is in IncludeSatCoordinates for both calls
// below, and so that the UpdateData(FALSE) at the end of UpdateInclination does not overwrite
// other edits with old values. This class's message map is searched before its base's, so a click
// on the satellite check arrives here.
void CWizardChartPageParamsER::OnControlChanged() {
  UpdateData(TRUE);
  UpdateControls();
  UpdateInclination();
}

// The base handles the new selection before the inclination is looked up from it.
void CWizardChartPageParamsER::OnSelChangeSatellite() {
  CWizardChartPageSatOrb::OnSelChangeSatellite();
  UpdateControls();
  UpdateInclination();
}

// Relies on the inherited apply having run: it read Inclination through the virtual exchange and
// copied the satellite check into the block, where it is tested below.
BOOL CWizardChartPageParamsER::OnApply() {
  BOOL result = CWizardChartPageParamsSSO::OnApply();
  ChartParams* params = WizardParams(*this);
  if (!result || !params) return result;
  params->Inclination = Inclination;
  // A satellite's inclination goes to the chart but not into the settings, so the user's own value
  // survives. With 97.5 stored and a satellite at 51.6 included, the block gets 51.6 and the
  // setting stays 97.5.
  if (!params->IncludeSatCoordinates)
    TApp::GetConf()->WriteProfileDouble(wizard::kSection, InclinationBinding().front().key, Inclination);
  return result;
}

// ---- CWizardChartPageParamsHI ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageParamsHI, CWizardChartPageSatOrbM)
ON_CBN_SELCHANGE(IDC_WIZARD_XAXIS, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
ON_CBN_SELCHANGE(IDC_WIZARD_YAXIS, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
ON_BN_CLICKED(IDC_WIZARD_INCLUDE_SATELLITES, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
END_MESSAGE_MAP()

CWizardChartPageParamsHI::CWizardChartPageParamsHI() : CPageYAxis<CWizardChartPageSatOrbM>(IDD_WIZARD_PARAMS_HI) {}

// The satellite check uses the same settings key as on the grid pages, so a choice saved on one is
// what another loads when its window is made. The inclination rows again name no field and are
// filled in by OnApply.
std::span<const Binding<CWizardChartPageParamsHI>> CWizardChartPageParamsHI::Bindings() {
  using P = CWizardChartPageParamsHI;
  static const Binding<P> rows[] = {
      {.key = L"InclinationMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditInclinationMin; },
       .controlId = IDC_WIZARD_INCLINATION_MIN,
       .exchange = Exchange::Magnitude,
       .defaultValue = 96.0},
      {.key = L"InclinationMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditInclinationMax; },
       .controlId = IDC_WIZARD_INCLINATION_MAX,
       .exchange = Exchange::Magnitude,
       .defaultValue = 99.0},
      {.key = kIncludeSatellitesSetting.key,
       .value = &P::IncludeSatCoordinates,
       .controlId = IDC_WIZARD_INCLUDE_SATELLITES,
       .exchange = Exchange::Check,
       .field = &ChartParams::IncludeSatCoordinates,
       .defaultValue = kIncludeSatellitesSetting.defaultValue},
  };
  return rows;
}

void CWizardChartPageParamsHI::DoDataExchange(CDataExchange* pDX) {
  CPageYAxis<CWizardChartPageSatOrbM>::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

// Units are chosen before the rows are loaded, and the controls are updated last, once the
// satellite check has its stored value. There is no UpdateControls override here, so the base's
// version does the work.
BOOL CWizardChartPageParamsHI::OnInitDialog() {
  CPageYAxis<CWizardChartPageSatOrbM>::OnInitDialog();
  for (CEditMagnitude* edit :
       {static_cast<CEditMagnitude*>(&EditInclinationMin), static_cast<CEditMagnitude*>(&EditInclinationMax)}) {
    edit->InitUnits();
    edit->SelectUnit(L"degrees");
  }
  bindings::LoadBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  CWizardChartPageSatOrbM::UpdateControls();
  return TRUE;
}

// Only the two limits are assigned, so whatever else the range record holds stays as it was. The
// values are in degrees, the unit chosen in OnInitDialog.
BOOL CWizardChartPageParamsHI::OnApply() {
  return ApplyGridPage(
      *this, [this] { return CPageYAxis<CWizardChartPageSatOrbM>::OnApply(); },
      [this](ChartParams& p) {
        p.InclinationRange.minimum = EditInclinationMin.GetValue();
        p.InclinationRange.maximum = EditInclinationMax.GetValue();
      });
}
