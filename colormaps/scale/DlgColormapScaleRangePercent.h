#pragma once
// The scale-range dialog of the cumulated cloud probability: percent from 0 to 100, no units
// and no label format to choose; automatic scaling means the whole 0..100.
#include "scale/DlgColormapScaleRangeLayer.h"

class CDlgColormapScaleRangePercent : public CDlgColormapScaleRangeLayer<CEditPercent> {
public:
  explicit CDlgColormapScaleRangePercent(CColormapsOperator* colormapsOperator)
      : CDlgColormapScaleRangeLayer<CEditPercent>(colormapsOperator) {}
  const MinMax<double>& GetLimits() const { return m_limits; }

protected:
  void SetupEdits() override;
  BOOL Apply() override;
  void OnAutoScalePercent();
  DECLARE_MESSAGE_MAP()

private:
  MinMax<double> m_limits{0, 100, true};
};
