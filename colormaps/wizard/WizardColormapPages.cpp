/*
 * Leads the user through the choices before the configuration page, taking a route that depends on
 * the colour-map type. Areas of interest go from New to Regions and on to the count page; antenna
 * coverage goes through Antennas and the clip page; other kinds go through Sensors and the clip
 * page. Latency adds Antennas, Latency and, if ticked, Delivery between those two. Next handlers
 * apply and check the page before moving, and a failed check returns -1 to stay. Back handlers
 * retrace the route by type, so a change to one direction must be made in the other.
 */
#include "wizard/WizardColormapPages.h"

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "celdralib/MainFrame.h"
#include "celdralib/map/MapExtractors.h"
#include "common/Lookup.h"
#include "common/Message.h"
#include "mfc/Variant.h"
#include "types/ColormapTypes.h"
#include "wizard/WizardColormapIds.h"
#include "wizard/WizardColormapSheet.h"
#include "celdralib/map/ScenarioQueries.h"

namespace {

CConfigurationManager& Conf() { return *TApp::GetConf(); }

// Both ends belong to the range: In(14, 8, 14) is true and In(15, 8, 14) is false.
bool In(int type, int low, int high) { return type >= low && type <= high; }

}  // namespace

// Tells whether at least one visible region can serve as an area. Kinds 2, 6 and 8 do not count,
// kinds 3 and 7 count only through their children, and other kinds count at once. A visible region
// of kind 3 that holds nothing but a kind 2 therefore gives false. A null collection gives false
// as well.
bool HasValidAreaOfInterest(const Vormek::CXMapRegions& regions) {
  if (!regions.m_lpDispatch) return false;
  // The collection is numbered from 1, so the last index is Count() itself.
  for (long i = 1; i <= regions.Count(); ++i) {
    Vormek::CXMapRegion region = regions.Item(COleVariant(i));
    // A hidden region is passed over before its children are looked at, so a visible child of a
    // hidden parent does not count.
    if (!region.m_lpDispatch || !region.Visible()) continue;
    long kind = region.Kind();
    if (kind == 2 || kind == 6 || kind == 8) continue;
    if (kind == 3 || kind == 7) {
      if (HasValidAreaOfInterest(region.Children())) return true;
      // A parent without a usable child does not end the search; its later siblings may still
      // qualify.
      continue;
    }
    return true;
  }
  return false;
}

// ---- New ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapNewPage, CWizardColormapBasePage)
ON_CBN_SELCHANGE(IDC_COLORMAP_TYPE, &CWizardColormapNewPage::OnSelchangeColormapType)
END_MESSAGE_MAP()

CWizardColormapNewPage::CWizardColormapNewPage() : CWizardColormapBasePage(IDD_COLORMAP_NEW) {}

void CWizardColormapNewPage::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapBasePage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COLORMAP_DESCRIPTION, Description);
}

// Puts the combo's choice into the members and shows its description, without storing it; only
// OnApply writes the type to the settings. The description control is set directly, so the rest of
// the page is not exchanged.
void CWizardColormapNewPage::TakeTypeFromCombo() {
  Type = ParseColormapTypeName(ComboType.GetSelectedText());
  Description = GetColormapTypeDescription(Type);
  SetDlgItemText(IDC_COLORMAP_DESCRIPTION, Description);
}

BOOL CWizardColormapNewPage::OnSetActive() {
  SetButtons(PSWIZB_NEXT);
  TakeTypeFromCombo();
  return CWizardColormapBasePage::OnSetActive();
}

void CWizardColormapNewPage::OnSelchangeColormapType() { TakeTypeFromCombo(); }

BOOL CWizardColormapNewPage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  Type = ParseColormapTypeName(ComboType.GetSelectedText());
  // The other pages read this key when they become active, so it has to be written before
  // OnWizardNext moves on.
  Conf().WriteProfileInt(kColormapsSection, L"COLOR_MAP_TYPE", Type);
  return CWizardColormapBasePage::OnApply();
}

LRESULT CWizardColormapNewPage::OnWizardNext() {
  if (!OnApply()) return -1;
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  // Areas of interest and antenna coverage need no sensor, so both leave the sensor page out.
  if (Type == DEPTH_OF_COVERAGE_AOIS) return GoTo(&sheet->m_pageRegions);
  if (Type == DEPTH_OF_COVERAGE_ANTENNAS) return GoTo(&sheet->m_pageAntennas);
  if (Type == 0 || Type == 3 || In(Type, 6, 23)) return GoTo(&sheet->m_pageSensors);
  // A type without a route, such as 24, keeps the user on this page.
  return -1;
}

