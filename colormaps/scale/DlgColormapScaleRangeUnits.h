#pragma once
// The scale-range dialogs of the time kinds (revisit, latency: hours) and of the angle kinds
// (degrees), shown in the unit their units combo chooses. Both remember the label format.
#include "scale/DlgColormapScaleRangeLayer.h"
#include "wizard/ComboBoxUnits.h"

class CDlgColormapScaleRangeTime : public CDlgColormapScaleRangeLayer<CEditTimespan> {
public:
  explicit CDlgColormapScaleRangeTime(CColormapsOperator* colormapsOperator)
      : CDlgColormapScaleRangeLayer<CEditTimespan>(colormapsOperator) {}

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SetupEdits() override;
  BOOL Apply() override;
  void OnSelchangeUnits();
  DECLARE_MESSAGE_MAP()

private:
  CComboBoxUnitsTime m_units;
};

class CDlgColormapScaleRangeAngle : public CDlgColormapScaleRangeLayer<CEditAngle> {
public:
  explicit CDlgColormapScaleRangeAngle(CColormapsOperator* colormapsOperator)
      : CDlgColormapScaleRangeLayer<CEditAngle>(colormapsOperator) {}
  // The limits of the two edits (degrees), set by the view before the modal run.
  void SetLimits(double low, double high) { m_limits = {low, high, true}; }
  const MinMax<double>& GetLimits() const { return m_limits; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SetupEdits() override;
  BOOL Apply() override;
  void OnSelchangeUnits();
  DECLARE_MESSAGE_MAP()

private:
  CComboBoxUnitsAngle m_units;
  MinMax<double> m_limits{0, 180, true};
};
