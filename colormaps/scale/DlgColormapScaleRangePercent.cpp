/*
 * Keeps a percentage layer's scale range within 0..100 and renews the legend title after each
 * successful Apply.
 */
#include "scale/DlgColormapScaleRangePercent.h"

using CPercentBase = CDlgColormapScaleRangeLayer<CEditPercent>;

BEGIN_MESSAGE_MAP(CDlgColormapScaleRangePercent, CPercentBase)
ON_BN_CLICKED(IDC_SCALE_AUTOMATIC, &CDlgColormapScaleRangePercent::OnAutoScalePercent)
END_MESSAGE_MAP()

void CDlgColormapScaleRangePercent::SetupEdits() {
  Updating updating(*this);
  PrepareEditsOnce();
  for (CEditPercent* edit : {&m_editMaximum, &m_editMinimum}) {
    edit->SetMin(m_limits.minimum);
    edit->SetMax(m_limits.maximum);
    edit->SelectUnit(L"percent", TRUE);
  }
  FillRangeControls();
  for (UINT id : {IDC_SCALE_UNITS_CAPTION, IDC_SCALE_UNITS, IDC_SCALE_LABEL_FORMAT_CAPTION, IDC_SCALE_LABEL_FORMAT})
    ShowDlgItem(this, static_cast<int>(id), FALSE);
}

// The title is renewed after the base class has accepted the entries, so a refused entry leaves it
// alone.
BOOL CDlgColormapScaleRangePercent::Apply() {
  if (!CPercentBase::Apply()) return FALSE;
  UpdateLegendTitle();
  return TRUE;
}

void CDlgColormapScaleRangePercent::OnAutoScalePercent() {
  // When Apply fails, the range is not set here and StartAutoScale is not reached.
  if (!Apply()) return;
  if (m_autoScale) {
    m_colormap.SetMinimum(0);
    m_colormap.SetMaximum(100);
  }
  StartAutoScale();
}