// ---- the tree pages ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapTreePage, CWizardColormapBasePage)
ON_MESSAGE(WM_CONTEXTMENU, &CWizardColormapTreePage::OnContextMenuMessage)
END_MESSAGE_MAP()

CWizardColormapTreePage::CWizardColormapTreePage(UINT nIDTemplate, CTreeScenario& tree, int treeId)
    : CWizardColormapBasePage(nIDTemplate), m_tree(tree), m_treeId(treeId) {}

void CWizardColormapTreePage::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapBasePage::DoDataExchange(pDX);
  // m_tree refers to the derived page's own Tree, so one exchange serves each tree page. The
  // reference is bound before that member is constructed, which means the constructor may store it
  // but must not use it.
  DDX_Control(pDX, m_treeId, m_tree);
}

void CWizardColormapTreePage::InitTree() {
  m_tree.InitTree();
  m_tree.SetCheckBoxes(TRUE);
  m_tree.Refresh();
}

BOOL CWizardColormapTreePage::OnInitDialog() {
  CWizardColormapBasePage::OnInitDialog();
  // The base call comes first, as its exchange attaches the tree to its window and InitTree needs
  // that window.
  InitTree();
  return TRUE;
}

BOOL CWizardColormapTreePage::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CWizardColormapBasePage::OnSetActive();
}

BOOL CWizardColormapTreePage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  return CWizardColormapBasePage::OnApply();
}

// The way back for pages that follow New directly, Sensors and Regions; the antenna and clip pages
// have several predecessors and override it.
LRESULT CWizardColormapTreePage::OnWizardBack() {
  if (!OnApply()) return -1;
  CWizardColormapSheet* sheet = GetWizardSheet();
  return GoTo(sheet ? &sheet->m_pageNew : nullptr);
}

void CWizardColormapTreePage::OnContextMenu(CWnd*, CPoint point) { m_tree.OnContextMenu(nullptr, point); }

