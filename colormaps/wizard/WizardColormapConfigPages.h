/*
 * Declares the last wizard pages as thin layers over one template. Each adds its limits, a factor
 * and its binding table, and its overrides do their own part around a call to the template's
 * version.
 */
#pragma once
// The four configuration pages: counts (kinds 0-3), times (6, 7), angles (8-14, 16) and plain
// values (15, 17-23). Each keeps its settings in one binding table.
#include "wizard/ComboBoxUnits.h"
#include "wizard/WizardColormapConfigPage.h"

// The edits are plain CEdit controls, so the limits live in the integer members that the rows
// fill.
class CWizardColormapConfigPageCount : public CWizardColormapConfigPage<CEdit> {
public:
  int Minimum = 0;
  int Maximum = 0;
  // Stays 1.0 in this page's code, as counts have no unit to convert.
  double Factor = 1.0;
  static std::span<const ColormapBinding<CWizardColormapConfigPageCount>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  DECLARE_MESSAGE_MAP()
};

// Same arrangement as the count page, with real limits.
class CWizardColormapConfigPageDouble : public CWizardColormapConfigPage<CEdit> {
public:
  double Minimum = 0;
  double Maximum = 0;
  double Factor = 1.0;
  static std::span<const ColormapBinding<CWizardColormapConfigPageDouble>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  DECLARE_MESSAGE_MAP()
};

// No Minimum or Maximum member: the limits are held by the timespan edits themselves.
class CWizardColormapConfigPageTime : public CWizardColormapConfigPage<CEditTimespan> {
public:
  double Factor = 1.0;  // hours to the chosen unit
  CComboBoxUnitsTime ComboUnits;
  static std::span<const ColormapBinding<CWizardColormapConfigPageTime>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  // A message-map handler takes no argument, so this passes the page's combo on; the template then
  // gives its unit to both edits.
  void OnSelchangeUnitsCombo() { OnSelchangeUnits(ComboUnits); }
  DECLARE_MESSAGE_MAP()
};

// As on the time page, the limits are held by the edits.
class CWizardColormapConfigPageAngle : public CWizardColormapConfigPage<CEditAngle> {
public:
  double Factor = 1.0;  // degrees to the chosen unit
  CComboBoxUnitsAngle ComboUnits;
  static std::span<const ColormapBinding<CWizardColormapConfigPageAngle>> Bindings();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  void OnSelchangeUnitsCombo() { OnSelchangeUnits(ComboUnits); }
  DECLARE_MESSAGE_MAP()
};
