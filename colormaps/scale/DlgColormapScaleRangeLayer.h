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

  // A new unit chosen in the units combo: both edits show it, then everything is applied.
  void ShowUnitOf(CComboBox& units) {
    this->UpdateData(TRUE);
    CString unit;
    if (int i = units.GetCurSel(); i >= 0) units.GetLBText(i, unit);
    this->m_editMaximum.SelectUnit(unit, FALSE);
    this->m_editMinimum.SelectUnit(unit, FALSE);
    this->Apply();
  }
  // The time and angle dialogs' own step of Apply: the label format remembered (never a
  // time-of-day format, which belongs to the local-time kind), the legend's units factor, the
  // title.
  void ApplyUnits(double unitsFactor);

  CColormapsOperator* m_operator;
};

void RememberScaleLabelFormat(const CString& format);

template <class T>
void CDlgColormapScaleRangeLayer<T>::ApplyUnits(double unitsFactor) {
  RememberScaleLabelFormat(this->m_labelFormat);
  this->m_colormap.Legend().SetUnitsFactor(unitsFactor);
  UpdateLegendTitle();
}