LRESULT CWizardColormapTreePage::OnContextMenuMessage(WPARAM, LPARAM lParam) {
  // Screen coordinates are signed: left of the primary monitor the low word may be 0xFFF6, which
  // is -10 as a short but 65526 without the cast. The keyboard's menu key sends -1 for both, which
  // has to survive as well.
  OnContextMenu(nullptr, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
  return 0;
}

// ---- Sensors ---------------------------------------------------------------------------------------

CWizardColormapSensorsPage::CWizardColormapSensorsPage()
    : CWizardColormapTreePage(IDD_COLORMAP_SENSORS, Tree, IDC_COLORMAP_SENSORS_TREE) {}

LRESULT CWizardColormapSensorsPage::OnWizardNext() {
  if (!OnApply()) return -1;
  int type = ChosenType();
  // These two kinds are worked out per satellite, so a visible satellite is enough; the others
  // need a visible sensor.
  if (type == DEPTH_OF_COVERAGE_SATELLITES || type == FREE_SPACE_LOSS) {
    if (CountVisibleSatellites()() == 0) {
      ShowMessage(kSelectSatellitesMessage);
      return -1;
    }
  } else if (CountVisibleSensors()() == 0) {
    ShowMessage(kSelectSensorsMessage);
    return -1;
  }
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  // Latency also needs antennas, so it turns off here, while the remaining sensor kinds go on to
  // the clip page.
  if (type == LATENCY) return GoTo(&sheet->m_pageAntennas);
  if (type == 0 || type == 3 || type == 6 || In(type, 8, 23)) return GoTo(&sheet->m_pageStencilRegions);
  return -1;
}

// ---- Antennas ------------------------------------------------------------------------------------

CWizardColormapAntennasPage::CWizardColormapAntennasPage()
    : CWizardColormapTreePage(IDD_COLORMAP_ANTENNAS, Tree, IDC_COLORMAP_ANTENNAS_TREE) {}

LRESULT CWizardColormapAntennasPage::OnWizardNext() {
  if (!OnApply()) return -1;
  int type = ChosenType();
  // An empty selection is reported before the pairing test, so the user gets the message that
  // fits.
  if (CountVisibleAntennas()() == 0) {
    ShowMessage(kSelectAntennasMessage);
    return -1;
  }
  // Antenna coverage involves no satellite, so it is excused from the check that antennas and
  // satellites fit together.
  if (type != DEPTH_OF_COVERAGE_ANTENNAS && !HasCompatibleAntennasAndSatellites()()) {
    ShowMessage(kRestrictedCouplesMessage);
    return -1;
  }
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  if (type == LATENCY) return GoTo(&sheet->m_pageLatency);
  if (type == DEPTH_OF_COVERAGE_ANTENNAS) return GoTo(&sheet->m_pageStencilRegions);
  return -1;
}

// Overrides the tree page's way back, because this page follows New for antenna coverage but
// Sensors for latency.
LRESULT CWizardColormapAntennasPage::OnWizardBack() {
  if (!OnApply()) return -1;
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  int type = ChosenType();
  if (type == DEPTH_OF_COVERAGE_ANTENNAS) return GoTo(&sheet->m_pageNew);
  if (type == LATENCY) return GoTo(&sheet->m_pageSensors);
  return -1;
}

// ---- Regions ---------------------------------------------------------------------------------------

CWizardColormapRegionsPage::CWizardColormapRegionsPage()
    : CWizardColormapTreePage(IDD_COLORMAP_REGIONS, Tree, IDC_COLORMAP_REGIONS_TREE) {}

LRESULT CWizardColormapRegionsPage::OnWizardNext() {
  if (!OnApply()) return -1;
  Vormek::CKelmor map = GetKelmor();
  // Without a map there is nothing to count, and the page lets the user go on.
  if (map.m_lpDispatch) {
    if (CountVisibleRegions()(map) == 0) {
      ShowMessage(kSelectRegionsMessage);
      return -1;
    }
    // The first test catches no visible region, this one visible regions of which none is a usable
    // area, such as a lone kind 2.
    if (!HasValidAreaOfInterest(map.Regions())) {
      ShowMessage(kSelectValidRegionsMessage);
      return -1;
    }
  }
  CWizardColormapSheet* sheet = GetWizardSheet();
  // This route has no clip page: the regions just chosen are themselves the areas. GoTo stays on
  // the page when it is given null.
  return GoTo(sheet ? &sheet->m_pageConfigCount : nullptr);
}

// ---- StencilRegions --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapStencilRegionsPage, CWizardColormapTreePage)
ON_BN_CLICKED(IDC_COLORMAP_CLIP_TO_REGION, &CWizardColormapStencilRegionsPage::OnClipToRegion)
END_MESSAGE_MAP()

CWizardColormapStencilRegionsPage::CWizardColormapStencilRegionsPage()
    : CWizardColormapTreePage(IDD_COLORMAP_STENCIL_REGIONS, Tree, IDC_COLORMAP_REGIONS_TREE) {}

void CWizardColormapStencilRegionsPage::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapTreePage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_COLORMAP_CLIP_TO_REGION, ClipToRegion);
}

BOOL CWizardColormapStencilRegionsPage::OnInitDialog() {
  CWizardColormapTreePage::OnInitDialog();
  // Held as 0 or 1 because DDX_Check exchanges an int.
  ClipToRegion = Conf().GetProfileBool(kColormapsSection, L"ClipToRegion", false) ? 1 : 0;
  UpdateData(FALSE);
  return TRUE;
}

void CWizardColormapStencilRegionsPage::ShowTree() {
  // ShowTree may be called before the tree has a window, so the handle is tested first.
  if (m_tree.m_hWnd) m_tree.ShowWindow(ClipToRegion > 0 ? SW_SHOW : SW_HIDE);
}

BOOL CWizardColormapStencilRegionsPage::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // ShowTree goes by the ClipToRegion member, so the check box is read into it first.
  UpdateData(TRUE);
  ShowTree();
  return CWizardColormapBasePage::OnSetActive();
}

// The same pair of steps as on activation, which makes the tree follow the tick at once.
void CWizardColormapStencilRegionsPage::OnClipToRegion() {
  UpdateData(TRUE);
  ShowTree();
}

BOOL CWizardColormapStencilRegionsPage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  // Stored before the region checks in OnWizardNext, so the flag is kept even if those checks hold
  // the user here.
  Conf().WriteProfileBool(kColormapsSection, L"ClipToRegion", ClipToRegion != 0);
  return CWizardColormapBasePage::OnApply();
}

