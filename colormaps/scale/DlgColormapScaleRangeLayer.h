#pragma once
// What the plug-in's three scale-range dialogs share: the operator of the view (for the legend
// title, may be null) and one body for each range slider.
#include "celdralib/DlgColormapScaleRange.h"
#include "operator/ColormapsOperator.h"

template <class T>
class CDlgColormapScaleRangeLayer : public CDlgColormapScaleRange<T> {
public:
  explicit CDlgColormapScaleRangeLayer(CColormapsOperator* colormapsOperator)
      : CDlgColormapScaleRange<T>(nullptr), m_operator(colormapsOperator) {}

protected:
  void ApplyMinimumSlider() override { this->ApplyRangeSlider(false); }
  void ApplyMaximumSlider() override { this->ApplyRangeSlider(true); }
  // The legend title again, with the layer's statistic.
  void UpdateLegendTitle() {
    if (m_operator) m_operator->UpdateLegendTitle(this->m_colormap, this->m_colormap.Statistic());
  }

  CColormapsOperator* m_operator;
};
