#pragma once
// The colour-map wizard's selection pages: the type, the sensors or satellites, the antennas,
// the areas of interest, the latency stretches, the delivery delays and the optional clip. Each
// page chooses its successor itself by the first page's type; a check that fails shows its
// message and keeps the page.
#include "celdralib/EditMagnitude.h"
#include "celdralib/HostCombos.h"
#include "celdralib/ScenarioTrees.h"
#include "common/ComboBoxXObjects.h"
#include "wizard/WizardColormapBasePage.h"

inline constexpr wchar_t kSelectSatellitesMessage[] =
    L"You must select one or more satellites for the analysis to proceed";
inline constexpr wchar_t kSelectSensorsMessage[] = L"You must select one or more sensors for the analysis to proceed";
inline constexpr wchar_t kSelectAntennasMessage[] = L"You must select one or more antennas for the analysis to proceed";
inline constexpr wchar_t kRestrictedCouplesMessage[] =
    L"Satellites and antennas selected are mutually restricted.\nMake sure you select non-restricted couples of "
    L"satellite-antenna";
inline constexpr wchar_t kSelectRegionsMessage[] =
    L"You must select one or more Areas of Interest for the analysis to proceed";
inline constexpr wchar_t kSelectClipRegionsMessage[] =
    L"You must select one or more areas of interest for the analysis to proceed";
inline constexpr wchar_t kSelectValidRegionsMessage[] =
    L"You must select one or more valid Areas of Interest for the analysis to proceed. Point or polyline AOIs are not "
    L"valid for analysis";
inline constexpr wchar_t kNoUplinkAntennasMessage[] =
    L"Unable to evaluate tasking latency. You should select one or more uplink antennas";
inline constexpr wchar_t kNoDownlinkAntennasMessage[] =
    L"Unable to evaluate downlink latency. You should select one or more downlink antennas";

// Whether the visible regions hold an area: walked item by item (Count read again at every
// step), groups and folders searched inside, points and polylines skipped.
bool HasValidAreaOfInterest(const Vormek::CXMapRegions& regions);

class CWizardColormapNewPage : public CWizardColormapBasePage {
public:
  CWizardColormapNewPage();
  CString Description;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  LRESULT OnWizardNext() override;
  void OnSelchangeColormapType();
  void TakeTypeFromCombo();
  DECLARE_MESSAGE_MAP()
};

// The Sensors, Antennas and Regions pages: a scenario tree and nothing stored.
class CWizardColormapTreePage : public CWizardColormapBasePage {
public:
  CWizardColormapTreePage(UINT nIDTemplate, CTreeScenario& tree, int treeId);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  LRESULT OnWizardBack() override;
  void InitTree();

public:
  // The four tree pages' context menu: the tree's own.
  void OnContextMenu(CWnd* pWnd, CPoint point);
  LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);

protected:
  CTreeScenario& m_tree;
  int m_treeId;
  DECLARE_MESSAGE_MAP()
};

class CWizardColormapSensorsPage : public CWizardColormapTreePage {
public:
  CWizardColormapSensorsPage();
  CTreeScenarioSatellites Tree;

protected:
  LRESULT OnWizardNext() override;
};

class CWizardColormapAntennasPage : public CWizardColormapTreePage {
public:
  CWizardColormapAntennasPage();
  CTreeScenarioAntennas Tree;

protected:
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
};

class CWizardColormapRegionsPage : public CWizardColormapTreePage {
public:
  CWizardColormapRegionsPage();
  CTreeScenarioRegions Tree;

protected:
  LRESULT OnWizardNext() override;
};

class CWizardColormapStencilRegionsPage : public CWizardColormapTreePage {
public:
  CWizardColormapStencilRegionsPage();
  CTreeScenarioRegions Tree;
  int ClipToRegion = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  void OnClipToRegion();
  void ShowTree();
  DECLARE_MESSAGE_MAP()
};

class CWizardColormapLatencyPage : public CWizardColormapBasePage {
public:
  CWizardColormapLatencyPage();
  int Tasking = 0;
  int Downlink = 1;
  int Delivery = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
};

class CWizardColormapDeliveryPage : public CWizardColormapBasePage {
public:
  CWizardColormapDeliveryPage();
  CComboBoxSatellites ComboSatellite;
  CComboBoxXObjects<Vormek::CXSensors, Vormek::CXSensor> ComboSensor;
  CComboBoxAntennas ComboAntenna;
  CString SatelliteText, SensorText, AntennaText;
  CEditTimespan EditSatelliteDelay{0.0};  // h
  CEditTimespan EditSensorDelay{0.0};     // h
  CEditTimespan EditAntennaDelay{0.0};    // h

  Vormek::CXSensor GetSelectedSensor();
  Vormek::CXAntenna GetSelectedAntenna();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  void FillSensorsCombo();
  void FillAntennasCombo(const Vormek::CKelmor& map, CComboBoxAntennas& combo, const CString& antennaText);
  void ShowSatelliteDelivery();
  void ShowSensorDelivery();
  void ShowAntennaDelivery();
  Vormek::CXSatellite SelectedSatellite();
  void OnSelchangeSatellite();
  void OnSelchangeSensor();
  void OnSelchangeAntenna();
  void OnChangeSatelliteDelivery();
  void OnChangeSensorDelivery();
  void OnChangeAntennaDelivery();
  // The page's own writes into the edits raise EN_CHANGE: they must not write the delay back.
  void ShowDelay(CEditMagnitude& edit, double hours);
  bool m_updating = false;
  DECLARE_MESSAGE_MAP()
};