LRESULT CWizardColormapStencilRegionsPage::OnWizardNext() {
  if (!OnApply()) return -1;
  Vormek::CKelmor map = GetKelmor();
  // With clipping off, the regions do not matter and neither check runs.
  if (ClipToRegion && map.m_lpDispatch) {
    if (CountVisibleRegions()(map) == 0) {
      ShowMessage(kSelectClipRegionsMessage);
      return -1;
    }
    if (!HasValidAreaOfInterest(map.Regions())) {
      ShowMessage(kSelectValidRegionsMessage);
      return -1;
    }
  }
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  int type = ChosenType();
  // Chooses the configuration page by the kind of value: type 12 goes to the angle page and type
  // 20 to the plain-value page. BETA_ANGLE and SUN_GLINT are tested by name because they lie
  // outside the ranges of their pages.
  if (type == 0 || type == 2 || type == 3) return GoTo(&sheet->m_pageConfigCount);
  if (type == REVISIT_TIME || type == LATENCY) return GoTo(&sheet->m_pageConfigTime);
  if (In(type, 8, 14) || type == BETA_ANGLE) return GoTo(&sheet->m_pageConfigAngle);
  if (type == SUN_GLINT || In(type, 17, 23)) return GoTo(&sheet->m_pageConfigDouble);
  return -1;
}

LRESULT CWizardColormapStencilRegionsPage::OnWizardBack() {
  // No apply: the clip flag is stored on Next only.
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  int type = ChosenType();
  // The reverse of the forward routes: each type returns to the selection page that belongs to its
  // own route.
  if (type == DEPTH_OF_COVERAGE_ANTENNAS) return GoTo(&sheet->m_pageAntennas);
  if (type == LATENCY) return GoTo(&sheet->m_pageLatency);
  if (type == 0 || type == 3 || type == 6 || In(type, 8, 23)) return GoTo(&sheet->m_pageSensors);
  return -1;
}

// ---- Latency -------------------------------------------------------------------------------------

CWizardColormapLatencyPage::CWizardColormapLatencyPage() : CWizardColormapBasePage(IDD_COLORMAP_LATENCY) {}

void CWizardColormapLatencyPage::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapBasePage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_COLORMAP_LATENCY_TASKING, Tasking);
  DDX_Check(pDX, IDC_COLORMAP_LATENCY_DOWNLINK, Downlink);
  DDX_Check(pDX, IDC_COLORMAP_LATENCY_DELIVERY, Delivery);
}

BOOL CWizardColormapLatencyPage::OnInitDialog() {
  CWizardColormapBasePage::OnInitDialog();
  Tasking = Conf().GetProfileBool(kColormapsSection, L"LatencyTasking", false) ? 1 : 0;
  // Downlink is the only part ticked until the user has stored a choice.
  Downlink = Conf().GetProfileBool(kColormapsSection, L"LatencyDownlink", true) ? 1 : 0;
  Delivery = Conf().GetProfileBool(kColormapsSection, L"LatencyDelivery", false) ? 1 : 0;
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardColormapLatencyPage::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CWizardColormapBasePage::OnSetActive();
}

BOOL CWizardColormapLatencyPage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  // Stored before the checks: a refused page keeps what was ticked.
  Conf().WriteProfileBool(kColormapsSection, L"LatencyTasking", Tasking != 0);
  Conf().WriteProfileBool(kColormapsSection, L"LatencyDownlink", Downlink != 0);
  Conf().WriteProfileBool(kColormapsSection, L"LatencyDelivery", Delivery != 0);
  Vormek::CKelmor map = GetKelmor();
  // A missing map refuses the page, since the antenna checks below cannot be made without one.
  if (!map.m_lpDispatch) return FALSE;
  // Each ticked part is checked on its own, so an unticked part may lack antennas; with only
  // Downlink ticked, uplink antennas are not looked for.
  if (Tasking && !HasAntennas()(map, ANTENNA_UPLINK)) {
    ShowMessage(kNoUplinkAntennasMessage);
    return FALSE;
  }
  if (Downlink && !HasAntennas()(map, ANTENNA_DOWNLINK)) {
    ShowMessage(kNoDownlinkAntennasMessage);
    return FALSE;
  }
  return CWizardColormapBasePage::OnApply();
}

