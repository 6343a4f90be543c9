#pragma once
// The add dialogs of the chart windows: choose a further satellite and orbit, and by chart
// family a sensor and mode, a second satellite and orbit, or an antenna. Every choice is kept
// in the settings ("Charts"/"Last...") and preselected the next time; Cancel writes nothing.
#include "celdralib/HostCombos.h"
#include "celdralib/ToolTippedDialog.h"
#include "common/ComboBoxXObjects.h"

class CDlgAddSatellite : public CToolTippedDialog {
public:
  CDlgAddSatellite(DATE start, DATE end, CWnd* pParent = nullptr);

  // Fills a satellite combo from the main map's scenario, preselecting setting "Charts"/key;
  // the solar-panel charts (types 66, 67) list only satellites with panels.
  static void FillSatellites(CComboBoxSatellites& combo, LPCTSTR key, int chartType);
  // Fills an orbit combo for the satellite selected in `satellites`.
  static void FillOrbits(CComboBoxSatellites& satellites, CComboBoxOrbits& orbits, LPCTSTR key);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  virtual BOOL RetrieveSelection();

  CComboBoxSatellites m_comboSatellites;
  CComboBoxOrbits m_comboOrbits;
  Vormek::CXSatellite m_satellite;
  Vormek::CXOrbit m_orbit;
  DATE m_start;
  DATE m_end;

protected:
  CDlgAddSatellite(UINT nIDTemplate, DATE start, DATE end, CWnd* pParent);
  void OnOK() override;
  virtual void OnSelChangeSatellite();
  DECLARE_MESSAGE_MAP()
};

class CDlgAddSensor : public CDlgAddSatellite {
public:
  CDlgAddSensor(DATE start, DATE end, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL RetrieveSelection() override;

  CComboBoxXObjects<Vormek::CXSensors, Vormek::CXSensor> m_comboSensors;
  CComboBoxXObjects<Vormek::CXSensorModes, Vormek::CXSensorMode> m_comboModes;
  Vormek::CXSensor m_sensor;
  Vormek::CXSensorMode m_mode;

protected:
  void OnOK() override;
  void OnSelChangeSatellite() override;
  void OnSelChangeSensor();
  void FillSensors();
  void FillModes();
  DECLARE_MESSAGE_MAP()
};

class CDlgAddSatellites : public CDlgAddSatellite {
public:
  CDlgAddSatellites(DATE start, DATE end, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL RetrieveSelection() override;

  static constexpr const wchar_t* kSameMessage =
      L"The satellites and orbits selected are the same, please select different configurations";

  CComboBoxSatellites m_comboSatellites2;
  CComboBoxOrbits m_comboOrbits2;
  Vormek::CXSatellite m_satellite2;
  Vormek::CXOrbit m_orbit2;

protected:
  void OnOK() override;
  void OnSelChangeSatellite2();
  DECLARE_MESSAGE_MAP()
};

class CDlgAddAntennaSatellite : public CDlgAddSatellite {
public:
  CDlgAddAntennaSatellite(DATE start, DATE end, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL RetrieveSelection() override;

  CComboBoxAntennas m_comboAntennas;
  Vormek::CXAntenna m_antenna;
  bool m_bLock = false;  // only the antenna can be chosen (the contact-time chart)

protected:
  void OnOK() override;
};

// Fills an antenna combo from the main map's scenario, preselecting "Charts"/"LastAntenna".
void InitAntennaCombo(CComboBoxAntennas& combo);