LRESULT CWizardColormapLatencyPage::OnWizardNext() {
  if (!OnApply()) return -1;
  CWizardColormapSheet* sheet = GetWizardSheet();
  if (!sheet) return -1;
  // The two pages are of different classes, so one pointer is cast to the common base to give the
  // conditional expression a type.
  return GoTo(Delivery ? static_cast<CPropertyPage*>(&sheet->m_pageDelivery) : &sheet->m_pageStencilRegions);
}

// Does not apply, so missing antennas cannot keep the user from going back; ticks changed since
// the last apply are not stored.
LRESULT CWizardColormapLatencyPage::OnWizardBack() {
  CWizardColormapSheet* sheet = GetWizardSheet();
  return GoTo(sheet ? &sheet->m_pageAntennas : nullptr);
}

// ---- Delivery --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardColormapDeliveryPage, CWizardColormapBasePage)
ON_CBN_SELCHANGE(IDC_COLORMAP_DELIVERY_SATELLITE, &CWizardColormapDeliveryPage::OnSelchangeSatellite)
ON_CBN_SELCHANGE(IDC_COLORMAP_DELIVERY_SENSOR, &CWizardColormapDeliveryPage::OnSelchangeSensor)
ON_CBN_SELCHANGE(IDC_COLORMAP_DELIVERY_ANTENNA, &CWizardColormapDeliveryPage::OnSelchangeAntenna)
ON_EN_CHANGE(IDC_COLORMAP_SATELLITE_DELAY, &CWizardColormapDeliveryPage::OnChangeSatelliteDelivery)
ON_EN_CHANGE(IDC_COLORMAP_SENSOR_DELAY, &CWizardColormapDeliveryPage::OnChangeSensorDelivery)
ON_EN_CHANGE(IDC_COLORMAP_ANTENNA_DELAY, &CWizardColormapDeliveryPage::OnChangeAntennaDelivery)
END_MESSAGE_MAP()

CWizardColormapDeliveryPage::CWizardColormapDeliveryPage() : CWizardColormapBasePage(IDD_COLORMAP_DELIVERY) {}

void CWizardColormapDeliveryPage::DoDataExchange(CDataExchange* pDX) {
  CWizardColormapBasePage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COLORMAP_DELIVERY_SATELLITE, ComboSatellite);
  DDX_Control(pDX, IDC_COLORMAP_DELIVERY_SENSOR, ComboSensor);
  DDX_Control(pDX, IDC_COLORMAP_DELIVERY_ANTENNA, ComboAntenna);
  DDX_Control(pDX, IDC_COLORMAP_SATELLITE_DELAY, EditSatelliteDelay);
  DDX_Control(pDX, IDC_COLORMAP_SENSOR_DELAY, EditSensorDelay);
  DDX_Control(pDX, IDC_COLORMAP_ANTENNA_DELAY, EditAntennaDelay);
  // The texts follow the combos; writing them back would only select what is selected.
  if (pDX->m_bSaveAndValidate) {
    // Each UpdateData(TRUE) brings these three names up to date. The lookups below work from the
    // names and not from the combos, so they depend on that call.
    SatelliteText = ComboSatellite.GetSelectedText();
    SensorText = ComboSensor.GetSelectedText();
    AntennaText = ComboAntenna.GetSelectedText();
  }
}

BOOL CWizardColormapDeliveryPage::OnInitDialog() {
  CWizardColormapBasePage::OnInitDialog();
  // While this is set, the EN_CHANGE handlers return at once. Setting up the edits may change
  // their text, which must not be taken for a delay the user typed.
  m_updating = true;
  CEditMagnitude* edits[] = {&EditSatelliteDelay, &EditSensorDelay, &EditAntennaDelay};
  for (CEditMagnitude* edit : edits) {
    edit->InitUnits();
    edit->SelectUnit(L"hours", TRUE);
    edit->SetMin(0.0);
  }
  m_updating = false;
  return TRUE;
}

// Shows a delay without storing it again: SetValue changes the edit's text, which raises
// EN_CHANGE, and the handler would otherwise write to the object just read. The former flag is put
// back, not false, so a call made while updates are already blocked leaves them blocked.
void CWizardColormapDeliveryPage::ShowDelay(CEditMagnitude& edit, double hours) {
  bool was = m_updating;
  m_updating = true;
  edit.SetValue(hours);
  m_updating = was;
}

BOOL CWizardColormapDeliveryPage::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  Vormek::CKelmor map = GetKelmor();
  if (map.m_lpDispatch) {
    // The current names are read before the combos are refilled, so that Init can be given the
    // earlier satellite.
    UpdateData(TRUE);
    ComboSatellite.Init(map.Constellations(), map.Satellites(), SatelliteText, 3);
    // The satellite has to be settled first, because the sensor list is built from it; the delays
    // come last, once all three selections stand.
    FillSensorsCombo();
    FillAntennasCombo(map, ComboAntenna, AntennaText);
    ShowSatelliteDelivery();
    ShowSensorDelivery();
    ShowAntennaDelivery();
  }
  return CWizardColormapBasePage::OnSetActive();
}

// Works from SatelliteText, so callers run UpdateData(TRUE) beforehand. With no map or no name the
// result is an empty wrapper, which callers detect by its null m_lpDispatch.
Vormek::CXSatellite CWizardColormapDeliveryPage::SelectedSatellite() {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch || SatelliteText.IsEmpty()) return {};
  return map.SatelliteByName(SatelliteText);
}

void CWizardColormapDeliveryPage::FillSensorsCombo() {
  UpdateData(TRUE);
  ComboSensor.Clear();
  UpdateData(TRUE);
  Vormek::CXSatellite satellite = SelectedSatellite();
  if (!satellite.m_lpDispatch) return;
  Vormek::CXSensors sensors = satellite.Sensors();
  for (long i = 1; sensors.m_lpDispatch && i <= sensors.Count(); ++i) {
    Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
    // Only visible sensors are offered, so a hidden one cannot have its delay edited here.
    if (sensor.m_lpDispatch && sensor.Visible()) ComboSensor.AddString(sensor.Name());
  }
  if (ComboSensor.GetCount() <= 0) return;
  // A name missing from the new satellite's list, or no name at all, falls back to the first
  // sensor.
  if (ComboSensor.SelectString(-1, SensorText) == CB_ERR || SensorText.IsEmpty()) ComboSensor.SetCurSel(0);
  // Selecting from code sends no CBN_SELCHANGE, so the name is refreshed by hand and the callers
  // show the delay themselves.
  SensorText = ComboSensor.GetSelectedText();
}

void CWizardColormapDeliveryPage::FillAntennasCombo(const Vormek::CKelmor& map, CComboBoxAntennas& combo,
                                                    const CString& antennaText) {
  // A list of its own gathers the visible downlink antennas, first those held by the map and then
  // those of visible sites. A hidden site contributes nothing, even if its antennas are visible.
  Vormek::CXAntennas list = map.Factory().NewAntennaList();
  Vormek::CXAntennas antennas = map.Antennas();
  for (long i = 1; antennas.m_lpDispatch && i <= antennas.Count(); ++i) {
    Vormek::CXAntenna antenna = antennas.Item(COleVariant(i));
    if (antenna.m_lpDispatch && antenna.Visible() && antenna.Downlink()) list.Add(antenna);
  }
  Vormek::CXSites sites = map.Sites();
  for (long s = 1; sites.m_lpDispatch && s <= sites.Count(); ++s) {
    Vormek::CXSite site = sites.Item(COleVariant(s));
    if (!site.m_lpDispatch || !site.Visible()) continue;
    Vormek::CXAntennas own = site.Antennas();
    for (long i = 1; own.m_lpDispatch && i <= own.Count(); ++i) {
      Vormek::CXAntenna antenna = own.Item(COleVariant(i));
      if (antenna.m_lpDispatch && antenna.Visible() && antenna.Downlink()) list.Add(antenna);
    }
  }
  // The site argument is left empty because the site antennas are already in the list.
  combo.Init(Vormek::CXSites(), list, antennaText, TRUE);
  // Init may have settled on another antenna than the one asked for, so the name is taken back
  // from the combo.
  AntennaText = combo.GetSelectedText();
}

void CWizardColormapDeliveryPage::ShowSatelliteDelivery() {
  UpdateData(TRUE);
  Vormek::CXSatellite satellite = SelectedSatellite();
  // With no satellite found, the edit keeps its last number. The sensor and antenna versions do
  // the same.
  if (satellite.m_lpDispatch) ShowDelay(EditSatelliteDelay, satellite.DeliveryDelay());
}

void CWizardColormapDeliveryPage::ShowSensorDelivery() {
  Vormek::CXSensor sensor = GetSelectedSensor();
  if (sensor.m_lpDispatch) ShowDelay(EditSensorDelay, sensor.DeliveryDelay());
}

void CWizardColormapDeliveryPage::ShowAntennaDelivery() {
  Vormek::CXAntenna antenna = GetSelectedAntenna();
  if (antenna.m_lpDispatch) ShowDelay(EditAntennaDelay, antenna.DeliveryDelay());
}

// Searches only the selected satellite's sensors, so both names must be current; the exchange at
// the start sees to that. No satellite or no sensor name gives an empty wrapper.
Vormek::CXSensor CWizardColormapDeliveryPage::GetSelectedSensor() {
  UpdateData(TRUE);
  Vormek::CXSatellite satellite = SelectedSatellite();
  if (!satellite.m_lpDispatch || SensorText.IsEmpty()) return {};
  return GetItemByName(satellite.Sensors(), SensorText);
}

// Independent of the satellite and sensor. An empty wrapper stands for no map, no name or no list,
// and callers test for it before use.
Vormek::CXAntenna CWizardColormapDeliveryPage::GetSelectedAntenna() {
  UpdateData(TRUE);
  if (!GetKelmor().m_lpDispatch || AntennaText.IsEmpty()) return {};
  Vormek::CXAntennas visible = AntennasExtractor().List(false);
  if (!visible.m_lpDispatch) return {};
  return GetItemByName(visible, AntennaText);
}

void CWizardColormapDeliveryPage::OnSelchangeSatellite() {
  // The sensor list is rebuilt first, as the sensor delay shown last belongs to the newly selected
  // sensor. The antenna does not depend on the satellite and is left alone.
  FillSensorsCombo();
  ShowSatelliteDelivery();
  ShowSensorDelivery();
}

void CWizardColormapDeliveryPage::OnSelchangeSensor() { ShowSensorDelivery(); }
void CWizardColormapDeliveryPage::OnSelchangeAntenna() { ShowAntennaDelivery(); }

namespace {
// The typed delay in hours; false for a text that is no acceptable number yet ("", "-"),
// which writes nothing and shows nothing.
bool TypedHours(CEditMagnitude& edit, double& hours) {
  // ReadValue needs a second output, which is dropped here because an unfinished number is no
  // reason for a message.
  CString ignored;
  return edit.ReadValue(hours, ignored) != FALSE;
}
}  // namespace

// Writes to the satellite at each change of the text, not on Next: with hours as the unit, typing
// 12 stores 1 and then 12. Going back does not undo it. The sensor and antenna handlers below work
// the same way.
void CWizardColormapDeliveryPage::OnChangeSatelliteDelivery() {
  if (m_updating) return;
  UpdateData(TRUE);
  Vormek::CXSatellite satellite = SelectedSatellite();
  double hours = 0;
  if (satellite.m_lpDispatch && TypedHours(EditSatelliteDelay, hours)) satellite.SetDeliveryDelay(hours);
}

void CWizardColormapDeliveryPage::OnChangeSensorDelivery() {
  if (m_updating) return;
  // GetSelectedSensor does its own UpdateData, so none is needed here; the antenna handler relies
  // on the same.
  Vormek::CXSensor sensor = GetSelectedSensor();
  double hours = 0;
  if (sensor.m_lpDispatch && TypedHours(EditSensorDelay, hours)) sensor.SetDeliveryDelay(hours);
}

void CWizardColormapDeliveryPage::OnChangeAntennaDelivery() {
  if (m_updating) return;
  Vormek::CXAntenna antenna = GetSelectedAntenna();
  double hours = 0;
  if (antenna.m_lpDispatch && TypedHours(EditAntennaDelay, hours)) antenna.SetDeliveryDelay(hours);
}

BOOL CWizardColormapDeliveryPage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  return CWizardColormapBasePage::OnApply();
}

LRESULT CWizardColormapDeliveryPage::OnWizardNext() {
  // Next has no delay to store, as the change handlers already wrote each accepted one. The
  // exchange only refreshes the names, and its result does not hold the user here.
  UpdateData(TRUE);
  CWizardColormapSheet* sheet = GetWizardSheet();
  return GoTo(sheet ? &sheet->m_pageStencilRegions : nullptr);
}

LRESULT CWizardColormapDeliveryPage::OnWizardBack() {
  CWizardColormapSheet* sheet = GetWizardSheet();
  // Latency is the only page that leads here, so the way back needs no test of the type.
  return GoTo(sheet ? &sheet->m_pageLatency : nullptr);
}
